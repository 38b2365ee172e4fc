// Zoom In and Zoom Out through the real window: the level limits, the centre
// kept in place, the step undone at an edge of the drawing area, and the
// current command left alone.
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/view/view_fixture.h"

namespace viewtest {
namespace {

using ZoomTest = ViewTest;

// Puts the view at a level with its font and cell size in force.
void SettleAtLevel(INT16 level) {
    FontNumber = PrevFontNumber = level;
    SendMessage(harness::ProgramRun::MainWindow(), WM_COMMAND, IDM_REDRAW, 0);
}

TEST_F(ZoomTest, AtTheOuterAndInnerLevelsZoomDoesNothingAndDoesNotRepaint) {
    struct Case {
        INT16 level;
        WORD command;
    } cases[] = {{MIN_FONTNUMBER, IDM_ZOOMOUT}, {MAX_FONTNUMBER, IDM_ZOOMIN}};
    run.Then([&] {
        ASSERT_TRUE(SetViewOrigin(Main(), 120, -80));
        for (const auto& c : cases) {
            SettleAtLevel(c.level);
            INT16 cell = xCell;
            Spy();
            Command(c.command);
            EXPECT_EQ(Count(WM_PAINT), 0) << c.level;
            EXPECT_EQ(FontNumber, c.level);
            EXPECT_EQ(xCell, cell);
            EXPECT_NE(ZoomState, ZOOM_IN_PENDING);
            EXPECT_NE(ZoomState, ZOOM_OUT_PENDING);
            EXPECT_EQ(xOrigin, 120);
            EXPECT_EQ(yOrigin, -80);
        }
        // One step inside the range does repaint.
        SettleAtLevel(MIN_FONTNUMBER + 1);
        Spy();
        Command(IDM_ZOOMOUT);
        EXPECT_EQ(Count(WM_PAINT), 1);
        EXPECT_EQ(FontNumber, MIN_FONTNUMBER);
        EXPECT_EQ(ZoomState, ZOOM_DONE);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// From the outermost level in to the innermost and back out, every step
// keeps the chart point at the window's centre there and brings the scroll
// bars to the new view.
TEST_F(ZoomTest, EveryStepKeepsTheWindowCentreOnTheSameChartPoint) {
    run.Then([&] {
        AddObjectAt(-40, 30, 60, -20);
        SettleAtLevel(MIN_FONTNUMBER);
        ASSERT_TRUE(SetViewOrigin(Main(), -150, 120));
        std::vector<WORD> steps(MAX_FONTNUMBER - MIN_FONTNUMBER, IDM_ZOOMIN);
        steps.insert(steps.end(), MAX_FONTNUMBER - MIN_FONTNUMBER, IDM_ZOOMOUT);
        for (WORD step : steps) {
            int halfW = ClientWidthLP() / 2, halfH = ClientHeightLP() / 2;
            double gx = (halfW + xOrigin) / (double)xCell;
            double gy = (yOrigin - halfH) / (double)xCell;
            INT16 level = FontNumber;
            Command(step);
            ASSERT_EQ(FontNumber, level + (step == IDM_ZOOMIN ? 1 : -1));
            ASSERT_EQ(ZoomState, ZOOM_DONE);
            EXPECT_NEAR((halfW + xOrigin) / (double)xCell, gx, 1.0) << "level " << FontNumber;
            EXPECT_NEAR((yOrigin - halfH) / (double)xCell, gy, 1.0) << "level " << FontNumber;
            EXPECT_EQ(xScrollPos, xOrigin + ClientWidthLP() / 2);
            EXPECT_EQ(yScrollPos, yOrigin - ClientHeightLP() / 2);
            EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), BarPosFor(SB_HORZ, xScrollPos));
            EXPECT_EQ(GetScrollPos(Main(), SB_VERT), BarPosFor(SB_VERT, -yScrollPos));
        }
        EXPECT_EQ(FontNumber, MIN_FONTNUMBER);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(ZoomTest, ZoomingInPastTheRightEdgeShowsTheMessageAndKeepsTheLevel) {
    run.Then([&] {
        SettleAtLevel(9);
        INT16 cell = xCell;
        ASSERT_TRUE(SetViewOrigin(Main(), 9000, -10));
        int hRange[2], vRange[2];
        GetScrollRange(Main(), SB_HORZ, &hRange[0], &hRange[1]);
        GetScrollRange(Main(), SB_VERT, &vRange[0], &vRange[1]);
        int hPos = GetScrollPos(Main(), SB_HORZ);
        bShowGrid = 1;  // grid dots show the scale and the origin
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        QImage before = harness::SurfaceImage(Main());

        Spy();
        Command(IDM_ZOOMIN);
        EXPECT_EQ(CountBoxes("For this magnification, you have reached the right edge of the drawing area.  Zoom out "
                             "if you want to continue to add shapes."),
                  1);
        EXPECT_EQ(Count(WM_PAINT), 1);
        EXPECT_EQ(FontNumber, 9);
        EXPECT_EQ(xCell, cell);
        EXPECT_EQ(ZoomState, ZOOM_DONE);
        EXPECT_EQ(xOrigin, 9000);
        int range[2];
        GetScrollRange(Main(), SB_HORZ, &range[0], &range[1]);
        EXPECT_EQ(range[0], hRange[0]);
        EXPECT_EQ(range[1], hRange[1]);
        GetScrollRange(Main(), SB_VERT, &range[0], &range[1]);
        EXPECT_EQ(range[0], vRange[0]);
        EXPECT_EQ(range[1], vRange[1]);
        EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), hPos);
        EXPECT_TRUE(harness::SurfaceImage(Main()) == before) << "repainted unchanged";

        // Zooming out from there is still possible.
        boxes.clear();
        Command(IDM_ZOOMOUT);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(FontNumber, 8);
    });
    run.Run();
}

TEST_F(ZoomTest, EraseStaysCurrentAndHighlightedAcrossZoomSteps) {
    run.Then([&] {
        SettleAtLevel(8);
        Command(IDM_ERASE);
        Command(IDM_ZOOMIN);
        EXPECT_EQ(FontNumber, 9);
        EXPECT_EQ(CurrentCommand, IDM_ERASE);
        EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{POS_ERASE});
        Command(IDM_ZOOMOUT);
        EXPECT_EQ(FontNumber, 8);
        EXPECT_EQ(CurrentCommand, IDM_ERASE);
        EXPECT_EQ(HighlightedPositions(), std::vector<UINT>{POS_ERASE});
    });
    run.Run();
}

}  // namespace
}  // namespace viewtest
