/*
 * Runs menu mode for one window at a time, from selecting a title to posting the chosen command.
 * Begin takes the session and installs an application-wide event filter, which then routes keys
 * and mouse events to the bar or to the open drop-down; End undoes both. The mode moves between
 * Idle, Bar and DropDown, and a position of -1 while a drop-down is open means the system menu.
 * Messages sent to the program run its code at once and may change menus, end the session or
 * destroy the window, so handles and state are checked again after them.
 */
#include "platform/menu/menu_session.h"

#include "platform/core/codepage.h"
#include "platform/menu/chosen_key.h"
#include "platform/menu/drop_down.h"
#include "platform/menu/menu_bar.h"
#include "platform/menu/menu_record.h"
#include "platform/menu/menu_text.h"
#include "platform/menu/system_menu.h"
#include "platform/window/held_keys.h"
#include "platform/window/window_record.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace platform {
namespace {

void SelectFirstItem(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            menu->setActiveAction(action);
            return;
        }
    }
}

// The pointer leads into the menu's item vector, so callers copy what they need before sending a
// message that lets the program edit the menu.
const MenuItem* BarItem(HMENU bar, int position) {
    MenuRecord* record = FindMenuRecord(bar);
    if (!record || position < 0 || static_cast<size_t>(position) >= record->items.size()) return nullptr;
    return &record->items[static_cast<size_t>(position)];
}

bool IsKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

}  // namespace

MenuSession& MenuSession::Instance() {
    static MenuSession session;
    return session;
}

int MenuSession::SelectedPosition(HWND hWnd) const { return Active() && hWnd == m_window ? m_position : -1; }

HMENU MenuSession::BarMenu() const {
    Window* window = FindWindowRecord(m_window);
    return window ? window->menu : 0;
}

void MenuSession::RepaintBar() const {
    if (MenuBarWidget* bar = MenuBarWidget::Of(m_window)) bar->update();
}

bool MenuSession::Begin(HWND hWnd) {
    // A session already running for this window is kept, so WM_INITMENU is sent once per session
    // however many titles are visited.
    if (Active() && hWnd == m_window) return true;
    End();
    Window* window = FindWindowRecord(hWnd);
    if (!window) return false;
    m_window = hWnd;
    m_mode = Mode::Bar;
    m_position = -1;
    if (!m_filtering) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    // A window without a bar reports its system menu instead.
    HMENU menu = window->menu ? window->menu : GetSystemMenu(hWnd, FALSE);
    SendMessage(hWnd, WM_INITMENU, menu, 0);
    if (!IsWindow(hWnd)) {
        End();
        return false;
    }
    // The handler may have ended this session or begun one for another window; callers go on only
    // when it is still theirs.
    return Active() && m_window == hWnd;
}

void MenuSession::End() {
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    if (!Active()) return;
    HWND window = m_window;
    m_mode = Mode::Idle;
    // Hiding the menu calls back into OnDropDownHidden, but CloseDropDown sets m_switching around
    // it, so End is not entered a second time.
    CloseDropDown();
    m_position = -1;
    m_escapeToBar = false;
    if (MenuBarWidget* bar = MenuBarWidget::Of(window)) bar->update();
    m_window = 0;
}

void MenuSession::EndFor(HWND hWnd) {
    if (Active() && m_window == hWnd) End();
}

void MenuSession::SelectBarItem(HWND hWnd, int position) {
    if (!BarItem(FindWindowRecord(hWnd) ? FindWindowRecord(hWnd)->menu : 0, position)) return;
    if (!Begin(hWnd)) return;
    // Begin leaves an open drop-down alone when the session already belongs to this window, so it
    // is closed here.
    CloseDropDown();
    m_mode = Mode::Bar;
    m_position = position;
    RepaintBar();
}

