// Drop-downs are QMenus built from a popup menu's items when they open.
#pragma once

#include "platform/win16.h"

class QMenu;
class QWidget;

namespace platform {

// A drop-down for `popup`, owned by the caller. Choosing an item posts
// `commandMessage` (WM_COMMAND or WM_SYSCOMMAND) with the item's id to
// `owner`; a nested popup gets WM_INITMENUPOPUP before it opens, with its
// position in its parent and HIWORD = 1 inside the system menu.
QMenu* BuildDropDown(HWND owner, HMENU popup, UINT commandMessage);

}  // namespace platform
