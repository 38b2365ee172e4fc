// Menu objects without a window: building, item state, editing, freeing.
#include "menu_fixture.h"

#include "platform/resource/resource_types.h"

#include <string>

namespace menutest {
namespace {

// Checks the menu calls through their handles alone: the tree loaded for the fixture's window is
// read and changed, small menus are built and destroyed by hand, and the system menu is copied and
// reverted. Items are addressed either by command id, which searches submenus too, or by position,
// which counts only in the menu given. This helper reads an item's text and turns a failed read
// into an empty string, so a comparison with "" does not tell a missing item from one without
// text.
std::string ItemText(HMENU menu, UINT idOrPos, UINT flags) {
    char buffer[64];
    int n = GetMenuString(menu, idOrPos, buffer, sizeof buffer, flags);
    return std::string(buffer, n > 0 ? n : 0);
}

class MenuObjectTest : public MenuWindowTest {};

// Walks the loaded tree from the bar down. File holds New, Open, a separator, Recent and Exit at
// positions 0 to 4.
TEST_F(MenuObjectTest, LoadMenuBuildsTheTreeFromThePreOrderList) {
    HMENU bar = GetMenu(m_hwnd);
    ASSERT_NE(bar, 0);
    EXPECT_EQ(GetMenuItemCount(bar), 5);

    HMENU file = GetSubMenu(bar, kFilePos);
    ASSERT_NE(file, 0);
    EXPECT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetMenuItemID(file, 0), kNew);
    EXPECT_EQ(GetMenuItemID(file, 2), 0u) << "separator";
    EXPECT_TRUE(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(ItemText(file, kOpen, MF_BYCOMMAND), "&Open...\tCtrl+O");
    // The bar itself has no item with this id: the search by command goes down into File to find
    // it.
    EXPECT_TRUE(GetMenuState(bar, kOpen, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(bar, kExit, MF_BYCOMMAND) & MF_CHECKED);

    // The nested popup: its id is -1, its state has the item count in the high byte.
    EXPECT_EQ(GetMenuItemID(file, 3), static_cast<UINT>(-1));
    // With one item in Recent the high byte is 1, so shifting the state right by 8 gives 1. The
    // flags are in the low byte and must be tested apart from the count.
    UINT recentState = GetMenuState(file, 3, MF_BYPOSITION);
    EXPECT_TRUE(recentState & MF_POPUP);
    EXPECT_EQ(recentState >> 8, 1u);
    HMENU recent = GetSubMenu(file, 3);
    EXPECT_EQ(GetMenuItemID(recent, 0), kOne);

    // Command items on the bar itself, and the right-aligned one.
    EXPECT_EQ(GetMenuItemID(bar, kRectanglePos), kRectangle);
    // A command item has no submenu, and 0 is how a caller tells it from a popup.
    EXPECT_EQ(GetSubMenu(bar, kRectanglePos), 0);
    // The leading backspace character that marks the right-aligned item is part of the stored text
    // and comes back with it.
    EXPECT_EQ(ItemText(bar, kHelpPos, MF_BYPOSITION), "\b&Help");
    EXPECT_EQ(GetSubMenu(bar, kEditPos) != 0, true);

    EXPECT_EQ(LoadMenu(platform::ProgramInstance(), "NoSuchMenu"), 0);
}

// Both calls return the state from before the change, so each expectation depends on the call
// above it and the order of these lines matters.
TEST_F(MenuObjectTest, CheckAndEnableReturnThePreviousStateByCommandAndByPosition) {
    HMENU bar = GetMenu(m_hwnd);
    HMENU file = GetSubMenu(bar, kFilePos);
    HMENU recent = GetSubMenu(file, 3);

    // By command the search goes into nested drop-downs.
    EXPECT_EQ(CheckMenuItem(bar, kOne, MF_BYCOMMAND | MF_CHECKED), static_cast<BOOL>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(bar, kOne, MF_BYCOMMAND | MF_CHECKED), static_cast<BOOL>(MF_CHECKED));
    EXPECT_TRUE(GetMenuState(recent, 0, MF_BYPOSITION) & MF_CHECKED);
    // Position 4 of File is Exit, checked in the resource. The next line looks the same item up by
    // id from the bar, which shows that both ways reach one item.
    EXPECT_EQ(CheckMenuItem(file, 4, MF_BYPOSITION | MF_UNCHECKED), static_cast<BOOL>(MF_CHECKED));
    EXPECT_FALSE(GetMenuState(bar, kExit, MF_BYCOMMAND) & MF_CHECKED);

    EXPECT_EQ(EnableMenuItem(bar, kOpen, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(bar, kOpen, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    // Position 2 and id 301 name the same item, so the second call returns the MF_DISABLED that
    // the first one set.
    EXPECT_EQ(EnableMenuItem(bar, kRectanglePos, MF_BYPOSITION | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(bar, kRectangle, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_DISABLED));

    // What is not there: -1, and nothing else changes.
    EXPECT_EQ(CheckMenuItem(bar, 999, MF_BYCOMMAND | MF_CHECKED), -1);
    EXPECT_EQ(EnableMenuItem(bar, 99, MF_BYPOSITION | MF_GRAYED), -1);
    // This value has all its bits set, so a flag test on it would succeed; compare with -1 before
    // looking at single flags.
    EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Positions count within the menu given, not its submenus.
    EXPECT_EQ(CheckMenuItem(bar, 5, MF_BYPOSITION | MF_CHECKED), -1);
}

// Builds a popup with mixed calls and follows its ids: 1, then 1 3, then 1 2 3, then 1 2 3 0 with
// the separator, then 11 2 3 0 after the change.
TEST_F(MenuObjectTest, AppendAndChangeMenuEditItems) {
    HMENU popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 1, "One"));
    ASSERT_TRUE(ChangeMenu(popup, 0, "Three", 3, MF_APPEND));
    ASSERT_TRUE(ChangeMenu(popup, 3, "Two", 2, MF_INSERT | MF_BYCOMMAND));  // before Three
    ASSERT_TRUE(ChangeMenu(popup, 0, nullptr, 0, MF_APPEND | MF_SEPARATOR));
    // The second argument finds the item by its old id 1 and the fourth gives it the new id 11, so
    // later calls have to use 11.
    ASSERT_TRUE(ChangeMenu(popup, 1, "Uno", 11, MF_CHANGE | MF_BYCOMMAND | MF_CHECKED));
    ASSERT_EQ(GetMenuItemCount(popup), 4);
    const UINT ids[] = {11, 2, 3, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GetMenuItemID(popup, i), ids[i]) << i;
    EXPECT_EQ(ItemText(popup, 0, MF_BYPOSITION), "Uno");
    EXPECT_TRUE(GetMenuState(popup, 11, MF_BYCOMMAND) & MF_CHECKED);

    // Removing position 1 takes out id 2 and moves the later items up, so id 3 is now found at
    // position 1.
    ASSERT_TRUE(ChangeMenu(popup, 1, nullptr, 0, MF_DELETE | MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemID(popup, 1), 3u);
    EXPECT_FALSE(ChangeMenu(popup, 77, nullptr, 0, MF_DELETE | MF_BYCOMMAND));
    // A change to an item that is not there fails; it does not add a new one.
    EXPECT_FALSE(ChangeMenu(popup, 77, "X", 5, MF_CHANGE | MF_BYCOMMAND));
    // A popup item needs a real menu handle.
    EXPECT_FALSE(AppendMenu(popup, MF_POPUP, 0xBEEF, "Broken"));

    // GetMenuString cuts to the buffer.
    char small[3];
    // Three bytes hold two characters and the terminator, so "Uno" becomes "Un". The result is the
    // number of characters copied, without the terminator.
    EXPECT_EQ(GetMenuString(popup, 0, small, sizeof small, MF_BYPOSITION), 2);
    EXPECT_STREQ(small, "Un");
    EXPECT_TRUE(DestroyMenu(popup));
}

// A menu owns the popups attached to it, however deep: destroying the bar frees sub and inner as
// well, and they must not be destroyed again.
TEST_F(MenuObjectTest, DestroyMenuFreesSubmenusAndStaleHandlesFail) {
    HMENU bar = CreateMenu();
    HMENU sub = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    AppendMenu(inner, MF_STRING, 7, "Seven");
    // With MF_POPUP the id argument carries the handle of the submenu.
    AppendMenu(sub, MF_POPUP, inner, "Inner");
    AppendMenu(bar, MF_POPUP, sub, "Sub");
    ASSERT_TRUE(DestroyMenu(bar));
    for (HMENU h : {bar, sub, inner}) {
        EXPECT_EQ(GetMenuItemCount(h), -1);
        EXPECT_FALSE(DestroyMenu(h));
        EXPECT_FALSE(AppendMenu(h, MF_STRING, 1, "x"));
        EXPECT_EQ(CheckMenuItem(h, 0, MF_BYPOSITION), -1);
    }
    // Another kind of handle is not a menu.
    EXPECT_EQ(GetMenuItemCount(m_hwnd), -1);
    // A freed menu handle cannot be put on a window either.
    EXPECT_FALSE(SetMenu(m_hwnd, sub));
}

TEST_F(MenuObjectTest, SystemMenuIsAPerWindowCopyOfTheDefault) {
    HMENU system = GetSystemMenu(m_hwnd, FALSE);
    ASSERT_NE(system, 0);
    // Repeated requests return the same copy, so items added through one handle are seen through
    // the next.
    EXPECT_EQ(GetSystemMenu(m_hwnd, FALSE), system);
    const struct {
        UINT id;
        const char* text;
    } expected[] = {
        {SC_RESTORE, "&Restore"},     {SC_MOVE, "&Move"},
        {SC_SIZE, "&Size"},           {SC_MINIMIZE, "Mi&nimize"},
        {SC_MAXIMIZE, "Ma&ximize"},   {0, ""},
        {SC_CLOSE, "&Close\tAlt+F4"}, {0, ""},
        {kAbout, "A&bout..."},
    };
    // Nine entries: the seven of the default menu, counting its separator, then one more separator
    // and the About item.
    ASSERT_EQ(GetMenuItemCount(system), static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(GetMenuItemID(system, static_cast<int>(i)), expected[i].id) << i;
        EXPECT_EQ(ItemText(system, static_cast<UINT>(i), MF_BYPOSITION), expected[i].text) << i;
    }
    // Reverting drops the copy; the next request makes a fresh default one.
    EXPECT_EQ(GetSystemMenu(m_hwnd, TRUE), 0);
    // The old handle is dead after the revert, so a caller that kept it has to ask again.
    EXPECT_EQ(GetMenuItemCount(system), -1);
    // Seven and not nine: the second separator and About were additions to the dropped copy only.
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(m_hwnd, FALSE)), 7);
}

}  // namespace
}  // namespace menutest
