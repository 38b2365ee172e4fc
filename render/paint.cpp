// The grid, the chart and the old list drawn on a device context.
#include "render/render.h"

#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "view/coords.h"
#include "view/view.h"

BOOL bMetaFile = FALSE;

// lpRect is in chart coordinates with y up, so growing it by a cell adds to top and takes from
// bottom. The origin is subtracted only as each dot is set, which keeps the dots on multiples of
// the cell however the view is scrolled.
void DrawGrid(HDC hDC, LPRECT lpRect) {
    RECT rc = *lpRect;
    rc.left = (INT16)(rc.left - xCell);
    rc.right = (INT16)(rc.right + xCell);
    rc.top = (INT16)(rc.top + xCell);
    rc.bottom = (INT16)(rc.bottom - xCell);
    SnapRect(&rc, xCell);
    // Besides hiding a grid that would be too dense, the size test guarantees that both loops
    // below step by at least 6.
    if (!bShowGrid || xCell <= 5) return;
    COLORREF crBlack = RGB(0, 0, 0);
    for (int x = rc.left; x <= rc.right; x += xCell) {
        for (int y = rc.top; y > rc.bottom; y -= xCell) SetPixel(hDC, x - xOrigin, y - yOrigin, crBlack);
    }
}

// The one walk of the chart that draws it, on any device: every object
// whose bounds (at nCell, corners in either order) meet lpRect, or every
// object when lpRect is NULL, the chart's logical point (xOrg, yOrg) at the
// device origin. An empty slot is skipped, and told when bReportEmpty. FALSE
// when the store cannot be locked.
BOOL DrawChartRegion(HWND hWnd, HDC hDC, LPRECT lpRect, int xOrg, int yOrg, int nCell, BOOL bShowText, BOOL bLargeView,
                     BOOL bOutputFont, BOOL bReportEmpty) {
    // Both blocks must be locked for the whole walk. If the second lock fails the first is
    // released, so a FALSE return leaves nothing locked.
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpObjects == NULL) return FALSE;
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        GlobalUnlock(hObjects);
        return FALSE;
    }
    // Slot 0 is never drawn, and NumberOfObjects counts it: with a value of 3, slots 1 and 2 are
    // visited.
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        const RECT& rcSlot = lpObjects[i].rcBound;
        if (rcSlot.left == 0 && rcSlot.top == 0 && rcSlot.right == 0 && rcSlot.bottom == 0) {
            if (bReportEmpty) ReportDiagnostic(hWnd, "Painting a zero object.\nFunction: \nModule: PaintAllObjects");
            continue;
        }
        // The scaling to nCell works on a copy, so the stored object keeps its grid units and the
        // same chart can be drawn at several cell sizes.
        OBJECT Object = lpObjects[i];
        ObjectFromGrid(&Object, nCell);
        // Only this second copy is put in order for the intersection test; the object handed to
        // the drawer keeps its corners as they were.
        RECT rcBound = Object.rcBound;
        NormalizeRect(&rcBound);
        if (lpRect && !RectsIntersect(&rcBound, lpRect)) continue;
        DrawLogicalObject(hWnd, hDC, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object), xOrg, yOrg, bShowText,
                          bLargeView, nCell, bOutputFont);
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    return TRUE;
}

void PaintAllObjects(HWND hWnd, HDC hDC, LPRECT lpRect, BOOL bShowText, BOOL bLargeView) {
    // Half a cell more on each side (4 units for a cell of 9) also catches objects whose bounds
    // end just outside the update area. The caller's rectangle stays unchanged.
    RECT rcUpdate = *lpRect;
    INT16 nHalf = (INT16)(xCell / 2);
    rcUpdate.left = (INT16)(rcUpdate.left - nHalf);
    rcUpdate.right = (INT16)(rcUpdate.right + nHalf);
    rcUpdate.top = (INT16)(rcUpdate.top + nHalf);
    rcUpdate.bottom = (INT16)(rcUpdate.bottom - nHalf);

    // The page boundaries and the centre cross come first, so the chart's objects are painted over
    // them.
    if (nPageBoundary) DrawPageBoundary(hDC);
    if (bShowCenter) {
        MoveTo(hDC, -xOrigin, -yOrigin - 20);
        LineTo(hDC, -xOrigin, -yOrigin + 20);
        MoveTo(hDC, -xOrigin - 20, -yOrigin);
        LineTo(hDC, -xOrigin + 20, -yOrigin);
    }

    if (!DrawChartRegion(hWnd, hDC, &rcUpdate, xOrigin, yOrigin, xCell, bShowText, bLargeView, FALSE, TRUE)) {
        ReportDiagnostic(hWnd, "lpTempObjects = NULL\nFunction: GlobalLock\nModule: PaintAllObjects");
        ShowNoMemory(hWnd);
    }
}

void PaintOldListObjects(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView, const RECT* lpSkip) {
    LPOBJECT lpOldObjects = (LPOBJECT)GlobalLock(hOldList);
    if (lpOldObjects == NULL) {
        ReportDiagnostic(hWnd, "lpOldObjects = NULL\nFunction: GlobalLock\nModule: PaintOldListObjects");
        ShowNoMemory(hWnd);
        return;
    }
    LPSTR lpOldData = (LPSTR)GlobalLock(hOldData);
    if (lpOldData == NULL) {
        GlobalUnlock(hOldList);
        ReportDiagnostic(hWnd, "lpOldData = NULL\nFunction: GlobalLock\nModule: PaintOldListObjects");
        ShowNoMemory(hWnd);
        return;
    }
    TEXTMETRIC tm;
    // The metrics describe the font now selected in hDC, so it must be the one the texts are drawn
    // with. Without metrics nothing can be judged, and every object is drawn.
    if (lpSkip && !GetTextMetrics(hDC, &tm)) lpSkip = NULL;
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        LPOBJECT lpObject = &lpOldObjects[i];
        const RECT& rc = lpObject->rcBound;
        if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0)
            ReportDiagnostic(hWnd, "Found an empty object in OldList.\nFunction: \nModule: PaintOldListObjects");
        LPSTR lpText = ObjectText(lpOldData, OldHeader.dwDataSize, lpObject);
        if (lpSkip && DrawsOnlyInside(lpObject, lpText, bShowText, &tm, lpSkip)) continue;
        // Old objects are already in logical units, so they are drawn without the grid conversion
        // that DrawChartRegion makes.
        DrawLogicalObject(hWnd, hDC, lpObject, lpText, xOrigin, yOrigin, bShowText, bLargeView, xCell, 0);
    }
    GlobalUnlock(hOldList);
    GlobalUnlock(hOldData);
}
