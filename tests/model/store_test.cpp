// The chart store: adding, deleting and repacking objects and their text,
// its limits, and what survives a failure.
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/oldlist.h"
#include "platform/dialog/message_box.h"
#include "platform/kernel/memory_faults.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using platform::memory::Operation;

namespace {

// Runs the chart store against its real global state: the blocks hObjects and hData, described by
// CurHeader. The fixture builds the empty lists before each test and keeps a copy of every message
// box, so a test can check both what a call returned and what it reported. Tests add objects
// through Add and read them back through Slot and TextOf, which lock the blocks only briefly.
// Failures are produced by FailNth, which makes a chosen memory operation fail, and the tests then
// check what is left of the chart.
struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the lists are created, so that a box shown during setup is recorded
        // too. The lambda holds this, which is why TearDown has to remove it before the fixture
        // goes away.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& r) {
            boxes.push_back({r.caption, r.text, r.type});
            return IDOK;
        });
        ASSERT_TRUE(InitListMemory(0));
        ASSERT_TRUE(InitUndoMemory(0));
    }
    void TearDown() override {
        // A fault that was armed but never reached would otherwise strike in a later test.
        platform::memory::ResetFaults();
        platform::SetMessageBoxHandler(nullptr);
        // Runs after every test, so failure paths too must release each lock they took.
        EXPECT_EQ(platform::memory::Statistics().lockedBlocks, 0u) << "a block stayed locked";
    }

    // Top lies above bottom, so y grows upwards. Shape(1, 1) gives bounds 1, 1, 5, -1 with pt1 in
    // the middle at 3, 0 and pt2 outside at 10, -6. Tests of moved objects count on these
    // distances.
    static OBJECT Shape(int left, int top, BYTE byClass = RECTANGLE) {
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.byClass = byClass;
        o.byType = 10;
        o.rcBound = {(INT16)left, (INT16)top, (INT16)(left + 4), (INT16)(top - 2)};
        o.pt1 = {(INT16)(left + 2), (INT16)(top - 1)};
        o.pt2 = {(INT16)(left + 9), (INT16)(top - 7)};
        o.dwTextOffset = 0xDEAD;  // ignored by AddObject
        o.byTextMag = 1;
        o.byPenColor = 20;
        return o;
    }

    // Returns the slot the object went to; -1 remains if AddObject fails before setting it. Slot 0
    // is taken in an empty chart, so the first object gets 1.
    INT16 Add(OBJECT o, const char* text) {
        INT16 index = -1;
        EXPECT_TRUE(AddObject(0, &hObjects, &hData, &o, (LPSTR)text, &CurHeader, &index));
        return index;
    }

    // Hands out a copy, so nothing points into the block once it is unlocked. The index is not
    // checked and must be below NumberOfObjects.
    OBJECT Slot(int i) {
        LPOBJECT lp = (LPOBJECT)GlobalLock(hObjects);
        OBJECT o = lp[i];
        GlobalUnlock(hObjects);
        return o;
    }

    // The text is copied into a std::string while the data block is still locked.
    std::string TextOf(int i) {
        OBJECT o = Slot(i);
        LPSTR lp = (LPSTR)GlobalLock(hData);
        std::string s = ObjectText(lp, CurHeader.dwDataSize, &o);
        GlobalUnlock(hData);
        return s;
    }

    // Compares the whole text, but accepts the box at any position, and counts boxes from earlier
    // calls unless the test cleared them.
    bool SawBox(const std::string& text) const {
        for (const auto& b : boxes)
            if (b.text == text) return true;
        return false;
    }

    std::vector<Box> boxes;
};

const char kLimitText[] =
    "This program can use 64K bytes of memory for objects and 64K bytes for text. One of these limits has been "
    "exceeded. You can continue only if you delete some objects. The error messages about not having enough "
    "memory are incorrect. This is a design limit of 64000 characters of text or about 2000 objects.";

TEST_F(StoreTest, EmptyChartHasSlotZeroAndOneNul) {
    EXPECT_STREQ(CurHeader.szId, "CHRT3");
    EXPECT_EQ(CurHeader.NumberOfObjects, 1);
    // The unary plus hands EXPECT_EQ a plain value instead of a reference to the field.
    EXPECT_EQ(+CurHeader.dwDataSize, 1u);
    EXPECT_EQ(GlobalSize(hObjects), 28u);
    EXPECT_EQ(GlobalSize(hData), 1u);
    OBJECT zero;
    memset(&zero, 0, sizeof(zero));
    OBJECT slot0 = Slot(0);
    EXPECT_EQ(memcmp(&slot0, &zero, sizeof(OBJECT)), 0);
}

