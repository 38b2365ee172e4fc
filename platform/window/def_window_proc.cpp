// The default handling of messages.
#include "platform/core/codepage.h"
#include "platform/menu/menu_keyboard.h"
#include "platform/window/pointer_params.h"
#include "platform/window/window_table.h"

#include <algorithm>
#include <cstring>

using namespace platform;

// A handle without a window record gets 0 for every message, so the cases below can use w
// unchecked.
LRESULT DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_CLOSE: DestroyWindow(hWnd); return 0;
        case WM_SYSCOMMAND:
            // Windows keeps the low four bits of wParam for itself, so they are masked off: 0xF063
            // becomes 0xF060, SC_CLOSE.
            switch (wParam & 0xFFF0) {
                // Closing goes back through the window's own procedure, so a program that handles
                // WM_CLOSE can refuse.
                case SC_CLOSE: SendMessage(hWnd, WM_CLOSE, 0, 0); return 0;
                case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); return 0;
                case SC_MAXIMIZE: ShowWindow(hWnd, SW_SHOWMAXIMIZED); return 0;
                case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); return 0;
                default: return 0;  // SC_MOVE, SC_SIZE: the desktop moves and sizes windows
            }
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (wParam == VK_F10) HandleMenuKeyboard(hWnd, message, wParam, lParam);
            return 0;
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR: HandleMenuKeyboard(hWnd, message, wParam, lParam); return 0;
        case WM_ACTIVATE:
            // A nonzero high word of lParam means the window is minimized; it is then activated
            // without taking the focus.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(lParam)) SetFocus(hWnd);
            return 0;
        case WM_ERASEBKGND: {
            HBRUSH brush = w->cls ? w->cls->wc.hbrBackground : 0;
            // A result of 0 tells the caller that the background is still not erased.
            if (!brush || !wParam) return 0;
            RECT rc;
            GetClientRect(hWnd, &rc);
            FillRect(static_cast<HDC>(wParam), &rc, brush);
            return 1;
        }
        case WM_SETTEXT: {
            const char* text = ParamAs<const char>(lParam);
            w->text = text ? text : "";
            if (IsTopLevelWindow(*w) && w->widget) w->widget->setWindowTitle(AnsiToQString(w->text));
            return TRUE;
        }
        case WM_GETTEXT: {
            char* buffer = ParamAs<char>(lParam);
            if (!buffer || wParam == 0) return 0;
            // The check for wParam 0 above keeps wParam - 1 from wrapping. With the text "Hello"
            // and wParam 4, n is 3: the buffer gets "Hel" and a terminator, and 3 is returned.
            size_t n = std::min<size_t>(w->text.size(), wParam - 1);
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_QUERYENDSESSION: return 1;
        case WM_GETDLGCODE: return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair validates the update region; without it Windows programs would get WM_PAINT
            // again and again.
            if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
            return 0;
        }
        default: return 0;
    }
}
