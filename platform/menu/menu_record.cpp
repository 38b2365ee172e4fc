/*
 * Creates menu records behind handles and finds items in them, either by position in one menu or
 * by command through its submenus. The ItemRef results point into a menu's item vector, so they
 * hold only until that vector changes.
 */
#include "platform/menu/menu_record.h"

#include "platform/core/handles.h"

#include <set>

namespace platform {
namespace {

// Depth-first search by command; `seen` guards against a menu that was
// inserted into itself.
ItemRef FindByCommand(HMENU hMenu, UINT id, std::set<HMENU>& seen) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    // A menu already visited yields nothing, which ends a cycle and also means a submenu reachable
    // by two paths is searched once.
    if (!menu || !seen.insert(hMenu).second) return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        if (item.IsPopup()) {
            // A popup item is only descended into; its own id is not compared.
            if (ItemRef inner = FindByCommand(item.submenu, id, seen)) return inner;
        } else if (!item.IsSeparator() && item.id == id) {
            return {hMenu, static_cast<int>(i), &item};
        }
    }
    return {};
}

}  // namespace

MenuRecord* FindMenuRecord(HMENU hMenu) { return Lookup<MenuRecord>(hMenu, HandleKind::Menu); }

HMENU NewMenu(bool popup) {
    auto* record = new MenuRecord;
    record->popup = popup;
    HMENU h = AllocateHandle(HandleKind::Menu, record);
    // Without a handle nothing else would own the record, so it is freed here and the caller gets
    // 0.
    if (!h) delete record;
    return h;
}

ItemRef FindMenuItem(HMENU hMenu, UINT idOrPosition, UINT flags) {
    if (flags & MF_BYPOSITION) {
        MenuRecord* menu = FindMenuRecord(hMenu);
        // The position is unsigned, so a -1 passed in becomes a huge value and is rejected here
        // too.
        if (!menu || idOrPosition >= menu->items.size()) return {};
        return {hMenu, static_cast<int>(idOrPosition), &menu->items[idOrPosition]};
    }
    std::set<HMENU> seen;
    return FindByCommand(hMenu, idOrPosition, seen);
}

HMENU FindDropDownOf(HMENU hMenu, UINT id, int* position) {
    MenuRecord* menu = FindMenuRecord(hMenu);
    if (!menu) return 0;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (!item.IsPopup()) continue;
        // Starting with hMenu marked as seen keeps a submenu that leads back to it from searching
        // the whole bar and reporting the wrong drop-down.
        std::set<HMENU> seen{hMenu};
        if (FindByCommand(item.submenu, id, seen)) {
            if (position) *position = static_cast<int>(i);
            return item.submenu;
        }
    }
    return 0;
}

}  // namespace platform