TEST_F(StoreTest, BlocksGrowByExactlyWhatIsAdded) {
    // A line keeps offset 0, the shared NUL, and its text argument is dropped.
    EXPECT_EQ(Add(Shape(0, 0, LINE), "ignored"), 1);
    EXPECT_EQ(+CurHeader.dwDataSize, 1u) << "a line adds no text";
    EXPECT_EQ(+Slot(1).dwTextOffset, 0u);

    EXPECT_EQ(Add(Shape(5, 5), ""), 2);
    EXPECT_EQ(+CurHeader.dwDataSize, 2u) << "empty text adds its NUL";
    EXPECT_EQ(+Slot(2).dwTextOffset, 1u);

    // "abc" with its NUL takes 4 bytes from offset 2, so the area grows from 2 to 6. Four slots
    // are in use, counting slot 0.
    EXPECT_EQ(Add(Shape(9, 9), "abc"), 3);
    EXPECT_EQ(+CurHeader.dwDataSize, 6u);
    EXPECT_EQ(+Slot(3).dwTextOffset, 2u);
    EXPECT_EQ(TextOf(3), "abc");
    EXPECT_EQ(GlobalSize(hObjects), 4u * 28u);
    EXPECT_EQ(GlobalSize(hData), 6u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StoreTest, ObjectLimitIs2339Slots) {
    // 2339 slots of 28 bytes are 65492 bytes; one more would make 65520 and pass the limit of
    // 65500. Lines are used because they leave the text area at 1 byte.
    for (int i = 1; i <= 2338; ++i) ASSERT_EQ(Add(Shape(i % 100, i % 50, LINE), ""), i);
    EXPECT_EQ(CurHeader.NumberOfObjects, 2339);

    // A shape, not a line, so that its text is stored before the object array is found to be full:
    // 1 + 3 = 4 bytes.
    OBJECT extra = Shape(1, 1);
    INT16 index = -1;
    EXPECT_FALSE(AddObject(0, &hObjects, &hData, &extra, (LPSTR) "xy", &CurHeader, &index));
    EXPECT_EQ(CurHeader.NumberOfObjects, 2339) << "object array unchanged";
    EXPECT_EQ(GlobalSize(hObjects), 2339u * 28u);
    EXPECT_EQ(+CurHeader.dwDataSize, 4u) << "the string was already appended, unreferenced";
    // The box naming the check that failed comes first, then the explanation for the user.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "dwBytes > (DWORD)MAXMEMORY, NumberOfObjects\nModule: AddObject");
    EXPECT_EQ(boxes[0].caption, "Orvane");
    EXPECT_EQ(boxes[1].text, kLimitText);
    EXPECT_EQ(boxes[1].type & MB_ICONMASK, (UINT)MB_ICONHAND);

    // A repack copies only strings that some slot refers to, and here all slots are lines.
    EXPECT_TRUE(RepackDataEntries(0));
    EXPECT_EQ(+CurHeader.dwDataSize, 1u) << "the next repack drops the orphan";
}

TEST_F(StoreTest, TextLimitIs65500Bytes) {
    std::string big(65497, 'x');  // 1 + 65497 + 1 = 65499
    EXPECT_EQ(Add(Shape(0, 0), big.c_str()), 1);
    EXPECT_EQ(+CurHeader.dwDataSize, 65499u);

    INT16 index = -1;
    OBJECT o = Shape(3, 3);
    // "a" needs 2 bytes and would make 65501, so neither the text nor the object is stored. The
    // empty text below needs 1 and exactly reaches 65500.
    EXPECT_FALSE(AddObject(0, &hObjects, &hData, &o, (LPSTR) "a", &CurHeader, &index));
    EXPECT_EQ(+CurHeader.dwDataSize, 65499u);
    EXPECT_EQ(CurHeader.NumberOfObjects, 2);
    EXPECT_EQ(GlobalSize(hData), 65499u);
    EXPECT_TRUE(SawBox("dwBytes > (DWORD)MAXMEMORY, lpHeader->dwDataSize\nModule: AddObject"));
    EXPECT_TRUE(SawBox(kLimitText));

    EXPECT_EQ(Add(Shape(4, 4), ""), 2) << "exactly 65500 bytes still fit";
    EXPECT_EQ(+CurHeader.dwDataSize, 65500u);
}

TEST_F(StoreTest, PositionOutsideRangeIsReportedButAdded) {
    // The last case shows that only left and top count: its right edge is 16004 and its bottom
    // -16002, yet nothing is reported.
    struct Case {
        int left, top;
        bool reported;
    } cases[] = {{16001, 0, true}, {-16001, 0, true}, {0, 16001, true}, {0, -16001, true}, {16000, -16000, false}};
    for (const auto& c : cases) {
        boxes.clear();
        // The count includes slot 0, so it is also the index the next object will get.
        INT16 n = CurHeader.NumberOfObjects;
        EXPECT_EQ(Add(Shape(c.left, c.top), "t"), n) << c.left << "," << c.top;
        EXPECT_EQ(SawBox("Object's position is outside of valid range\nModule: AddObject"), c.reported)
            << c.left << "," << c.top;
    }
}

TEST_F(StoreTest, DeleteKeepsOrderAndRepacks) {
    Add(Shape(1, 1), "one");
    Add(Shape(2, 2, LINE), "");
    Add(Shape(3, 3), "three");
    Add(Shape(4, 4), "four");
    // The other objects move down one slot. The area shrinks from 1 + 4 + 6 + 5 = 16 bytes to 12,
    // with "three" at offset 1 and "four" at 7.
    ASSERT_TRUE(DeleteGraphicsObject(0, 1));
    EXPECT_EQ(CurHeader.NumberOfObjects, 4);
    EXPECT_EQ(Slot(1).byClass, LINE);
    EXPECT_EQ(TextOf(2), "three");
    EXPECT_EQ(TextOf(3), "four");
    EXPECT_EQ(+CurHeader.dwDataSize, 1u + 6u + 5u);
    EXPECT_EQ(+Slot(2).dwTextOffset, 1u) << "strings lie in slot order from offset 1";
    EXPECT_EQ(GlobalSize(hObjects), 4u * 28u);
    EXPECT_EQ(GlobalSize(hData), +CurHeader.dwDataSize);
}

TEST_F(StoreTest, DeletingTheOnlyShapeEmptiesTheChart) {
    Add(Shape(1, 1), "text");
    ASSERT_TRUE(DeleteGraphicsObject(0, 1));
    EXPECT_EQ(CurHeader.NumberOfObjects, 1);
    EXPECT_EQ(+CurHeader.dwDataSize, 1u);
}

TEST_F(StoreTest, DeletingALineDoesNotRepack) {
    Add(Shape(1, 1), "text");
    Add(Shape(2, 2, LINE), "");
    // Comparing handles tells whether a repack took place, since a repack puts the texts into a
    // newly allocated block.
    HANDLE before = hData;
    ASSERT_TRUE(DeleteGraphicsObject(0, 2));
    EXPECT_EQ(hData, before) << "the data block was not rebuilt";
    ASSERT_TRUE(DeleteGraphicsObject(0, 1));
    EXPECT_NE(hData, before) << "deleting a shape rebuilds the data block";
}

TEST_F(StoreTest, RepackAfterAddsAndDeletesHoldsExactlyTheTexts) {
    const char* texts[] = {"a", "", "bb", "ccc", "dddd", "", "eeeee"};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 7; ++i) Add(Shape(i, round, i == 3 ? LINE : RECTANGLE), texts[i]);
        // Slot 2 is the empty text in the first round, "bb" in the second and a line in the third,
        // so deletions with and without a repack are mixed.
        ASSERT_TRUE(DeleteGraphicsObject(0, 2));
        ASSERT_TRUE(DeleteGraphicsObject(0, CurHeader.NumberOfObjects - 1));
    }
    ASSERT_TRUE(RepackDataEntries(0));
    // Starts at 1 for the NUL at byte 0. After three rounds 15 objects remain and their texts need
    // 8 + 12 + 12 bytes, which makes 33.
    DWORD expected = 1;
    for (int i = 1; i < CurHeader.NumberOfObjects; ++i)
        if (Slot(i).byClass != LINE) expected += TextOf(i).size() + 1;
    EXPECT_EQ(+CurHeader.dwDataSize, expected);
    EXPECT_EQ(GlobalSize(hData), expected);
}

