// Dragging a wrapped group in Move mode over the largest chart in a
// 1920 x 1080 window: one drag step (MoveGlobalObject: the image XOR-ed
// off, the old list offset, the image XOR-ed on) and the drop (button-up:
// the group put down on the grid, the arrow rule, the old place repainted).
#include "bench/bench_support.h"
#include "edit/edit.h"
#include "render/render.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

namespace {

const BYTE kAllFamilies[] = {RECTANGLE, DECISION, CIRCLE, LINE, TEXT, MOREOBJECTS1, MOREOBJECTS2};
const int kChartObjects = 2338;

// The chart fills the window; the wrap covers the first `nGroup` objects
// (whole rows of them, so a few more may come along).
HWND SetUpGroup(int nGroup) {
    HWND hMain = bench::MainWindow(1920, 1080);
    InitListMemory(hMain);
    InitUndoMemory(hMain);
    RECT rcClient;
    GetClientRect(hMain, &rcClient);
    INT16 w = rcClient.right, h = rcClient.bottom;
    ConvertXDistanceDtoL(hMain, &w);
    ConvertYDistanceDtoL(hMain, &h);
    bench::FillChart(hMain, kChartObjects, kAllFamilies, 7, w / xCell, h / xCell);
    xOrigin = (INT16)(-w / 2);
    yOrigin = (INT16)(h / 2);

    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    RECT rc = lpObjects[1].rcBound;
    for (int i = 1; i <= nGroup && i < CurHeader.NumberOfObjects; i++) {
        RECT r = lpObjects[i].rcBound;
        if (r.left < rc.left) rc.left = r.left;
        if (r.right > rc.right) rc.right = r.right;
        if (r.top > rc.top) rc.top = r.top;
        if (r.bottom < rc.bottom) rc.bottom = r.bottom;
    }
    GlobalUnlock(hObjects);
    rcWrap = rc;
    rcWrap.left = -32000 / xCell;  // whole rows
    rcWrap.right = 32000 / xCell;
    bWrapExists = 1;
    WrapKind = WRAP_ADJUSTABLE;
    CurrentCommand = IDM_MOVE;
    MouseState = MS_IDLE;
    bSpaceButton = 1;  // no capture outside a message loop
    PaintMode = PAINT_ALL;
    InvalidateRect(hMain, NULL, TRUE);
    UpdateWindow(hMain);
    return hMain;
}

// A client point inside the wrap rectangle.
POINT PointInWrap(HWND hMain) {
    POINT pt = {(INT16)((rcWrap.left + rcWrap.right) / 2 * xCell), (INT16)((rcWrap.top + rcWrap.bottom) / 2 * xCell)};
    if (pt.x < xOrigin + 10) pt.x = (INT16)(xOrigin + 10);
    ConvertPointLPtoDP(hMain, &pt);
    return pt;
}

void BM_DragStep(benchmark::State& state) {
    HWND hMain = SetUpGroup((int)state.range(0));
    POINT pt = PointInWrap(hMain);
    MouseMove(hMain, WM_LBUTTONDOWN, MAKELPARAM(pt.x, pt.y));
    if (MouseState != MS_MOVE_WRAP) state.SkipWithError("the group was not picked");
    int nStep = 0;
    for (auto _ : state) {
        int dx = (nStep++ % 2) ? -7 : 7;
        if (!MoveGlobalObject(hMain, MAKELPARAM(pt.x + dx, pt.y + dx))) state.SkipWithError("drag step failed");
    }
    state.counters["group"] = OldHeader.NumberOfObjects - 1;
    MouseMove(hMain, WM_LBUTTONUP, MAKELPARAM(pt.x, pt.y));
}

void BM_Drop(benchmark::State& state) {
    HWND hMain = SetUpGroup((int)state.range(0));
    int nGroup = 0;
    for (auto _ : state) {
        state.PauseTiming();
        POINT pt = PointInWrap(hMain);
        MouseMove(hMain, WM_LBUTTONDOWN, MAKELPARAM(pt.x, pt.y));
        if (MouseState != MS_MOVE_WRAP) {
            state.SkipWithError("the group was not picked");
            break;
        }
        nGroup = OldHeader.NumberOfObjects - 1;
        // Down and up again in turn, so that the group stays in view.
        int dy = (UndoState == IDM_MOVE && yUndoOffset > 0) ? 40 : -40;
        MoveGlobalObject(hMain, MAKELPARAM(pt.x + 20, pt.y + dy));
        state.ResumeTiming();
        MouseMove(hMain, WM_LBUTTONUP, MAKELPARAM(pt.x + 20, pt.y + dy));
    }
    state.counters["group"] = nGroup;
}

}  // namespace

BENCHMARK(BM_DragStep)->Arg(500)->Arg(kChartObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drop)->Arg(500)->Arg(kChartObjects)->Unit(benchmark::kMillisecond);
