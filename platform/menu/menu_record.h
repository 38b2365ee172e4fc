// Menu objects: a bar (CreateMenu) or a drop-down (CreatePopupMenu) holding
// items in order. A popup item owns the handle of its submenu; destroying a
// menu destroys its submenus with it.
#pragma once

#include "platform/win16.h"

#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    std::string text;   // code page 1252, with & mnemonics and an optional \t key label
    UINT id = 0;        // command id; 0 for separators and popups
    UINT flags = 0;     // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_HELP,
                        // MF_MENUBARBREAK, MF_MENUBREAK, MF_HILITE
    HMENU submenu = 0;  // for MF_POPUP

    bool IsPopup() const { return (flags & MF_POPUP) != 0; }
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsInactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct MenuRecord {
    bool popup = false;  // made by CreatePopupMenu
    std::vector<MenuItem> items;
};

// The flags an item keeps from what AppendMenu/ChangeMenu are given.
constexpr UINT kItemStateFlags =
    MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_HELP | MF_MENUBARBREAK | MF_MENUBREAK;

MenuRecord* FindMenuRecord(HMENU hMenu);
HMENU NewMenu(bool popup);

// An item found by command (searching submenus depth first) or by position.
struct ItemRef {
    HMENU menu = 0;  // the menu that holds the item
    int index = -1;
    MenuItem* item = nullptr;
    explicit operator bool() const { return item != nullptr; }
};
ItemRef FindMenuItem(HMENU hMenu, UINT idOrPosition, UINT flags);

// The drop-down of `hMenu`'s own popup items that holds command `id` at any
// depth; its position in `hMenu` goes to `position`. 0 when none does.
HMENU FindDropDownOf(HMENU hMenu, UINT id, int* position);

}  // namespace platform
