// Scrolling: by scroll bar (and the keys that stand for it), by dragging with
// the right button, and the Scroll command that gives the arrow keys to the
// bars.
#include "resources/ids.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

// Where the right button went down, and the cursor the cross replaced.
static POINT ptScrollStart;
static HCURSOR hPrevCursor = 0;

// Moves the view right by dx; the centre moves with it.
static void ScrollHorizontally(HWND hWnd, int dx, BOOL bMark) {
    if (!SetViewOrigin(hWnd, xOrigin + dx, yOrigin)) return;
    xScrollPos = (INT16)(xScrollPos + dx);
    if (bMark) HorzPosMark = SCROLL_CHANGED;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// Moves the view up by dy.
static void ScrollVertically(HWND hWnd, int dy, BOOL bMark) {
    if (!SetViewOrigin(hWnd, xOrigin, yOrigin + dy)) return;
    yScrollPos = (INT16)(yScrollPos + dy);
    if (bMark) VertPosMark = SCROLL_CHANGED;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
}

// While the thumb is tracked the bar shows its own position; only the final
// position is written back to it.
void DoScrollBar(HWND hWnd, UINT message, WORD wCode, int nPos) {
    INT16 nWidth, nHeight;
    GetClientSizeLP(hWnd, &nWidth, &nHeight);

    if (message == WM_HSCROLL) {
        switch (wCode) {
            case SB_LINEUP: ScrollHorizontally(hWnd, -(INT16)(nWidth / 4), TRUE); break;
            case SB_LINEDOWN: ScrollHorizontally(hWnd, (INT16)(nWidth / 4), TRUE); break;
            case SB_PAGEUP: ScrollHorizontally(hWnd, -(INT16)(nWidth - xCell), TRUE); break;
            case SB_PAGEDOWN: ScrollHorizontally(hWnd, (INT16)(nWidth - xCell), TRUE); break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: ScrollHorizontally(hWnd, (INT16)(nPos - xScrollPos), wCode == SB_THUMBPOSITION); break;
            default: break;
        }
    } else if (message == WM_VSCROLL) {
        switch (wCode) {
            case SB_LINEUP: ScrollVertically(hWnd, (INT16)(nHeight / 4), TRUE); break;
            case SB_LINEDOWN: ScrollVertically(hWnd, -(INT16)(nHeight / 4), TRUE); break;
            case SB_PAGEUP: ScrollVertically(hWnd, (INT16)(nHeight - yCell), TRUE); break;
            case SB_PAGEDOWN: ScrollVertically(hWnd, -(INT16)(nHeight - yCell), TRUE); break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK:
                // The bar's position is -yScrollPos: the new centre is -nPos.
                ScrollVertically(hWnd, (INT16)(-nPos - yScrollPos), wCode == SB_THUMBPOSITION);
                break;
            default: break;
        }
    }
    UpdateScrollBars(hWnd);
}

// Dragging with the right button, in every mode: the chart point under the
// press ends up under the release.
void DoRightButton(HWND hWnd, UINT message, LPARAM lParam) {
    if (message == WM_RBUTTONDOWN) {
        if (MouseState != MS_IDLE) return;
        hPrevCursor = SetCursor(LoadCursor(0, IDC_CROSS));
        ptScrollStart = MAKEPOINT(lParam);
        MouseState = MS_SCROLL;
        SetCapture(hWnd);
        return;
    }
    if (message != WM_RBUTTONUP || MouseState != MS_SCROLL) return;

    POINT ptEnd = MAKEPOINT(lParam);
    INT16 dx = (INT16)(ptScrollStart.x - ptEnd.x);
    INT16 dy = (INT16)(ptEnd.y - ptScrollStart.y);
    ConvertXDistanceDtoL(hWnd, &dx);
    ConvertYDistanceDtoL(hWnd, &dy);
    if (SetViewOrigin(hWnd, xOrigin + dx, yOrigin + dy)) {
        yScrollPos = (INT16)(yScrollPos + dy);
        xScrollPos = (INT16)(xScrollPos + dx);
        VertPosMark = SCROLL_CHANGED;
        HorzPosMark = SCROLL_CHANGED;
    }
    MouseState = MS_IDLE;
    InvalidateRect(hWnd, NULL, TRUE);
    UpdateWindow(hWnd);
    ReleaseCapture();
    SetCursor(hPrevCursor);
    UpdateScrollBars(hWnd);
}

void DoScrollCommand(HWND hWnd, WORD wCommand) {
    if (CurrentCommand == (INT16)wCommand) {
        bKeyboardCursor = 1;
        PreviousCommand = (INT16)wCommand;
        CurrentCommand = IDM_NONE;
    } else {
        bKeyboardCursor = 0;
        PreviousCommand = CurrentCommand;
        CurrentCommand = (INT16)wCommand;
    }
    bClipUndo = 0;
    HiliteMenuItem(hWnd, GetMenu(hWnd), (UINT)(WORD)PreviousCommand, MF_BYCOMMAND | MF_UNHILITE);
}
