// Start-up: the window classes, the main window and the message loop.
#include "model/diagnostic.h"
#include "output/export.h"
#include "shell/shell.h"
#include "view/mode.h"

#include <cstring>

// Takes the program from its command line to its last message. A command line that asks for a
// conversion is answered at once; otherwise the window classes are registered, the main window is
// made and shown, and messages are pumped until WM_QUIT. InitOrvane has to succeed before
// CreateWindow, which finds the class under szAppName. A failed start-up step reports a diagnostic
// and passes FALSE up, so a refused registration is reported again by InitOrvane and by WinMain.
HACCEL hAccel = 0;

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow) {
    MSG msg;

    // Stored ahead of the branch, so the conversion path has it as well.
    hInst = hInstance;
    // Options ask for a conversion without a window.
    if (IsConsoleCommandLine(lpszCmdLine)) return DoConsoleCommandLine(hInstance, lpszCmdLine);
    if (!InitOrvane(hInstance, hPrevInstance)) {
        ReportDiagnostic(NULL, "bResults = FALSE\nFunction: InitOrvane\nModule: WinMain");
        return 0;
    }

    hWnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, NULL, NULL, hInstance, lpszCmdLine);
    if (hWnd == NULL) {
        ReportDiagnostic(NULL, "hWnd = NULL\nFunction: CreateWindow\nModule: WinMain");
        return 0;
    }

    hWaitCursor = LoadCursor(NULL, IDC_WAIT);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    hAccel = LoadAccelerators(hInstance, "MyAccelerators");

    // GetMessage returns 0 on WM_QUIT, whose wParam is the exit code returned below. A key the
    // accelerators took has already become a command, so dispatching it too would handle it twice.
    while (GetMessage(&msg, NULL, 0, 0)) {
        if (!TranslateAccelerator(hWnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return msg.wParam;
}

BOOL InitOrvane(HINSTANCE hInstance, HINSTANCE hPrevInstance) {
    // Under 16-bit Windows a running instance has already registered these classes, and the new
    // one shares them.
    if (hPrevInstance) return TRUE;
    if (!InitOrvaneFirst(hInstance)) {
        ReportDiagnostic(NULL, "bResults = FALSE\nFunction: InitOrvaneFirst\nModule: InitOrvane");
        return FALSE;
    }
    return TRUE;
}

BOOL InitOrvaneFirst(HINSTANCE hInstance) {
    // One block serves both registrations in turn; each exit after this allocation frees it.
    HLOCAL hLocalMemory = LocalAlloc(LPTR, sizeof(WNDCLASS));
    if (hLocalMemory == NULL) {
        ReportDiagnostic(NULL, "hLocalMemory = NULL\nFunction: LocalAlloc\nModule: InitOrvaneFirst");
        return FALSE;
    }
    NPWNDCLASS npwndclass = (NPWNDCLASS)LocalLock(hLocalMemory);
    if (npwndclass == NULL) {
        ReportDiagnostic(NULL, "npwndclass=NULL\nFunction: LocalLock\nModule: InitOrvaneFirst");
        LocalFree(hLocalMemory);
        return FALSE;
    }

    BOOL bResults = TRUE;
    memset(npwndclass, 0, sizeof(WNDCLASS));
    npwndclass->style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    npwndclass->lpfnWndProc = ORVANEWINDOWPROC;
    npwndclass->hInstance = hInstance;
    npwndclass->hIcon = LoadIcon(hInstance, "wficon");
    npwndclass->hCursor = LoadCursor(NULL, IDC_ARROW);
    // A system colour is passed as its index plus one, since 0 would mean no brush.
    npwndclass->hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    npwndclass->lpszMenuName = "OrvaneMenu";
    npwndclass->lpszClassName = szAppName;
    if (!RegisterClass(npwndclass)) {
        ReportDiagnostic(NULL, "Got FALSE from RegisterClass\nModule: InitOrvaneFirst");
        bResults = FALSE;
    }

    if (bResults) {
        // Cleared again so that the main window's icon and menu do not carry over to the second
        // class.
        memset(npwndclass, 0, sizeof(WNDCLASS));
        npwndclass->style = CS_VREDRAW | CS_HREDRAW;
        npwndclass->lpfnWndProc = MEMORYWINDOWPROC;
        npwndclass->hInstance = hInstance;
        npwndclass->hCursor = LoadCursor(NULL, IDC_ARROW);
        npwndclass->hbrBackground = (HBRUSH)(COLOR_BACKGROUND + 1);
        npwndclass->lpszClassName = "Memory";
        if (!RegisterClass(npwndclass)) {
            ReportDiagnostic(NULL, "Got FALSE from RegisterClass Memory window\nModule: InitOrvaneFirst");
            bResults = FALSE;
        }
    }

    LocalUnlock(hLocalMemory);
    LocalFree(hLocalMemory);
    return bResults;
}
