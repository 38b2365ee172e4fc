// The program's compiled resource script: the menus, accelerators, about box
// and icon the program asks for by name.
#include "platform/core/handles.h"
#include "platform/resource/icons.h"
#include "platform/resource/resource_types.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

using namespace platform::res;

namespace {

// The menu is one flat array in which a drop-down's children follow their bar item at a higher
// level. The pointers returned lead into that array, in its order, and own nothing.
std::vector<const MenuItemDef*> ItemsAtLevel(const MenuDef& menu, int level, int popupIndex = -1) {
    // popupIndex -1: the bar itself; otherwise the children of that bar item.
    std::vector<const MenuItemDef*> result;
    // Counts bar items as they pass, starting at -1 so that the first one gets index 0. A child
    // belongs to the bar item last counted.
    int bar = -1;
    for (const MenuItemDef& item : std::span(menu.items, menu.count)) {
        if (item.level == 0) ++bar;
        if (item.level == level && (popupIndex < 0 || bar == popupIndex)) result.push_back(&item);
    }
    return result;
}

TEST(ProgramMenu, BarHasTwentyItemsWithTheirTextsAndIds) {
    const MenuDef* menu = FindMenu("orvanemenu");  // names compare without regard to case
    ASSERT_NE(menu, nullptr);
    struct Bar {
        const char* text;
        WORD id;  // 0 for a drop-down
    };
    const Bar bar[] = {
        {"&File", 0},        {"&Edit", 0},     {"&Rectangle", 211},    {"&Line", 215},    {"&Text", 218},
        {"&Decision", 213},  {"&Circle", 212}, {"&Move", 214},         {"&Wrap", 220},    {"U&nwrap", 221},
        {"Cop&y", 210},      {"&Alter", 228},  {"Stretch_L&ine", 227}, {"Z&oom In", 217}, {"&Zoom Out", 216},
        {"Scroll(&j)", 229}, {"S&pecial", 0},  {"Era&se", 209},        {"&Undo", 219},    {"\b&Help", 226},
    };
    auto items = ItemsAtLevel(*menu, 0);
    // Stops the test on a wrong count, since the loop below uses the same index for both lists.
    ASSERT_EQ(items.size(), std::size(bar));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(items[i]->text, bar[i].text);
        EXPECT_EQ(items[i]->id, bar[i].id);
        // Holds in both directions: a bar item with no id must open a drop-down, and one with an
        // id must be a direct command.
        EXPECT_EQ(bool(items[i]->flags & MF_POPUP), bar[i].id == 0);
    }
    // No level above 1 means no drop-down opens a further one, so looking at levels 0 and 1 covers
    // the whole menu.
    for (const MenuItemDef& item : std::span(menu->items, menu->count)) EXPECT_LE(item.level, 1) << item.text;
}

TEST(ProgramMenu, DropDownsListTheirItemsInOrder) {
    const MenuDef* menu = FindMenu("OrvaneMenu");
    ASSERT_NE(menu, nullptr);
    struct DropDown {
        int position;
        std::vector<std::pair<std::string, WORD>> items;  // "" 0 is a separator
    };
    // Positions count every bar item from 0, direct commands included, so the Special menu is 16
    // and not 2. Id 240 is in two of the lists because both items give the same command.
    const DropDown dropDowns[] = {
        {0,
         {{"&New", 202},
          {"&Open...", 203},
          {"&Save", 204},
          {"Save &As...", 205},
          {"&Print...", 206},
          {"", 0},
          {"E&xit", 207},
          {"A&bout Orvane...", 208}}},
        {1,
         {{"Clipboard &Undo\tAlt+BkSp", 222},
          {"", 0},
          {"Clipboard Cu&t\tShift+Del", 223},
          {"Clipboard &Copy\tCtrl+Ins", 224},
          {"Clipboard &Paste\tShift+Ins", 225},
          {"", 0},
          {"Copy Screen to Clipboard \t(&Bitmap)", 240},
          {"Copy Wrap to Clipboard \t(&Metafile)", 250},
          {"", 0},
          {"&Help", 251}}},
        {16,
         {{"&Automatic Arrows", 230},
          {"&Freeze Selections", 231},
          {"Display &Grid", 232},
          {"Draw Guide&lines", 233},
          {"Re&draw Screen", 234},
          {"More Objects &1...", 235},
          {"More Objects &2...", 236},
          {"&Error Messages", 237},
          {"Available &Memory", 238},
          {"&Show Center of Paper", 239},
          {"&Copy Screen to Clipboard", 240},
          {"Display Page &Boundary", 249},
          {"Center &Objects on Page", 252},
          {"", 0},
          {"&Help...", 241}}},
    };
    // Gathers the checked ids over all three drop-downs, so the comparison after the loop also
    // catches a check mark on an item that should start without one.
    std::set<WORD> checked;
    for (const DropDown& d : dropDowns) {
        auto items = ItemsAtLevel(*menu, 1, d.position);
        ASSERT_EQ(items.size(), d.items.size()) << "drop-down " << d.position;
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(d.items[i].first);
            EXPECT_EQ(items[i]->text, d.items[i].first);
            EXPECT_EQ(items[i]->id, d.items[i].second);
            // A separator is known here by its id of 0, and the flag must agree in both
            // directions.
            EXPECT_EQ(bool(items[i]->flags & MF_SEPARATOR), d.items[i].second == 0);
            if (items[i]->flags & MF_CHECKED) checked.insert(items[i]->id);
        }
    }
    EXPECT_EQ(checked, (std::set<WORD>{230, 237, 239}));
}

