// The wrap rectangle: the Wrap and Unwrap commands, drawing a new one with
// the mouse, adjusting it by its eight handles or moving it, and showing it
// on the screen. Showing and hiding are the same inversion.
#include "edit/edit.h"

#include "model/diagnostic.h"
#include "render/render.h"
#include "resources/ids.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// The wrap is kept in grid units in rcWrap and worked on in logical units in rcWrapWork. A mouse
// press starts a drag and sets MouseState, moves redraw the outline from rcWrapWork, and the
// release snaps the result back into rcWrap. Everything on the screen is drawn by inversion, so a
// shape must be erased with the same coordinates it was drawn with, before they change.
INT16 bWrapExists = 0;
RECT rcWrap = {0, 0, 0, 0};
INT16 WrapKind = WRAP_ADJUSTABLE;
// While this is set, ToggleUndo shows or hides the wrap together with the objects; drawing or
// adjusting a wrap sets it.
INT16 bWrapInUndo = 0;
// Sides may be reversed during a drag; WrapFromWrapWork puts them in order.
RECT rcWrapWork = {0, 0, 0, 0};
INT16 WrapHandle = HANDLE_RIGHTBOTTOM;
POINT ptWrapAnchor = {0, 0};
// The rectangle as it was when a move began. MoveWrapWork works from it and ptWrapAnchor, not from
// the previous mouse position.
RECT rcWrapGrab = {0, 0, 0, 0};

// The caller must give the DC back with ReleaseDC. The mapping mode has y running up, as the wrap
// coordinates do.
static HDC GetWrapDC(HWND hWnd) {
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    return hDC;
}

static POINT DrawingAreaPoint(HWND hWnd, LPARAM lParam) {
    // The casts keep the sign: a captured mouse can be left of or above the window, and 0xFFF6
    // must be read as -10, not 65526.
    POINT point = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
    ConvertPointDPtoLP(hWnd, &point);
    return point;
}

static void WrapWorkFromWrap(void) {
    rcWrapWork = rcWrap;
    RectFromGrid(&rcWrapWork, xCell);
}

// rcWrap from rcWrapWork: each side to the nearest grid line, normalised.
static void WrapFromWrapWork(void) {
    rcWrap = rcWrapWork;
    RectToGrid(&rcWrap, xCell);
    NormalizeRect(&rcWrap);
}

// The area of rcWrapWork inverted and, for an adjustable wrap, its handles.
static void InvertWrapWork(HDC hDC) {
    // The inner part of each handle is inverted twice and so stands out against the inverted area.
    // A second call with the same rectangle and WrapKind takes everything off again.
    if (WrapKind == WRAP_ADJUSTABLE) DrawWrapHandles(hDC, &rcWrapWork);
    InvertRectLP(hDC, &rcWrapWork);
}

static void CaptureMouse(HWND hWnd) {
    // With bSpaceButton set the capture is neither taken here nor released in ReleaseMouse, so the
    // two stay paired.
    if (!bSpaceButton) SetCapture(hWnd);
}

static void ReleaseMouse(void) {
    if (!bSpaceButton) ReleaseCapture();
}

void DoWrapCommand(HWND hWnd, WORD wCommand) {
    if (wCommand == IDM_WRAP) {
        // Returns before SetCurrentCommand, so the command in force stays as it was.
        if (bWrapExists && WrapKind == WRAP_FIXED) {
            MessageBox(hWnd, "A fixed wrap rectangle cannot be modified. Use Unwrap to delete it.", szAppName, MB_OK);
            return;
        }
        WrapKind = WRAP_ADJUSTABLE;
        SetCurrentCommand(IDM_WRAP);
    } else {
        SetCurrentCommand(IDM_UNWRAP);
        Unwrap(hWnd);
    }
}

void Unwrap(HWND hWnd) {
    if (!bWrapExists) return;
    // Must come before WrapKind is reset: the handles are inverted only for an adjustable wrap, so
    // a fixed one would otherwise gain handles instead of vanishing.
    ToggleWrapDisplay(hWnd);
    bWrapExists = 0;
    WrapKind = WRAP_ADJUSTABLE;
    bWrapInUndo = 0;
}

