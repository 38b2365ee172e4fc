// The paint dispatcher of the main window in normal mode: what the paint
// draws depends on the mode that asked for it.
#include "edit/edit.h"
#include "edit/undolist.h"
#include "render/render.h"
#include "shell/shell.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

int PaintWindow(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));

    ChangeFonts(hWnd, hDC);
    if (ZoomState == ZOOM_IN_PENDING || ZoomState == ZOOM_OUT_PENDING) {
        if (!RecenterAfterZoom(hWnd)) {
            FontNumber = PrevFontNumber;
            ChangeFonts(hWnd, hDC);
        }
    }

    RECT rcPaint = ps.rcPaint;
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
// that the way through logical units and back never reaches past it. FALSE
// when nothing is left out; else *lpExcluded is what is, in logical units
// (normalised, y up).
static BOOL ExcludePickedRect(HDC hDC, LPRECT lpExcluded) {
    POINT pt[2] = {{(INT16)(rcPicked.left + 2), (INT16)(rcPicked.top + 2)},
                   {(INT16)(rcPicked.right - 2), (INT16)(rcPicked.bottom - 2)}};
    if (pt[0].x >= pt[1].x || pt[0].y >= pt[1].y) return FALSE;
    DPtoLP(hDC, pt, 2);
    ExcludeClipRect(hDC, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
    SetRect(lpExcluded, pt[0].x, pt[0].y, pt[1].x, pt[1].y);
    NormalizeRect(lpExcluded);
    return TRUE;
}

void RepaintByMode(HWND hWnd, HDC hDC, LPRECT lpRect) {
    BOOL bLargeView = FontNumber > 7;
    BOOL bShowText = bDrawText == 1 && FontNumber > 7;
    switch (PaintMode) {
        case PAINT_ALL: PaintAllObjects(hWnd, hDC, lpRect, bShowText, bLargeView); break;
        case PAINT_UNDOLIST: {
            RECT rcExcluded;
            BOOL bExcluded = bPickedRepaintFollows && ExcludePickedRect(hDC, &rcExcluded);
            PaintUndoList(hWnd, hDC, bShowText, bLargeView, bExcluded ? &rcExcluded : NULL);
            if (bPickedRepaintFollows) SelectClipRgn(hDC, NULL);
            break;
        }
        case PAINT_OLDLIST_XOR:
            SetROP2(hDC, R2_NOTXORPEN);
            if (bPickedRepaintFollows) {
                // The erase at a drop: only around the picked rectangle,
                // which is repainted next.
                RECT rcExcluded;
                BOOL bExcluded = ExcludePickedRect(hDC, &rcExcluded);
                PaintOldListObjects(hWnd, hDC, bShowText, bLargeView, bExcluded ? &rcExcluded : NULL);
                SelectClipRgn(hDC, NULL);
            } else {
                PaintDragImage(hWnd, hDC, bShowText, bLargeView);
            }
            break;
        case PAINT_OLDLIST: PaintOldListObjects(hWnd, hDC, bShowText, bLargeView, NULL); break;
        default: break;
    }
}
