// Menu mode: the one menu in use at a time, as on Windows. It knows which
// window's bar item is selected and which drop-down is open. While it is
// active an application event filter takes the keys (so that none reaches
// the program) and clicks on the bar while a drop-down is open.
//
// Everything here runs from Qt events or from DefWindowProc. Choosing an
// item posts WM_COMMAND / WM_SYSCOMMAND; WM_INITMENU (on entering) and
// WM_INITMENUPOPUP (right before a drop-down is shown) are sent, as Windows
// sends them from inside its menu loop.
#pragma once

#include "platform/win16.h"

#include <QEvent>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;

namespace platform {

class MenuSession : public QObject {
public:
    static MenuSession& Instance();

    bool Active() const { return m_mode != Mode::Idle; }
    HWND Owner() const { return m_window; }
    // The bar position this session highlights in hWnd's bar, or -1.
    int SelectedPosition(HWND hWnd) const;
    // The open drop-down (the bar's or the system menu), or nullptr.
    QMenu* DropDown() const { return m_dropDown; }

    // Selects a bar item for the keyboard, without a drop-down.
    void SelectBarItem(HWND hWnd, int position);
    // A popup item opens its drop-down (with its first item selected when
    // `selectFirst`), a command item is chosen. Inactive items do nothing.
    void ActivateBarItem(HWND hWnd, int position, bool selectFirst);
    // Opens the window's system menu at its top-left corner.
    void OpenSystemMenu(HWND hWnd);
    // Posts the command and leaves menu mode.
    void Choose(HWND hWnd, UINT message, UINT id);
    // Leaves menu mode; the bar returns to its normal look.
    void End();
    // Leaves menu mode if it belongs to hWnd.
    void EndFor(HWND hWnd);

    // The bar position whose item has this mnemonic, or -1.
    static int FindMnemonic(HMENU bar, char upperCaseChar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Idle, Bar, DropDown };

    bool Begin(HWND hWnd);
    void OpenDropDown(int position, bool selectFirst);
    void CloseDropDown();
    void Move(int delta);
    void OnDropDownHidden(QMenu* menu);
    bool BarKey(QKeyEvent* event);
    bool DropDownKey(QMenu* menu, QKeyEvent* event);
    bool DropDownMouse(QMouseEvent* event, QEvent::Type type);
    QMenu* OwnMenu(QObject* object) const;
    bool OverOpenMenu(const QPoint& global) const;  // on an open drop-down of this session
    HMENU BarMenu() const;
    void RepaintBar() const;

    Mode m_mode = Mode::Idle;
    HWND m_window = 0;
    int m_position = -1;  // selected bar position; -1 with the system menu
    QPointer<QMenu> m_dropDown;
    bool m_switching = false;    // the drop-down is closed to open another
    bool m_escapeToBar = false;  // Esc closes the drop-down, the bar stays selected
    bool m_filtering = false;
    int m_keyInHand = 0;  // the Qt key whose press is being handled, or 0
};

}  // namespace platform
