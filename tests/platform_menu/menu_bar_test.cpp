// The bar widget of a real window: highlight pixels, mouse choices,
// WM_INITMENUPOPUP before a drop-down, switching bars, layout.
#include "menu_fixture.h"

#include "platform/menu/menu_session.h"

#include "platform/harness/input.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace menutest {
namespace {

using BarTest = MenuWindowTest;

TEST_F(BarTest, HiliteMenuItemInvertsTheItemUntilRemoved) {
    HMENU bar = GetMenu(m_hwnd);
    // The test menu has five top-level items. Starting from none highlighted makes the shares
    // measured below meaningful.
    for (int pos = 0; pos < 5; ++pos) EXPECT_LT(HighlightShare(pos), 0.01) << pos;

    // One item is addressed by position and one by command id, so both lookups are covered, and
    // two items can be highlighted at once.
    ASSERT_TRUE(HiliteMenuItem(m_hwnd, bar, kRectanglePos, MF_BYPOSITION | MF_HILITE));
    ASSERT_TRUE(HiliteMenuItem(m_hwnd, bar, kHelp, MF_BYCOMMAND | MF_HILITE));
    // Half is enough because the label's own pixels are not in the highlight colour.
    EXPECT_GT(HighlightShare(kRectanglePos), 0.5);
    EXPECT_GT(HighlightShare(kHelpPos), 0.5);
    EXPECT_LT(HighlightShare(kGrayedPos), 0.01);
    // The highlight is kept as a flag in the menu as well as painted on the bar.
    EXPECT_TRUE(GetMenuState(bar, kRectangle, MF_BYCOMMAND) & MF_HILITE);

    ASSERT_TRUE(HiliteMenuItem(m_hwnd, bar, kRectanglePos, MF_BYPOSITION | MF_UNHILITE));
    EXPECT_LT(HighlightShare(kRectanglePos), 0.01);
    EXPECT_GT(HighlightShare(kHelpPos), 0.5);
    // No item has the id 999, so the call has to report failure.
    EXPECT_FALSE(HiliteMenuItem(m_hwnd, bar, 999, MF_BYCOMMAND | MF_HILITE));

    // A drop-down opened and closed leaves the program's highlight alone.
    ClickBar(kFilePos);
    ASSERT_NE(OpenDropDown(), nullptr);
    EXPECT_GT(HighlightShare(kFilePos), 0.5);
    Key(Qt::Key_Escape);
    // After the second Escape both the drop-down and the menu session must be gone; the Help
    // highlight, set by the program and not by the session, must still be there.
    Key(Qt::Key_Escape);
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
    EXPECT_LT(HighlightShare(kFilePos), 0.01);
    EXPECT_GT(HighlightShare(kHelpPos), 0.5);
}

TEST_F(BarTest, RightAlignedItemStandsAtTheRightEnd) {
    QWidget* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const QRect help = BarItemRect(kHelpPos);
    // QRect::right() is left + width - 1, so the last pixel column of the bar is width - 1.
    EXPECT_EQ(help.right(), bar->width() - 1);
    // Help directly follows Grayed in the menu, so only a wide gap shows that it was pushed to the
    // right and not just placed next in line.
    EXPECT_GT(help.left(), BarItemRect(kGrayedPos).right() + 50);
    // The other items run from the left edge, in order.
    EXPECT_EQ(BarItemRect(kFilePos).left(), 0);
    EXPECT_EQ(BarItemRect(kEditPos).left(), BarItemRect(kFilePos).right() + 1);
}

TEST_F(BarTest, ClickingACommandItemPostsItsCommand) {
    ClickBar(kRectanglePos);
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kRectangle);
    // A zero lParam marks a command that comes from a menu and not from a control.
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_LT(HighlightShare(kRectanglePos), 0.01);

    // A grayed item takes the click without sending a command.
    ClearLog();
    ClickBar(kGrayedPos);
    EXPECT_TRUE(Logged(WM_COMMAND).empty());
}

