// Erase through the real window: a click deletes one object, a click in
// the wrap every wrapped object; a press and release that do not agree
// delete nothing.
#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"

namespace editingtest {
namespace {

// Erasing slot 2 moves "c" down from 3 to 2. Undo does not put the line back into its old slot but
// at the end, in 3. Size 1 for the undo numbers means that none are left over.
TEST_F(EditingTest, ClickErasesOneObjectAndUndoPutsItBack) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "a");
        AddLine(10, 2, 20, 2, ARROWRIGHT);
        AddShape(22, 4, 28, 0, RECTANGLE, "c");
        FreshPaint();
        Command(IDM_ERASE);
        Click(GridPoint(15, 2));
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartText(2), "c");
        EXPECT_EQ(UndoState, IDM_ERASE);
        EXPECT_EQ(UndoObjectNumbersSize, 1);
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(GetCapture(), (HWND)0);
        // The image is kept before FreshPaint changes the window.
        QImage shown = Pixels();
        EXPECT_EQ(DifferentPixels(shown, FreshPaint()), 0);
        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 3);
        EXPECT_EQ(ChartObject(3).byClass, LINE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, PressOnOneObjectAndReleaseOnAnotherDeletesNothing) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        AddShape(10, 4, 16, 0);
        Command(IDM_ERASE);
        // Both ends are on an object, but not on the same one. Press and release must find the
        // same object before anything goes.
        Drag(GridPoint(3, 2), GridPoint(13, 2));
        EXPECT_EQ(Count(), 2);
        Drag(GridPoint(3, 2), GridPoint(30, 2));  // released on nothing
        EXPECT_EQ(Count(), 2);
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(UndoState, UNDO_NONE);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, PressInTheWrapReleasedOutsideDeletesNothingAndTheNextClickErases) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        AddShape(8, 4, 14, 0);
        Command(IDM_WRAP);
        // Drawn one unit outside the two shapes, so that both lie wholly inside.
        Drag(GridPoint(-1, 5), GridPoint(15, -1));
        ASSERT_TRUE(bWrapExists);
        Command(IDM_ERASE);
        // The press alone must not use up the wrap: it still exists after the failed erase, and
        // the click that follows works on it. That click removes both shapes, not just the one
        // under the mouse, and the wrap with them.
        Drag(GridPoint(3, 2), GridPoint(30, 20));
        EXPECT_EQ(Count(), 2);
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(MouseState, MS_IDLE);
        Click(GridPoint(3, 2));
        EXPECT_EQ(Count(), 0);
        EXPECT_FALSE(bWrapExists);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, EraseInAnEmptyWrapGivesItsMessage) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        Command(IDM_WRAP);
        // The wrap starts at x 20, well away from the shape that ends at 6, so it has area but
        // nothing in it.
        Drag(GridPoint(20, 5), GridPoint(30, -1));
        Command(IDM_ERASE);
        Click(GridPoint(25, 2));
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(MouseState, MS_IDLE);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger.");
}

}  // namespace
}  // namespace editingtest