TEST_F(StoreTest, OffsetMovesSecondPointOfLinesOnly) {
    Add(Shape(1, 1), "s");
    Add(Shape(2, 2, LINE), "");
    ASSERT_TRUE(AddOffsetToObjects(0, hObjects, &CurHeader, 10, -5));
    OBJECT shape = Slot(1), line = Slot(2);
    EXPECT_EQ(shape.rcBound.left, 11);
    EXPECT_EQ(shape.rcBound.right, 15);
    EXPECT_EQ(shape.rcBound.top, -4);
    EXPECT_EQ(shape.rcBound.bottom, -6);
    EXPECT_EQ(+shape.pt1.x, 13);
    EXPECT_EQ(+shape.pt1.y, -5);
    EXPECT_EQ(+shape.pt2.x, 10) << "a shape's pt2 carries no position";
    EXPECT_EQ(+line.pt2.x, 21);
    EXPECT_EQ(+line.pt2.y, -10);
}

TEST_F(StoreTest, NewObjectGoesToChartOldListAndUndoNumbers) {
    Add(Shape(1, 1), "first");
    OBJECT o = Shape(5, 5);
    // The object becomes slot 2 of the chart but slot 1 of the old list. The undo numbers run
    // parallel to the old list, so entry 1 holds 2, and entry 0 only makes up the count.
    ASSERT_TRUE(AddObjectToBigAndOldList(0, &o, (LPSTR) "new"));
    EXPECT_EQ(CurHeader.NumberOfObjects, 3);
    EXPECT_EQ(OldHeader.NumberOfObjects, 2);
    ASSERT_EQ(UndoObjectNumbersSize, 2);
    INT16* numbers = (INT16*)GlobalLock(hUndoNumbers);
    EXPECT_EQ(numbers[1], 2);
    GlobalUnlock(hUndoNumbers);

    // The old list goes back into the chart with fresh undo numbers.
    ASSERT_TRUE(AddOldListToBigList(0));
    EXPECT_EQ(CurHeader.NumberOfObjects, 4);
    EXPECT_EQ(TextOf(3), "new");
    // Locked afresh, because the earlier pointer was good only until the unlock.
    numbers = (INT16*)GlobalLock(hUndoNumbers);
    EXPECT_EQ(UndoObjectNumbersSize, 2);
    EXPECT_EQ(numbers[1], 3);
    GlobalUnlock(hUndoNumbers);
}