void MouseNewWrap(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = DrawingAreaPoint(hWnd, lParam);
    HDC hDC = GetWrapDC(hWnd);
    switch (message) {
        case WM_LBUTTONDOWN:
            if (MouseState != MS_IDLE) break;
            SnapPoint(&point, xCell);
            // Both corners start at the snapped point. DrawWrapFrame draws nothing for an empty
            // rectangle, so the first move has nothing to erase.
            rcWrapWork.left = rcWrapWork.right = point.x;
            rcWrapWork.top = rcWrapWork.bottom = point.y;
            MouseState = MS_NEW_WRAP;
            CaptureMouse(hWnd);
            break;
        case WM_MOUSEMOVE:
            if (MouseState != MS_NEW_WRAP) break;
            // Erases the outline at its old place, which has to happen before the corner moves.
            DrawWrapFrame(hDC, &rcWrapWork);
            rcWrapWork.right = point.x;
            rcWrapWork.bottom = point.y;
            DrawWrapFrame(hDC, &rcWrapWork);
            break;
        case WM_LBUTTONUP:
            if (MouseState != MS_NEW_WRAP) break;
            DrawWrapFrame(hDC, &rcWrapWork);
            SnapPoint(&point, xCell);
            rcWrapWork.right = point.x;
            rcWrapWork.bottom = point.y;
            if (rcWrapWork.left == rcWrapWork.right || rcWrapWork.top == rcWrapWork.bottom) {
                ReleaseDC(hWnd, hDC);
                // The DC is given back before the message box waits for the user; zero keeps the
                // end of the function from releasing it again.
                hDC = 0;
                MessageBox(hWnd, "The wrap rectangle must have some area. Try drawing it again.", szAppName,
                           MB_OK | MB_ICONEXCLAMATION);
                MouseState = MS_IDLE;
                InvalidateRect(hWnd, NULL, TRUE);
            } else {
                WrapFromWrapWork();
                // Reloads the snapped, ordered rectangle, so that what is inverted now is exactly
                // what ToggleWrapDisplay will later invert to remove it.
                WrapWorkFromWrap();
                InvertWrapWork(hDC);
                MouseState = MS_IDLE;
                bWrapExists++;
                bWrapInUndo = 1;
            }
            ReleaseMouse();
            break;
        default: break;
    }
    if (hDC) ReleaseDC(hWnd, hDC);
}

// Handles and area off, the outline on: the look of a wrap being dragged.
static void StartWrapDrag(HDC hDC) {
    DrawWrapHandles(hDC, &rcWrapWork);
    NormalizeRect(&rcWrapWork);
    InvertRectLP(hDC, &rcWrapWork);
    DrawWrapFrame(hDC, &rcWrapWork);
}

// Shifts all sides equally, so the size is kept: grabbed at x = 120 and now at 150, sides 100 and
// 180 become 130 and 210.
static void MoveWrapWork(POINT point) {
    int dx = point.x - ptWrapAnchor.x;
    int dy = point.y - ptWrapAnchor.y;
    rcWrapWork.left = (INT16)(rcWrapGrab.left + dx);
    rcWrapWork.right = (INT16)(rcWrapGrab.right + dx);
    rcWrapWork.top = (INT16)(rcWrapGrab.top + dy);
    rcWrapWork.bottom = (INT16)(rcWrapGrab.bottom + dy);
}

static void OnAdjustButtonDown(HWND hWnd, HDC hDC, POINT point) {
    WrapWorkFromWrap();
    ptWrapAnchor = point;
    // Handles are tried before the area because they reach into it; a press there means resizing,
    // not moving. A press outside both removes the wrap and starts no drag.
    int iHandle = FindWrapHandle(point, &rcWrapWork);
    if (iHandle) {
        WrapHandle = (INT16)iHandle;
        StartWrapDrag(hDC);
        MouseState = MS_WRAP_HANDLE;
    } else if (PtInRectLP(&rcWrapWork, point.x, point.y)) {
        StartWrapDrag(hDC);
        // Taken after StartWrapDrag, which may have reordered the sides.
        rcWrapGrab = rcWrapWork;
        MouseState = MS_WRAP_MOVE;
    } else {
        Unwrap(hWnd);
        return;
    }
    CaptureMouse(hWnd);
}

