// Alter through the real window and dialogs: what a click finds, the new
// version centred where the old one was, cancelled dialogs, a text too long
// for the dialog, and the undo and redo of both versions.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"

#include <string>

namespace editingtest {
namespace {

// Compared word for word with the recorded box. A click on a line alone counts as finding nothing,
// so it brings up this text too.
const char kNoShape[] =
    "No object was found. Alter is used to change rectangles, circles, decision objects, and text. Stretch_Line is "
    "used to modify lines.";
// The control of the TEXTBOX dialog into which the scripts type the new text.
const int kTextEdit = 318;

// Integer division drops the half of an odd sum and rounds toward zero, so a centre can be half a
// unit away from the one given and still pass.
void ExpectCentre(const OBJECT& o, int x, int y) {
    EXPECT_EQ((o.rcBound.left + o.rcBound.right) / 2, x);
    EXPECT_EQ((o.rcBound.top + o.rcBound.bottom) / 2, y);
}

TEST_F(EditingTest, AlterOnALineFindsOnlyAShapeAroundIt) {
    // The answers are laid down before the program runs. There is one set for two clicks, because
    // the first click must fail before any dialog opens.
    dialogs.On("TYPEPEN").Click(IDOK);
    dialogs.On("TEXTBOX").SetText(kTextEdit, "box").Click(IDOK);
    run.Then([&] {
        AddLine(20, 0, 30, 0, ARROWRIGHT);
        AddShape(-6, 6, 6, -6, RECTANGLE, "around");
        AddLine(-4, 0, 4, 0, ARROWRIGHT);
        Command(IDM_ALTER);
        EXPECT_EQ(CurrentCommand, IDM_ALTER);
        Click(GridPoint(25, 0));  // a line alone
        // Counted here as well as after the run, to tie the box to the first click and not to the
        // second.
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Count(), 3);
        Click(GridPoint(0, 0));  // a line inside a shape: the shape
        // Alter takes the shape out of slot 2 and adds the new version at the end. The count stays
        // 3, the line moves down from 3 to 2 and the shape is now in 3.
        ASSERT_EQ(Count(), 3);
        EXPECT_EQ(ChartText(3), "box");
        EXPECT_EQ(ChartObject(3).byClass, RECTANGLE);
        EXPECT_EQ(ChartObject(2).byClass, LINE);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNoShape);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EditingTest, AlteredShapeKeepsItsCentreGoesToTheEndAndUndoSwapsTheVersions) {
    dialogs.On("TYPEPEN").Click(IDOK);
    dialogs.On("TEXTBOX").SetText(kTextEdit, "a much longer text\r\nover two lines").Click(IDOK);
    run.Then([&] {
        AddShape(-3, 3, 5, -1, RECTANGLE, "ab");
        AddShape(20, 4, 26, 0, RECTANGLE, "other");
        FreshPaint();
        Command(IDM_ALTER);
        Click(GridPoint(0, 0));
        ASSERT_EQ(Count(), 2);
        // A copy of the record, since the undo below puts another object into this slot.
        OBJECT altered = ChartObject(2);
        EXPECT_EQ(ChartText(2), "a much longer text\r\nover two lines");
        EXPECT_GT(altered.rcBound.right - altered.rcBound.left, 8);
        // The old shape ran from -3 to 5 and from 3 to -1, so its centre is (2 / 2, 2 / 2) = (1,
        // 1). The new one is wider than 8 units and has to grow evenly around that point.
        ExpectCentre(altered, 1, 1);
        EXPECT_EQ(UndoState, IDM_ALTER);
        EXPECT_EQ(bAlteredInChart, 1);
        EXPECT_EQ(ChartText(1), "other");
        // Taken in a statement of its own: FreshPaint repaints the window, and the order in which
        // a call evaluates its arguments is not fixed.
        QImage shown = Pixels();
        EXPECT_EQ(DifferentPixels(shown, FreshPaint()), 0);

        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartText(2), "ab");
        EXPECT_EQ(+ChartObject(2).rcBound.left, -3);
        // The second Undo works as a redo. Both versions go to the end of the chart, so slot 2 is
        // the one to look at each time.
        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartText(2), "a much longer text\r\nover two lines");
        EXPECT_EQ(+ChartObject(2).rcBound.left, +altered.rcBound.left);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, AlterCancelledInAnyDialogChangesNothingAndEndsTheUndo) {
    struct Case {
        BYTE byClass;
        const char* first;  // the dialog before the text
        bool cancelFirst;
    };
    const Case cases[] = {
        {RECTANGLE, "TYPEPEN", true},
        {RECTANGLE, "TYPEPEN", false},
        {TEXT, "TEXTMAG", true},
        {TEXT, "TEXTMAG", false},
    };
    // Queued in the order in which the loop below uses them. A case cancelled in its first dialog
    // gets no TEXTBOX entry, as one left over would show in Pending at the end.
    for (const Case& c : cases) {
        if (c.cancelFirst) {
            dialogs.On(c.first).Click(IDCANCEL);
        } else {
            dialogs.On(c.first).Click(IDOK);
            dialogs.On("TEXTBOX").SetText(kTextEdit, "changed").Click(IDCANCEL);
        }
    }
    run.Then([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.first << (c.cancelFirst ? " cancelled" : ", text cancelled"));
            // Empties the chart between cases; the count includes the unused slot 0.
            CurHeader.NumberOfObjects = 1;
            AddShape(0, 4, 6, 0, c.byClass, "same");
            // Lets the Line command start without its pen dialog, which would otherwise use up an
            // answer meant for Alter. Alter still opens its own dialogs.
            bFreeze = 1;
            Command(IDM_LINE);
            Drag(GridPoint(20, 0), GridPoint(26, 0));
            // The line gives the undo something to lose. Without it UNDO_NONE at the end of the
            // case would prove nothing.
            ASSERT_EQ(UndoState, IDM_LINE);
            Command(IDM_ALTER);
            Click(GridPoint(3, 2));
            ASSERT_EQ(Count(), 2);
            EXPECT_EQ(ChartText(1), "same");
            EXPECT_EQ(+ChartObject(1).rcBound.right, 6);
            EXPECT_EQ(UndoState, UNDO_NONE);
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, AlterRefusesATextLongerThanTheDialogHolds) {
    run.Then([&] {
        // The length is past the limit by 200, and the check has to come before any dialog: Opened
        // stays empty, and the whole text is still in the chart afterwards.
        std::string text(MAXOBJECTTEXT + 200, 'x');
        AddShape(0, 4, 6, 0, RECTANGLE, text.c_str());
        Command(IDM_ALTER);
        Click(GridPoint(3, 2));
        ASSERT_EQ(Count(), 1);
        EXPECT_EQ(ChartText(1), text);
        EXPECT_EQ(MouseState, MS_IDLE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(dialogs.Opened().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The text of this object is longer than 1024 characters, more than Alter can edit. The object was not "
              "changed.");
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(EditingTest, RedoOfAlterAfterACancelledLineCommandAddsTheAlteredShape) {
    dialogs.On("TYPEPEN").Click(IDOK);
    dialogs.On("TEXTBOX").SetText(kTextEdit, "altered").Click(IDOK);
    // The order of these three answers matters, because the Line command asks for TYPEPEN too and
    // must get the cancel.
    dialogs.On("TYPEPEN").Click(IDCANCEL);  // the Line command's pen choice
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "before");
        Command(IDM_ALTER);
        Click(GridPoint(3, 2));
        ASSERT_EQ(ChartText(1), "altered");
        OBJECT altered = ChartObject(1);
        Command(IDM_UNDO);
        EXPECT_EQ(ChartText(1), "before");
        Command(IDM_LINE);  // reloads NewObject as a line, then cancelled
        EXPECT_EQ(NewObject.byClass, LINE);
        // The redo can pass only if the altered shape is kept somewhere other than NewObject,
        // which holds a line by now. Class, text and both sides are checked against the copy taken
        // earlier.
        Command(IDM_UNDO);
        ASSERT_EQ(Count(), 1);
        EXPECT_EQ(ChartObject(1).byClass, RECTANGLE);
        EXPECT_EQ(ChartText(1), "altered");
        EXPECT_EQ(+ChartObject(1).rcBound.left, +altered.rcBound.left);
        EXPECT_EQ(+ChartObject(1).rcBound.right, +altered.rcBound.right);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace editingtest
