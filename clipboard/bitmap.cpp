// Copy Screen to Clipboard: the client area as a bitmap for other programs.
#include "clipboard/clipboard.h"

#include "model/diagnostic.h"

// Copies the pixels of the window's own DC. Each early exit releases what was acquired before it,
// newest first.
void ScreenToClipboard(HWND hWnd) {
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    int nWidth = rcClient.right - rcClient.left;
    int nHeight = rcClient.bottom - rcClient.top;
    // A client area without width or height, as in a minimised window, has nothing to copy, so the
    // user is not asked.
    if (nWidth == 0 || nHeight == 0) return;
    if (MessageBox(hWnd,
                   "If you select Ok, a bitmap of this application's window will be put on the clipboard. Any data "
                   "currently on the clipboard will be erased. Only shapes which show on the screen will be put into "
                   "the clipboard. This operation allows you to transfer portions of a flowchart to other "
                   "applications.",
                   szAppName, MB_OKCANCEL) != IDOK)
        return;

    HDC hDC = GetDC(hWnd);
    if (hDC == NULL) {
        ReportDiagnostic(hWnd, "hDC = NULL\nFunction: GetDC\nModule: ScreenToClipboard");
        return;
    }
    HDC hMemDC = CreateCompatibleDC(hDC);
    if (hMemDC == NULL) {
        ReportDiagnostic(hWnd, "hMemDC = NULL\nFunction: CreateCompatibleDC\nModule: ScreenToClipboard");
        ReleaseDC(hWnd, hDC);
        return;
    }
    // Made from the window's DC, as a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, nWidth, nHeight);
    if (hBitmap == NULL) {
        ReportDiagnostic(hWnd, "hBitmap = NULL\nFunction: CreateCompatibleBitmap\nModule: ScreenToClipboard");
        DeleteDC(hMemDC);
        ReleaseDC(hWnd, hDC);
        return;
    }
    HBITMAP hOldBitmap = (HBITMAP)SelectObject(hMemDC, hBitmap);
    BitBlt(hMemDC, 0, 0, nWidth, nHeight, hDC, 0, 0, SRCCOPY);
    // The bitmap leaves the memory DC before the clipboard takes it.
    SelectObject(hMemDC, hOldBitmap);

    if (OpenClipboard(hWnd)) {
        EmptyClipboard();
        // On success the system owns the bitmap and it must not be deleted here; only a refused
        // one, or one that never reached the clipboard, is still ours.
        if (SetClipboardData(CF_BITMAP, hBitmap) == NULL) DeleteObject(hBitmap);
        CloseClipboard();
    } else {
        DeleteObject(hBitmap);
    }
    DeleteDC(hMemDC);
    ReleaseDC(hWnd, hDC);
}