TEST_F(StoreTest, FailedLockIsReportedAndChangesNothing) {
    Add(Shape(1, 1), "x");
    // Armed right before the call, as the locks taken by Add or Slot would count too.
    platform::memory::FailNth(Operation::Lock, 1);
    EXPECT_FALSE(DeleteGraphicsObject(0, 1));
    EXPECT_TRUE(SawBox("lpObjects = NULL\nFunction: GlobalLock\nModule: DeleteGraphicsObject"));
    EXPECT_EQ(CurHeader.NumberOfObjects, 2);
}

TEST_F(StoreTest, RepackFailingToAllocateKeepsTheDataArea) {
    Add(Shape(1, 1), "abc");
    Add(Shape(2, 2), "de");
    HANDLE before = hData;
    size_t blocksBefore = platform::memory::Statistics().liveBlocks;
    platform::memory::FailNth(Operation::Alloc, 1);
    EXPECT_FALSE(RepackDataEntries(0));
    EXPECT_TRUE(SawBox("hRepackedData = NULL\nFunction: GlobalAlloc\nModule: RepackDataEntries"));
    EXPECT_EQ(hData, before);
    EXPECT_EQ(TextOf(1), "abc");
    EXPECT_EQ(TextOf(2), "de");
    // An unchanged number of blocks shows that the failed repack left none behind.
    EXPECT_EQ(platform::memory::Statistics().liveBlocks, blocksBefore);
}

TEST_F(StoreTest, RepackFailingToShrinkKeepsTextsAndOffsetsConsistent) {
    Add(Shape(1, 1), "abc");
    Add(Shape(2, 2), "de");
    ASSERT_TRUE(DeleteGraphicsObject(0, 1));  // leaves "de" at offset 1
    Add(Shape(3, 3), "fgh");
    // An orphan string makes the new block larger than what the repack keeps.
    OBJECT o = Shape(4, 4);
    INT16 index;
    platform::memory::FailNth(Operation::ReAlloc, 2);  // the object block's growth
    // The first reallocation, for the text, succeeds and takes the area from 8 to 15 bytes; the
    // second fails, so no slot refers to "orphan".
    EXPECT_FALSE(AddObject(0, &hObjects, &hData, &o, (LPSTR) "orphan", &CurHeader, &index));
    boxes.clear();
    platform::memory::FailNth(Operation::ReAlloc, 1);  // the final shrink
    EXPECT_FALSE(RepackDataEntries(0));
    EXPECT_TRUE(SawBox("hRepackedData = NULL\nFunction: GlobalReAlloc\nModule: RepackDataEntries"));
    EXPECT_EQ(TextOf(1), "de");
    EXPECT_EQ(TextOf(2), "fgh");
    EXPECT_EQ(+CurHeader.dwDataSize, 8u);
    // The repack reports failure but has already switched to the new block: 1 + 3 + 4 = 8 bytes
    // are in use, and the block itself may stay larger.
    EXPECT_GE(GlobalSize(hData), +CurHeader.dwDataSize);
}

