// A full repaint of the largest chart: PaintAllObjects of 2338 objects into
// a 1920 x 1080 client area, through the real main window's DC.
#include "bench/bench_support.h"
#include "edit/undolist.h"
#include "render/render.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

namespace {

void PaintAll(benchmark::State& state, const BYTE* classes, int classCount) {
    HWND hMain = bench::MainWindow(1920, 1080);
    InitListMemory(hMain);
    InitUndoMemory(hMain);
    FontNumber = (INT16)state.range(0);
    HDC hDC = GetDC(hMain);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    ChangeFonts(hMain, hDC);
    RECT rcClient;
    GetClientRect(hMain, &rcClient);
    // The chart fills the window at this level.
    INT16 w = rcClient.right, h = rcClient.bottom;
    ConvertXDistanceDtoL(hMain, &w);
    ConvertYDistanceDtoL(hMain, &h);
    bench::FillChart(hMain, 2338, classes, classCount, w / xCell, h / xCell);
    xOrigin = (INT16)(-w / 2);
    yOrigin = (INT16)(h / 2);
    RECT rcPaint = rcClient;
    ConvertRectDPtoLP(hMain, &rcPaint);
    BOOL bShowText = FontNumber > 7, bLargeView = FontNumber > 7;
    for (auto _ : state) PaintAllObjects(hMain, hDC, &rcPaint, bShowText, bLargeView);
    RestoreScreenFont(hDC);
    ReleaseDC(hMain, hDC);
    state.counters["objects"] = CurHeader.NumberOfObjects - 1;
}

const BYTE kAllFamilies[] = {RECTANGLE, DECISION, CIRCLE, LINE, TEXT, MOREOBJECTS1, MOREOBJECTS2};

void BM_PaintAllObjects(benchmark::State& state) { PaintAll(state, kAllFamilies, 7); }

}  // namespace

BENCHMARK(BM_PaintAllObjects)->Arg(7)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);
