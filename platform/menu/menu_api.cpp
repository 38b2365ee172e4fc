// Menu construction and item state: LoadMenu, CreateMenu, AppendMenu,
// ChangeMenu, CheckMenuItem, EnableMenuItem and the queries.
#include "platform/core/handles.h"
#include "platform/menu/menu_record.h"
#include "platform/resource/resource_types.h"

#include <algorithm>
#include <cstring>
#include <vector>

using platform::FindMenuItem;
using platform::FindMenuRecord;
using platform::ItemRef;
using platform::MenuItem;
using platform::MenuRecord;

namespace {

// Frees the menu and the popups below it. A handle without a record is skipped, so a popup that
// hangs in two places is freed once.
void DestroyMenuTree(HMENU hMenu) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    if (!menu) return;
    // Released first, so that a menu inserted into itself ends the recursion.
    platform::ReleaseHandle(hMenu);
    for (const MenuItem& item : menu->items) {
        if (item.IsPopup()) DestroyMenuTree(item.submenu);
    }
    delete menu;
}

// Flags decide how idOrSubmenu is read: as a menu handle for a popup, as a command id otherwise,
// and not at all for a separator. Fails only when a popup's handle names no menu.
bool MakeItem(UINT flags, UINT idOrSubmenu, LPCSTR text, MenuItem& item) {
    item.flags = flags & platform::kItemStateFlags;
    if (item.IsSeparator()) {
        // A separator never counts as a popup, so code that walks submenus does not follow a
        // handle that was not set.
        item.flags &= ~MF_POPUP;
        return true;
    }
    // A null text becomes an empty one.
    item.text = text ? text : "";
    if (item.IsPopup()) {
        item.submenu = static_cast<HMENU>(idOrSubmenu);
        return FindMenuRecord(item.submenu) != nullptr;
    }
    item.id = static_cast<WORD>(idOrSubmenu);
    return true;
}

// The index where `cmd` stands in the menu that holds it, for the edits of
// ChangeMenu; by command the search goes into submenus as Windows does.
ItemRef Locate(HMENU hMenu, UINT cmd, UINT flags) { return FindMenuItem(hMenu, cmd, flags & MF_BYPOSITION); }

}  // namespace

HMENU LoadMenu(HINSTANCE, LPCSTR lpszMenuName) {
    const platform::res::MenuDef* def = platform::res::FindMenu(lpszMenuName);
    if (!def) return 0;
    HMENU bar = platform::NewMenu(false);
    if (!bar) return 0;
    // The items come in pre-order; open[n] is the menu receiving level n.
    std::vector<HMENU> open{bar};
    // Levels are taken relative to the first item, so a table may start at any level.
    const int base = def->count ? def->items[0].level : 0;
    for (size_t i = 0; i < def->count; ++i) {
        const platform::res::MenuItemDef& src = def->items[i];
        size_t depth = static_cast<size_t>(std::max(0, src.level - base));
        // Closes the popups deeper than this item. With File (popup, level 0), Open (level 1) and
        // Edit (popup, level 0), open grows to bar and File for Open, then shrinks to the bar
        // alone before Edit is added. An item deeper than the innermost open menu goes into that
        // menu.
        if (depth + 1 < open.size()) open.resize(depth + 1);
        MenuItem item;
        UINT sub = src.id;
        if (src.flags & MF_POPUP) {
            sub = platform::NewMenu(true);
            if (!sub) {
                // The popups made so far already hang below the bar, so destroying it frees them
                // too.
                DestroyMenu(bar);
                return 0;
            }
        }
        MakeItem(src.flags, sub, src.text, item);
        FindMenuRecord(open.back())->items.push_back(item);
        if (item.IsPopup()) open.push_back(item.submenu);
    }
    return bar;
}

HMENU CreateMenu(void) { return platform::NewMenu(false); }

HMENU CreatePopupMenu(void) { return platform::NewMenu(true); }

BOOL DestroyMenu(HMENU hMenu) {
    if (!FindMenuRecord(hMenu)) return FALSE;
    DestroyMenuTree(hMenu);
    return TRUE;
}

// Adds at the end of hMenu itself. For a popup, uIDNewItem is the submenu's handle, which must be
// valid or nothing is added.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT uIDNewItem, LPCSTR lpNewItem) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    MenuItem item;
    if (!menu || !MakeItem(uFlags, uIDNewItem, lpNewItem, item)) return FALSE;
    menu->items.push_back(item);
    return TRUE;
}

