// The chart limits: the part of the drawing area that the scroll bars cover,
// measured from the chart and the view, and the bars brought up to date.
#include "model/chart.h"
#include "model/diagnostic.h"
#include "view/coords.h"
#include "view/view.h"

RECT rcChartLimits = {0, 0, 640, -200};
RECT rcChartExtent = {0, 0, 0, 0};
INT16 xScrollPos = 320;
INT16 yScrollPos = -100;
INT16 HorzRangeMark = SCROLL_CHANGED;
INT16 VertRangeMark = SCROLL_CHANGED;
INT16 HorzPosMark = SCROLL_CHANGED;
INT16 VertPosMark = SCROLL_CHANGED;

static void MarkAllChanged(void) {
    HorzRangeMark = SCROLL_CHANGED;
    VertRangeMark = SCROLL_CHANGED;
    HorzPosMark = SCROLL_CHANGED;
    VertPosMark = SCROLL_CHANGED;
}

void SetDefaultLimits(HWND hWnd) {
    SetRect(&rcChartLimits, 0, 0, 640, -200);
    xScrollPos = 320;
    yScrollPos = -100;
    MarkAllChanged();
    UpdateScrollBars(hWnd);
}

// The chart's extent, the one measure of it that the window, the printout
// and the export share: the union of the objects' bounds, each taken with
// its corners in either order (as the objects are drawn), one grid unit
// larger on every side, in grid units (top is the larger y). Empty slots
// and all-zero bounds do not count; FALSE, and the unit square around the
// origin, for a chart without objects.
BOOL GetChartExtent(LPOBJECT lpObjects, int nObjects, LPRECT lpExtent) {
    RECT rcUnion = {0, 0, 0, 0};
    BOOL bAny = FALSE;
    for (int i = 1; i < nObjects; i++) {
        RECT rc = lpObjects[i].rcBound;
        if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0) continue;
        NormalizeRect(&rc);
        if (!bAny) {
            rcUnion = rc;
            bAny = TRUE;
            continue;
        }
        if (rc.left < rcUnion.left) rcUnion.left = rc.left;
        if (rc.top > rcUnion.top) rcUnion.top = rc.top;
        if (rc.right > rcUnion.right) rcUnion.right = rc.right;
        if (rc.bottom < rcUnion.bottom) rcUnion.bottom = rc.bottom;
    }
    if (!bAny) {
        SetRect(lpExtent, -1, 1, 1, -1);
        return FALSE;
    }
    SetRect(lpExtent, rcUnion.left - 1, rcUnion.top + 1, rcUnion.right + 1, rcUnion.bottom - 1);
    return TRUE;
}

void AdjustChartLimits(HWND hWnd) {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) {
        ReportDiagnostic(hWnd, "lpObjects = NULL\nFunction: GlobalLock\nModule: AdjustChartLimits");
        ShowNoMemory(hWnd);
        return;
    }
    RECT rcExtent;
    BOOL bAny = GetChartExtent(lpObjects, CurHeader.NumberOfObjects, &rcExtent);
    GlobalUnlock(hObjects);
    if (!bAny) return;

    rcChartExtent = rcExtent;
    RECT rcLimits = rcChartExtent;
    RectFromGrid(&rcLimits, xCell);

    INT16 nWidth, nHeight;
    GetClientSizeLP(hWnd, &nWidth, &nHeight);

    // A chart smaller than the window is centred in a window-sized area.
    if (rcLimits.right - rcLimits.left < nWidth) {
        INT16 c = (INT16)((rcLimits.left + rcLimits.right) / 2);
        rcLimits.left = (INT16)(c - nWidth / 2);
        rcLimits.right = (INT16)(c + nWidth / 2);
    }
    if (rcLimits.top - rcLimits.bottom < nHeight) {
        INT16 c = (INT16)((rcLimits.top + rcLimits.bottom) / 2);
        rcLimits.top = (INT16)(c + nHeight / 2);
        rcLimits.bottom = (INT16)(c - nHeight / 2);
    }
    rcLimits.left = (INT16)(rcLimits.left - 2 * xCell);
    rcLimits.right = (INT16)(rcLimits.right + 2 * xCell);
    rcLimits.top = (INT16)(rcLimits.top + 2 * yCell);
    rcLimits.bottom = (INT16)(rcLimits.bottom - 2 * yCell);
    rcChartLimits = rcLimits;

    xScrollPos = (INT16)(xOrigin + nWidth / 2);
    yScrollPos = (INT16)(yOrigin - nHeight / 2);
    MarkAllChanged();
    UpdateScrollBars(hWnd);
}

// The bars run downward and rightward from their minimum: the vertical bar
// covers -top .. -bottom and shows -yScrollPos. A range and position changed
// together are set range first, so the position is never clamped by a stale
// range.
void UpdateScrollBars(HWND hWnd) {
    if (VertRangeMark == SCROLL_CHANGED && VertPosMark == SCROLL_CHANGED) {
        SetScrollRange(hWnd, SB_VERT, -rcChartLimits.top, -rcChartLimits.bottom, FALSE);
        SetScrollPos(hWnd, SB_VERT, -yScrollPos, TRUE);
        VertRangeMark = SCROLL_CURRENT;
        VertPosMark = SCROLL_CURRENT;
    }
    if (HorzRangeMark == SCROLL_CHANGED && HorzPosMark == SCROLL_CHANGED) {
        SetScrollRange(hWnd, SB_HORZ, rcChartLimits.left, rcChartLimits.right, TRUE);
        SetScrollPos(hWnd, SB_HORZ, xScrollPos, TRUE);
        HorzRangeMark = SCROLL_CURRENT;
        HorzPosMark = SCROLL_CURRENT;
    }
    if (VertRangeMark == SCROLL_CHANGED) {
        SetScrollRange(hWnd, SB_VERT, -rcChartLimits.top, -rcChartLimits.bottom, FALSE);
        VertRangeMark = SCROLL_CURRENT;
    }
    if (HorzRangeMark == SCROLL_CHANGED) {
        SetScrollRange(hWnd, SB_HORZ, rcChartLimits.left, rcChartLimits.right, TRUE);
        HorzRangeMark = SCROLL_CURRENT;
    }
    if (VertPosMark == SCROLL_CHANGED) {
        SetScrollPos(hWnd, SB_VERT, -yScrollPos, TRUE);
        VertPosMark = SCROLL_CURRENT;
    }
    if (HorzPosMark == SCROLL_CHANGED) {
        SetScrollPos(hWnd, SB_HORZ, xScrollPos, TRUE);
        HorzPosMark = SCROLL_CURRENT;
    }
}
