// The resource loaders on a bundle of the test's own: lookups by name and
// id, strings, raw resources and their handles, icons.
#include "platform/core/handles.h"
#include "platform/resource/icons.h"
#include "platform/resource/resource_types.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace platform::res;

namespace {

// Lays out a small resource bundle in static tables and puts it in use for the fixture's tests, so
// that a lookup can be compared with the very entry it should find. SetUp installs the bundle and
// TearDown passes null, which brings back the program's own resources. The two icon tests do
// without the fixture and so work on the system's icons and the program's "wficon".
const MenuItemDef kItems[] = {{"&Go", 5, 0, 0}};
// An entry is known either by name, with id 0, or by number, with a null name. The last value
// counts the items.
const MenuDef kMenus[] = {{"Named", 0, kItems, 1}, {nullptr, 42, kItems, 1}};
// The ids are out of order and include 0, so a lookup cannot rely on sorting or take 0 for "none".
const StringDef kStrings[] = {{0, "Using the Help Facility"}, {45, "Bugs"}, {7, ""}};
// Has no NUL at the end and goes on after the byte 26, so only the stored size, 8, tells where it
// stops.
const unsigned char kText[] = {' ', '*', '*', '*', '\r', '\n', 26, 'x'};
const unsigned char kData[] = {1, 2, 3};
const RawDef kRaws[] = {
    {nullptr, 700, "TEXT", kText, sizeof kText},
    {"Table", 0, "RCDATA", kData, sizeof kData},
};
// Each table is followed by its entry count, and the unused ones are null with 0. The counts are
// written by hand and must change with the tables.
const ResourceBundle kBundle = {kMenus, 2, nullptr, 0, kStrings, 3, nullptr, 0, kRaws, 2};

class LoadersTest : public ::testing::Test {
protected:
    void SetUp() override { UseResourceBundle(&kBundle); }
    void TearDown() override { UseResourceBundle(nullptr); }
    HINSTANCE inst = platform::ProgramInstance();
};

TEST_F(LoadersTest, NamesMatchWithoutCaseAndIdsByNumber) {
    EXPECT_EQ(FindMenu("NAMED"), &kMenus[0]);
    EXPECT_EQ(FindMenu(MAKEINTRESOURCE(42)), &kMenus[1]);
    EXPECT_EQ(FindMenu("#42"), &kMenus[1]);
    EXPECT_EQ(FindMenu("42"), nullptr);  // a name, not a number
    EXPECT_EQ(FindMenu(MAKEINTRESOURCE(43)), nullptr);
    EXPECT_EQ(FindMenu("OrvaneMenu"), nullptr);  // the program's bundle is out of use
    UseResourceBundle(nullptr);
    EXPECT_NE(FindMenu("OrvaneMenu"), nullptr);
}

TEST_F(LoadersTest, LoadStringCopiesWhatFitsAndReportsItsLength) {
    char buffer[32];
    EXPECT_EQ(LoadString(inst, 45, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Bugs");
    // Room for 6 means five characters and the NUL, and the result counts only the characters.
    EXPECT_EQ(LoadString(inst, 0, buffer, 6), 5);
    EXPECT_STREQ(buffer, "Using");
    // Old text is put in first, so the empty buffer afterwards shows that a failed load clears it.
    std::strcpy(buffer, "junk");
    EXPECT_EQ(LoadString(inst, 99, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    // String 7 exists but is empty, so a result of 0 does not tell an empty string from a missing
    // one.
    EXPECT_EQ(LoadString(inst, 7, buffer, sizeof buffer), 0);
}

TEST_F(LoadersTest, RawResourcesLoadLockAndFree) {
    HRSRC info = FindResource(inst, MAKEINTRESOURCE(700), "text");
    ASSERT_NE(info, 0);
    EXPECT_EQ(FindResource(inst, "#700", "TEXT"), info);  // one information handle per resource
    EXPECT_EQ(SizeofResource(inst, info), sizeof kText);
    HGLOBAL data = LoadResource(inst, info);
    ASSERT_NE(data, 0);
    LPSTR text = LockResource(data);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::memcmp(text, kText, sizeof kText), 0);
    EXPECT_EQ(text[sizeof kText], '\0');  // ends even without a NUL of its own
    text[0] = '!';                        // the loaded copy is the program's to change
    EXPECT_EQ(kText[0], ' ');
    // FALSE means the data was freed. The handle is dead from then on: locking it gives null, and
    // freeing it again returns TRUE for failure.
    EXPECT_EQ(FreeResource(data), FALSE);
    EXPECT_EQ(LockResource(data), nullptr);
    EXPECT_EQ(FreeResource(data), TRUE);

    // The type may be given as the number 10 or as "RCDATA", and both lead to the same handle.
    EXPECT_EQ(FindResource(inst, "Table", MAKEINTRESOURCE(10)), FindResource(inst, "table", "RCDATA"));
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(701), "TEXT"), 0);
    // The id exists, but under TEXT: name and type have to match together.
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(700), "RCDATA"), 0);
}

