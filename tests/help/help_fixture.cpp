/*
 * Works the program's menus with mouse and key events and reads back what its dialogs show. A
 * drop-down takes two stages: the click or key on the bar, then a drain of the pending messages
 * and Qt events, after which the open menu is fetched from the menu session and its item chosen.
 */
#include "tests/help/help_fixture.h"

#include "model/diagnostic.h"
#include "platform/harness/input.h"
#include "platform/menu/menu_bar.h"
#include "platform/menu/menu_session.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace helptest {

HWND Main() { return harness::ProgramRun::MainWindow(); }

void ClickBar(int position) {
    auto* bar = platform::MenuBarWidget::Of(Main());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->ItemRect(position).center());
}

void ChooseItem(int position, const char* text) {
    ClickBar(position);
    harness::DrainMessages();
    QApplication::processEvents();
    QMenu* menu = platform::MenuSession::Instance().DropDown();
    ASSERT_NE(menu, nullptr) << "no drop-down at bar position " << position;
    ASSERT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions()) {
        // The whole text has to match: "Clipboard Cu&t\tShift+Del" finds its item, "Clipboard Cut"
        // does not.
        if (action->text() == QString::fromLatin1(text)) {
            const QPoint at = menu->actionGeometry(action).center();
            QTest::mouseMove(menu, at);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
            return;
        }
    }
    ADD_FAILURE() << "no item \"" << text << "\" at bar position " << position;
}

void ChooseByKeys(Qt::Key title, Qt::Key item) {
    harness::KeyClick(Main(), title, Qt::AltModifier);
    harness::DrainMessages();
    QApplication::processEvents();
    QMenu* menu = platform::MenuSession::Instance().DropDown();
    ASSERT_NE(menu, nullptr) << "no drop-down";
    QTest::keyClick(menu, item);
}

// Gives -1 when no entry is selected.
int Selected(HWND hDlg, int listId) { return (int)SendDlgItemMessage(hDlg, listId, LB_GETCURSEL, 0, 0); }

std::string Caption(HWND hDlg) {
    char sz[200] = "";
    GetWindowText(hDlg, sz, sizeof(sz));
    return sz;
}

std::string Title(int k) {
    // The topic number is itself the string id. A title is cut at 79 characters.
    char sz[80] = "";
    LoadString(hInst, k, sz, sizeof(sz));
    return sz;
}

}  // namespace helptest