static void OnAdjustButtonUp(HDC hDC, POINT point) {
    DrawWrapFrame(hDC, &rcWrapWork);
    if (MouseState == MS_WRAP_HANDLE) {
        SetWrapHandleCoordinates(point, &rcWrapWork);
        WrapFromWrapWork();
        // A side dragged onto its opposite leaves one unit, never none.
        if (rcWrap.left == rcWrap.right) rcWrap.right = (INT16)(rcWrap.right + 1);
        // The top is the side raised because y runs up; top and bottom both at 7 become 8 and 7,
        // still in order.
        if (rcWrap.top == rcWrap.bottom) rcWrap.top = (INT16)(rcWrap.top + 1);
    } else {
        MoveWrapWork(point);
        WrapFromWrapWork();
    }
    WrapWorkFromWrap();
    InvertWrapWork(hDC);
    bWrapInUndo = 1;
    MouseState = MS_IDLE;
    ReleaseMouse();
}

void MouseAdjustWrap(HWND hWnd, UINT message, LPARAM lParam) {
    POINT point = DrawingAreaPoint(hWnd, lParam);
    HDC hDC = GetWrapDC(hWnd);
    switch (message) {
        case WM_LBUTTONDOWN:
            // A press counts only when no drag is under way, and moves and releases count only
            // during one.
            if (MouseState == MS_IDLE) OnAdjustButtonDown(hWnd, hDC, point);
            break;
        case WM_MOUSEMOVE:
            if (MouseState == MS_WRAP_HANDLE) {
                DrawWrapFrame(hDC, &rcWrapWork);
                SetWrapHandleCoordinates(point, &rcWrapWork);
                DrawWrapFrame(hDC, &rcWrapWork);
            } else if (MouseState == MS_WRAP_MOVE) {
                DrawWrapFrame(hDC, &rcWrapWork);
                MoveWrapWork(point);
                DrawWrapFrame(hDC, &rcWrapWork);
            }
            break;
        case WM_LBUTTONUP:
            if (MouseState == MS_WRAP_HANDLE || MouseState == MS_WRAP_MOVE) OnAdjustButtonUp(hDC, point);
            break;
        default: break;
    }
    ReleaseDC(hWnd, hDC);
}

// The handle square centred on (x, y): 12 x 12 at the small zoom levels,
// otherwise two cells wide and one line high.
static void HandleRect(int x, int y, LPRECT lpRect) {
    // Adding the full yCell to the bottom keeps the height exact when yCell is odd: for 17, the
    // handle runs from y - 8 to y + 9.
    if (xCell < 5) {
        lpRect->left = (INT16)(x - 6);
        lpRect->right = (INT16)(x + 6);
        lpRect->bottom = (INT16)(y - 6);
        lpRect->top = (INT16)(y + 6);
    } else {
        lpRect->left = (INT16)(x - xCell);
        lpRect->right = (INT16)(x + xCell);
        lpRect->bottom = (INT16)(y - yCell / 2);
        lpRect->top = (INT16)(lpRect->bottom + yCell);
    }
}

void InvertHandle(HDC hDC, int x, int y) {
    RECT rc;
    HandleRect(x, y, &rc);
    InvertRectLP(hDC, &rc);
}

BOOL PtInHandle(int x, int y, POINT point) {
    RECT rc;
    HandleRect(x, y, &rc);
    // The left and bottom edges belong to the handle, the right and top do not: at the small zoom
    // levels a handle at x = 50 takes 44 to 55.
    return rc.left <= point.x && point.x < rc.right && rc.bottom <= point.y && point.y < rc.top;
}

// Returns the id of the handle under the point, or 0 for none. Corners come first in the table, so
// they win where the handles of a small wrap overlap.
int FindWrapHandle(POINT point, LPRECT lpRect) {
    int l = lpRect->left, t = lpRect->top, r = lpRect->right, b = lpRect->bottom;
    int mx = (INT16)(l + r) / 2;
    int my = (INT16)(t + b) / 2;
    const struct {
        int x, y, id;
    } handles[] = {
        {l, t, HANDLE_LEFTTOP}, {r, t, HANDLE_RIGHTTOP}, {l, b, HANDLE_LEFTBOTTOM}, {r, b, HANDLE_RIGHTBOTTOM},
        {l, my, HANDLE_LEFT},   {mx, t, HANDLE_TOP},     {r, my, HANDLE_RIGHT},     {mx, b, HANDLE_BOTTOM},
    };
    for (const auto& h : handles)
        if (PtInHandle(h.x, h.y, point)) return h.id;
    return 0;
}