void MenuSession::ActivateBarItem(HWND hWnd, int position, bool selectFirst) {
    Window* window = FindWindowRecord(hWnd);
    const MenuItem* item = BarItem(window ? window->menu : 0, position);
    if (!item || item->IsInactive()) return;
    if (!item->IsPopup()) {
        // Copied before Begin, whose WM_INITMENU may let the program change the items and leave
        // the pointer dangling.
        UINT id = item->id;
        if (Begin(hWnd)) Choose(hWnd, WM_COMMAND, id);
        return;
    }
    if (!Begin(hWnd)) return;
    OpenDropDown(position, selectFirst);
}

void MenuSession::OpenDropDown(int position, bool selectFirst) {
    CloseDropDown();
    HWND hWnd = m_window;
    const MenuItem* item = BarItem(BarMenu(), position);
    if (!item || !item->IsPopup() || item->IsInactive()) return;
    HMENU popup = item->submenu;
    m_mode = Mode::Bar;
    m_position = position;
    // The low word is the title's position and the high word tells whether it is the system menu:
    // title 2 gives 0x00000002, while OpenSystemMenu sends 0x00010000.
    SendMessage(hWnd, WM_INITMENUPOPUP, popup, MAKELONG(position, 0));
    // The program may have changed the bar, or left, while it was told.
    MenuBarWidget* bar = MenuBarWidget::Of(hWnd);
    if (!Active() || m_window != hWnd || !bar || !FindMenuRecord(popup)) {
        End();
        return;
    }
    QMenu* menu = BuildDropDown(hWnd, popup, WM_COMMAND);
    m_dropDown = menu;
    m_mode = Mode::DropDown;
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { OnDropDownHidden(menu); });
    RepaintBar();
    // QRect's bottom is the last row inside the rectangle: a title at y 0 and 20 high has bottom
    // 19, so one more pixel puts the drop-down at 20, just below it.
    menu->popup(bar->mapToGlobal(bar->ItemRect(position).bottomLeft() + QPoint(0, 1)));
    if (selectFirst) SelectFirstItem(menu);
}

void MenuSession::OpenSystemMenu(HWND hWnd) {
    Window* window = FindWindowRecord(hWnd);
    if (!window || !window->widget || !GetSystemMenu(hWnd, FALSE)) return;
    if (!Begin(hWnd)) return;
    CloseDropDown();
    HMENU system = GetSystemMenu(hWnd, FALSE);
    PrepareSystemMenu(hWnd, system);
    // No title belongs to the system menu. With -1 here, Left and Right do not move along the bar
    // and Escape ends the session instead of returning to it.
    m_position = -1;
    SendMessage(hWnd, WM_INITMENUPOPUP, system, MAKELONG(0, 1));
    window = FindWindowRecord(hWnd);
    if (!Active() || m_window != hWnd || !window || !window->widget || !FindMenuRecord(system)) {
        End();
        return;
    }
    QMenu* menu = BuildDropDown(hWnd, system, WM_SYSCOMMAND);
    m_dropDown = menu;
    m_mode = Mode::DropDown;
    connect(menu, &QMenu::aboutToHide, this, [this, menu] { OnDropDownHidden(menu); });
    RepaintBar();
    menu->popup(window->widget->mapToGlobal(QPoint(0, 0)));
    SelectFirstItem(menu);
}

void MenuSession::Choose(HWND hWnd, UINT message, UINT id) {
    // Chosen by a key press: the rest of that key is the menu's too.
    if (m_keyInHand) ChosenKeyGuard::Instance().Arm(m_keyInHand);
    // Posted, not sent, so the program handles the command from its queue after the session has
    // been ended below.
    PostMessage(hWnd, message, static_cast<WPARAM>(id), 0);
    EndFor(hWnd);
}

void MenuSession::CloseDropDown() {
    if (!m_dropDown) return;
    // hide() emits aboutToHide before it returns; the flag tells OnDropDownHidden that the session
    // goes on and only the menu is to be dropped.
    m_switching = true;
    m_dropDown->hide();
    m_switching = false;
    if (m_dropDown) {  // hidden already: aboutToHide did not come
        m_dropDown->deleteLater();
        m_dropDown = nullptr;
    }
}

