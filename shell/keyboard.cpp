// The keyboard cursor: arrow keys move the mouse cursor by growing grid
// steps and the space bar stands in for the left button; in Scroll mode the
// arrow and page keys scroll instead.
#include "output/output.h"
#include "render/render.h"
#include "shell/shell.h"
#include "view/mode.h"
#include "view/view.h"

// The cursor's position in the window's client coordinates, as lParam.
static LPARAM CursorClientPos(HWND hWnd) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    return MAKELPARAM(pt.x, pt.y);
}

void OnKeyDown(HWND hWnd, WORD wKey) {
    if (wKey == VK_SPACE) {
        if (bSpaceButton || !bKeyboardCursor) return;
        bSpaceButton = 1;
        DispatchMouse(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CursorClientPos(hWnd));
        return;
    }
    if (bKeyboardCursor) {
        DoKBCursorDown(hWnd, wKey);
        return;
    }
    BOOL bControl = GetKeyState(VK_CONTROL) < 0;
    switch (wKey) {
        case VK_LEFT: DoScrollBar(hWnd, WM_HSCROLL, SB_LINEUP, 0); break;
        case VK_RIGHT: DoScrollBar(hWnd, WM_HSCROLL, SB_LINEDOWN, 0); break;
        case VK_UP: DoScrollBar(hWnd, WM_VSCROLL, SB_LINEUP, 0); break;
        case VK_DOWN: DoScrollBar(hWnd, WM_VSCROLL, SB_LINEDOWN, 0); break;
        case VK_PRIOR: DoScrollBar(hWnd, bControl ? WM_HSCROLL : WM_VSCROLL, SB_PAGEUP, 0); break;
        case VK_NEXT: DoScrollBar(hWnd, bControl ? WM_HSCROLL : WM_VSCROLL, SB_PAGEDOWN, 0); break;
        default: break;
    }
}

void OnKeyUp(HWND hWnd, WORD wKey) {
    if (wKey == VK_SPACE) {
        if (bKeyboardCursor) DispatchMouse(hWnd, WM_LBUTTONUP, 0, CursorClientPos(hWnd));
        bSpaceButton = 0;
        return;
    }
    KeyRepeat = 1;
}

// Each auto-repeat of a held arrow key moves one base step further than the
// one before; the point lands on the step's grid and stays in the window.
void DoKBCursorDown(HWND hWnd, WORD wKey) {
    if (wKey != VK_LEFT && wKey != VK_RIGHT && wKey != VK_UP && wKey != VK_DOWN) return;

    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    ConvertPointDPtoLP(hWnd, &pt);

    // The base step is the grid cell of the editing view, or of the sheets
    // in view-page mode.
    INT16 nBase = bMainMenu ? xCell : xViewCell;
    INT16 nStep = (INT16)(nBase * KeyRepeat);
    switch (wKey) {
        case VK_LEFT: pt.x = (INT16)(pt.x - nStep); break;
        case VK_RIGHT: pt.x = (INT16)(pt.x + nStep); break;
        case VK_UP: pt.y = (INT16)(pt.y + nStep); break;
        default: pt.y = (INT16)(pt.y - nStep); break;
    }
    SnapPoint(&pt, nBase);
    ConvertPointLPtoDP(hWnd, &pt);
    KeyRepeat++;

    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    if (pt.x < rcClient.left) pt.x = rcClient.left;
    if (pt.x > rcClient.right - 1) pt.x = (INT16)(rcClient.right - 1);
    if (pt.y < rcClient.top) pt.y = rcClient.top;
    if (pt.y > rcClient.bottom - 1) pt.y = (INT16)(rcClient.bottom - 1);

    POINT ptScreen = pt;
    ClientToScreen(hWnd, &ptScreen);
    SetCursorPos(ptScreen.x, ptScreen.y);
    DispatchMouse(hWnd, WM_MOUSEMOVE, bSpaceButton ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y));
}
