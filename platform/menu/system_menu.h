// The system menu: each window that asks for it (GetSystemMenu) gets its own
// copy of the default one, which the program may extend.
#pragma once

#include "platform/win16.h"

namespace platform {

// Grays the default items that do not apply to the window's present state
// (Restore unless minimised or maximised, Size without a sizing frame, ...).
void PrepareSystemMenu(HWND hWnd, HMENU hMenu);

// Frees the menus that belong to a window being destroyed (its bar menu and
// its system menu copy) and leaves menu mode if the window is in it.
void ReleaseWindowMenus(HWND hWnd);

}  // namespace platform
