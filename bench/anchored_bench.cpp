// What a user feels, each against the strongest anchor we can build, in the
// same run (counter "ratio" = the program's time / the anchor's; the summary
// at the end gives the medians over the repetitions):
// - the full repaint of a chart that is entirely in view (levels 7 to 11,
//   100 to 2338 objects) against the same recorded calls replayed with X11
//   core drawing on a pixmap of a private Xvfb ("x11"), and against a plain
//   QPainter drawing them ("qt", the weaker anchor);
// - a drag step of the wrapped chart and of 100 large objects at level 11
//   against the same outline spans, taken once, inverted in a frame of the
//   window's size where the step takes the image off and where it puts it,
//   by a plain loop ("loop"); beside it the same loop inverting one place
//   twice ("loop in place", whose second pass finds the pixels in cache)
//   and QPainter inverting one place twice ("qt");
// - the drop of the whole wrapped chart against one full repaint, and
//   against the ideal: one repaint of the union of the picked rectangle and
//   of where it lands.
#include "bench/bench_support.h"
#include "bench/qt_anchor.h"
#include "bench/x11_anchor.h"
#include "edit/edit.h"
#include "render/render.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const BYTE kAllFamilies[] = {RECTANGLE, DECISION, CIRCLE, LINE, TEXT, MOREOBJECTS1, MOREOBJECTS2};
constexpr int kWidth = 1920, kHeight = 1080;

// The main window at a zoom level, its chart emptied.
HWND WindowAtLevel(int level) {
    HWND hMain = bench::MainWindow(kWidth, kHeight);
    InitListMemory(hMain);
    InitUndoMemory(hMain);
    bSpaceButton = 1;  // no capture outside a message loop
    ClearOurFileData(hMain);
    FontNumber = PrevFontNumber = (INT16)level;
    SendMessage(hMain, WM_COMMAND, IDM_REDRAW, 0);  // the cell size of the level
    return hMain;
}

// The client area in logical units, and the view origin that centres it.
void CentreView(HWND hMain, INT16* w, INT16* h) {
    RECT rcClient;
    GetClientRect(hMain, &rcClient);
    *w = rcClient.right;
    *h = rcClient.bottom;
    ConvertXDistanceDtoL(hMain, w);
    ConvertYDistanceDtoL(hMain, h);
    xOrigin = (INT16)(-*w / 2);
    yOrigin = (INT16)(*h / 2);
}

// Objects whose bounds lie wholly inside the client area.
int ObjectsInView(INT16 w, INT16 h) {
    int n = 0;
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        RECT r = lpObjects[i].rcBound;
        if (r.left * xCell >= xOrigin && r.right * xCell <= xOrigin + w && r.top * xCell <= yOrigin &&
            r.bottom * xCell >= yOrigin - h)
            n++;
    }
    GlobalUnlock(hObjects);
    return n;
}

// The share of the window inside the chart's outer bounds, and the sum of
// the objects' own areas as a share of the window (above the first when
// objects overlap): the charts of every size span the same area, so the
// larger ones are denser, with the same objects.
void ChartCover(HWND hMain, double* lpSpan, double* lpCover) {
    RECT rcClient;
    GetClientRect(hMain, &rcClient);
    const double window = (double)rcClient.right * rcClient.bottom;
    double cover = 0;
    RECT all = {32767, 32767, -32768, -32768};
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        RECT r = lpObjects[i].rcBound;
        RECT rc = {(INT16)(r.left * xCell), (INT16)(r.top * xCell), (INT16)(r.right * xCell),
                   (INT16)(r.bottom * xCell)};
        ConvertRectLPtoDP(hMain, &rc);
        cover += std::abs((double)(rc.right - rc.left) * (rc.bottom - rc.top));
        all.left = std::min(all.left, rc.left);
        all.top = std::min({all.top, rc.top, rc.bottom});
        all.right = std::max(all.right, rc.right);
        all.bottom = std::max({all.bottom, rc.top, rc.bottom});
    }
    GlobalUnlock(hObjects);
    *lpSpan = std::abs((double)(all.right - all.left) * (all.bottom - all.top)) / window;
    *lpCover = cover / window;
}

int TextPixels(HDC hDC) {
    TEXTMETRIC tm;
    GetTextMetrics(hDC, &tm);
    return tm.tmHeight * 96 / 100;
}

