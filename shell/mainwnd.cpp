// The main window procedure and its message handlers.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "files/files.h"
#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "output/output.h"
#include "output/printparms.h"
#include "render/render.h"
#include "resources/ids.h"
#include "shell/shell.h"
#include "view/mode.h"
#include "view/view.h"

// Handles the main window's messages from creation to quit. Creation resets the view and output
// state, sets up list and undo memory, and only then loads a chart, which needs that memory.
// Afterwards bMainMenu splits the work: in normal mode painting goes to PaintWindow and the mouse
// to the handler chosen by CurrentCommand, in view-page mode to PaintViewPage and ViewPageMouse.
// Closing runs from OnClose, which may ask about a changed chart, through DestroyWindow to
// OnDestroy, which frees the memory and ends the message loop.
static LRESULT OnCreate(HWND hWnd, LPARAM lParam) {
    SetViewOrigin(hWnd, 0, 0);
    ClearOutputDevice();
    xViewOffset = yViewOffset = 0;
    nPageBoundary = 0;
    bWrapExists = 0;
    InitCellSize(hWnd);
    ResetOutputFonts();
    SetDefaultLimits(hWnd);
    szObjectText[0] = '\0';

    // FALSE asks for this window's own copy of the system menu, so the added item does not appear
    // in other windows. Its command arrives as WM_SYSCOMMAND, not WM_COMMAND.
    HMENU hSysMenu = GetSystemMenu(hWnd, FALSE);
    AppendMenu(hSysMenu, MF_SEPARATOR, 0, NULL);
    AppendMenu(hSysMenu, MF_STRING, IDM_SYSABOUT, "A&bout...");
    InitClipboard(hWnd);
    InitSavedParms();

    if (!InitListMemory(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: InitListMemory\nModule: WinMain");
        MessageBox(hWnd, "There is not enough memory (RAM) to run this instance of the program.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        // SendMessage runs OnClose before returning, so the return below must follow at once: no
        // later step may use the window or the missing memory.
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (!InitUndoMemory(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: InitUndoMemory\nModule: WinMain");
        MessageBox(hWnd, "There is not enough memory (RAM) to run this instance of the program.", szAppName,
                   MB_OK | MB_ICONEXCLAMATION);
        SendMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    }

    // The chart named on the command line, or the start-up chart.
    LPCREATESTRUCT lpcs = (LPCREATESTRUCT)LParamToPointer(lParam);
    // lpCreateParams is the last argument given to CreateWindow, read here as the file name.
    DoInputFileName(hWnd, lpcs ? (LPSTR)lpcs->lpCreateParams : NULL);

    // Cleared after the load, so that opening the first chart does not count as a change and
    // closing right away asks nothing.
    bChartChanged = 0;
    SetTitle(hWnd, szFileName);
    return 0;
}

static LRESULT OnDestroy(HWND hWnd) {
    (void)hWnd;
    if (hObjects) GlobalFree(hObjects);
    if (hData) GlobalFree(hData);
    // Zeroed so that a later test of the handles cannot take freed memory for live.
    hObjects = hData = 0;
    FreeUndoMemory();
    FreePrinterLibrary();
    // Puts WM_QUIT in the queue, which makes GetMessage return zero and ends the loop.
    PostQuitMessage(0);
    return 0;
}

// With no mouse installed, the cursor is shown at a fixed place on
// activation so that the keyboard cursor has somewhere to start.
static void OnActivate(HWND hWnd, WPARAM wParam, LPARAM lParam) {
    // The high word is nonzero when the window is minimized; there is then no client area to place
    // the cursor in.
    if (GetSystemMetrics(SM_MOUSEPRESENT) || HIWORD(lParam)) return;
    if (wParam != WA_INACTIVE) {
        SetCursor(LoadCursor(NULL, IDC_WAIT));
        POINT pt = {50, 50};
        ClientToScreen(hWnd, &pt);
        SetCursorPos(pt.x, pt.y);
        // ShowCursor keeps a count, so this call must be matched by the ShowCursor(FALSE) on
        // deactivation, or the cursor would stay visible.
        ShowCursor(TRUE);
    } else {
        ShowCursor(FALSE);
    }
}

// CheckWithUser is asked only about a changed chart, and zero from it keeps the window open. The
// message must not reach DefWindowProc, which would destroy the window whatever the answer.
static LRESULT OnClose(HWND hWnd) {
    if (!bChartChanged || CheckWithUser(hWnd)) DestroyWindow(hWnd);
    return 0;
}

// Returning 0 refuses the end of the Windows session. The window is not destroyed here; this only
// gives the answer.
static LRESULT OnQueryEndSession(HWND hWnd) {
    if (!bChartChanged) return 1;
    return CheckWithUser(hWnd) ? 1 : 0;
}

static void OnInitMenuPopup(HWND hWnd, LPARAM lParam) {
    if (HIWORD(lParam)) return;  // the system menu
    // The low word is the pop-up's position in the bar. The bMainMenu test is needed because the
    // view-page menu can have a different pop-up at the same position.
    if (LOWORD(lParam) == POS_EDIT && bMainMenu == 1) InitEditMenu(GetMenu(hWnd), POS_EDIT);
    if (LOWORD(lParam) == POS_SPECIAL && bMainMenu == 1) {
        HMENU hBar = GetMenu(hWnd);
        // The table holds pointers, so each opening reads the flags' current values. A new toggle
        // needs a row here, or its mark is lost when the main menu is reloaded.
        static const struct {
            WORD wId;
            INT16* pFlag;
        } toggles[] = {
            {IDM_AUTOARROWS, &bAutoArrows},   {IDM_FREEZE, &bFreeze},
            {IDM_SHOWGRID, &bShowGrid},       {IDM_GUIDELINES, &bGuidelines},
            {IDM_ERRORMSGS, &bErrorMessages}, {IDM_MEMORY, &bShowMemory},
            {IDM_SHOWCENTER, &bShowCenter},   {IDM_PAGEBOUNDARY, &nPageBoundary},
        };
        for (const auto& t : toggles) CheckMenuItem(hBar, t.wId, MF_BYCOMMAND | (*t.pFlag ? MF_CHECKED : MF_UNCHECKED));
    }
}

// The left-button protocols of the current mode.
void DispatchMouse(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    if (!bMainMenu) {
        // Move is the only view-page command that uses the left-button messages; for the others
        // they are dropped.
        if (ViewPageCommand == IDM_VPMOVE) {
            // The INT16 casts keep the sign of points left of or above the client area: 0xFFFB
            // becomes -5, not 65531.
            POINT pt = {(INT16)LOWORD(lParam), (INT16)HIWORD(lParam)};
            ViewPageMouse(hWnd, message, pt);
        }
        return;
    }
    switch (CurrentCommand) {
        case IDM_LINE: MouseLine(hWnd, message, lParam); break;
        case IDM_MOVE: MouseMove(hWnd, message, lParam); break;
        case IDM_COPY: MouseCopy(hWnd, message, lParam); break;
        case IDM_ERASE: MouseDelete(hWnd, message, lParam); break;
        case IDM_ALTER: MouseAlter(hWnd, message, lParam); break;
        case IDM_STRETCH: MouseStretch(hWnd, message, lParam); break;
        case IDM_WRAP:
            // Tested for every message, so changing bWrapExists between a button press and its
            // release would hand the rest of the drag to the other routine.
            if (!bWrapExists)
                MouseNewWrap(hWnd, message, lParam);
            else
                MouseAdjustWrap(hWnd, message, lParam);
            break;
        default: break;
    }
}

LRESULT ORVANEWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnCreate(hWnd, lParam);
        case WM_DESTROY: return OnDestroy(hWnd);
        // DefWindowProc must still see the activation, since it gives the window the keyboard
        // focus that OnKeyDown and OnKeyUp depend on.
        case WM_ACTIVATE: OnActivate(hWnd, wParam, lParam); return DefWindowProc(hWnd, message, wParam, lParam);
        case WM_PAINT:
            if (bMainMenu)
                PaintWindow(hWnd);
            else
                PaintViewPage(hWnd);
            return 0;
        case WM_CLOSE: return OnClose(hWnd);
        case WM_QUERYENDSESSION: return OnQueryEndSession(hWnd);
        case WM_COMMAND: ProcessMenuItems(hWnd, wParam); return 0;
        case WM_SYSCOMMAND:
            if (wParam == IDM_SYSABOUT) {
                DoAboutBox(hWnd);
                return 0;
            }
            // All other system commands, such as moving, sizing and closing, work only if they are
            // passed on.
            return DefWindowProc(hWnd, message, wParam, lParam);
        case WM_INITMENUPOPUP: OnInitMenuPopup(hWnd, lParam); return 0;
        case WM_KEYDOWN: OnKeyDown(hWnd, wParam); return 0;
        case WM_KEYUP: OnKeyUp(hWnd, wParam); return 0;
        case WM_HSCROLL:
        // The low word carries the thumb position; the keyboard calls DoScrollBar directly and
        // passes 0 for it.
        case WM_VSCROLL: DoScrollBar(hWnd, message, wParam, (INT16)LOWORD(lParam)); return 0;
        case WM_MOUSEMOVE:
            // While a right-button scroll is under way it takes the mouse moves, so the current
            // command's handler does not react to them.
            if (MouseState == MS_SCROLL)
                DoRightButton(hWnd, message, lParam);
            else
                DispatchMouse(hWnd, message, wParam, lParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: DispatchMouse(hWnd, message, wParam, lParam); return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: DoRightButton(hWnd, message, lParam); return 0;
        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}