TEST_F(BarTest, ClickingAPopupSendsInitMenuPopupThenOpensTheDropDown) {
    HMENU bar = GetMenu(m_hwnd);
    ClickBar(kEditPos);
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);

    auto inits = Logged(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].wParam, GetSubMenu(bar, kEditPos));
    // The low word is the popup's position in its parent; a high word of 0 says that it is not the
    // system menu.
    EXPECT_EQ(inits[0].lParam, MAKELONG(kEditPos, 0));
    ASSERT_EQ(Logged(WM_INITMENU).size(), 1u);
    EXPECT_EQ(Logged(WM_INITMENU)[0].wParam, bar);

    // The drop-down shows what the program set up in WM_INITMENUPOPUP, the
    // key labels apart from the names, and opens under its title.
    QAction* cut = ActionNamed(menu, "Cu&t\tShift+Del");
    ASSERT_NE(cut, nullptr);
    // The window procedure grays Cut while it handles WM_INITMENUPOPUP, so this fails if the
    // drop-down is built from the menu's state before that message.
    EXPECT_FALSE(cut->isEnabled());
    // The key name after the tab is only text. A real Qt shortcut would let Qt act on the key by
    // itself, beside the program's accelerators.
    EXPECT_TRUE(cut->shortcut().isEmpty());
    EXPECT_GT(HighlightShare(kEditPos), 0.5);
    const QPoint under = Bar()->mapToGlobal(BarItemRect(kEditPos).bottomLeft());
    EXPECT_NEAR(menu->geometry().left(), under.x(), 2);
    EXPECT_NEAR(menu->geometry().top(), under.y(), 3);

    QAction* copy = ActionNamed(menu, "&Copy\tCtrl+Ins");
    ASSERT_NE(copy, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(copy).center());
    Pump();
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kCopy);
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_LT(HighlightShare(kEditPos), 0.01);
}

TEST_F(BarTest, ADropDownPushedUpOverTheBarChoosesItsOwnItems) {
    // The bar at the bottom of the screen: the drop-down has no room below
    // its title and covers the bar, its last item (Exit) over the titles.
    QWidget* outer = harness::OuterWidget(m_hwnd);
    ASSERT_NE(outer, nullptr);
    const QRect screen = outer->screen()->availableGeometry();
    // The window moves by the distance between the wanted and the present bottom of the bar. With
    // the screen's bottom at 1079 and the bar's at 100 that is 1079 - 2 - 100 = 977 pixels down.
    outer->move(outer->x(), outer->y() + (screen.bottom() - 2) - Bar()->mapToGlobal(Bar()->rect().bottomLeft()).y());
    Pump();
    const QRect bar(Bar()->mapToGlobal(QPoint(0, 0)), Bar()->size());
    // If the window was not allowed to move that far, the drop-down would have room below and the
    // test would prove nothing.
    ASSERT_GT(bar.bottom(), screen.bottom() - 10);

    ClickBar(kFilePos);
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    QAction* covering = nullptr;  // an item that lies over the bar
    // Only an enabled item without a submenu can send a command. The last match wins, which is the
    // lowest such item over the bar.
    for (QAction* action : menu->actions()) {
        const QPoint centre = menu->mapToGlobal(menu->actionGeometry(action).center());
        if (action->isEnabled() && !action->menu() && !action->isSeparator() && bar.contains(centre)) covering = action;
    }
    ASSERT_NE(covering, nullptr) << "the drop-down does not cover the bar " << menu->geometry().top() << " "
                                 << menu->geometry().bottom() << " bar " << bar.top() << " " << bar.bottom()
                                 << " screen " << screen.bottom();
    // The action carries its command id as data, so the check below can tell the drop-down's item
    // from the bar title beneath it.
    const UINT id = covering->data().toUInt();
    ClearLog();
    const QPoint at = menu->actionGeometry(covering).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    Pump();
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, id);
    EXPECT_EQ(OpenDropDown(), nullptr);
}

TEST_F(BarTest, DropDownShowsChecksGraysAndNestedPopups) {
    ClickBar(kFilePos);
    QMenu* menu = OpenDropDown();
    ASSERT_NE(menu, nullptr);
    QAction* exit = ActionNamed(menu, "E&xit");
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isChecked());
    EXPECT_FALSE(ActionNamed(menu, "&Open...\tCtrl+O")->isEnabled());
    // The separator counts as a position: New is 0, Open 1, the separator 2 and Recent 3.
    EXPECT_TRUE(menu->actions().at(2)->isSeparator());

    // The nested popup gets its own WM_INITMENUPOPUP with its position.
    QAction* recent = ActionNamed(menu, "&Recent");
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(recent->menu(), nullptr);
    QMenu* nested = recent->menu();
    // Opening File has already logged its own WM_INITMENUPOPUP; clearing leaves only the nested
    // one to count.
    ClearLog();
    Key(Qt::Key_R);  // mnemonic of "&Recent"
    ASSERT_TRUE(nested->isVisible());
    auto inits = Logged(WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].wParam, GetSubMenu(GetSubMenu(GetMenu(m_hwnd), kFilePos), 3));
    EXPECT_EQ(inits[0].lParam, MAKELONG(3, 0));
    Key(Qt::Key_O);  // mnemonic of "&One"
    auto commands = Logged(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, kOne);
}