// The ratio to the anchor that decides is the counter "ratio"; a weaker
// anchor beside it has its own counter.
void Report(benchmark::State& state, double program, double anchor, const char* key,
            const char* counter = "ratio") {
    state.counters[counter] = anchor > 0 ? program / anchor : 0;
    bench::NoteResult(key, (int)state.range(0), state.range(1), program / (double)state.iterations(),
                      anchor / (double)state.iterations());
}

// A full repaint with text (from level 8) of N objects laid out to fill
// nine tenths of the window at the level.
void BM_Repaint(benchmark::State& state) {
    const int level = (int)state.range(0), count = (int)state.range(1);
    HWND hMain = WindowAtLevel(level);
    INT16 w, h;
    CentreView(hMain, &w, &h);
    bench::FillChart(hMain, count, kAllFamilies, 7, w * 9 / 10 / xCell, h * 9 / 10 / xCell);
    HDC hDC = GetDC(hMain);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    ChangeFonts(hMain, hDC);
    RECT rcPaint;
    GetClientRect(hMain, &rcPaint);
    ConvertRectDPtoLP(hMain, &rcPaint);
    const BOOL bShowText = level > 7, bLargeView = level > 7;
    auto calls = bench::RecordCalls(QSize(kWidth, kHeight), [&](HDC hRec) {
        ChangeFonts(hMain, hRec);
        PaintAllObjects(hMain, hRec, &rcPaint, bShowText, bLargeView);
        RestoreScreenFont(hRec);
    });
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int textPixels = TextPixels(hDC);
    // A run that counts instructions (bench/callgrind) counts the program
    // only: it starts no X server.
    const bool counting = std::getenv("ORVANE_BENCH_ITERATIONS") != nullptr;
    std::string why;
    auto x11 = counting ? nullptr : bench::X11Anchor::Create(QSize(kWidth, kHeight), &why);
    if (!x11 && !counting) {
        state.SkipWithError(("skipped: " + why).c_str());
        RestoreScreenFont(hDC);
        ReleaseDC(hMain, hDC);
        return;
    }
    if (x11) x11->UseFont(textPixels);
    double program = 0, anchor = 0, qt = 0;
    for (auto _ : state) {
        const double t = bench::Seconds([&] { PaintAllObjects(hMain, hDC, &rcPaint, bShowText, bLargeView); });
        state.SetIterationTime(t);
        program += t;
        if (x11) anchor += bench::Seconds([&] { x11->Replay(calls); });
        qt += bench::Seconds([&] { bench::PaintWithQt(image, calls, textPixels); });
    }
    if (const char* dir = std::getenv("ORVANE_BENCH_PICTURES")) {
        const std::string stem = std::string(dir) + "/repaint-" + std::to_string(level) + "-" + std::to_string(count);
        if (x11) x11->Save((stem + "-x11.png").c_str());
        image.save(QString::fromStdString(stem + "-qt.png"));
    }
    RestoreScreenFont(hDC);
    ReleaseDC(hMain, hDC);
    // The program's time for each drawing call it made (pen, brush and font
    // selections not counted).
    const double drawing = (double)std::count_if(calls.begin(), calls.end(), [](const platform::RecordedCall& c) {
        return std::string_view(platform::CallName(c.id)).rfind("Select", 0) != 0;
    });
    state.counters["ns_per_call"] = drawing > 0 ? program / (double)state.iterations() / drawing * 1e9 : 0;
    state.counters["objects"] = ObjectsInView(w, h);
    double span = 0, cover = 0;
    ChartCover(hMain, &span, &cover);
    state.counters["span"] = span;
    state.counters["cover"] = cover;
    Report(state, program, anchor, "repaint / x11");
    Report(state, program, qt, "repaint / qt", "qt_ratio");
}

