// A full repaint of the largest chart: PaintAllObjects of 2338 shapes of
// every family (several types each, with text) into a 1920 x 1080 memory
// bitmap in MM_LOENGLISH, at zoom levels 7, 9 and 11. The chart is laid out
// to fill the surface at each level, so every object is drawn.
#include "model/chart.h"
#include "platform/dialog/message_box.h"
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"
#include "view/view.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

struct ShapeKind {
    BYTE byClass, byType;
};

// Several types of each family, the slow ones (shading, arcs, filled heads,
// the solid dot) among them.
const ShapeKind kKinds[] = {
    {RECTANGLE, 10},     {RECTANGLE, 11},     {RECTANGLE, 12},     {RECTANGLE, 17},     {RECTANGLE, 29},
    {RECTANGLE, 24},     {DECISION, 70},      {DECISION, 73},      {DECISION, 82},      {DECISION, 93},
    {CIRCLE, 40},        {CIRCLE, 46},        {CIRCLE, 56},        {CIRCLE, 59},        {CIRCLE, 63},
    {LINE, 100},         {LINE, 106},         {LINE, 114},         {LINE, 119},         {LINE, 122},
    {TEXT, 0},           {MOREOBJECTS1, 164}, {MOREOBJECTS1, 176}, {MOREOBJECTS1, 182}, {MOREOBJECTS2, 160},
    {MOREOBJECTS2, 163}, {MOREOBJECTS2, 165},
};
const int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

// Fills the chart with nCount objects on a grid spanning nSpanX x nSpanY
// grid units around the origin.
void FillShapesChart(int nCount, int nSpanX, int nSpanY) {
    ClearOurFileData(0);
    int nColumns = 1;
    while (nColumns * nColumns * nSpanY < nCount * nSpanX) nColumns++;
    int nRows = (nCount + nColumns - 1) / nColumns;
    int nStepX = nSpanX / nColumns > 0 ? nSpanX / nColumns : 1;
    int nStepY = nSpanY / nRows > 0 ? nSpanY / nRows : 1;
    for (int i = 0; i < nCount; i++) {
        const ShapeKind& k = kKinds[i % kKindCount];
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.byClass = k.byClass;
        o.byType = k.byType;
        o.byPenColor = (BYTE)(20 + i % 10);
        o.byTextMag = 1;
        o.byStyle = TEXT_CENTER;
        INT16 cx = (INT16)(-nSpanX / 2 + (i % nColumns) * nStepX), cy = (INT16)(nSpanY / 2 - (i / nColumns) * nStepY);
        o.pt1 = {cx, cy};
        char szText[32];
        std::snprintf(szText, sizeof(szText), "Step %d", i);
        if (k.byClass == LINE) {
            o.byStyle = (BYTE)(ARROWUP + i % 5);
            BOOL bVertical = o.byStyle == ARROWUP || o.byStyle == ARROWDOWN;
            o.pt1 = bVertical ? POINT{cx, (INT16)(cy + 3)} : POINT{(INT16)(cx - 3), cy};
            o.pt2 = bVertical ? POINT{cx, (INT16)(cy - 3)} : POINT{(INT16)(cx + 3), cy};
            o.rcBound = {(INT16)(o.pt1.x - 1), (INT16)(o.pt1.y + 1), (INT16)(o.pt2.x + 1), (INT16)(o.pt2.y - 1)};
            szText[0] = '\0';
        } else {
            int nLines, nLongest;
            CountTextLines(szText, &nLines, &nLongest);
            SetUpBoundingRect(0, &o, nLongest, 2 * nLines, 1);
        }
        INT16 iIndex;
        AddObject(0, &hObjects, &hData, &o, szText, &CurHeader, &iIndex);
    }
}

void BM_PaintShapesChart(benchmark::State& state) {
    platform::SetMessageBoxHandler([](const platform::MessageBoxRecord&) { return IDOK; });
    static bool bInit = false;
    if (!bInit) bInit = InitListMemory(0);

    HDC hDC = CreateCompatibleDC(0);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 1920, 1080);
    HBITMAP hOldBitmap = (HBITMAP)SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, 1920, 1080, WHITENESS);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    FontNumber = (INT16)state.range(0);
    ChangeFonts(0, hDC);

    // The surface in logical units: 1920 x 1080 pixels at 96 per inch.
    RECT rcPaint = {0, 0, 1920, 1080};
    DPtoLP(hDC, (LPPOINT)&rcPaint, 2);
    int nWidth = rcPaint.right - rcPaint.left, nHeight = rcPaint.top - rcPaint.bottom;
    FillShapesChart(2338, nWidth / xCell, nHeight / xCell);
    xOrigin = (INT16)(-nWidth / 2);
    yOrigin = (INT16)(nHeight / 2);
    OffsetRect(&rcPaint, xOrigin, yOrigin);
    BOOL bShowText = FontNumber > 7, bLargeView = FontNumber > 7;
    for (auto _ : state) PaintAllObjects(0, hDC, &rcPaint, bShowText, bLargeView);
    state.counters["objects"] = CurHeader.NumberOfObjects - 1;
    state.counters["xCell"] = xCell;

    RestoreScreenFont(hDC);
    SelectObject(hDC, hOldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    platform::SetMessageBoxHandler({});
}

}  // namespace

BENCHMARK(BM_PaintShapesChart)->Arg(7)->Arg(9)->Arg(11)->Unit(benchmark::kMillisecond);