TEST_F(BarTest, ClickingTheOpenTitleAgainClosesItAndAnotherTitleSwitches) {
    ClickBar(kFilePos);
    ASSERT_NE(OpenDropDown(), nullptr);
    // From here on the log may hold only what the switch from File to Edit sends.
    ClearLog();
    ClickBar(kEditPos);
    ASSERT_NE(OpenDropDown(), nullptr);
    EXPECT_EQ(platform::MenuSession::Instance().SelectedPosition(m_hwnd), kEditPos);
    ASSERT_EQ(Logged(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(Logged(WM_INITMENUPOPUP)[0].lParam, MAKELONG(kEditPos, 0));

    // The second click on the open title must end the whole session, not close the drop-down and
    // open it again.
    ClickBar(kEditPos);
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_FALSE(platform::MenuSession::Instance().Active());
    EXPECT_TRUE(Logged(WM_COMMAND).empty());
}

TEST_F(BarTest, SetMenuSwitchesBarsAndTheClientAreaFollows) {
    RECT withBar;
    GetClientRect(m_hwnd, &withBar);
    HMENU main = GetMenu(m_hwnd);
    HMENU other = LoadMenu(platform::ProgramInstance(), "OtherMenu");
    ASSERT_NE(other, 0);

    ASSERT_TRUE(SetMenu(m_hwnd, other));
    EXPECT_EQ(GetMenu(m_hwnd), other);
    Pump();
    ClickBar(0);
    // Position 0 of the first menu is the File popup, so a single kOk command proves that the new
    // bar is the one clicked.
    ASSERT_EQ(Logged(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Logged(WM_COMMAND)[0].wParam, kOk);

    // Without a bar the client area grows by the bar's height, and back.
    const int barHeight = Bar()->height();
    ClearLog();
    ASSERT_TRUE(SetMenu(m_hwnd, 0));
    Pump();
    EXPECT_EQ(GetMenu(m_hwnd), 0);
    EXPECT_EQ(Bar(), nullptr);
    RECT without;
    GetClientRect(m_hwnd, &without);
    EXPECT_EQ(without.bottom - withBar.bottom, barHeight);
    auto sizes = Logged(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // The high word of WM_SIZE's lParam is the client height, which equals bottom because a client
    // rectangle starts at 0.
    EXPECT_EQ(HIWORD(sizes.back().lParam), without.bottom);

    // SetMenu does not destroy the menu it replaces, so the first handle can be put back.
    ASSERT_TRUE(SetMenu(m_hwnd, main));
    Pump();
    RECT again;
    GetClientRect(m_hwnd, &again);
    EXPECT_EQ(again.bottom, withBar.bottom);
    // This menu no longer belongs to a window, so destroying the window would not free it.
    EXPECT_TRUE(DestroyMenu(other));
}

TEST_F(BarTest, BarWrapsIntoRowsWhenNarrow) {
    RECT wide;
    GetClientRect(m_hwnd, &wide);
    const int oneRow = Bar()->height();
    // Narrower than the items: Windows' bar takes more rows, the client less.
    MoveWindow(m_hwnd, 10, 10, BarItemRect(kGrayedPos).right() / 2, 400, TRUE);
    Pump();
    // More than one and a half times the height of one row means at least two rows.
    EXPECT_GT(Bar()->height(), oneRow + oneRow / 2);
    EXPECT_GT(BarItemRect(kHelpPos).top(), BarItemRect(kFilePos).top());
    EXPECT_EQ(BarItemRect(kHelpPos).right(), Bar()->width() - 1);

    // Items added to the bar show after DrawMenuBar.
    HMENU bar = GetMenu(m_hwnd);
    // Back to the size from SetUp, so that any difference from wide comes from the bar alone.
    MoveWindow(m_hwnd, 10, 10, 640, 400, TRUE);
    Pump();
    for (int i = 0; i < 12; ++i) AppendMenu(bar, MF_STRING, 500 + i, "&Another");
    DrawMenuBar(m_hwnd);
    Pump();
    EXPECT_GT(Bar()->height(), oneRow + oneRow / 2);
    RECT narrowed;
    GetClientRect(m_hwnd, &narrowed);
    // What the bar gains in height the client area has to lose exactly.
    EXPECT_EQ(wide.bottom - narrowed.bottom, Bar()->height() - oneRow);
}

}  // namespace
}  // namespace menutest
