#include "platform/menu/menu_keyboard.h"

#include "platform/menu/menu_session.h"
#include "platform/menu/menu_text.h"
#include "platform/window/window_record.h"

namespace platform {
namespace {

// What the keyboard side of menu mode remembers between key messages.
struct KeyboardState {
    bool altAlone = false;   // Alt went down and nothing else yet
    bool f10Down = false;    // F10 went down
    bool charTaken = false;  // the key-down already acted; its WM_SYSCHAR is dropped
};

KeyboardState& State() {
    static KeyboardState state;
    return state;
}

constexpr LPARAM kAltDownBit = 1 << 29;
constexpr LPARAM kRepeatBit = 1 << 30;

// Menus belong to top-level windows: a child hands its keys up.
HWND TopLevelOf(HWND hWnd) {
    Window* window = FindWindowRecord(hWnd);
    while (window && (window->style & WS_CHILD) && FindWindowRecord(window->parent)) {
        window = FindWindowRecord(window->parent);
    }
    return window ? window->hwnd : 0;
}

// Alt+character: Space opens the system menu; a mnemonic opens its drop-down
// or chooses its command item.
bool AltCharacter(HWND top, char ch) {
    if (ch == ' ') {
        if (!GetSystemMenu(top, FALSE)) return false;
        MenuSession::Instance().OpenSystemMenu(top);
        return true;
    }
    HMENU bar = GetMenu(top);
    if (!bar) return false;
    int position = MenuSession::FindMnemonic(bar, AnsiUpperChar(ch));
    if (position < 0) {
        MessageBeep(0);
        return true;
    }
    MenuSession::Instance().ActivateBarItem(top, position, true);
    return true;
}

void SelectBar(HWND top) {
    if (GetMenuItemCount(GetMenu(top)) > 0) MenuSession::Instance().SelectBarItem(top, 0);
}

}  // namespace

bool HandleMenuKeyboard(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND top = TopLevelOf(hWnd);
    if (!top) return false;
    KeyboardState& state = State();
    switch (message) {
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN:
            state.charTaken = false;
            if (wParam == VK_MENU) {
                if (!(lParam & kRepeatBit)) state.altAlone = true;
                return true;
            }
            state.altAlone = false;
            if (wParam == VK_F10) {
                state.f10Down = true;
                return true;
            }
            state.f10Down = false;
            if (message != WM_SYSKEYDOWN || !(lParam & kAltDownBit)) return false;
            if (wParam == VK_F4) {
                SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            }
            // Alt with a letter, digit or Space acts at once; the WM_SYSCHAR that
            // TranslateMessage makes of the same key is then dropped.
            if (wParam == VK_SPACE || (wParam >= '0' && wParam <= '9') || (wParam >= 'A' && wParam <= 'Z')) {
                if (AltCharacter(top, static_cast<char>(wParam))) {
                    state.charTaken = true;
                    return true;
                }
            }
            return false;
        case WM_SYSKEYUP:
        case WM_KEYUP:
            // Another key went up while Alt was held, so Alt was not alone,
            // even when an accelerator took that key's key-down.
            if (wParam != VK_MENU) state.altAlone = false;
            if (wParam == VK_MENU && state.altAlone) {
                state.altAlone = false;
                SelectBar(top);
                return true;
            }
            if (wParam == VK_F10 && state.f10Down) {
                state.f10Down = false;
                SelectBar(top);
                return true;
            }
            return message == WM_SYSKEYUP;
        case WM_SYSCHAR:
            if (state.charTaken) {
                state.charTaken = false;
                return true;
            }
            return AltCharacter(top, static_cast<char>(wParam & 0xFF));
        default: return false;
    }
}

}  // namespace platform
