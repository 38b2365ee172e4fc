// The view on the largest chart (2338 objects) in a 1920 x 1080 client area:
// one zoom step (re-centring, limits and the full repaint) and one scroll
// step (the new origin and the full repaint), through the real window.
#include "bench/bench_support.h"
#include "render/render.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

namespace {

// A chart of shapes that all draw: each family's types in turn.
HWND ChartWindow() {
    HWND hMain = bench::MainWindow(1920, 1080);
    static const BYTE classes[] = {RECTANGLE, DECISION, CIRCLE, LINE, MOREOBJECTS1, MOREOBJECTS2};
    FontNumber = PrevFontNumber = 9;
    SendMessage(hMain, WM_COMMAND, IDM_REDRAW, 0);  // cell size of the level
    INT16 w = 1920, h = 1080;
    ConvertXDistanceDtoL(hMain, &w);
    ConvertYDistanceDtoL(hMain, &h);
    bench::FillChart(hMain, MAXOBJECTSLOTS - 1, classes, sizeof(classes), w / xCell, h / xCell);
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        OBJECT& o = lpObjects[i];
        BYTE first = o.byClass == RECTANGLE ? 10 : o.byClass == DECISION ? 70 : o.byClass == CIRCLE ? 40 : 160;
        if (o.byClass != LINE) o.byType = (BYTE)(first + i % 24);
    }
    GlobalUnlock(hObjects);
    SetViewOrigin(hMain, -w / 2, h / 2);
    AdjustChartLimits(hMain);
    return hMain;
}

void BM_ZoomStep(benchmark::State& state) {
    HWND hMain = ChartWindow();
    bool bIn = true;
    for (auto _ : state) {
        DoZoom(hMain, bIn ? IDM_ZOOMIN : IDM_ZOOMOUT);
        bIn = !bIn;
    }
    state.counters["objects"] = CurHeader.NumberOfObjects - 1;
    state.counters["level"] = FontNumber;
}

void BM_ScrollStep(benchmark::State& state) {
    HWND hMain = ChartWindow();
    bool bRight = true;
    for (auto _ : state) {
        DoScrollBar(hMain, WM_HSCROLL, bRight ? SB_LINEDOWN : SB_LINEUP, 0);
        bRight = !bRight;
    }
    state.counters["objects"] = CurHeader.NumberOfObjects - 1;
}

}  // namespace

BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);