// Wraps every object and picks the group up at a point inside the wrap. The
// wrap spans the whole chart area, or with bOnScreen the client area, as a
// user draws it: the drop then repaints the picked rectangle on the screen
// (the wrap of the whole chart area does not fit the screen's coordinates).
POINT PickAll(HWND hMain, benchmark::State& state, BOOL bOnScreen = FALSE) {
    RECT rc = {-32000, 32000, 32000, -32000};
    INT16 nMargin = 0;
    if (bOnScreen) {
        GetClientRect(hMain, &rc);
        ConvertRectDPtoLP(hMain, &rc);
        nMargin = 2;  // grid cells past the edges, as the mouse reaches them
    }
    rcWrap = {(INT16)(rc.left / xCell - nMargin), (INT16)(rc.top / xCell + nMargin),
              (INT16)(rc.right / xCell + nMargin), (INT16)(rc.bottom / xCell - nMargin)};
    bWrapExists = 1;
    WrapKind = WRAP_ADJUSTABLE;
    CurrentCommand = IDM_MOVE;
    MouseState = MS_IDLE;
    PaintMode = PAINT_ALL;
    InvalidateRect(hMain, NULL, TRUE);
    UpdateWindow(hMain);
    // A point on the first object: inside the wrap and on the chart.
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    POINT pt = {(INT16)(lpObjects[1].pt1.x * xCell), (INT16)(lpObjects[1].pt1.y * xCell)};
    GlobalUnlock(hObjects);
    ConvertPointLPtoDP(hMain, &pt);
    MouseMove(hMain, WM_LBUTTONDOWN, MAKELPARAM(pt.x, pt.y));
    if (MouseState != MS_MOVE_WRAP) state.SkipWithError("the group was not picked");
    return pt;
}

