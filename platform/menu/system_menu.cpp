/*
 * Keeps at most one system-menu copy per window in a static map, made when GetSystemMenu asks for
 * it and handed back on later calls. A copy goes away by a revert, by ReleaseWindowMenus or by the
 * pruning that runs before a new copy is made. PrepareSystemMenu grays the standard items to match
 * the window's state.
 */
#include "platform/menu/system_menu.h"

#include "platform/menu/menu_record.h"
#include "platform/menu/menu_session.h"
#include "platform/window/window_record.h"

#include <map>

namespace platform {
namespace {

// The system's table of system-menu copies, by window.
std::map<HWND, HMENU>& Copies() {
    static std::map<HWND, HMENU> copies;
    return copies;
}

// Copies left by windows that are gone are freed when a new one is made.
void Prune() {
    auto& copies = Copies();
    // Erasing invalidates the iterator, so the loop continues from what erase returns and steps
    // forward only past an entry that stays.
    for (auto it = copies.begin(); it != copies.end();) {
        if (!FindWindowRecord(it->first)) {
            DestroyMenu(it->second);
            it = copies.erase(it);
        } else {
            ++it;
        }
    }
}

HMENU MakeDefaultSystemMenu() {
    HMENU menu = NewMenu(true);
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

}  // namespace

void PrepareSystemMenu(HWND hWnd, HMENU hMenu) {
    Window* window = FindWindowRecord(hWnd);
    if (!window) return;
    const bool iconic = IsIconic(hWnd);
    const bool zoomed = IsZoomed(hWnd);
    const DWORD style = window->style;
    // Items are found by command id, so their positions do not matter after a program has inserted
    // its own.
    auto enable = [hMenu](UINT id, bool on) {
        EnableMenuItem(hMenu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, iconic || zoomed);
    enable(SC_MOVE, !zoomed);
    enable(SC_SIZE, !iconic && !zoomed && (style & WS_THICKFRAME));
    enable(SC_MINIMIZE, !iconic && (style & WS_MINIMIZEBOX));
    enable(SC_MAXIMIZE, !zoomed && (style & WS_MAXIMIZEBOX));
}

void ReleaseWindowMenus(HWND hWnd) {
    // Menu mode has to end while the menus still exist; they are destroyed below.
    MenuSession::Instance().EndFor(hWnd);
    auto& copies = Copies();
    if (auto it = copies.find(hWnd); it != copies.end()) {
        DestroyMenu(it->second);
        copies.erase(it);
    }
    if (Window* window = FindWindowRecord(hWnd)) {
        DestroyMenu(window->menu);
        window->menu = 0;
    }
}

}  // namespace platform

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    using namespace platform;
    Window* window = FindWindowRecord(hWnd);
    if (!window || !(window->style & WS_SYSMENU)) return 0;
    auto& copies = Copies();
    auto it = copies.find(hWnd);
    if (bRevert) {
        if (it != copies.end()) {
            DestroyMenu(it->second);
            copies.erase(it);
        }
        return 0;
    }
    // The program can destroy its copy through the handle, so the record is checked too; a dead
    // entry is overwritten by the new copy below.
    if (it != copies.end() && FindMenuRecord(it->second)) return it->second;
    Prune();
    HMENU copy = MakeDefaultSystemMenu();
    if (copy) copies[hWnd] = copy;
    return copy;
}
