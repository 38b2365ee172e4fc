// Repainting the main window in normal mode.
#include "render/render.h"

#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/toggles.h"

// Selects what the next paint draws. PaintWindow sets it back to PAINT_ALL when done, so another
// mode has to be set before each paint that wants it.
INT16 PaintMode = PAINT_ALL;
BOOL bDrawText = TRUE;
BOOL bMetaFile = FALSE;

int PaintWindow(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    // With this mapping mode a unit is 0.01 inch and y grows upward, which is why tops are larger
    // than bottoms below. It must be set before the conversions to logical units.
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    // No fill, so shapes are drawn as outlines and what lies under them stays visible.
    SelectObject(hDC, GetStockObject(NULL_BRUSH));

    ChangeFonts(hWnd, hDC);
    // If the view cannot be recentred, the zoom is taken back by returning to the previous font
    // number and selecting its fonts again before anything is drawn.
    if (ZoomState == ZOOM_IN_PENDING || ZoomState == ZOOM_OUT_PENDING) {
        if (!RecenterAfterZoom(hWnd)) {
            FontNumber = PrevFontNumber;
            ChangeFonts(hWnd, hDC);
        }
    }

    RECT rcPaint = ps.rcPaint;
    // BeginPaint reports the rectangle in pixels, while the drawing functions compare it with
    // logical coordinates.
    ConvertRectDPtoLP(hWnd, &rcPaint);
    if (PaintMode == PAINT_ALL) DrawGrid(hDC, &rcPaint);
    RepaintByMode(hWnd, hDC, &rcPaint);
    PaintWrap(hDC, &rcPaint);

    RestoreScreenFont(hDC);
    PaintMode = PAINT_ALL;
    EndPaint(hWnd, &ps);
    return 1;
}

