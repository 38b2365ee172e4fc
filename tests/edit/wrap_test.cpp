// The wrap rectangle with the real mouse: drawing, adjusting by a handle,
// moving and removing it; what it wraps; its picture on the screen; and
// the undo numbers.
#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/edit/edit_fixture.h"

namespace edittest {
namespace {

// Goes through the mouse, so what it does depends on the current command and on any wrap already
// there: the same drag can draw, adjust, move or remove. It checks nothing itself; callers follow
// it with ExpectWrap or a look at the flags.
void DrawWrap(int l, int t, int r, int b) {
    EditTest::Drag(EditTest::ClientPointOfGrid(l, t), EditTest::ClientPointOfGrid(r, b));
}

// Sides are in grid units with y growing upward, so a proper wrap has top greater than bottom, as
// in (2, -2, 6, -5).
void ExpectWrap(int l, int t, int r, int b) {
    EXPECT_TRUE(bWrapExists);
    EXPECT_EQ(rcWrap.left, l);
    EXPECT_EQ(rcWrap.top, t);
    EXPECT_EQ(rcWrap.right, r);
    EXPECT_EQ(rcWrap.bottom, b);
}

TEST_F(EditTest, ClickWithoutAreaGivesTheMessageAndNoWrap) {
    // Then only queues the steps. They run inside run.Run(), which is why the message boxes are
    // checked after that call and not before it.
    run.Then([&] {
        Command(IDM_WRAP);
        EXPECT_EQ(CurrentCommand, IDM_WRAP);
        EXPECT_TRUE(GetMenuState(GetMenu(Main()), POS_WRAP, MF_BYPOSITION) & MF_HILITE);
        POINT p = ClientPointOfGrid(4, -4);
        harness::Click(Main(), p.x, p.y);
        harness::DrainMessages();
        EXPECT_FALSE(bWrapExists);
        // The refused wrap must still end the mouse action, or the drag that follows would not
        // start from idle.
        EXPECT_EQ(MouseState, MS_IDLE);
        // A drag along one grid line has no area either.
        DrawWrap(2, -2, 8, -2);
        EXPECT_FALSE(bWrapExists);
    });
    EXPECT_EQ(run.Run(), 0);
    // One box comes from the click and one from the flat drag. The ASSERT stops the test here if
    // there are fewer, before boxes[0] is read.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The wrap rectangle must have some area. Try drawing it again.");
    EXPECT_EQ(boxes[0].caption, "Orvane");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(EditTest, DrawnWrapIsNormalisedOnTheGridAndOneUnitStaysOne) {
    run.Then([&] {
        Command(IDM_WRAP);
        // Start (6, -5) and end (2, -2) are sorted by side: left is the smaller x, 2, and top is
        // the larger y, -2, which leaves right 6 and bottom -5.
        DrawWrap(6, -5, 2, -2);  // drawn from the lower right
        ExpectWrap(2, -2, 6, -5);
        EXPECT_TRUE(bWrapInUndo);
        EXPECT_EQ(WrapKind, WRAP_ADJUSTABLE);
        EXPECT_EQ(MouseState, MS_IDLE);
        // A press outside removes it; the next drag draws a new one.
        POINT p = ClientPointOfGrid(20, -20);
        // This click has no area either, yet it must not bring up the message, because it is spent
        // on removing the wrap. The check for empty boxes at the end covers that.
        harness::Click(Main(), p.x, p.y);
        harness::DrainMessages();
        EXPECT_FALSE(bWrapExists);
        EXPECT_FALSE(bWrapInUndo);
        // The smallest wrap there can be: one unit each way is enough area to be kept and is not
        // widened.
        DrawWrap(0, 0, 1, -1);
        ExpectWrap(0, 0, 1, -1);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, HandleDraggedOntoTheOppositeSideLeavesOneUnit) {
    run.Then([&] {
        Command(IDM_WRAP);
        DrawWrap(3, 0, 7, -4);
        ExpectWrap(3, 0, 7, -4);
        // The right handle sits halfway down the right side, at x 7 and y (0 + -4) / 2 = -2.
        // Dropped on x 3 it would leave no width, so left stays at 3 and right becomes 4.
        Drag(ClientPointOfGrid(7, -2), ClientPointOfGrid(3, -2));  // right handle onto the left side
        ExpectWrap(3, 0, 4, -4);
        DrawWrap(30, 30, 30, 30);                                 // nothing: a press inside does not start a new wrap
        // Bottom lands on the top at 0. Here it is top that gives way and goes up to 1, so in both
        // collapses the smaller coordinate stays and the larger one ends a unit above it.
        Drag(ClientPointOfGrid(3, -4), ClientPointOfGrid(3, 0));  // lower-left corner onto the top
        ExpectWrap(3, 1, 4, 0);
        EXPECT_EQ(MouseState, MS_IDLE);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, CornerHandleMovesTwoSidesAndTheInsideMovesTheWrap) {
    run.Then([&] {
        Command(IDM_WRAP);
        DrawWrap(0, 0, 8, -6);
        // The corner at (8, -6) belongs to the right and bottom sides, so these two follow the
        // mouse to 12 and -10 while left and top stay at 0.
        Drag(ClientPointOfGrid(8, -6), ClientPointOfGrid(12, -10));
        ExpectWrap(0, 0, 12, -10);
        // (4, -3) is inside and away from the handles, which lie at x 0, 6, 12 and y 0, -5, -10.
        // The drag goes by +3 and +2, and all four sides shift by that: 0 to 3, 0 to 2, 12 to 15,
        // -10 to -8.
        Drag(ClientPointOfGrid(4, -3), ClientPointOfGrid(7, -1));
        ExpectWrap(3, 2, 15, -8);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, WrapWithAFixedWrapShowsTheMessageAndKeepsTheMode) {
    run.Then([&] {
        Command(IDM_MOVE);
        // The fixed wrap is set up by hand after Move has been chosen, so that the refused Wrap
        // command has an earlier mode to leave in place.
        bWrapExists = 1;
        WrapKind = WRAP_FIXED;
        SetRect(&rcWrap, 0, 4, 4, 0);
        Command(IDM_WRAP);
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
        // Unwrap is the way out of a fixed wrap. It also has to put WrapKind back to adjustable,
        // or the next wrap would still count as fixed. The single box expected below shows that it
        // does this without a message.
        Command(IDM_UNWRAP);
        EXPECT_EQ(CurrentCommand, IDM_UNWRAP);
        EXPECT_FALSE(bWrapExists);
        EXPECT_EQ(WrapKind, WRAP_ADJUSTABLE);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "A fixed wrap rectangle cannot be modified. Use Unwrap to delete it.");
}

TEST_F(EditTest, ObjectIsWrappedOnlyWhenItLiesWhollyInside) {
    // The test needs no running program, because IsObjectWrapped works from the record and the
    // rectangle alone. Edges count as inside: a shape from 0 to 10 in both directions is wrapped,
    // and one unit beyond on any side is not.
    RECT wrap = {0, 10, 10, 0};
    auto shape = [](int l, int t, int r, int b, BYTE byClass) {
        OBJECT o = {};
        o.byClass = byClass;
        SetRect(&o.rcBound, l, t, r, b);
        return o;
    };
    // Lines are judged by pt1 and pt2. The bounding rectangle given here reaches far outside the
    // wrap, so a test that used it would fail the row with both ends inside.
    auto line = [](int x1, int y1, int x2, int y2) {
        OBJECT o = {};
        o.byClass = LINE;
        o.pt1 = {(INT16)x1, (INT16)y1};
        o.pt2 = {(INT16)x2, (INT16)y2};
        SetRect(&o.rcBound, -50, 50, 50, -50);  // its rectangle does not matter
        return o;
    };
    struct Case {
        const char* name;
        OBJECT object;
        BOOL wrapped;
    } cases[] = {
        {"touching every edge", shape(0, 10, 10, 0, RECTANGLE), TRUE},
        {"inside", shape(2, 8, 6, 4, CIRCLE), TRUE},
        {"one unit above", shape(2, 11, 6, 4, DECISION), FALSE},
        {"one unit left", shape(-1, 8, 6, 4, TEXT), FALSE},
        {"one unit right", shape(2, 8, 11, 4, MOREOBJECTS1), FALSE},
        {"one unit below", shape(2, 8, 6, -1, MOREOBJECTS2), FALSE},
        {"no object class", shape(2, 8, 6, 4, NOOBJECT), FALSE},
        {"line with both ends inside", line(0, 5, 10, 5), TRUE},
        {"line with one end out", line(0, 5, 11, 5), FALSE},
    };
    for (Case& c : cases) EXPECT_EQ(IsObjectWrapped(&c.object, &wrap), c.wrapped) << c.name;
}

TEST_F(EditTest, WrappedObjectsGoToTheOldListWithDescendingNumbers) {
    run.Then([&] {
        AddShape(0, 4, 4, 0);  // 1: inside, touching
        AddShape(0, 5, 4, 0);  // 2: one unit out
        AddLine(1, 1, 3, 1);   // 3: both ends inside
        AddShape(1, 3, 3, 1);  // 4: inside
        Command(IDM_WRAP);
        // Set by hand so that there is a last command to lose. Drawing the wrap must leave it,
        // while collecting the objects below ends it with UNDO_NONE.
        UndoState = IDM_MOVE;
        DrawWrap(0, 4, 4, 0);
        EXPECT_EQ(UndoState, IDM_MOVE);  // drawing a wrap keeps the last command undoable
        // Starts at -1, a value the call cannot give as a result, so a count that is never written
        // shows up.
        INT16 count = -1;
        ASSERT_TRUE(GetWrapObjects(Main(), &count));
        EXPECT_EQ(count, 3);
        // Both sizes are one more than the number of objects, as entry 0 is counted too: three
        // wrapped objects give 4 in the old list and 4 in the undo numbers.
        EXPECT_EQ(OldHeader.NumberOfObjects, 4);
        ASSERT_EQ(UndoObjectNumbersSize, 4);
        // Only EXPECT checks stand between the lock and the unlock. An ASSERT that failed here
        // would leave the lambda with the block still locked.
        INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
        EXPECT_EQ(lpNumbers[1], 4);
        EXPECT_EQ(lpNumbers[2], 3);
        EXPECT_EQ(lpNumbers[3], 1);
        GlobalUnlock(hUndoNumbers);
        EXPECT_EQ(UndoState, UNDO_NONE);
        EXPECT_EQ(rcFirstBefore.top, 4);
        EXPECT_EQ(rcFirstBefore.right, 4);
        // rcPicked is the wrap on the screen.
        POINT lt = ClientPointOfGrid(0, 4), rb = ClientPointOfGrid(4, 0);
        // rcPicked is in client pixels, unlike rcFirstBefore, which is in grid units. One pixel of
        // rounding between the two conversions is allowed.
        EXPECT_NEAR(rcPicked.left, lt.x, 1);
        EXPECT_NEAR(rcPicked.top, lt.y, 1);
        EXPECT_NEAR(rcPicked.right, rb.x, 1);
        EXPECT_NEAR(rcPicked.bottom, rb.y, 1);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, FixedWrapUsesTheOldListAsItIs) {
    run.Then([&] {
        // As a paste leaves it: the objects in the chart and the old list.
        OBJECT o = {};
        o.byClass = RECTANGLE;
        o.byType = 10;
        o.byPenColor = 20;
        SetRect(&o.rcBound, 2, 6, 8, 1);
        ASSERT_TRUE(AddObjectToBigAndOldList(Main(), &o, (LPSTR) "p"));
        ASSERT_TRUE(AddObjectToBigAndOldList(Main(), &o, (LPSTR) "q"));
        bWrapExists = 1;
        WrapKind = WRAP_FIXED;
        SetRect(&rcWrap, 0, 10, 10, 0);
        Command(IDM_MOVE);
        INT16 count = -1;
        // No search takes place for a fixed wrap: the count comes from the two objects already in
        // the old list. UndoState also reads IDM_MOVE afterwards, where the adjustable wrap of the
        // test before left UNDO_NONE.
        ASSERT_TRUE(GetWrapObjects(Main(), &count));
        EXPECT_EQ(count, 2);
        EXPECT_EQ(OldHeader.NumberOfObjects, 3);
        EXPECT_EQ(UndoObjectNumbersSize, 3);
        EXPECT_EQ(UndoState, IDM_MOVE);
        // These are the bounds of the objects, 2 and 6, and not those of the wrap, which are 0 and
        // 10.
        EXPECT_EQ(rcFirstBefore.left, 2);
        EXPECT_EQ(rcFirstBefore.top, 6);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, PickTakesTheOldestObjectThatPassesTheFilter) {
    run.Then([&] {
        AddLine(0, 2, 10, 2);   // 1
        AddShape(0, 5, 10, 0);  // 2
        AddShape(2, 4, 8, 1);   // 3
        // In grid units, and on all three objects at once: on the line at y 2 and inside both
        // shapes. The answer therefore depends on slot order and filter alone. PICK_SHAPES passes
        // over slot 1 and takes 2, although the smaller shape 3 also contains the point.
        POINT at = {5, 2};
        INT16 slot = -1;
        struct {
            int filter;
            INT16 expected;
        } cases[] = {{PICK_ANY, 1}, {PICK_SHAPES, 2}, {PICK_LINES, 1}};
        for (auto& c : cases) {
            ASSERT_TRUE(GetObjectNumber(Main(), at, &slot, c.filter));
            EXPECT_EQ(slot, c.expected) << c.filter;
        }
        ASSERT_TRUE(GetAndSaveOneObject(Main(), at, &slot, PICK_SHAPES));
        EXPECT_EQ(slot, 2);
        EXPECT_EQ(OldHeader.NumberOfObjects, 2);
        EXPECT_EQ(UndoObjectNumbersSize, 2);
        EXPECT_EQ(rcFirstBefore.left, 0);
        EXPECT_EQ(rcFirstBefore.top, 5);
        // Nowhere: nothing is saved or cleared.
        POINT nowhere = {50, 50};
        // Finding nothing still returns true, with slot 0. A caller has to look at the slot to
        // tell a miss from a hit, and the old list keeps the object saved before.
        ASSERT_TRUE(GetAndSaveOneObject(Main(), nowhere, &slot, PICK_ANY));
        EXPECT_EQ(slot, 0);
        EXPECT_EQ(OldHeader.NumberOfObjects, 2);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, UndoNumbersStayDescendingAndDeleteLargestFirst) {
    run.Then([&] {
        for (int i = 1; i <= 12; ++i) AddShape(i * 10, 4, i * 10 + 4, 0);
        // The same two numbers are added in both orders, 7 then 12 and 12 then 7. The list must
        // come out alike, since the insertion does the sorting and not the caller.
        for (int order = 0; order < 2; ++order) {
            ASSERT_TRUE(ClearUndoLists(Main()));
            ASSERT_TRUE(AddUndoObjectNumber(Main(), order ? 12 : 7));
            ASSERT_TRUE(AddUndoObjectNumber(Main(), order ? 7 : 12));
            ASSERT_EQ(UndoObjectNumbersSize, 3);
            INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
            EXPECT_EQ(lpNumbers[0], 0);
            EXPECT_EQ(lpNumbers[1], 12);
            EXPECT_EQ(lpNumbers[2], 7);
            GlobalUnlock(hUndoNumbers);
        }
        // The list still holds 12 and 7 from the last pass. 9 goes between them, 1 goes last, and
        // the second 7 is kept beside the first, so duplicates are not merged.
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 9));
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 7));
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 1));
        ASSERT_EQ(UndoObjectNumbersSize, 6);
        INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
        EXPECT_EQ(std::vector<INT16>(lpNumbers, lpNumbers + 6), (std::vector<INT16>{0, 12, 9, 7, 7, 1}));
        GlobalUnlock(hUndoNumbers);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, DeletingUndoObjectsRemovesExactlyThoseSlots) {
    run.Then([&] {
        // Each left side is ten times the slot number, so after the deletion the left sides tell
        // which objects survived and in what order.
        for (int i = 1; i <= 12; ++i) AddShape(i * 10, 4, i * 10 + 4, 0);
        ASSERT_TRUE(ClearUndoLists(Main()));
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 7));
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 12));
        // The order of the numbers matters here. Removing slot 7 first would shift the object of
        // slot 12 down to 11, and 12 would then name the wrong place. Going from 12 to 7 leaves
        // the smaller number valid.
        ASSERT_TRUE(DeleteUndoObjects(Main()));
        ASSERT_EQ(CurHeader.NumberOfObjects, 11);
        std::vector<int> lefts;
        for (int i = 1; i < CurHeader.NumberOfObjects; ++i) lefts.push_back(ChartObject(i).rcBound.left);
        EXPECT_EQ(lefts, (std::vector<int>{10, 20, 30, 40, 50, 60, 80, 90, 100, 110}));
        // Size 1 is the empty list, with just entry 0 left, so the used numbers cannot be applied
        // a second time.
        EXPECT_EQ(UndoObjectNumbersSize, 1);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, FrameAndWrapDisplayTwiceRestoreTheWindow) {
    run.Then([&] {
        AddShape(-6, 6, 6, -2);
        InvalidateRect(Main(), nullptr, TRUE);
        UpdateWindow(Main());
        harness::DrainMessages();
        const QImage start = Pixels(Main());

        // Logical units, not grid units: the grid values are multiplied by xCell in both
        // directions.
        RECT frame = {(INT16)(-10 * xCell), (INT16)(8 * xCell), (INT16)(9 * xCell), (INT16)(-5 * xCell)};
        HDC hDC = GetDC(Main());
        SetMapMode(hDC, MM_LOENGLISH);
        DrawWrapFrame(hDC, &frame);
        ReleaseDC(Main(), hDC);
        const QImage framed = Pixels(Main());
        EXPECT_NE(framed, start);
        hDC = GetDC(Main());
        // The second DC needs the same map mode as the first. The frame disappears only when the
        // second drawing falls on exactly the same pixels.
        SetMapMode(hDC, MM_LOENGLISH);
        DrawWrapFrame(hDC, &frame);
        ReleaseDC(Main(), hDC);
        EXPECT_EQ(Pixels(Main()), start);

        // The wrap exists from here on but is not yet on the screen, so the first toggle shows it
        // and the second takes it away.
        bWrapExists = 1;
        SetRect(&rcWrap, -8, 7, 7, -4);
        ToggleWrapDisplay(Main());
        const QImage shown = Pixels(Main());
        EXPECT_NE(shown, start);
        // The paint draws the wrap exactly as the display toggle does.
        InvalidateRect(Main(), nullptr, TRUE);
        UpdateWindow(Main());
        EXPECT_EQ(Pixels(Main()), shown);
        ToggleWrapDisplay(Main());
        EXPECT_EQ(Pixels(Main()), start);
        bWrapExists = 0;
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, HandlesAreFixedAtSmallCellsAndGrowWithTheCell) {
    // The cell sizes are globals shared with the rest of the program. They are put back at the
    // end, and the checks in between are all EXPECT so that a failure does not skip that.
    const INT16 savedX = xCell, savedY = yCell;
    xCell = 4;
    yCell = 8;
    // The area is half open: with xCell 4 it runs from -6 up to but not including 6, and with
    // xCell 10 from -10 up to 10, alike in both directions.
    EXPECT_TRUE(PtInHandle(0, 0, POINT{-6, -6}));
    EXPECT_TRUE(PtInHandle(0, 0, POINT{5, 5}));
    EXPECT_FALSE(PtInHandle(0, 0, POINT{6, 0}));
    EXPECT_FALSE(PtInHandle(0, 0, POINT{0, 6}));
    xCell = 10;
    yCell = 20;
    EXPECT_TRUE(PtInHandle(0, 0, POINT{-10, -10}));
    EXPECT_TRUE(PtInHandle(0, 0, POINT{9, 9}));
    EXPECT_FALSE(PtInHandle(0, 0, POINT{10, 0}));
    EXPECT_FALSE(PtInHandle(0, 0, POINT{0, 10}));
    // Overlapping handles: the first in testing order wins.
    RECT tiny = {0, 0, 4, -4};
    // The rectangle is 4 units wide and high, so (2, -2) lies within reach of all its corners at
    // once.
    EXPECT_EQ(FindWrapHandle(POINT{2, -2}, &tiny), HANDLE_LEFTTOP);
    RECT wide = {0, 0, 200, -100};
    EXPECT_EQ(FindWrapHandle(POINT{200, -50}, &wide), HANDLE_RIGHT);
    EXPECT_EQ(FindWrapHandle(POINT{100, -100}, &wide), HANDLE_BOTTOM);
    // The middle of a large wrap is on no handle and gives 0.
    EXPECT_EQ(FindWrapHandle(POINT{100, -50}, &wide), 0);
    xCell = savedX;
    yCell = savedY;
}

}  // namespace
}  // namespace edittest
