// Scrolling through the real window: every scroll-bar code, the Qt bars
// themselves, the edge of the drawing area, and the right-button drag in
// every mode.
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/view/view_fixture.h"

#include <QAbstractSlider>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWidget>

namespace viewtest {
namespace {

using ScrollTest = ViewTest;

const char szLeftEdge[] =
    "For this magnification, you have reached the left edge of the drawing area. Zoom out if you want to continue to "
    "add shapes.";

// A chart wide enough that the view stays inside the bars' ranges, shown at
// 4-unit cells with the view in its middle.
void WideChartInTheMiddle() {
    // The redraw puts the new font's cell size in force before anything is placed. At 4 units per
    // cell the rectangle reaches from -2400 to 2400 on both axes, its top being the larger number
    // because y grows upwards. The limits are adjusted last, once both the object and the view are
    // in place.
    FontNumber = PrevFontNumber = 7;
    SendMessage(harness::ProgramRun::MainWindow(), WM_COMMAND, IDM_REDRAW, 0);
    ViewTest::AddObjectAt(-600, 600, 600, -600);
    ASSERT_TRUE(SetViewOrigin(harness::ProgramRun::MainWindow(), -300, 300));
    AdjustChartLimits(harness::ProgramRun::MainWindow());
}

QScrollBar* QtBar(HWND hWnd, Qt::Orientation orientation) {
    for (QScrollBar* bar : harness::OuterWidget(hWnd)->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

// A line is a quarter of the client size and a page is the client size less one cell, so one cell
// stays in sight: with W = 600 and xCell = 4 they are 150 and 596. Scrolling up raises the origin,
// since y grows upwards. The origin is not reset between cases; each step up is followed by the
// same step down, which brings the view back to the middle.
TEST_F(ScrollTest, EveryScrollBarCodeMovesTheViewAndItsBar) {
    run.Then([&] {
        WideChartInTheMiddle();
        const int W = ClientWidthLP(), H = ClientHeightLP();
        struct Case {
            UINT message;
            WORD code;
            int dx, dy;
        } cases[] = {
            {WM_HSCROLL, SB_LINEUP, -(W / 4), 0},
            {WM_HSCROLL, SB_LINEDOWN, W / 4, 0},
            {WM_HSCROLL, SB_PAGEUP, -(W - xCell), 0},
            {WM_HSCROLL, SB_PAGEDOWN, W - xCell, 0},
            {WM_VSCROLL, SB_LINEUP, 0, H / 4},
            {WM_VSCROLL, SB_LINEDOWN, 0, -(H / 4)},
            {WM_VSCROLL, SB_PAGEUP, 0, H - yCell},
            {WM_VSCROLL, SB_PAGEDOWN, 0, -(H - yCell)},
            {WM_HSCROLL, SB_TOP, 0, 0},
            {WM_VSCROLL, SB_BOTTOM, 0, 0},
            {WM_HSCROLL, SB_ENDSCROLL, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << (c.message == WM_HSCROLL ? "H " : "V ") << c.code);
            INT16 x0 = xOrigin, y0 = yOrigin, sx0 = xScrollPos, sy0 = yScrollPos;
            // Clears the count for this case. Count is read straight after SendMessage with no
            // draining, so the repaint has to happen within the scroll message itself.
            Spy();
            SendMessage(Main(), c.message, c.code, MAKELONG(0, 0));
            EXPECT_EQ(xOrigin - x0, c.dx);
            EXPECT_EQ(yOrigin - y0, c.dy);
            EXPECT_EQ(xScrollPos - sx0, c.dx);
            EXPECT_EQ(yScrollPos - sy0, c.dy);
            EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), xScrollPos);
            EXPECT_EQ(GetScrollPos(Main(), SB_VERT), -yScrollPos);
            EXPECT_EQ(Count(WM_PAINT), (c.dx || c.dy) ? 1 : 0);
        }
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// While the thumb is dragged the view follows it and the bar is left to
// show its own thumb; the release writes the final position.
TEST_F(ScrollTest, ThumbTrackingMovesTheViewAndTheReleaseSetsTheBar) {
    run.Then([&] {
        WideChartInTheMiddle();
        INT16 x0 = xOrigin, sx0 = xScrollPos;
        SendMessage(Main(), WM_HSCROLL, SB_THUMBTRACK, MAKELONG((WORD)(sx0 + 37), 0));
        EXPECT_EQ(xOrigin, x0 + 37);
        EXPECT_EQ(xScrollPos, sx0 + 37);
        EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), sx0) << "tracking does not write the bar";
        // The release names the position already tracked, so the view must stay put and only the
        // bar changes.
        SendMessage(Main(), WM_HSCROLL, SB_THUMBPOSITION, MAKELONG((WORD)(sx0 + 37), 0));
        EXPECT_EQ(xOrigin, x0 + 37);
        EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), sx0 + 37);

        // The vertical bar shows -yScrollPos: thumb 50 lower is a view 50 lower.
        INT16 y0 = yOrigin, sy0 = yScrollPos;
        // The position can be negative and is packed into 16 bits: with sy0 at 100 it is -50, sent
        // as 65486, and the program has to read it back as signed.
        WORD nPos = (WORD)(INT16)(-sy0 + 50);
        SendMessage(Main(), WM_VSCROLL, SB_THUMBTRACK, MAKELONG(nPos, 0));
        EXPECT_EQ(yOrigin, y0 - 50);
        EXPECT_EQ(GetScrollPos(Main(), SB_VERT), -sy0);
        SendMessage(Main(), WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(nPos, 0));
        EXPECT_EQ(yScrollPos, sy0 - 50);
        EXPECT_EQ(yOrigin, y0 - 50);
        EXPECT_EQ(GetScrollPos(Main(), SB_VERT), -sy0 + 50);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(ScrollTest, TheQtBarsScrollTheView) {
    run.Then([&] {
        WideChartInTheMiddle();
        const int W = ClientWidthLP(), H = ClientHeightLP();
        QScrollBar* hbar = QtBar(Main(), Qt::Horizontal);
        QScrollBar* vbar = QtBar(Main(), Qt::Vertical);
        ASSERT_TRUE(hbar && vbar);
        EXPECT_EQ(hbar->minimum(), rcChartLimits.left);
        EXPECT_EQ(hbar->maximum(), rcChartLimits.right);
        // Negating swaps the ends: the chart's top is the largest y and becomes the bar's minimum.
        // Limits of 2400 and -2400 give a range from -2400 to 2400.
        EXPECT_EQ(vbar->minimum(), -rcChartLimits.top);
        EXPECT_EQ(vbar->maximum(), -rcChartLimits.bottom);

        INT16 x0 = xOrigin, y0 = yOrigin;
        hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        harness::DrainMessages();
        EXPECT_EQ(xOrigin, x0 + W / 4);
        EXPECT_EQ(hbar->value(), xScrollPos);
        vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
        harness::DrainMessages();
        EXPECT_EQ(yOrigin, y0 + (H - yCell));
        EXPECT_EQ(vbar->value(), -yScrollPos);

        // Dragging the thumb and letting it go.
        x0 = xOrigin;
        int target = hbar->value() - 120;
        // The slider must be down before it is moved: Qt reports sliderMoved only while it is
        // held, and sliderReleased when it is let go. The first drain handles the tracking and the
        // second the final position.
        hbar->setSliderDown(true);
        hbar->setSliderPosition(target);
        harness::DrainMessages();
        hbar->setSliderDown(false);
        harness::DrainMessages();
        EXPECT_EQ(xScrollPos, target);
        EXPECT_EQ(xOrigin, x0 - 120);
        EXPECT_EQ(hbar->value(), target);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A line up would take the view a quarter of its width further left than -15900, past the edge.
// The step is refused as a whole. The bar is compared with its own earlier value because it keeps
// within its range and may differ from xScrollPos.
TEST_F(ScrollTest, AtTheEdgeTheMessageIsShownAndTheViewStays) {
    run.Then([&] {
        ASSERT_TRUE(SetViewOrigin(Main(), -15900, 0));
        INT16 sx0 = xScrollPos;
        int bar0 = GetScrollPos(Main(), SB_HORZ);
        Spy();
        SendMessage(Main(), WM_HSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(CountBoxes(szLeftEdge), 1);
        EXPECT_EQ(xOrigin, -15900);
        EXPECT_EQ(xScrollPos, sx0);
        EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), bar0);
        EXPECT_EQ(Count(WM_PAINT), 0);
    });
    run.Run();
}

// The shape of the cursor on the screen: the program's own one overrides
// the widgets'.
Qt::CursorShape ShownCursor() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The device x of the left edge of the first dark run on row y, or -1.
int FirstDarkColumn(const QImage& image, int y) {
    for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0) return x;
    return -1;
}

int FirstDarkRow(const QImage& image, int x) {
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0) return y;
    return -1;
}

// Each mode gets the same drag from the same start; the origin, limits and picture are set up
// afresh because the last pass moved the view. The move is checked twice, in chart points and in
// pixels.
TEST_F(ScrollTest, RightButtonDragMovesTheChartWithTheMouseInEveryMode) {
    run.Then([&] {
        bShowCenter = 0;
        AddObjectAt(20, -10, 30, -16);
        for (WORD mode : {(WORD)IDM_NONE, (WORD)IDM_ERASE, (WORD)IDM_LINE, (WORD)IDM_SCROLL}) {
            SCOPED_TRACE(mode);
            CurrentCommand = (INT16)mode;
            ASSERT_TRUE(SetViewOrigin(Main(), -100, 100));
            AdjustChartLimits(Main());
            SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
            QImage before = harness::SurfaceImage(Main());
            POINT press = {300, 200};
            // Converted with the origin before the drag; the release point is later converted with
            // the new one. If the chart followed the mouse, both give the same chart point, give
            // or take one unit of rounding.
            POINT anchor = press;
            ConvertPointDPtoLP(Main(), &anchor);  // the chart point under the press

            harness::MousePress(Main(), press.x, press.y, Qt::RightButton);
            harness::DrainMessages();
            EXPECT_EQ(MouseState, MS_SCROLL);
            EXPECT_EQ(GetCapture(), Main());
            EXPECT_EQ(ShownCursor(), Qt::CrossCursor);
            harness::MouseMove(Main(), press.x - 15, press.y + 10, Qt::RightButton);
            harness::DrainMessages();
            EXPECT_EQ(xOrigin, -100) << "the view waits for the release";

            harness::MouseRelease(Main(), press.x - 30, press.y + 20, Qt::RightButton);
            harness::DrainMessages();
            EXPECT_EQ(MouseState, MS_IDLE);
            EXPECT_EQ(GetCapture(), 0);
            EXPECT_EQ(ShownCursor(), Qt::ArrowCursor);
            POINT release = {(INT16)(press.x - 30), (INT16)(press.y + 20)};
            ConvertPointDPtoLP(Main(), &release);
            EXPECT_NEAR(release.x, anchor.x, 1);
            EXPECT_NEAR(release.y, anchor.y, 1);
            // The scroll position is the centre of the view, half a width right of the origin and
            // half a height below it. With a width of 600, an origin of -70 gives 230.
            EXPECT_EQ(xScrollPos, xOrigin + ClientWidthLP() / 2);
            EXPECT_EQ(yScrollPos, yOrigin - ClientHeightLP() / 2);

            // On the screen the rectangle moved 30 pixels left and 20 down.
            QImage after = harness::SurfaceImage(Main());
            RECT rc = {20, -10, 30, -16};
            ConvertRectGridtoDP(Main(), &rc);  // where it is now
            // Scanning through the middle of the rectangle meets its left and top sides away from
            // the corners. The earlier picture is read 20 rows higher and 30 columns further
            // right, where the rectangle was: a left side now at 100 must have been at 130.
            int midX = (rc.left + rc.right) / 2, midY = (rc.top + rc.bottom) / 2;
            int colAfter = FirstDarkColumn(after, midY);
            int rowAfter = FirstDarkRow(after, midX);
            EXPECT_NEAR(colAfter, rc.left, 1);
            EXPECT_NEAR(FirstDarkColumn(before, midY - 20), colAfter + 30, 1);
            EXPECT_NEAR(FirstDarkRow(before, midX + 30), rowAfter - 20, 1);
        }
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Dragging 300 pixels right would pull the view left of -15900, past the edge. The refused scroll
// must still end the drag and release the capture, or later mouse input would be taken as part of
// it.
TEST_F(ScrollTest, RightButtonDragPastTheEdgeShowsTheMessageAndEndsTheDrag) {
    run.Then([&] {
        ASSERT_TRUE(SetViewOrigin(Main(), -15900, 0));
        harness::MousePress(Main(), 100, 100, Qt::RightButton);
        harness::DrainMessages();
        ASSERT_EQ(MouseState, MS_SCROLL);
        // Started after the press, so only what the release causes is counted.
        Spy();
        harness::MouseRelease(Main(), 400, 100, Qt::RightButton);
        harness::DrainMessages();
        EXPECT_EQ(CountBoxes(szLeftEdge), 1);
        EXPECT_EQ(xOrigin, -15900);
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(Count(WM_PAINT), 1) << "the window is repainted in any case";
    });
    run.Run();
}

// The state is set by hand to stand for a left-button action in progress. Neither press nor
// release may touch it, take the capture or move the view. It is put back to idle so the program
// does not end in mid-action.
TEST_F(ScrollTest, RightButtonIsIgnoredDuringALeftButtonProtocol) {
    run.Then([&] {
        MouseState = 102;  // a line being drawn
        harness::MousePress(Main(), 100, 100, Qt::RightButton);
        harness::MouseRelease(Main(), 50, 150, Qt::RightButton);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, 102);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(xOrigin, 0);
        MouseState = MS_IDLE;
    });
    run.Run();
}

TEST_F(ScrollTest, ScrollChosenTwiceLeavesNoCommandAndNoHighlight) {
    run.Then([&] {
        Command(IDM_ERASE);
        // Set by hand before each of the two commands; otherwise the flag could be 0 already and
        // the clearing would go unseen.
        bClipUndo = 1;
        Command(IDM_SCROLL);
        EXPECT_EQ(CurrentCommand, IDM_SCROLL);
        EXPECT_EQ(PreviousCommand, IDM_ERASE);
        EXPECT_EQ(bKeyboardCursor, 0);
        EXPECT_EQ(bClipUndo, 0);
        EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{POS_SCROLL});

        bClipUndo = 1;
        Command(IDM_SCROLL);
        EXPECT_EQ(CurrentCommand, IDM_NONE);
        EXPECT_EQ(PreviousCommand, IDM_SCROLL);
        EXPECT_EQ(bKeyboardCursor, 1);
        EXPECT_EQ(bClipUndo, 0);
        EXPECT_TRUE(HighlightedPositions().empty());
    });
    run.Run();
}

// The keys take the same steps as the bars, with Ctrl turning the page keys sideways, and Home is
// expected to do nothing. W and H are read after the font is set and hold throughout, as no case
// zooms.
TEST_F(ScrollTest, InScrollModeTheKeysScroll) {
    run.Then([&] {
        WideChartInTheMiddle();
        Command(IDM_SCROLL);
        const int W = ClientWidthLP(), H = ClientHeightLP();
        struct Case {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int dx, dy;
        } cases[] = {
            {Qt::Key_Left, Qt::NoModifier, -(W / 4), 0},
            {Qt::Key_Right, Qt::NoModifier, W / 4, 0},
            {Qt::Key_Up, Qt::NoModifier, 0, H / 4},
            {Qt::Key_Down, Qt::NoModifier, 0, -(H / 4)},
            {Qt::Key_PageUp, Qt::NoModifier, 0, H - yCell},
            {Qt::Key_PageDown, Qt::NoModifier, 0, -(H - yCell)},
            {Qt::Key_PageUp, Qt::ControlModifier, -(W - xCell), 0},
            {Qt::Key_PageDown, Qt::ControlModifier, W - xCell, 0},
            {Qt::Key_Home, Qt::NoModifier, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.key << (c.modifiers ? " with Ctrl" : ""));
            INT16 x0 = xOrigin, y0 = yOrigin;
            harness::KeyClick(Main(), c.key, c.modifiers);
            harness::DrainMessages();
            EXPECT_EQ(xOrigin - x0, c.dx);
            EXPECT_EQ(yOrigin - y0, c.dy);
            EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), xScrollPos);
            EXPECT_EQ(GetScrollPos(Main(), SB_VERT), -yScrollPos);
        }

        // The space bar does nothing in scroll mode.
        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        // Checked while the key is held and again after its release, since a press taken as a
        // button would show only in between.
        EXPECT_EQ(bSpaceButton, 0);
        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(bSpaceButton, 0);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace viewtest