TEST(ProgramMenu, ViewPageMenuHasDirectCommandsAndRightAlignedHelp) {
    const MenuDef* menu = FindMenu("VIEWPAGEMENU");
    ASSERT_NE(menu, nullptr);
    const std::pair<const char*, WORD> expected[] = {{"&Ok", 242},     {"Change &Printing Parameters", 244},
                                                     {"&Move", 245},   {"&Center Chart", 246},
                                                     {"Cance&l", 243}, {"\b&Help", 226}};
    ASSERT_EQ(menu->count, std::size(expected));
    for (size_t i = 0; i < menu->count; ++i) {
        EXPECT_STREQ(menu->items[i].text, expected[i].first);
        EXPECT_EQ(menu->items[i].id, expected[i].second);
        EXPECT_EQ(menu->items[i].level, 0);
        // Zero flags rule out drop-downs, separators and items that start checked or greyed.
        // Help's place at the right comes from the \b in its text, not from a flag.
        EXPECT_EQ(menu->items[i].flags, 0);
    }
}

TEST(ProgramAccelerators, EditKeysAreVirtualKeys) {
    const AccelTableDef* table = FindAccelerators("MyAccelerators");
    ASSERT_NE(table, nullptr);
    // The commands are those of the Edit menu, 222 to 225. Backspace and Delete work alone as well
    // as with the modifier the menu shows, but Insert needs Ctrl to copy or Shift to paste. Flags
    // are compared whole, so an extra modifier fails the test.
    const AccelDef expected[] = {
        {VK_BACK, 222, FVIRTKEY},
        {VK_BACK, 222, FVIRTKEY | FALT},
        {VK_DELETE, 223, FVIRTKEY},
        {VK_DELETE, 223, FVIRTKEY | FSHIFT},
        {VK_INSERT, 224, FVIRTKEY | FCONTROL},
        {VK_INSERT, 225, FVIRTKEY | FSHIFT},
    };
    ASSERT_EQ(table->count, std::size(expected));
    for (size_t i = 0; i < table->count; ++i) {
        EXPECT_EQ(table->entries[i].key, expected[i].key);
        EXPECT_EQ(table->entries[i].cmd, expected[i].cmd);
        EXPECT_EQ(table->entries[i].flags, expected[i].flags);
    }
}

TEST(ProgramAboutBox, ShowsItsTextsIconAndOkInsideTheBox) {
    const DialogDef* about = FindDialog("ABOUTBOX");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->cx, 188);
    EXPECT_EQ(about->cy, 120);
    EXPECT_TRUE(about->style & DS_MODALFRAME);
    EXPECT_TRUE(about->style & WS_POPUP);

    std::set<std::string> centred;
    const ControlDef* ok = nullptr;
    const ControlDef* icon = nullptr;
    // One pass checks that each control lies within the box and picks out the icon and the button.
    // The kept pointers lead into the dialog's own array, so they outlive the loop.
    for (const ControlDef& c : std::span(about->controls, about->count)) {
        SCOPED_TRACE(c.text);
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.x + c.cx, about->cx);
        EXPECT_LE(c.y + c.cy, about->cy);
        // The low four bits hold one kind as a number, not separate flags. SS_CENTER is 1 and
        // SS_ICON is 3, so testing the bit alone would take the icon for centred text.
        if (std::string(c.className) == "STATIC" && (c.style & 0xF) == SS_CENTER) {
            centred.insert(c.text);
            // The box is 188 units wide, so the middle is 94: a text 180 wide has to start at 4,
            // as 4 + 90 = 94.
            EXPECT_EQ(c.x + c.cx / 2, about->cx / 2) << "centred in the box";
        }
        if (std::string(c.className) == "STATIC" && (c.style & 0xF) == SS_ICON) icon = &c;
        if (c.id == 1) ok = &c;
    }
    // Comparing the whole set also fails on a centred text that is not expected.
    EXPECT_EQ(centred, (std::set<std::string>{"Orvane", "Version 1.0   Revision 15",
                                              "Supports Windows Versions 2.03 through 3.00"}));
    ASSERT_NE(icon, nullptr);
    // An icon control's text is the name of its icon resource, not words to show. It is the same
    // icon that the last test loads.
    EXPECT_STREQ(icon->text, "wficon");
    EXPECT_LT(icon->x, about->cx / 4);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->className, "BUTTON");
    EXPECT_STREQ(ok->text, "Ok");
    // The button's kind also sits in the low four bits, so it is compared as a number once the
    // other style bits are masked off.
    EXPECT_EQ(ok->style & 0xF, DWORD(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(ok->style & WS_TABSTOP);
}

TEST(ProgramIcon, IsA32By32PictureInSeveralColours) {
    HICON icon = LoadIcon(platform::ProgramInstance(), "WFICON");
    ASSERT_NE(icon, 0);
    // The same handle must come back although the name is written in another case, so the lookup
    // ignores case and a second load makes no new icon.
    EXPECT_EQ(LoadIcon(platform::ProgramInstance(), "wficon"), icon);  // loaded once
    QImage image = platform::IconImage(icon);
    // The size has to be certain before the loops read pixels up to 31 in each direction.
    ASSERT_EQ(image.size(), QSize(32, 32));
    std::set<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            QRgb p = image.pixel(x, y);
            // Transparent pixels are counted apart, so whatever colour they carry cannot help to
            // reach the four colours wanted.
            if (qAlpha(p) == 0)
                ++transparent;
            else
                colours.insert(p);
        }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_GE(colours.size(), 4u);
    // An unknown name gives 0, not some default icon.
    EXPECT_EQ(LoadIcon(platform::ProgramInstance(), "noicon"), 0);
}

}  // namespace
