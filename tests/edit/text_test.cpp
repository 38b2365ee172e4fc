// The text dialog: the edit box's keys, the sample growing with the text,
// the shape's size from its lines, and where the new object is put.
#include "edit/edit.h"
#include "edit/textentry.h"
#include "model/savedparms.h"
#include "model/toggles.h"
#include "platform/dialog/dialog_hook.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/edit/edit_fixture.h"

namespace edittest {
namespace {

// A frozen Rectangle opens the text dialog at once.
void FrozenRectangle() {
    bFreeze = 1;
    EditTest::Command(IDM_RECTANGLE);
}

TEST_F(EditTest, ShapeIsSizedByItsLongestLineAndItsLines) {
    // Rectangle a has one cell of margin on every side: 2 + chars wide,
    // 2 + 2 x lines high, in grid units.
    struct Case {
        const char* name;
        const char* text;
        // For the second case the longest line gives 2 + 5 = 7, and the width expected is the next
        // even number, 8; its two lines give 2 + 2 x 2 = 6. Empty text still counts as one line,
        // hence 2 by 4.
        int width, height;
    } cases[] = {
        {"empty text: the minimum shape", "", 2, 4},
        {"3 and 5 characters: 6 wide, 2 lines", "abc\r\nabcde", 8, 6},
        {"blanks count", "    ", 6, 4},
    };
    // One dialog answer is queued per case before the program runs. The loop below opens the
    // dialogs in the same order, and Pending at the end shows that each answer was used.
    for (const Case& c : cases) dialogs.On("TEXTBOX").SetText(318, c.text).Click(IDOK);
    run.Then([&] {
        for (const Case& c : cases) {
            FrozenRectangle();
            // A new object takes the last slot, and the count includes slot 0, so the newest one
            // is at the count minus 1.
            INT16 slot = (INT16)(CurHeader.NumberOfObjects - 1);
            OBJECT o = ChartObject(slot);
            EXPECT_EQ(o.rcBound.right - o.rcBound.left, c.width) << c.name;
            EXPECT_EQ(o.rcBound.top - o.rcBound.bottom, c.height) << c.name;
            EXPECT_EQ(ChartText(slot), c.text) << c.name;
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
    // The streamed text is evaluated just when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditTest, EnterBreaksTheLineTabGoesToOkAndEscapeDoesNotCancel) {
    dialogs.On("TEXTBOX")
        .Do([](HWND hDlg) { EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 318)); })
        .Type("ab")
        .PressEnter()
        .Type("cd")
        .PressEscape()
        .Do([](HWND hDlg) { EXPECT_TRUE(platform::IsDialogRunning(hDlg)); })
        .Key(Qt::Key_Tab)
        .Do([](HWND hDlg) {
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDOK));
            // The low four bits of a button's style hold its type; the mask drops the other style
            // bits, such as visibility.
            EXPECT_EQ(GetWindowLong(GetDlgItem(hDlg, IDOK), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
            // Enter is stored as a carriage return and a line feed, while Escape and Tab leave no
            // character behind.
            EXPECT_EQ(ItemText(hDlg, 318), "ab\r\ncd");
        })
        .PressEnter();  // Ok has the focus
    run.Then([&] {
        FrozenRectangle();
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartText(1), "ab\r\ncd");
        EXPECT_EQ(CurrentCommand, IDM_MOVE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(EditTest, OkTakesTheTextAsTheBoxShowsIt) {
    // Text changed without a character typed (as Delete does) still counts.
    dialogs.On("TEXTBOX").Type("abcdef").SetText(318, "xy").Click(IDOK);
    run.Then([&] {
        FrozenRectangle();
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartText(1), "xy");
        OBJECT o = ChartObject(1);
        // Two characters give 2 + 2 = 4. A size still taken from the six typed characters would be
        // 8.
        EXPECT_EQ(o.rcBound.right - o.rcBound.left, 4);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, SampleGrowsWithEveryCharacterAndFollowsTheAlignment) {
    // The dialog steps run inside Run and fill these by reference, so they are compared after it
    // returns.
    int before = 0, after = 0;
    auto inkWidth = [](HWND hDlg) {
        QImage image = Pixels(GetDlgItem(hDlg, 319));
        // Two pixels are cut off each side, so that a frame at the edge is not measured as ink of
        // the text.
        return InkWidth(image.copy(image.rect().adjusted(2, 2, -2, -2)));
    };
    dialogs.On("TEXTBOX")
        .Type("a")
        .Do([&](HWND hDlg) { before = inkWidth(hDlg); })
        .Type("bcdefghij")
        .Do([&](HWND hDlg) { after = inkWidth(hDlg); })
        .Click(15)
        .Do([](HWND) { EXPECT_EQ(NewObject.byStyle, TEXT_LEFT); })
        .Click(IDOK);
    run.Then([&] {
        FrozenRectangle();
        EXPECT_EQ(ChartObject(1).byStyle, TEXT_LEFT);
        EXPECT_EQ(RectParms.byStyle, TEXT_LEFT);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, before + 10);
}

TEST_F(EditTest, EditBoxTakesAtMost1024Characters) {
    std::string longText(1100, 'x');
    dialogs.On("TEXTBOX")
        .Do([&](HWND hDlg) {
            SetFocus(GetDlgItem(hDlg, 318));
            // The text arrives as one replacement of the selection, not as typed keys. The string
            // is captured by reference and has to live until Run returns.
            SendMessage(GetDlgItem(hDlg, 318), EM_REPLACESEL, 0, PointerToLParam(longText.c_str()));
        })
        .Click(IDOK);
    run.Then([&] {
        FrozenRectangle();
        EXPECT_EQ(ChartText(1).size(), 1024u);
    });
    EXPECT_EQ(run.Run(), 0);
}

// The window centre in grid units, from the client size and the origin.
POINT CentreGrid() {
    RECT rc;
    GetClientRect(EditTest::Main(), &rc);
    POINT pt = {(INT16)(rc.right / 2), (INT16)(rc.bottom / 2)};
    // The point is converted in place to logical units, xCell of them to a grid step. The result
    // depends on the view origin, so it must be taken again after each SetViewOrigin.
    ConvertPointDPtoLP(EditTest::Main(), &pt);
    return pt;
}

TEST_F(EditTest, NewShapeArrivesAtTheCentreOfAScrolledWindow) {
    dialogs.On("TEXTBOX").Click(IDOK);
    run.Then([&] {
        ASSERT_TRUE(SetViewOrigin(Main(), 6000, -5000));
        POINT centre = CentreGrid();  // logical drawing-area units
        FrozenRectangle();
        ASSERT_EQ(CurHeader.NumberOfObjects, 2);
        OBJECT o = ChartObject(1);
        // The object sits on a whole grid point, so it may be up to half a cell away from the true
        // centre.
        EXPECT_LE(std::abs(o.pt1.x * xCell - centre.x), xCell / 2);
        EXPECT_LE(std::abs(o.pt1.y * xCell - centre.y), xCell / 2);
        // The centre lies right of and below the origin, and y falls downwards. A shape placed as
        // if the window were not scrolled would fail here.
        EXPECT_GT(o.pt1.x * xCell, 6000);
        EXPECT_LT(o.pt1.y * xCell, -5000);
        EXPECT_EQ((o.rcBound.left + o.rcBound.right) / 2, +o.pt1.x);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, CentreHalfwayBetweenGridPointsGoesToTheLargerOne) {
    dialogs.On("TEXTBOX").Click(IDOK);
    run.Then([&] {
        // A tie needs an even cell; level 7 has a cell of 4.
        for (int guard = 0; xCell % 2 && guard < 6; ++guard) {
            Command(FontNumber > 7 ? IDM_ZOOMOUT : IDM_ZOOMIN);
            InvalidateRect(Main(), nullptr, TRUE);
            UpdateWindow(Main());
            harness::DrainMessages();
        }
        // The loop gives up after six zoom steps; without an even cell the test stops here,
        // because xCell / 2 would not be an exact half.
        ASSERT_EQ(xCell % 2, 0) << xCell;
        POINT centre0 = CentreGrid();
        // Put the centre at 100.5 cells across and -40.5 cells down.
        int x = 100 * xCell + xCell / 2 - (centre0.x - xOrigin);
        // The centre's distance from the present origin is taken off the wanted centre, which
        // leaves the origin to set. With a cell of 4 the wanted centre is 402 across and -160 - 2
        // = -162 down.
        int y = -40 * xCell - xCell / 2 - (centre0.y - yOrigin);
        ASSERT_TRUE(SetViewOrigin(Main(), x, y));
        POINT centre = CentreGrid();
        ASSERT_EQ(centre.x, 100 * xCell + xCell / 2);
        ASSERT_EQ(centre.y, -40 * xCell - xCell / 2);
        FrozenRectangle();
        OBJECT o = ChartObject(1);
        EXPECT_EQ(+o.pt1.x, 101);
        // The tie goes towards the larger number, not away from zero: 100.5 becomes 101, but -40.5
        // becomes -40.
        EXPECT_EQ(+o.pt1.y, -40);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditTest, WrapGoesWhenANewShapeIsPlaced) {
    dialogs.On("TEXTBOX").Click(IDOK);
    run.Then([&] {
        bWrapExists = 1;
        SetRect(&rcWrap, 0, 4, 4, 0);
        FrozenRectangle();
        EXPECT_FALSE(bWrapExists);
        // The wrap must not be marked as held for undo either, so both flags are checked.
        EXPECT_FALSE(bWrapInUndo);
    });
    EXPECT_EQ(run.Run(), 0);
}

}  // namespace
}  // namespace edittest