// Leaves the picked rectangle out of the DC's clip, two pixels inside it so
// that the way through logical units and back never reaches past it.
static void ExcludePickedRect(HDC hDC) {
    // The rectangle is in pixels here. At a width or height of 4 or less the inset leaves nothing,
    // and the clip stays as it is: left = 10 and right = 14 both become 12.
    POINT pt[2] = {{(INT16)(rcPicked.left + 2), (INT16)(rcPicked.top + 2)},
                   {(INT16)(rcPicked.right - 2), (INT16)(rcPicked.bottom - 2)}};
    if (pt[0].x >= pt[1].x || pt[0].y >= pt[1].y) return;
    // ExcludeClipRect expects logical units, so the corners are converted first.
    DPtoLP(hDC, pt, 2);
    ExcludeClipRect(hDC, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
}

void RepaintByMode(HWND hWnd, HDC hDC, LPRECT lpRect) {
    BOOL bLargeView = FontNumber > 7;
    // Text needs both the switch and a font number above 7; smaller views omit it.
    BOOL bShowText = bDrawText == 1 && FontNumber > 7;
    switch (PaintMode) {
        case PAINT_ALL: PaintAllObjects(hWnd, hDC, lpRect, bShowText, bLargeView); break;
        case PAINT_UNDOLIST:
            if (bPickedRepaintFollows) ExcludePickedRect(hDC);
            PaintUndoList(hWnd, hDC, bShowText, bLargeView);
            // Drops the exclusion again so that PaintWrap, which uses the same DC afterwards, is
            // not cut by it.
            if (bPickedRepaintFollows) SelectClipRgn(hDC, NULL);
            break;
        case PAINT_OLDLIST_XOR:
            // Drawing the same lines twice in this mode restores the pixels, so a second pass
            // removes the outline.
            SetROP2(hDC, R2_NOTXORPEN);
            PaintOldListObjects(hWnd, hDC, bShowText, bLargeView);
            break;
        case PAINT_OLDLIST: PaintOldListObjects(hWnd, hDC, bShowText, bLargeView); break;
        default: break;
    }
}

void DrawGrid(HDC hDC, LPRECT lpRect) {
    RECT rc = *lpRect;
    // One extra cell on each side keeps dots at the border from being lost when the edges are
    // snapped to multiples of the cell.
    rc.left = (INT16)(rc.left - xCell);
    rc.right = (INT16)(rc.right + xCell);
    rc.top = (INT16)(rc.top + xCell);
    rc.bottom = (INT16)(rc.bottom - xCell);
    SnapRect(&rc, xCell);
    // At 5 units or less per cell the dots would be too dense, so none are drawn.
    if (!bShowGrid || xCell <= 5) return;
    COLORREF crBlack = RGB(0, 0, 0);
    for (int x = rc.left; x <= rc.right; x += xCell) {
        for (int y = rc.top; y > rc.bottom; y -= xCell) SetPixel(hDC, x - xOrigin, y - yOrigin, crBlack);
    }
}

void PaintAllObjects(HWND hWnd, HDC hDC, LPRECT lpRect, BOOL bShowText, BOOL bLargeView) {
    RECT rcUpdate = *lpRect;
    // The update area grows by half a cell per side, so objects just beyond its edge are redrawn
    // too.
    INT16 nHalf = (INT16)(xCell / 2);
    rcUpdate.left = (INT16)(rcUpdate.left - nHalf);
    rcUpdate.right = (INT16)(rcUpdate.right + nHalf);
    rcUpdate.top = (INT16)(rcUpdate.top + nHalf);
    rcUpdate.bottom = (INT16)(rcUpdate.bottom - nHalf);

    if (nPageBoundary) DrawPageBoundary(hDC);
    if (bShowCenter) {
        // A cross of 20 units each way marks the drawing area's origin, drawn before the objects
        // so that they lie over it.
        MoveTo(hDC, -xOrigin, -yOrigin - 20);
        LineTo(hDC, -xOrigin, -yOrigin + 20);
        MoveTo(hDC, -xOrigin - 20, -yOrigin);
        LineTo(hDC, -xOrigin + 20, -yOrigin);
    }

    LPOBJECT lpTempObjects = (LPOBJECT)GlobalLock(hObjects);
    if (lpTempObjects == NULL) {
        ReportDiagnostic(hWnd, "lpTempObjects = NULL\nFunction: GlobalLock\nModule: PaintAllObjects");
        ShowNoMemory(hWnd);
        return;
    }
    LPSTR lpData = (LPSTR)GlobalLock(hData);
    if (lpData == NULL) {
        // The first lock is already held, so it must be released on this way out.
        GlobalUnlock(hObjects);
        ReportDiagnostic(hWnd, "lpData = NULL\nFunction: GlobalLock\nModule: PaintAllObjects");
        ShowNoMemory(hWnd);
        return;
    }

    // Slot 0 is not drawn but is counted: NumberOfObjects = 5 paints slots 1 to 4.
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        const RECT& rcSlot = lpTempObjects[i].rcBound;
        if (rcSlot.left == 0 && rcSlot.top == 0 && rcSlot.right == 0 && rcSlot.bottom == 0) {
            ReportDiagnostic(hWnd, "Painting a zero object.\nFunction: \nModule: PaintAllObjects");
            continue;
        }
        // The conversion works on a copy, leaving the stored slot in grid form. It has to come
        // before the intersection test, which compares drawing units.
        OBJECT Object = lpTempObjects[i];
        ObjectFromGrid(&Object, xCell);
        if (!RectsIntersect(&Object.rcBound, &rcUpdate)) continue;
        DrawLogicalObject(hWnd, hDC, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object), xOrigin, yOrigin,
                          bShowText, bLargeView, xCell, 0);
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
}

// Unlike PaintAllObjects, this draws the entries without ObjectFromGrid and without testing them
// against the update area, so OldList must hold rectangles already in drawing units.
void PaintOldListObjects(HWND hWnd, HDC hDC, BOOL bShowText, BOOL bLargeView) {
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
    for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
        LPOBJECT lpObject = &lpOldObjects[i];
        const RECT& rc = lpObject->rcBound;
        if (rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0)
            ReportDiagnostic(hWnd, "Found an empty object in OldList.\nFunction: \nModule: PaintOldListObjects");
        DrawLogicalObject(hWnd, hDC, lpObject, ObjectText(lpOldData, OldHeader.dwDataSize, lpObject), xOrigin, yOrigin,
                          bShowText, bLargeView, xCell, 0);
    }
    // Both blocks stay locked until the loop ends because the object and text pointers point into
    // them.
    GlobalUnlock(hOldList);
    GlobalUnlock(hOldData);
}