void MenuSession::OnDropDownHidden(QMenu* menu) {
    // The action chosen (if any) is triggered after this; the menu must live
    // until then.
    menu->deleteLater();
    // A menu that has already been replaced may still report that it was hidden; that must not
    // disturb the current one.
    if (menu != m_dropDown) return;
    m_dropDown = nullptr;
    if (m_switching || !Active()) return;
    // Escape in a title's drop-down goes back one step: the title stays selected in Bar mode, and
    // another Escape there ends the session.
    if (m_escapeToBar && m_position >= 0) {
        m_escapeToBar = false;
        m_mode = Mode::Bar;
        RepaintBar();
        return;
    }
    End();
}

void MenuSession::Move(int delta) {
    MenuRecord* bar = FindMenuRecord(BarMenu());
    if (!bar || bar->items.empty()) return;
    const int count = static_cast<int>(bar->items.size());
    // Adding count keeps the sum from going negative: with 4 items, Left from 0 gives (0 - 1 + 4)
    // % 4 = 3, and Right from 3 gives 8 % 4 = 0.
    const int next = ((m_position < 0 ? 0 : m_position) + delta + count) % count;
    const MenuItem& item = bar->items[static_cast<size_t>(next)];
    // Only a usable popup keeps drop-down mode going; on a command or grayed item the drop-down
    // closes and just the title is selected.
    if (m_mode == Mode::DropDown && item.IsPopup() && !item.IsInactive()) {
        OpenDropDown(next, true);
        return;
    }
    CloseDropDown();
    m_mode = Mode::Bar;
    m_position = next;
    RepaintBar();
}

int MenuSession::FindMnemonic(HMENU bar, char upperCaseChar) {
    MenuRecord* record = FindMenuRecord(bar);
    if (!record || !upperCaseChar) return -1;
    for (size_t i = 0; i < record->items.size(); ++i) {
        // The first match wins when titles share a mnemonic. The comparison is exact, so the
        // caller must pass the character in upper case.
        if (MnemonicOf(record->items[i].text) == upperCaseChar) return static_cast<int>(i);
    }
    return -1;
}

QMenu* MenuSession::OwnMenu(QObject* object) const {
    if (!m_dropDown) return nullptr;
    // Submenus count as the session's own when their parent chain leads to the open drop-down.
    for (QObject* o = object; o; o = o->parent()) {
        if (o == m_dropDown) return qobject_cast<QMenu*>(object);
    }
    return nullptr;
}

bool MenuSession::OverOpenMenu(const QPoint& global) const {
    if (!m_dropDown) return false;
    QList<QMenu*> menus = m_dropDown->findChildren<QMenu*>();
    menus.append(m_dropDown.data());
    for (QMenu* menu : menus)
        if (menu->isVisible() && menu->rect().contains(menu->mapFromGlobal(global))) return true;
    return false;
}

bool MenuSession::BarKey(QKeyEvent* event) {
    // Releases and shortcut overrides are swallowed too, so no key reaches the program while the
    // bar has the selection.
    if (event->type() != QEvent::KeyPress) return true;
    const MenuItem* item = BarItem(BarMenu(), m_position);
    switch (event->key()) {
        case Qt::Key_Left: Move(-1); return true;
        case Qt::Key_Right: Move(+1); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (item && !item->IsPopup()) {
                if (item->IsInactive())
                    End();
                else
                    Choose(m_window, WM_COMMAND, item->id);
                return true;
            }
            [[fallthrough]];
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (item && item->IsPopup()) OpenDropDown(m_position, true);
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Alt:
        case Qt::Key_F10: End(); return true;
        default: break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
        int position = FindMnemonic(BarMenu(), AnsiUpperChar(UnicodeToAnsi(text[0].unicode())));
        if (position >= 0)
            ActivateBarItem(m_window, position, true);
        else
            MessageBeep(0);
    }
    return true;
}

