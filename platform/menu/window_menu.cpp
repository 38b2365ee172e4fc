// A window's menu bar: SetMenu, GetMenu, DrawMenuBar, HiliteMenuItem.
#include "platform/menu/menu_bar.h"
#include "platform/menu/menu_record.h"
#include "platform/menu/menu_session.h"
#include "platform/window/window_record.h"

#include <QPointer>

using namespace platform;

namespace {

// The window's bar widget, made and put into the frame on first need.
MenuBarWidget* EnsureBar(Window& window) {
    if (MenuBarWidget* bar = MenuBarWidget::Of(window.hwnd)) return bar;
    // Without a widget there is nothing to hold a bar. Callers test for null, and the menu handle
    // stays in the window record, so a later SetMenu or DrawMenuBar can still make the bar.
    if (!window.widget) return nullptr;
    auto* bar = new MenuBarWidget(window.hwnd, window.widget);
    SetFrameMenuWidget(window, bar);
    return bar;
}

void RemoveBar(Window& window) {
    // The QPointer turns null if the bar is deleted while it is taken out of the frame, hence the
    // second test below.
    QPointer<MenuBarWidget> bar = MenuBarWidget::Of(window.hwnd);
    if (!bar) return;
    SetFrameMenuWidget(window, nullptr);
    if (bar) {
        bar->hide();
        bar->setParent(nullptr);
        // Deletion waits for the event loop, so a bar whose own event handler led here is not
        // destroyed while that handler runs.
        bar->deleteLater();
    }
}

}  // namespace

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
    Window* window = FindWindowRecord(hWnd);
    if (!window || (window->style & WS_CHILD)) return FALSE;
    if (hMenu && !FindMenuRecord(hMenu)) return FALSE;
    MenuSession::Instance().EndFor(hWnd);
    // The previous menu is only replaced, not destroyed.
    window->menu = hMenu;
    if (!hMenu) {
        RemoveBar(*window);
        return TRUE;
    }
    if (MenuBarWidget* bar = EnsureBar(*window)) bar->Relayout();
    return TRUE;
}

HMENU GetMenu(HWND hWnd) {
    Window* window = FindWindowRecord(hWnd);
    return window && !(window->style & WS_CHILD) ? window->menu : 0;
}

void DrawMenuBar(HWND hWnd) {
    Window* window = FindWindowRecord(hWnd);
    if (!window || !window->menu) return;
    if (MenuBarWidget* bar = EnsureBar(*window)) bar->Relayout();
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
    Window* window = FindWindowRecord(hWnd);
    if (!window) return FALSE;
    ItemRef ref = FindMenuItem(hMenu, uIDHiliteItem, uHilite & MF_BYPOSITION);
    if (!ref) return FALSE;
    if (uHilite & MF_HILITE)
        ref.item->flags |= MF_HILITE;
    else
        ref.item->flags &= ~MF_HILITE;
    // A highlight in another menu needs no repaint of the bar. In the bar's own menu it changes no
    // text, so update() is enough and Relayout is not called.
    if (hMenu == window->menu) {
        if (MenuBarWidget* bar = EnsureBar(*window)) bar->update();
    }
    return TRUE;
}