void DrawWrapHandles(HDC hDC, LPRECT lpRect) {
    int l = lpRect->left, t = lpRect->top, r = lpRect->right, b = lpRect->bottom;
    // The midpoints must be computed as in FindWrapHandle, or the mouse would miss the handles
    // shown.
    int mx = (INT16)(l + r) / 2;
    int my = (INT16)(t + b) / 2;
    InvertHandle(hDC, l, t);
    InvertHandle(hDC, r, t);
    InvertHandle(hDC, l, b);
    InvertHandle(hDC, r, b);
    InvertHandle(hDC, l, my);
    InvertHandle(hDC, r, my);
    InvertHandle(hDC, mx, t);
    InvertHandle(hDC, mx, b);
}

void DrawWrapFrame(HDC hDC, LPRECT lpRect) {
    if (lpRect->left == lpRect->right || lpRect->top == lpRect->bottom) return;
    HPEN hOldPen = (HPEN)SelectObject(hDC, GetStockObject(BLACK_PEN));
    HBRUSH hOldBrush = (HBRUSH)SelectObject(hDC, GetStockObject(NULL_BRUSH));
    // With a black pen this mode inverts the pixels under the outline, so drawing the same frame
    // twice restores them.
    int iOldRop = SetROP2(hDC, R2_NOTXORPEN);
    Rectangle(hDC, lpRect->left - xOrigin, lpRect->top - yOrigin, lpRect->right - xOrigin, lpRect->bottom - yOrigin);
    SetROP2(hDC, iOldRop);
    SelectObject(hDC, hOldBrush);
    SelectObject(hDC, hOldPen);
}

// Moves only the sides that WrapHandle governs; a side handle ignores the other coordinate. A side
// may pass its opposite, which is put right on release.
void SetWrapHandleCoordinates(POINT point, LPRECT lpRect) {
    switch (WrapHandle) {
        case HANDLE_LEFTTOP:
            lpRect->left = point.x;
            lpRect->top = point.y;
            break;
        case HANDLE_RIGHTTOP:
            lpRect->right = point.x;
            lpRect->top = point.y;
            break;
        case HANDLE_LEFTBOTTOM:
            lpRect->left = point.x;
            lpRect->bottom = point.y;
            break;
        case HANDLE_RIGHTBOTTOM:
            lpRect->right = point.x;
            lpRect->bottom = point.y;
            break;
        case HANDLE_LEFT: lpRect->left = point.x; break;
        case HANDLE_TOP: lpRect->top = point.y; break;
        case HANDLE_RIGHT: lpRect->right = point.x; break;
        case HANDLE_BOTTOM: lpRect->bottom = point.y; break;
        default: break;
    }
}

// Shows a hidden wrap and hides a shown one, so the caller must know which it is. It also
// overwrites rcWrapWork.
void ToggleWrapDisplay(HWND hWnd) {
    WrapWorkFromWrap();
    HDC hDC = GetDC(hWnd);
    SetMapMode(hDC, MM_LOENGLISH);
    InvertWrapWork(hDC);
    ReleaseDC(hWnd, hDC);
}

void PaintWrap(HDC hDC, LPRECT lpPaintRect) {
    if (!bWrapExists || PaintMode != PAINT_ALL) return;
    // Uses its own copy, so a repaint during a drag leaves rcWrapWork alone.
    RECT r = rcWrap;
    RectFromGrid(&r, xCell);
    RECT rWide = r;
    // The handles stick out past the sides, so the test against the painted area allows a margin
    // for them.
    rWide.left = (INT16)(rWide.left - xCell);
    rWide.right = (INT16)(rWide.right + xCell);
    rWide.top = (INT16)(rWide.top + yCell / 2);
    rWide.bottom = (INT16)(rWide.bottom - yCell / 2);
    if (!RectsIntersect(&rWide, lpPaintRect)) return;
    InvertRectLP(hDC, &r);
    if (WrapKind == WRAP_ADJUSTABLE) DrawWrapHandles(hDC, &r);
}