// Drag steps of the picked group: each erases the image and draws it
// 7 pixels further on, and back; the anchor inverts the same outline spans
// at the two places.
void DragSteps(benchmark::State& state, HWND hMain, POINT pt, const char* key) {
    auto calls = bench::RecordCalls(QSize(kWidth, kHeight),
                                    [&](HDC hRec) { PaintOldListObjects(hMain, hRec, FALSE, FontNumber > 7, NULL); });
    const std::vector<QRect> spans = bench::OutlineSpans(calls, QSize(kWidth, kHeight));
    // The mouse goes back and forth between 7 pixels on each side of where
    // it picked the group up.
    const std::vector<QRect> ahead = bench::MovedSpans(spans, QPoint(7, 7), QSize(kWidth, kHeight));
    const std::vector<QRect> behind = bench::MovedSpans(spans, QPoint(-7, -7), QSize(kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    double program = 0, anchor = 0, inPlace = 0, qt = 0;
    int nStep = 0;
    for (auto _ : state) {
        const int dx = (nStep++ % 2) ? -7 : 7;
        const double t = bench::Seconds([&] {
            if (!MoveGlobalObject(hMain, MAKELPARAM(pt.x + dx, pt.y + dx))) state.SkipWithError("drag step failed");
        });
        state.SetIterationTime(t);
        program += t;
        const bool bAhead = dx > 0;
        anchor += bench::Seconds([&] {
            bench::XorSpansByLoop(image, bAhead ? behind : ahead);  // off
            bench::XorSpansByLoop(image, bAhead ? ahead : behind);  // on at the new place
        });
        inPlace += bench::Seconds([&] {
            bench::XorSpansByLoop(image, spans);
            bench::XorSpansByLoop(image, spans);
        });
        qt += bench::Seconds([&] {
            bench::XorSpansWithQt(image, spans);
            bench::XorSpansWithQt(image, spans);
        });
    }
    state.counters["group"] = OldHeader.NumberOfObjects - 1;
    state.counters["spans"] = (double)spans.size();
    MouseMove(hMain, WM_LBUTTONUP, MAKELPARAM(pt.x, pt.y));
    Report(state, program, anchor, (std::string(key) + " / loop").c_str());
    Report(state, program, inPlace, (std::string(key) + " / loop in place").c_str(), "in_place_ratio");
    Report(state, program, qt, (std::string(key) + " / qt").c_str(), "qt_ratio");
}

void BM_DragStep(benchmark::State& state) {
    const int level = (int)state.range(0), count = (int)state.range(1);
    HWND hMain = WindowAtLevel(level);
    INT16 w, h;
    CentreView(hMain, &w, &h);
    bench::FillChart(hMain, count, kAllFamilies, 7, w * 9 / 10 / xCell, h * 9 / 10 / xCell);
    DragSteps(state, hMain, PickAll(hMain, state), "drag");
}

// 100 objects of about 500 x 280 pixels, overlapping on a 10 x 10 grid.
void BM_DragLarge(benchmark::State& state) {
    HWND hMain = WindowAtLevel((int)state.range(0));
    INT16 w, h;
    CentreView(hMain, &w, &h);
    const int gw = 500 * 100 / 96 / xCell, gh = 280 * 100 / 96 / xCell;  // grid units
    const int stepX = (w / xCell - gw) / 10, stepY = (h / xCell - gh) / 10;
    for (int i = 0; i < 100; i++) {
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.byClass = kAllFamilies[i % 7] == LINE ? RECTANGLE : kAllFamilies[i % 7];
        o.byType = o.byClass == RECTANGLE  ? 10
                   : o.byClass == DECISION ? 70
                   : o.byClass == CIRCLE   ? 40
                   : o.byClass == TEXT     ? 130
                                           : 160 + i % 8;
        o.byStyle = 16;
        o.byTextMag = 1;
        o.byPenColor = 20;
        const int left = xOrigin / xCell + (w / xCell - 10 * stepX - gw) / 2 + (i % 10) * stepX;
        const int top = yOrigin / xCell - (h / xCell - 10 * stepY - gh) / 2 - (i / 10) * stepY;
        o.rcBound = {(INT16)left, (INT16)top, (INT16)(left + gw), (INT16)(top - gh)};
        o.pt1 = {(INT16)(left + gw / 2), (INT16)(top - gh / 2)};
        char text[32];
        std::snprintf(text, sizeof(text), "Large %d", i);
        INT16 index;
        AddObject(hMain, &hObjects, &hData, &o, text, &CurHeader, &index);
    }
    DragSteps(state, hMain, PickAll(hMain, state), "large drag");
}

// The drop of the whole wrapped chart, against one full repaint.
void BM_Drop(benchmark::State& state) {
    const int level = (int)state.range(0), count = (int)state.range(1);
    HWND hMain = WindowAtLevel(level);
    INT16 w, h;
    CentreView(hMain, &w, &h);
    bench::FillChart(hMain, count, kAllFamilies, 7, w * 8 / 10 / xCell, h * 8 / 10 / xCell);
    double program = 0, anchor = 0, ideal = 0;
    int nDrop = 0;
    for (auto _ : state) {
        state.PauseTiming();
        POINT pt = PickAll(hMain, state, TRUE);
        if (MouseState != MS_MOVE_WRAP) break;
        // Up and back down again in turn, so that the group stays in the wrap.
        const BOOL bBack = nDrop++ % 2;
        const int dx = bBack ? -20 : 20, dy = bBack ? 40 : -40;
        MoveGlobalObject(hMain, MAKELPARAM(pt.x + dx, pt.y + dy));
        state.ResumeTiming();
        const double t = bench::Seconds([&] { MouseMove(hMain, WM_LBUTTONUP, MAKELPARAM(pt.x + dx, pt.y + dy)); });
        state.SetIterationTime(t);
        program += t;
        state.counters["group"] = (double)(UndoObjectNumbersSize - 1);
        anchor += bench::Seconds([&] {
            InvalidateRect(hMain, NULL, TRUE);
            UpdateWindow(hMain);
        });
        // The ideal: the picked rectangle and where it lands, repainted once.
        RECT rcFrom = {(INT16)(rcWrap.left * xCell), (INT16)(rcWrap.top * xCell), (INT16)(rcWrap.right * xCell),
                       (INT16)(rcWrap.bottom * xCell)};
        ConvertRectLPtoDP(hMain, &rcFrom);
        RECT rcTo = rcFrom, rcBoth;
        OffsetRect(&rcTo, dx, dy);
        UnionRect(&rcBoth, &rcFrom, &rcTo);
        ideal += bench::Seconds([&] {
            InvalidateRect(hMain, &rcBoth, TRUE);
            UpdateWindow(hMain);
        });
    }
    Report(state, program, anchor, "drop / repaint");
    Report(state, program, ideal, "drop / union", "ideal_ratio");
}

// ORVANE_BENCH_ITERATIONS fixes the iterations (bench/callgrind counts instructions so).
// Otherwise each runs 5 times, and the summary takes the medians.
void Setup(benchmark::internal::Benchmark* b, int iterations) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("ORVANE_BENCH_ITERATIONS"))
        iterations = std::atoi(n);
    else
        b->Repetitions(5)->ReportAggregatesOnly(true);
    if (iterations > 0) b->Iterations(iterations);
}
void Timed(benchmark::internal::Benchmark* b) { Setup(b, 0); }
void TwentyDrops(benchmark::internal::Benchmark* b) { Setup(b, 20); }

}  // namespace

BENCHMARK(BM_Repaint)->ArgsProduct({{7, 8, 9, 10, 11}, {100, 1000, 2338}})->Apply(Timed);
BENCHMARK(BM_DragStep)->ArgsProduct({{7, 9, 11}, {1000, 2338}})->Apply(Timed);
BENCHMARK(BM_DragLarge)->Args({11, 100})->Apply(Timed);
BENCHMARK(BM_Drop)->ArgsProduct({{9}, {1000, 2338}})->Apply(TwentyDrops);
