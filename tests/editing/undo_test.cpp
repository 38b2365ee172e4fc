// Undo as a toggle through the real menu command: nothing to undo, added
// objects, erased and moved groups with their wrap, and view changes in
// between that must not count as commands.
#include "edit/edit.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"

namespace editingtest {
namespace {

// The tests run one real command, then send IDM_UNDO repeatedly and watch the chart switch between
// its two states. UndoState names the command that can be reversed and stays the same through the
// switching, while CurrentCommand is the mode the user sees. Objects added by the fixture's
// AddShape and AddLine leave UndoState alone, so they serve as background. As the steps run inside
// run.Run(), the message boxes are checked after it.
const char kNothingToUndo[] =
    "There is no main menu command to be undone. You may want to try the Clipboard Undo command in the Edit menu.";

// Takes left, top, right and bottom in grid units, top being the larger y. It leaves Wrap as the
// chosen command, so callers pick theirs afterwards. A failed ASSERT_TRUE returns from this helper
// only, and the calling test goes on.
void DrawWrap(int l, int t, int r, int b) {
    EditingTest::Command(IDM_WRAP);
    EditingTest::Drag(EditingTest::GridPoint(l, t), EditingTest::GridPoint(r, b));
    ASSERT_TRUE(bWrapExists);
}

// Neither the two added shapes nor an erase released over a different object gives Undo anything
// to reverse. Each of the two attempts shows the message and leaves CurrentCommand as it was,
// unlike a successful undo, which sets it to IDM_UNDO.
TEST_F(EditingTest, UndoWithNothingToUndoShowsTheMessageAndKeepsTheMode) {
    run.Then([&] {
        Command(IDM_UNDO);  // right after start-up
        EXPECT_EQ(CurrentCommand, IDM_NONE);
        AddShape(0, 4, 6, 0);
        AddShape(10, 4, 16, 0);
        Command(IDM_ERASE);
        Drag(GridPoint(3, 2), GridPoint(13, 2));  // abandoned: released on another object
        EXPECT_EQ(Count(), 2);
        Command(IDM_UNDO);
        EXPECT_EQ(CurrentCommand, IDM_ERASE);
        EXPECT_EQ(Count(), 2);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 2u);
    for (const Box& b : boxes) {
        EXPECT_EQ(b.text, kNothingToUndo);
        EXPECT_EQ(b.caption, "Orvane");
    }
}

TEST_F(EditingTest, UndoTogglesANewRectangleOutAndBackAtTheEnd) {
    // The answer has to be in place before IDM_RECTANGLE is sent, because the dialog is answered
    // within that command: the new object is in the chart as soon as it returns.
    dialogs.On("TEXTBOX").SetText(318, "new").Click(IDOK);
    run.Then([&] {
        AddShape(-20, 4, -14, 0, RECTANGLE, "old");
        bFreeze = 1;
        Command(IDM_RECTANGLE);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(UndoState, IDM_RECTANGLE);
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
        Command(IDM_UNDO);
        EXPECT_EQ(CurrentCommand, IDM_UNDO);
        ASSERT_EQ(Count(), 1);
        EXPECT_EQ(ChartText(1), "old");
        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartText(2), "new");
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 1);
        // Three undos take the count from 2 to 1, 2 and 1 again. UndoState still names the
        // rectangle, so a further undo would bring it back.
        EXPECT_EQ(UndoState, IDM_RECTANGLE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, UndoOfAnErasedGroupBringsBackObjectsAndWrap) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "a");
        AddShape(8, 4, 14, 0, RECTANGLE, "b");
        AddShape(30, 4, 36, 0, RECTANGLE, "outside");
        DrawWrap(-1, 5, 15, -1);
        Command(IDM_ERASE);
        // The point lies in the gap between "a", which ends at 6, and "b", which starts at 8. Only
        // the wrap contains it, so the whole group is erased.
        Click(GridPoint(7, 2));
        ASSERT_EQ(Count(), 1);
        EXPECT_FALSE(bWrapExists);
        EXPECT_EQ(UndoState, IDM_ERASE);
        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 3);
        // The group started as objects 1 and 2 but returns behind "outside", in its own order:
        // restored objects are put at the end of the chart.
        EXPECT_EQ(ChartText(2), "a");
        EXPECT_EQ(ChartText(3), "b");
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(rcWrap.left, -1);
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 1);
        EXPECT_FALSE(bWrapExists);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, UndoOfAMovedGroupTakesObjectsAndWrapBackAndForth) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "a");
        AddLine(0, -2, 6, -2, ARROWRIGHT);
        DrawWrap(-1, 5, 7, -3);
        Command(IDM_MOVE);
        // The drag is 10 cells right and 5 down, and objects and wrap shift alike: the wrap's left
        // goes from -1 to 9 and its top from 5 to 0, the line's y from -2 to -7.
        Drag(GridPoint(3, 2), GridPoint(13, -3));
        EXPECT_EQ(+ChartObject(1).rcBound.left, 10);
        EXPECT_EQ(rcWrap.left, 9);
        EXPECT_EQ(rcWrap.top, 0);
        EXPECT_EQ(UndoState, IDM_MOVE);
        Command(IDM_UNDO);
        // Both undos have to shift the wrap together with the objects; otherwise it would no
        // longer enclose the group it selects.
        EXPECT_EQ(+ChartObject(1).rcBound.left, 0);
        EXPECT_EQ(+ChartObject(1).rcBound.top, 4);
        EXPECT_EQ(+ChartObject(2).pt2.x, 6);
        EXPECT_EQ(+ChartObject(2).pt2.y, -2);
        EXPECT_EQ(rcWrap.left, -1);
        EXPECT_EQ(rcWrap.top, 5);
        Command(IDM_UNDO);
        EXPECT_EQ(+ChartObject(1).rcBound.left, 10);
        EXPECT_EQ(+ChartObject(2).pt2.y, -7);
        EXPECT_EQ(rcWrap.left, 9);
        EXPECT_TRUE(bWrapExists);
        // The window shows the wrap where a fresh paint puts it.
        QImage shown = Pixels();
        EXPECT_EQ(DifferentPixels(shown, FreshPaint()), 0);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, ZoomScrollAndAWrapInBetweenDoNotCount) {
    run.Then([&] {
        bFreeze = 1;
        Command(IDM_LINE);
        Drag(GridPoint(0, 0), GridPoint(8, 0));
        ASSERT_EQ(Count(), 1);
        Command(IDM_ZOOMIN);
        // The view is moved on purpose after the line is drawn, so the undo has to find the line
        // by its place in the chart, not by where it was on the screen.
        SendMessage(Main(), WM_HSCROLL, SB_LINEDOWN, 0);
        SendMessage(Main(), WM_VSCROLL, SB_PAGEDOWN, 0);
        harness::DrainMessages();
        Command(IDM_WRAP);
        Drag({100, 100}, {160, 150});  // wherever the view now is
        EXPECT_TRUE(bWrapExists);
        // Wrap is now the latest command chosen, but Undo goes by UndoState, which must still name
        // the line.
        EXPECT_EQ(UndoState, IDM_LINE);
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 0);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace editingtest
