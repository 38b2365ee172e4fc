// The Available Memory window and the about box.
#include "model/diagnostic.h"
#include "model/toggles.h"
#include "render/render.h"
#include "resources/ids.h"
#include "shell/shell.h"

// Shows the free memory in a small child window that refreshes once a second, and runs the about
// box. DoAvailableMemory flips bShowMemory and creates the window, but does not destroy it: the
// timer handler sees the cleared flag at its next tick and closes the window. The timer lives as
// long as the window, from WM_CREATE to WM_DESTROY.
HWND hMemoryWnd = 0;
// Kilobytes, kept in 32 bits: a machine has far more than 64 MB.
DWORD dwFreeKB = 0;
// The figure at the last tick. Starting from 3, the first tick repaints unless exactly 3K is free.
DWORD dwShownKB = 3;

#define MEMORY_TIMER 1

// The window is as wide as the longest figure a 32-bit byte count gives,
// in the system font, with half a character to spare on each side.
static int MemoryWindowWidth(HWND hWnd) {
    // The largest 32-bit count, 4294967295 bytes, shifted right by 10 gives 4194303.
    static const char szWidest[] = "4194303K";
    HDC hDC = GetDC(hWnd);
    // The - 1 leaves out the terminating zero, so 8 characters are measured.
    DWORD dwExtent = GetTextExtent(hDC, szWidest, sizeof(szWidest) - 1);
    ReleaseDC(hWnd, hDC);
    return LOWORD(dwExtent) + xSysFontChar + 2 * GetSystemMetrics(SM_CXBORDER);
}

void DoAvailableMemory(HWND hWnd) {
    bShowMemory = bShowMemory ? 0 : 1;
    if (!bShowMemory) {
        CheckMenuItem(GetMenu(hWnd), IDM_MEMORY, MF_BYCOMMAND | MF_UNCHECKED);
        return;
    }
    // The major version is in the low byte of the low word.
    if (LOBYTE(LOWORD(GetVersion())) >= 3) {
        MessageBox(hWnd, "The available memory listed when running Windows 3.0 is only correct in real mode.",
                   szAppName, MB_OK);
    }
    CheckMenuItem(GetMenu(hWnd), IDM_MEMORY, MF_BYCOMMAND | MF_CHECKED);
    // WM_CREATE is handled inside this call, before hMemoryWnd is assigned. For a child window the
    // menu argument is its id, here 1.
    hMemoryWnd = CreateWindow("Memory", "Memory", WS_CHILD | WS_BORDER, 0, 0, MemoryWindowWidth(hWnd), ySysFontLine,
                              hWnd, (HMENU)1, hInst, NULL);
    if (hMemoryWnd == 0) {
        ReportDiagnostic(hWnd, "hMemoryWnd = NULL\nFunction: CreateWindow\nModule: ProcessMenuItems");
        return;
    }
    ShowWindow(hMemoryWnd, SW_SHOWNORMAL);
    UpdateWindow(hMemoryWnd);
}

static LRESULT OnMemoryCreate(HWND hWnd) {
    if (!SetTimer(hWnd, MEMORY_TIMER, 1000, NULL)) {
        MessageBox(hWnd,
                   "All the timers are being used so the display of the available memory will not function "
                   "correctly. It will not be displayed.",
                   szAppName, MB_OK | MB_ICONEXCLAMATION);
        // Runs DoAvailableMemory again while bShowMemory is 1, which clears the flag and the check
        // mark. The close is posted, so that CreateWindow can finish first.
        SendMessage(GetParent(hWnd), WM_COMMAND, IDM_MEMORY, 0);
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    }
    return 0;
}

static LRESULT OnMemoryTimer(HWND hWnd) {
    if (!bShowMemory) {
        PostMessage(hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    // An argument of 0 asks for the figure without compacting memory. The shift turns bytes into
    // K: 1048576 gives 1024.
    dwFreeKB = GlobalCompact(0) >> 10;
    // Repainting only on a change avoids a flicker every second.
    if (dwFreeKB != dwShownKB) InvalidateRect(hWnd, NULL, TRUE);
    dwShownKB = dwFreeKB;
    return 0;
}

static LRESULT OnMemoryPaint(HWND hWnd) {
    PAINTSTRUCT ps;
    RECT rcClient;
    // The longest text, 4194303K, needs 9 bytes with its terminator.
    char szText[16];
    HDC hDC = BeginPaint(hWnd, &ps);
    SetBkMode(hDC, TRANSPARENT);
    GetClientRect(hWnd, &rcClient);
    wsprintf(szText, "%luK", dwFreeKB);
    DrawText(hDC, szText, -1, &rcClient, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    EndPaint(hWnd, &ps);
    return 0;
}

LRESULT MEMORYWINDOWPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: return OnMemoryCreate(hWnd);
        case WM_TIMER: return OnMemoryTimer(hWnd);
        case WM_PAINT: return OnMemoryPaint(hWnd);
        case WM_DESTROY:
            KillTimer(hWnd, MEMORY_TIMER);
            // Cleared only if it still names this window.
            if (hWnd == hMemoryWnd) hMemoryWnd = 0;
            return DefWindowProc(hWnd, message, wParam, lParam);
        default: return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

void DoAboutBox(HWND hWnd) {
    // The instance thunk must stay valid until the dialog ends. DialogBox returns only then, so it
    // can be freed right after.
    FARPROC lpProc = MakeProcInstance((FARPROC)ABOUTBOXWINDOWPROC, hInst);
    DialogBox(hInst, "ABOUTBOX", hWnd, lpProc);
    FreeProcInstance(lpProc);
}

BOOL ABOUTBOXWINDOWPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
        // TRUE lets Windows give the focus to the first control.
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) {
                EndDialog(hDlg, TRUE);
                return TRUE;
            }
            return FALSE;
        default: return FALSE;
    }
}