bool MenuSession::DropDownKey(QMenu* menu, QKeyEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const bool top = menu == m_dropDown;
        switch (event->key()) {
            case Qt::Key_Left:
                if (top && m_position >= 0) {
                    Move(-1);
                    return true;
                }
                break;
            case Qt::Key_Right: {
                QAction* active = menu->activeAction();
                // Right belongs to the menu when the active item can open a submenu; otherwise it
                // leaves for the next title, even from inside a submenu.
                if (m_position >= 0 && !(active && active->menu() && active->isEnabled())) {
                    Move(+1);
                    return true;
                }
                break;
            }
            case Qt::Key_Escape:
                // Set before the key is passed on, since the menu hides while handling it and
                // OnDropDownHidden reads the flag. In a submenu Escape is left to that submenu.
                if (top) m_escapeToBar = true;
                break;
            case Qt::Key_Alt:
            case Qt::Key_F10: End(); return true;
            default: break;
        }
    }
    // Straight to the menu, past every other filter: the drop-down's keys
    // are the menu's, never the program's.
    static_cast<QObject*>(menu)->event(event);
    return true;
}

bool MenuSession::DropDownMouse(QMouseEvent* event, QEvent::Type type) {
    MenuBarWidget* bar = MenuBarWidget::Of(m_window);
    if (!bar) return false;
    const QPoint global = event->globalPosition().toPoint();
    const QPoint point = bar->mapFromGlobal(global);
    // A drop-down that had no room below the bar covers it: what is clicked
    // there is the drop-down's item.
    if (!bar->rect().contains(point) || OverOpenMenu(global)) return false;
    const int position = bar->ItemAt(point);
    const MenuItem* item = BarItem(BarMenu(), position);
    // Releasing the button over the bar keeps the drop-down open.
    if (type == QEvent::MouseButtonRelease) return true;
    if (type == QEvent::MouseMove) {
        // Moving over another drop-down's title opens that one.
        if (item && position != m_position && item->IsPopup() && !item->IsInactive()) OpenDropDown(position, false);
        return false;
    }
    // Clicking the open title again, or an empty part of the bar, ends menu mode.
    if (position == m_position || !item) {
        End();
    } else if (item->IsInactive()) {
        // nothing happens on a grayed title
    } else if (item->IsPopup()) {
        OpenDropDown(position, false);
    } else {
        Choose(m_window, WM_COMMAND, item->id);
    }
    return true;
}

bool MenuSession::eventFilter(QObject* watched, QEvent* event) {
    if (!Active()) return false;
    if (!IsWindow(m_window)) {
        End();
        return false;
    }
    const QEvent::Type type = event->type();
    if (IsKeyEvent(type)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Remembered while the press is handled, for Choose.
        struct KeyInHand {
            int& slot;
            // Resets the key on every way out, so a later choice by mouse does not arm the guard
            // with an old key.
            ~KeyInHand() { slot = 0; }
        } inHand{m_keyInHand};
        if (type == QEvent::KeyPress) m_keyInHand = key->key();
        // Decided before the handlers run, because they may change the mode or the drop-down.
        // ShortcutOverride is left out since it comes ahead of the KeyPress for the same key.
        const bool taken = type != QEvent::ShortcutOverride && (OwnMenu(watched) || m_mode == Mode::Bar);
        if (taken) NoteKeyTakenElsewhere(*key);  // the program's key state follows the menu's keys
        if (QMenu* menu = OwnMenu(watched)) return DropDownKey(menu, key);
        if (m_mode == Mode::Bar) return BarKey(key);
        return false;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (press || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        if (OwnMenu(watched)) return DropDownMouse(static_cast<QMouseEvent*>(event), type);
        // A click anywhere but on the bar leaves a bar selected by keyboard.
        if (press && m_mode == Mode::Bar && watched->isWidgetType() && !qobject_cast<MenuBarWidget*>(watched)) End();
    }
    return false;
}

}  // namespace platform