// One operation is carried out per call, tested in the order append, delete or remove, change;
// with none of these flags it inserts. cmd says where, while cmdInsert is the new item's id or
// submenu.
BOOL ChangeMenu(HMENU hMenu, UINT cmd, LPCSTR lpszNewItem, UINT cmdInsert, UINT flags) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    if (!menu) return FALSE;
    MenuItem item;
    if (flags & MF_APPEND) {
        if (!MakeItem(flags, cmdInsert, lpszNewItem, item)) return FALSE;
        menu->items.push_back(item);
        return TRUE;
    }
    if (flags & (MF_DELETE | MF_REMOVE)) {
        ItemRef ref = Locate(hMenu, cmd, flags);
        if (!ref) return FALSE;
        // By command the item may stand in a submenu, so the edit applies to the menu that holds
        // it and not to hMenu.
        MenuRecord* holder = FindMenuRecord(ref.menu);
        // Read before the erase, which invalidates ref.item.
        HMENU sub = ref.item->IsPopup() ? ref.item->submenu : 0;
        holder->items.erase(holder->items.begin() + ref.index);
        // MF_DELETE destroys the popup with its item; MF_REMOVE alone leaves it alive, for the
        // caller to use again or destroy.
        if ((flags & MF_DELETE) && sub) DestroyMenu(sub);
        return TRUE;
    }
    // Built before anything is touched, so a bad submenu handle leaves the menu as it was.
    if (!MakeItem(flags, cmdInsert, lpszNewItem, item)) return FALSE;
    ItemRef ref = Locate(hMenu, cmd, flags);
    if (flags & MF_CHANGE) {
        if (!ref) return FALSE;
        *ref.item = item;
        return TRUE;
    }
    // MF_INSERT: before `cmd`; past the end (or into an empty menu) appends.
    if (!ref) {
        // In a menu of three items, position 3 or higher appends. By command only 0 does; another
        // id that is not found makes the call fail.
        bool pastEnd = (flags & MF_BYPOSITION) ? cmd >= menu->items.size() : cmd == 0;
        if (!pastEnd) return FALSE;
        menu->items.push_back(item);
        return TRUE;
    }
    MenuRecord* holder = FindMenuRecord(ref.menu);
    holder->items.insert(holder->items.begin() + ref.index, item);
    return TRUE;
}

// uCheck carries both the way to look the item up and the new state. The result is the old
// MF_CHECKED bit, or -1 when there is no such item, so 0 means it was unchecked.
BOOL CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    ItemRef ref = FindMenuItem(hMenu, uIDCheckItem, uCheck);
    if (!ref) return -1;
    UINT previous = ref.item->flags & MF_CHECKED;
    ref.item->flags = (ref.item->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return static_cast<BOOL>(previous);
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    ItemRef ref = FindMenuItem(hMenu, uIDEnableItem, uEnable);
    if (!ref) return -1;
    constexpr UINT kMask = MF_GRAYED | MF_DISABLED;
    UINT previous = ref.item->flags & kMask;
    // Both bits are replaced together: graying an item that was disabled clears MF_DISABLED unless
    // uEnable has it too, and a call with neither bit enables the item.
    ref.item->flags = (ref.item->flags & ~kMask) | (uEnable & kMask);
    return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    ItemRef ref = FindMenuItem(hMenu, uId, uFlags);
    if (!ref) return static_cast<UINT>(-1);
    const MenuItem& item = *ref.item;
    if (item.IsPopup()) {
        // A popup reports its item count in the high byte, as Windows does.
        MenuRecord* sub = FindMenuRecord(item.submenu);
        // Capped at 255 so that the count fits in one byte. A popup of five items whose only flag
        // is MF_POPUP (0x10) gives 0x0510.
        UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF)) : 0;
        return (count << 8) | (item.flags & 0xFF);
    }
    return item.flags;
}

// An invalid handle gives -1, which sets it apart from an empty menu's 0.
int GetMenuItemCount(HMENU hMenu) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    if (!menu || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size()) return static_cast<UINT>(-1);
    const MenuItem& item = menu->items[static_cast<size_t>(nPos)];
    // A popup has a submenu in place of an id, so it answers -1 like a position out of range,
    // while a separator answers 0.
    if (item.IsPopup()) return static_cast<UINT>(-1);
    return item.IsSeparator() ? 0 : item.id;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int nMaxCount, UINT uFlag) {
    ItemRef ref = FindMenuItem(hMenu, uIDItem, uFlag);
    if (!ref || !lpString || nMaxCount <= 0) return 0;
    const std::string& text = ref.item->text;
    // nMaxCount includes the terminating NUL: "Open" with a limit of 4 is copied as "Ope" and the
    // result is 3.
    size_t n = std::min(text.size(), static_cast<size_t>(nMaxCount - 1));
    std::memcpy(lpString, text.data(), n);
    lpString[n] = '\0';
    return static_cast<int>(n);
}

// An invalid menu, a position out of range and an item without a submenu all give 0.
HMENU GetSubMenu(HMENU hMenu, int nPos) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    if (!menu || nPos < 0 || static_cast<size_t>(nPos) >= menu->items.size()) return 0;
    const MenuItem& item = menu->items[static_cast<size_t>(nPos)];
    return item.IsPopup() ? item.submenu : 0;
}
