// Line mode through the real window: the rubber band, the stored ends and
// direction, and the arrow rule against lines already in the chart.
#include "edit/edit.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"

#include <random>
#include <string>
#include <vector>

namespace editingtest {
namespace {

// Line mode without the pen dialogs.
void StartLineMode() {
    // Has to be set before the command, since the command is what would open the dialogs. The
    // ASSERT below ends just this helper; the calling test goes on.
    bFreeze = 1;
    EditingTest::Command(IDM_LINE);
    ASSERT_EQ(CurrentCommand, IDM_LINE);
}

void DrawLine(int x1, int y1, int x2, int y2) {
    EditingTest::Drag(EditingTest::GridPoint(x1, y1), EditingTest::GridPoint(x2, y2));
}

TEST_F(EditingTest, ClickWithoutDragAddsNothingAndRepaintsNothing) {
    run.Then([&] {
        AddShape(-2, 2, 2, -2);
        StartLineMode();
        QImage before = FreshPaint();
        // Compared with itself later and not with a fixed value, because the rule is that an empty
        // click leaves whatever undo there was.
        INT16 nUndoBefore = UndoState;
        Click(GridPoint(0, 0));
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(UndoState, nUndoBefore);
        EXPECT_EQ(DifferentPixels(before, Pixels()), 0);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty());
}

// The longer direction of the drag decides between horizontal and vertical, and the other
// coordinate is taken from the start: a drag to (5, 1) is stored as (0, 0) to (5, 0). pt1 is
// always the left or upper end, so for a drag to the left or up the ends are swapped and the head
// sits at pt1.
TEST_F(EditingTest, DraggedLineIsStoredInOrderWithItsDirection) {
    struct Case {
        int x2, y2;  // the drag's end from (0, 0), grid units
        int p1x, p1y, p2x, p2y;
        int style;
    };
    const Case cases[] = {
        {4, -4, 0, 0, 0, -4, ARROWDOWN},  // a tie is vertical
        {5, 1, 0, 0, 5, 0, ARROWRIGHT},
        {-5, 1, -5, 0, 0, 0, ARROWLEFT},  // pt1 is the left end, where the head is
        {1, 6, 0, 6, 0, 0, ARROWUP},
    };
    run.Then([&] {
        StartLineMode();
        // All the drags start at (0, 0), so with automatic arrows on the lines would meet there
        // and could take each other's heads.
        bAutoArrows = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "to " << c.x2 << "," << c.y2);
            int n = Count();
            // Start and end a little off the grid points: both snap.
            POINT from = GridPoint(0, 0);
            POINT to = GridPoint(c.x2, c.y2);
            // One pixel off in each direction at both ends, in opposite senses. The stored ends
            // must still be the exact grid points.
            Drag({(INT16)(from.x + 1), (INT16)(from.y - 1)}, {(INT16)(to.x - 1), (INT16)(to.y + 1)});
            ASSERT_EQ(Count(), n + 1);
            OBJECT line = ChartObject(Count());
            EXPECT_EQ(line.byClass, LINE);
            EXPECT_EQ(+line.pt1.x, c.p1x);
            EXPECT_EQ(+line.pt1.y, c.p1y);
            EXPECT_EQ(+line.pt2.x, c.p2x);
            EXPECT_EQ(+line.pt2.y, c.p2y);
            EXPECT_EQ(line.byStyle, c.style);
            // The invisible rectangle reaches one unit past the segment.
            EXPECT_EQ(+line.rcBound.left, c.p1x - 1);
            EXPECT_EQ(+line.rcBound.top, c.p1y + 1);
            EXPECT_EQ(+line.rcBound.right, c.p2x + 1);
            EXPECT_EQ(+line.rcBound.bottom, c.p2y - 1);
            EXPECT_EQ(+line.dwTextOffset, 0u);
            EXPECT_EQ(UndoState, IDM_LINE);
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, FortyUnitsRightAndDownIsVertical) {
    run.Then([&] {
        StartLineMode();
        POINT from = GridPoint(0, 0);
        // The end is given in logical units and need not be a grid point. With 40 units on both
        // axes neither direction is longer, and the tie goes to vertical.
        Drag(from, LogicalPoint(40, -40));
        ASSERT_EQ(Count(), 1);
        OBJECT line = ChartObject(1);
        EXPECT_EQ(+line.pt1.x, +line.pt2.x);
        EXPECT_EQ(line.byStyle, ARROWDOWN);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, LineFromAHeadDownwardTakesThatHeadAndUndoLeavesItOff) {
    run.Then([&] {
        StartLineMode();
        DrawLine(0, 0, 6, 0);
        EXPECT_EQ(ChartObject(1).byStyle, ARROWRIGHT);
        // The new line begins at (6, 0), where the first has its head. The flow now goes on
        // through that point, so the first line gives up its head and the new one keeps its own.
        DrawLine(6, 0, 6, -5);
        EXPECT_EQ(ChartObject(1).byStyle, NOARROW);
        EXPECT_EQ(ChartObject(2).byStyle, ARROWDOWN);
        // Undo takes away the second line but does not restore the head that its drawing removed
        // from the first.
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(ChartObject(1).byStyle, NOARROW);
        EXPECT_EQ(+ChartObject(1).pt2.x, 6);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditingTest, LineEndingWhereAnArrowlessLineBeginsLosesItsHead) {
    run.Then([&] {
        // A line without a head has no direction, so its start at (5, 0) still counts as a place
        // the new head must not point into.
        AddLine(5, 0, 5, -6, NOARROW);
        StartLineMode();
        DrawLine(0, 0, 5, 0);
        EXPECT_EQ(ChartObject(2).byStyle, NOARROW);
        EXPECT_EQ(ChartObject(1).byStyle, NOARROW);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, AutomaticArrowsOffKeepsBothHeads) {
    run.Then([&] {
        StartLineMode();
        // The command switches the setting over, so the test relies on automatic arrows being on
        // at this point. The two lines are the same as in the test where the head is removed.
        Command(IDM_AUTOARROWS);
        EXPECT_EQ(bAutoArrows, 0);
        DrawLine(0, 0, 6, 0);
        DrawLine(6, 0, 6, -5);
        EXPECT_EQ(ChartObject(1).byStyle, ARROWRIGHT);
        EXPECT_EQ(ChartObject(2).byStyle, ARROWDOWN);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, LineDrawnOverAnotherChangesNeither) {
    run.Then([&] {
        StartLineMode();
        DrawLine(0, 0, 6, 0);
        // Stored with the same pt1 and pt2 as the first line, just with the head at the other end.
        // The lines share both ends, and neither counts as flowing into the other.
        DrawLine(6, 0, 0, 0);  // the same ends, the other way
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartObject(1).byStyle, ARROWRIGHT);
        EXPECT_EQ(ChartObject(2).byStyle, ARROWLEFT);
    });
    EXPECT_EQ(run.Run(), 0);
}

// Every pairing of the arrow rule, with one pair that must not match: the
// new line N against one line O already in the chart.
TEST_F(EditingTest, ArrowRuleRemovesTheHeadThatBreaksTheFlow) {
    // A row gives the ends and direction of N, then those of O, then the two directions expected
    // afterwards. R and D have their head at pt2, L and U at pt1. In "down from the head of
    // right", O runs from (0, 0) to (5, 0) with its head at (5, 0), where N starts downward: N
    // keeps D and O ends as X.
    struct Case {
        const char* what;
        int n1x, n1y, n2x, n2y, nStyle;
        int o1x, o1y, o2x, o2y, oStyle;
        int nAfter, oAfter;
    };
    const int R = ARROWRIGHT, L = ARROWLEFT, D = ARROWDOWN, U = ARROWUP, X = NOARROW;
    const Case cases[] = {
        // N.pt1 = O.pt1
        {"right from the tail of up", 0, 0, 5, 0, R, 0, 0, 0, -5, U, R, X},
        {"left into the tail of down", 0, 0, 5, 0, L, 0, 0, 0, -5, D, X, D},
        {"left into an arrowless start", 0, 0, 5, 0, L, 0, 0, 0, -5, X, X, X},
        {"down from the head of left", 0, 0, 0, -5, D, 0, 0, 5, 0, L, D, X},
        {"up into the tail of right", 0, 0, 0, -5, U, 0, 0, 5, 0, R, X, R},
        // N.pt1 = O.pt2
        {"down from the head of right", 5, 0, 5, -5, D, 0, 0, 5, 0, R, D, X},
        {"right from the head of down", 0, -5, 5, -5, R, 0, 0, 0, -5, D, R, X},
        {"left into the tail of left", 5, 0, 9, 0, L, 0, 0, 5, 0, L, X, L},
        {"up into an arrowless end", 5, 0, 5, -5, U, 0, 0, 5, 0, X, X, X},
        // N.pt2 = O.pt1
        {"right into the tail of right", 0, 0, 5, 0, R, 5, 0, 9, 0, R, X, R},
        {"down into an arrowless start", 0, 5, 0, 0, D, 0, 0, 5, 0, X, X, X},
        {"left from the head of left", 0, 0, 5, 0, L, 5, 0, 9, 0, L, L, X},
        {"up from the head of up", 0, 0, 0, -5, U, 0, -5, 0, -9, U, U, X},
        // N.pt2 = O.pt2
        {"right into an up line's end", 0, 0, 5, 0, R, 5, 5, 5, 0, U, X, U},
        {"left from the head of down", 0, 0, 5, 0, L, 5, 5, 5, 0, D, L, X},
        {"down into a left line's end", 5, 5, 5, 0, D, 0, 0, 5, 0, L, X, L},
        {"up from the head of right", 5, 5, 5, 0, U, 0, 0, 5, 0, R, U, X},
        // no rule: two heads meeting, and a line without head as N
        {"heads meeting", 0, 0, 5, 0, R, 5, 5, 5, 0, D, R, D},
        {"arrowless N", 5, 0, 5, -5, X, 0, 0, 5, 0, R, X, R},
    };
    run.Then([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Starts each row with an empty chart, so that the line added next is in slot 1 and is
            // the one line N can meet.
            CurHeader.NumberOfObjects = 1;
            AddLine(c.o1x, c.o1y, c.o2x, c.o2y, (BYTE)c.oStyle);
            // N is a local record and is never added to the chart, so the rule changes it in place
            // and the result is read from n itself.
            OBJECT n = {};
            n.byClass = LINE;
            n.pt1 = {(INT16)c.n1x, (INT16)c.n1y};
            n.pt2 = {(INT16)c.n2x, (INT16)c.n2y};
            n.byStyle = (BYTE)c.nStyle;
            // Derives rcBound from the two ends, which have to be set first.
            SetLineRect(&n);
            AdjustArrows(Main(), &n);
            EXPECT_EQ(n.byStyle, c.nAfter);
            EXPECT_EQ(ChartObject(1).byStyle, c.oAfter);
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

// The arrows of a dropped group against the rule applied one object after
// the other over every line of the chart: heads and the repainted area.
TEST_F(EditingTest, GroupArrowsAsEachObjectInTurn) {
    struct Outcome {
        // One digit for each object in slot order, shapes included, so a difference between two
        // runs also tells which slot it is in.
        std::string styles;
        RECT rcUpdate;
    };
    // Lines on a small grid, so that ends meet often (three or more at a
    // point, lines lying on each other), a line at the origin of every
    // coordinate, and shapes among them; the group in any order.
    auto Build = [](unsigned seed) {
        // The same seed builds the same chart again. The test depends on that, because the first
        // method changes the lines and the second must start from the same ones.
        std::mt19937 rng(seed);
        CurHeader.NumberOfObjects = 1;
        const BYTE kStyles[] = {ARROWRIGHT, ARROWLEFT, ARROWDOWN, ARROWUP, NOARROW};
        for (int i = 0; i < 120; i++) {
            // Shapes take slots too, so an object's slot is not its number among the lines. 50 % 9
            // is 5, so the special line at i == 50 is not lost to a shape.
            if (i % 9 == 4) {
                AddShape(0, 6, 6, 0);
                continue;
            }
            // Starts are multiples of 5 from 0 to 20 and lengths are 5 or 10. With so few places
            // for about a hundred lines, many ends fall together.
            const int x = (int)(rng() % 5) * 5, y = (int)(rng() % 5) * 5, d = 5 * (1 + (int)(rng() % 2));
            // Chosen without regard to the line's direction, so a horizontal line may well carry
            // an up or down arrow.
            const BYTE byStyle = kStyles[rng() % 5];
            if (i == 50)
                AddLine(0, 0, 0, 0, ARROWRIGHT);
            else if (rng() % 2)
                AddLine(x, y, x + d, y, byStyle);
            else
                AddLine(x, y, x, y - d, byStyle);
        }
    };
    auto Group = [](unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<int> members;
        // Seed 0 puts the whole chart into the group; the other seeds take about one object in
        // three.
        for (int i = 1; i < CurHeader.NumberOfObjects; i++)
            if (seed == 0 || rng() % 3 == 0) members.push_back(i);
        // Changes the order in which the numbers are added, not the order in which they end up,
        // since AddUndoObjectNumber keeps its list descending.
        std::shuffle(members.begin(), members.end(), rng);
        return members;
    };
    auto Finish = [&]() {
        Outcome out;
        for (int i = 1; i < CurHeader.NumberOfObjects; i++) out.styles += (char)('0' + ChartObject(i).byStyle);
        // Reads the area that the arrow changes marked for repainting. ValidateRect then clears
        // it, so that the next outcome holds just its own changes.
        GetUpdateRect(Main(), &out.rcUpdate, FALSE);
        ValidateRect(Main(), NULL);
        return out;
    };
    run.Then([&] {
        int nChanged = 0;
        for (unsigned seed = 0; seed < 12; seed++) {
            SCOPED_TRACE(seed);
            Build(seed);
            const std::string before = Finish().styles;
            ClearUndoObjectNumbers(Main());
            for (int slot : Group(seed)) AddUndoObjectNumber(Main(), (INT16)slot);
            // Building the chart and filling the list may have marked something; what is measured
            // next should come from the arrows alone.
            ValidateRect(Main(), NULL);
            AdjustUndoListArrows(Main());
            const Outcome got = Finish();

            // The rule for each undo number in turn, over every line.
            Build(seed);
            // The group's records are passed by address inside the locked block, so AdjustArrows
            // changes the chart itself and a later member sees what an earlier one did.
            LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
            INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
            // Starts at 1 because entry 0 holds no object number.
            for (int k = 1; k < UndoObjectNumbersSize; k++) AdjustArrows(Main(), &lpObjects[lpNumbers[k]]);
            GlobalUnlock(hUndoNumbers);
            GlobalUnlock(hObjects);
            const Outcome want = Finish();
            EXPECT_EQ(got.styles, want.styles);
            EXPECT_EQ(got.rcUpdate.left, want.rcUpdate.left);
            EXPECT_EQ(got.rcUpdate.top, want.rcUpdate.top);
            EXPECT_EQ(got.rcUpdate.right, want.rcUpdate.right);
            EXPECT_EQ(got.rcUpdate.bottom, want.rcUpdate.bottom);
            // Counts the seeds where a head was in fact removed. Without the check below, two
            // methods that both did nothing would agree and pass; more than 6 of the 12 charts
            // must change.
            nChanged += want.styles != before;
        }
        EXPECT_GT(nChanged, 6);  // the rules met heads to remove
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, RubberBandLeavesNoTrace) {
    run.Then([&] {
        AddShape(-3, 3, 3, -3);
        AddLine(-6, 1, 8, 1, ARROWRIGHT);
        StartLineMode();
        QImage before = FreshPaint();
        POINT from = GridPoint(0, 0);
        // Press, moves and release are sent one by one instead of with Drag, because the window
        // has to be read between them.
        harness::MousePress(Main(), from.x, from.y);
        harness::DrainMessages();
        EXPECT_EQ(GetCapture(), Main());
        // The two points ask for different bands: (7, -1) gives a horizontal one and (-2, -6) a
        // vertical one. The change from one to the other must wipe out the first completely,
        // across the shape and the line beneath.
        POINT a = GridPoint(7, -1), b = GridPoint(-2, -6);
        harness::MouseMove(Main(), a.x, a.y, Qt::LeftButton);
        harness::DrainMessages();
        EXPECT_GT(DifferentPixels(before, Pixels()), 0);  // the band shows
        harness::MouseMove(Main(), b.x, b.y, Qt::LeftButton);
        harness::DrainMessages();
        harness::MouseMove(Main(), from.x, from.y, Qt::LeftButton);
        harness::DrainMessages();
        EXPECT_EQ(DifferentPixels(before, Pixels()), 0);  // back at the start: no band, no trace
        harness::MouseMove(Main(), b.x, b.y, Qt::LeftButton);
        harness::DrainMessages();
        harness::MouseRelease(Main(), b.x, b.y);
        harness::DrainMessages();
        EXPECT_EQ(GetCapture(), (HWND)0);
        ASSERT_EQ(Count(), 3);
        // Three objects are in the chart now. The window as the release left it must match a full
        // paint, so neither a piece of the band nor a gap in the old drawing may remain.
        QImage after = Pixels();
        EXPECT_EQ(DifferentPixels(after, FreshPaint()), 0);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, SpaceBarDrawsALineWithoutCapture) {
    run.Then([&] {
        StartLineMode();
        POINT from = GridPoint(0, 0);
        POINT pt = from;
        // SetCursorPos takes screen coordinates, while GridPoint gives client ones. The cursor has
        // to be in place before the key goes down, as the line starts from there.
        ClientToScreen(Main(), &pt);
        SetCursorPos(pt.x, pt.y);
        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        // Holding the space bar stands for holding the button, and the line is in progress
        // although the mouse is not captured.
        EXPECT_EQ(MouseState, MS_LINE);
        EXPECT_EQ(GetCapture(), (HWND)0);
        for (int i = 0; i < 3; i++) {
            // The arrow keys move the cursor to the right, which makes the line horizontal. How
            // far a key press goes is left open, so the end is just checked to be right of 0.
            harness::KeyClick(Main(), Qt::Key_Right);
            harness::DrainMessages();
        }
        // Letting go of the bar finishes the line, as releasing the button does.
        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        ASSERT_EQ(Count(), 1);
        EXPECT_EQ(ChartObject(1).byStyle, ARROWRIGHT);
        EXPECT_GT(+ChartObject(1).pt2.x, 0);
    });
    EXPECT_EQ(run.Run(), 0);
}

}  // namespace
}  // namespace editingtest