TEST_F(LoadersTest, WrongHandlesFailQuietly) {
    HRSRC info = FindResource(inst, "Table", "RCDATA");
    ASSERT_NE(info, 0);
    EXPECT_EQ(LockResource(info), nullptr);  // information, not data
    EXPECT_EQ(LoadResource(inst, 0), 0);
    // A valid handle of another kind, so the loaders must check what a handle refers to and not
    // just whether it is in use.
    HGLOBAL memory = GlobalAlloc(GHND, 4);
    EXPECT_EQ(LoadResource(inst, memory), 0);
    EXPECT_EQ(LockResource(memory), nullptr);
    EXPECT_EQ(SizeofResource(inst, memory), 0u);
    EXPECT_TRUE(platform::IconImage(memory).isNull());
    GlobalFree(memory);
}

TEST(SystemIcons, StandardIconsLoadOnceEach) {
    LPCSTR ids[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    std::set<HICON> handles;
    for (LPCSTR id : ids) {
        HICON icon = LoadIcon(0, id);
        ASSERT_NE(icon, 0);
        EXPECT_EQ(LoadIcon(0, id), icon);
        EXPECT_EQ(platform::IconImage(icon).size(), QSize(32, 32));
        handles.insert(icon);
    }
    // The set drops duplicates, so equal sizes mean that no two icons share a handle.
    EXPECT_EQ(handles.size(), std::size(ids));
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(1234)), 0);
    EXPECT_EQ(LoadIcon(0, "wficon"), 0);  // the system has no icons by name
}

TEST(DrawIconTest, PaintsTheOpaquePixelsAtTheDevicePoint) {
    HICON icon = LoadIcon(platform::ProgramInstance(), "wficon");
    ASSERT_NE(icon, 0);
    QImage image = platform::IconImage(icon);
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    // At 24 bits a pixel the colours come back from GetPixel unchanged, which the exact comparison
    // below needs.
    HBITMAP bitmap = CreateBitmap(64, 64, 1, 24, nullptr);
    ASSERT_NE(bitmap, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 64, 64};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    // (6, 14) is the device point (10, 20) under this origin; the DC's own
    // state is back as it was afterwards.
    SetViewportOrg(dc, 4, 6);
    ASSERT_TRUE(DrawIcon(dc, 6, 14, icon));
    EXPECT_EQ(GetViewportOrg(dc), MAKELONG(4, 6));
    // GetPixel takes logical coordinates, so the origin goes back to 0, 0 to make them equal to
    // device points.
    SetViewportOrg(dc, 0, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            QRgb p = image.pixel(x, y);
            // Pixels with alpha 0 must leave the white background as it was; any other pixel is
            // expected in its full colour.
            COLORREF expected = qAlpha(p) ? RGB(qRed(p), qGreen(p), qBlue(p)) : RGB(255, 255, 255);
            ASSERT_EQ(GetPixel(dc, 10 + x, 20 + y), expected) << x << "," << y;
        }
    }
    // The pixel just left of the icon has to stay white, which catches drawing that starts one
    // column early.
    EXPECT_EQ(GetPixel(dc, 9, 20), RGB(255, 255, 255));
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
