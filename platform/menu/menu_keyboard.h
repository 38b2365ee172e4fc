// Keyboard access to a window's menu bar and system menu, as on Windows:
// F10 or Alt alone selects the bar, Alt+letter opens the drop-down with that
// mnemonic, Alt+Space opens the system menu, then arrows, Enter and Esc.
#pragma once

#include "platform/win16.h"

namespace platform {

// Called by DefWindowProc for WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR and for
// WM_KEYDOWN/WM_KEYUP of VK_F10. Returns true when the menu took the key.
bool HandleMenuKeyboard(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