TEST_F(StoreTest, TextOffsetPastTheDataAreaReadsAsEmpty) {
    Add(Shape(1, 1), "abc");
    LPOBJECT lp = (LPOBJECT)GlobalLock(hObjects);
    // The area is only 5 bytes long, so this offset lies far outside it.
    lp[1].dwTextOffset = 500;
    GlobalUnlock(hObjects);
    EXPECT_EQ(TextOf(1), "");
    ASSERT_TRUE(RepackDataEntries(0));
    EXPECT_EQ(+CurHeader.dwDataSize, 1u) << "the empty string at byte 0 is all that is left";
    EXPECT_EQ(TextOf(1), "");
}

// Texts a chart file points at byte 0 of its text area (its own first
// string): a repack keeps them there and never writes past the old area.
TEST_F(StoreTest, TextsAtTheStartOfTheAreaStayThereThroughARepack) {
    // The second area needs its explicit length because of the NULs inside; there slot 1 is "abc",
    // and the others share "xyz" and its tail. The third has no NUL at all, so its last byte gives
    // way to one and "abcd" reads "abc".
    struct Case {
        const char* name;
        std::string area;
        std::vector<DWORD> offsets;        // of slots 1, 2, ...
        std::vector<std::string> texts;  // after slot 1 is deleted
    } cases[] = {
        {"AllAtTheOneNul", std::string(1, '\0'), {0, 0, 0}, {"", ""}},
        {"AFirstTextAndItsTail", std::string("xyz\0abc\0", 8), {4, 0, 1}, {"xyz", "yz"}},
        {"AFirstTextWithoutItsNul", std::string("abcd"), {0, 0}, {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClearOurFileData(0));
        // Creates the slots with empty texts first; the area and the offsets are then overwritten
        // by hand, as a file might bring them.
        for (size_t i = 0; i < c.offsets.size(); i++) Add(Shape(10 * (int)i, 0), "");
        HANDLE h = GlobalReAlloc(hData, c.area.size(), GMEM_MOVEABLE);
        ASSERT_NE(h, 0);
        hData = h;
        LPSTR lpData = (LPSTR)GlobalLock(hData);
        memcpy(lpData, c.area.data(), c.area.size());
        GlobalUnlock(hData);
        // The header has to agree with the new block, since text lookups and the repack go by this
        // size.
        CurHeader.dwDataSize = (DWORD)c.area.size();
        LPOBJECT lp = (LPOBJECT)GlobalLock(hObjects);
        for (size_t i = 0; i < c.offsets.size(); i++) lp[i + 1].dwTextOffset = c.offsets[i];
        GlobalUnlock(hObjects);

        ASSERT_TRUE(DeleteGraphicsObject(0, 1));
        EXPECT_LE(+CurHeader.dwDataSize, (DWORD)c.area.size()) << "a repack never grows the area";
        EXPECT_EQ(GlobalSize(hData), +CurHeader.dwDataSize);
        ASSERT_EQ(CurHeader.NumberOfObjects, (INT16)c.texts.size() + 1);
        for (size_t i = 0; i < c.texts.size(); i++) EXPECT_EQ(TextOf((int)i + 1), c.texts[i]) << "slot " << i + 1;
    }
}

TEST_F(StoreTest, ClearOurFileDataEmptiesTheChart) {
    Add(Shape(1, 1), "abc");
    bChartChanged = 1;
    ASSERT_TRUE(ClearOurFileData(0));
    EXPECT_EQ(CurHeader.NumberOfObjects, 1);
    EXPECT_EQ(+CurHeader.dwDataSize, 1u);
    EXPECT_EQ(GlobalSize(hObjects), 28u);
    EXPECT_EQ(GlobalSize(hData), 1u);
    EXPECT_EQ(bChartChanged, 0);
}

}  // namespace
