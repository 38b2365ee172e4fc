// Stretch_Line through the real window: which end moves, the axis it moves
// on, a zero length, the arrow's direction past the fixed end, the band
// leaving no trace, and the undo of both lengths.
#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"

namespace editingtest {
namespace {

// Each test queues its steps with run.Then, and they execute inside run.Run(), while the program's
// window is there. Message boxes raised on the way are gathered in boxes, which is looked at after
// Run returns. The steps put objects into the chart through the fixture, drag in grid units turned
// into window points by GridPoint, and read the stored object back; ExpectEnds compares both ends
// of a line. Grid y grows upward, so the lower end of a vertical line has the smaller y.
struct Ends {
    int x1, y1, x2, y2;
};

// The unary plus hands EXPECT_EQ, which takes references, a promoted copy of the field. A mismatch
// does not stop the function, so one run reports all four coordinates.
void ExpectEnds(const OBJECT& o, Ends e) {
    EXPECT_EQ(+o.pt1.x, e.x1);
    EXPECT_EQ(+o.pt1.y, e.y1);
    EXPECT_EQ(+o.pt2.x, e.x2);
    EXPECT_EQ(+o.pt2.y, e.y2);
}

// The chosen end lands where the pointer is released on the line's axis; it is not shifted by the
// distance dragged. Pressing at x 2 and releasing at -3 puts pt1 at -3, while a shift by -5 would
// give -5. In the middle case x 5 is five cells from both ends, and the tie goes to pt2.
TEST_F(EditingTest, StretchMovesTheNearerEndAlongTheLinesAxis) {
    struct Case {
        const char* what;
        Ends line;
        int style;
        int fromX, fromY, toX, toY;
        Ends after;
    };
    const Case cases[] = {
        {"nearer the left end", {0, 0, 10, 0}, ARROWRIGHT, 2, 0, -3, 0, {-3, 0, 10, 0}},
        {"exactly in the middle: pt2", {0, 0, 10, 0}, ARROWRIGHT, 5, 0, 14, 0, {0, 0, 14, 0}},
        {"vertical: only y, however far sideways", {0, 0, 0, -10}, ARROWDOWN, 0, -9, 7, -14, {0, 0, 0, -14}},
        {"vertical, upper end", {0, 0, 0, -10}, ARROWDOWN, 1, -1, -6, 4, {0, 4, 0, -10}},
    };
    run.Then([&] {
        Command(IDM_STRETCH);
        EXPECT_EQ(CurrentCommand, IDM_STRETCH);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Empties the chart for the next case: this number runs one above Count(), which is 1
            // after the single AddLine. Stretch is chosen once before the loop, so the later cases
            // also need the command to survive a finished drag.
            CurHeader.NumberOfObjects = 1;
            AddLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2, (BYTE)c.style);
            FreshPaint();
            Drag(GridPoint(c.fromX, c.fromY), GridPoint(c.toX, c.toY));
            ASSERT_EQ(Count(), 1);
            OBJECT o = ChartObject(1);
            ExpectEnds(o, c.after);
            EXPECT_EQ(o.byStyle, c.style);
            // The bounds must follow the new ends, one grid unit outside them: a line down to y
            // -14 gets a bottom of -15.
            EXPECT_EQ(+o.rcBound.left, c.after.x1 - 1);
            EXPECT_EQ(+o.rcBound.bottom, c.after.y2 - 1);
            EXPECT_EQ(UndoState, IDM_STRETCH);
            EXPECT_EQ(MouseState, MS_IDLE);
        }
    });
    EXPECT_EQ(run.Run(), 0);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Pressing at 9 picks the end at 10, and releasing at 0 would put it on pt1. UndoState has to stay
// UNDO_NONE, since AddLine leaves no undo entry and the refused stretch must not leave one either.
TEST_F(EditingTest, StretchOntoTheFixedEndIsRefusedAndTheLineStays) {
    run.Then([&] {
        AddLine(0, 0, 10, 0, ARROWRIGHT);
        Command(IDM_STRETCH);
        Drag(GridPoint(9, 0), GridPoint(0, 0));
        ASSERT_EQ(Count(), 1);
        ExpectEnds(ChartObject(1), {0, 0, 10, 0});
        EXPECT_EQ(UndoState, UNDO_NONE);
        EXPECT_EQ(MouseState, MS_IDLE);
        // Copied before FreshPaint repaints the window, which would cover up a line left blank.
        QImage shown = Pixels();
        EXPECT_EQ(DifferentPixels(shown, FreshPaint()), 0);  // the blanked line is back
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The stretched line now has a length of zero. This is not allowed so no change to the line was made.");
}

// The end at 10 goes to -6 while 0 stays fixed. The ends are then stored left to right, so the
// dragged end becomes pt1 and the fixed one pt2, and the style needs no change.
TEST_F(EditingTest, RightEndDraggedPastTheLeftKeepsTheArrowPointingRight) {
    run.Then([&] {
        AddLine(0, 0, 10, 0, ARROWRIGHT);
        Command(IDM_STRETCH);
        Drag(GridPoint(9, 0), GridPoint(-6, 0));
        ASSERT_EQ(Count(), 1);
        ExpectEnds(ChartObject(1), {-6, 0, 0, 0});
        EXPECT_EQ(ChartObject(1).byStyle, ARROWRIGHT);
    });
    EXPECT_EQ(run.Run(), 0);
}

// The click lies inside the rectangle, yet the command looks for lines alone and reports that
// nothing was found.
TEST_F(EditingTest, StretchWithoutALineGivesItsMessage) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        Command(IDM_STRETCH);
        Click(GridPoint(3, 2));
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(Count(), 1);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "No object was found. Stretch_Line is used to change the length of lines. To modify rectangles, circles, "
              "text, and decision objects, the Alter command should be used. To change the style of lines, delete the "
              "line and draw a new one.");
}

TEST_F(EditingTest, StretchBandLeavesNoTraceAndUndoSwapsTheLengths) {
    run.Then([&] {
        AddShape(-4, 4, 4, -4, RECTANGLE, "box");
        AddLine(-10, 0, 10, 0, ARROWRIGHT);
        AddLine(2, 8, 2, -8, ARROWDOWN);
        FreshPaint();
        Command(IDM_STRETCH);
        POINT from = GridPoint(9, 0), to = GridPoint(16, 0);
        // The press is sent by hand instead of through Drag so that MS_STRETCH can be checked
        // while the button is down.
        harness::MousePress(Main(), from.x, from.y);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_STRETCH);
        // The band grows, shrinks to 3 and grows again across the box and the vertical line, with
        // the pointer two cells off the axis.
        for (int x : {12, 3, 20, 16}) {
            POINT p = GridPoint(x, 2);
            harness::MouseMove(Main(), p.x, p.y, Qt::LeftButton);
            harness::DrainMessages();
        }
        harness::MouseRelease(Main(), to.x, to.y);
        harness::DrainMessages();
        QImage shown = Pixels();
        EXPECT_EQ(DifferentPixels(shown, FreshPaint()), 0);
        ASSERT_EQ(Count(), 3);
        // The stretched line was added second but is now third: a stretch puts the object at the
        // end of the chart. Undo and redo then change its length in that place.
        ExpectEnds(ChartObject(3), {-10, 0, 16, 0});
        Command(IDM_UNDO);
        ExpectEnds(ChartObject(3), {-10, 0, 10, 0});
        Command(IDM_UNDO);
        ExpectEnds(ChartObject(3), {-10, 0, 16, 0});
        EXPECT_EQ(ChartObject(3).byStyle, ARROWRIGHT);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace editingtest
