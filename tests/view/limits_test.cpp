// The chart limits behind the scroll bars: the defaults, a chart smaller and
// one larger than the window, charts that leave the bars alone, and a failed
// lock.
#include "platform/kernel/memory_faults.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/view/view_fixture.h"

namespace viewtest {
namespace {

using LimitsTest = ViewTest;

// A snapshot of both scroll bars, so that one comparison checks ranges and positions together. The
// vertical fields hold bar values, which are logical y with the sign turned: the start-up
// yScrollPos of -100 reads back as vPos 100.
struct Bars {
    int hMin, hMax, hPos, vMin, vMax, vPos;
    bool operator==(const Bars&) const = default;
};

Bars ReadBars(HWND hWnd) {
    Bars b;
    GetScrollRange(hWnd, SB_HORZ, &b.hMin, &b.hMax);
    GetScrollRange(hWnd, SB_VERT, &b.vMin, &b.vMax);
    b.hPos = GetScrollPos(hWnd, SB_HORZ);
    b.vPos = GetScrollPos(hWnd, SB_VERT);
    return b;
}

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Bars.
void PrintTo(const Bars& b, std::ostream* os) {
    *os << "h " << b.hMin << ".." << b.hMax << " @" << b.hPos << ", v " << b.vMin << ".." << b.vMax << " @" << b.vPos;
}

TEST_F(LimitsTest, StartUpBarsCoverTheDefaultArea) {
    run.Then([&] {
        EXPECT_EQ(ReadBars(Main()), (Bars{0, 640, 320, 0, 200, 100}));
        RECT zero = {0, 0, 0, 0};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &zero));
    });
    run.Run();
}

TEST_F(LimitsTest, ChartSmallerThanTheWindowIsCentredInAWindowSizedArea) {
    run.Then([&] {
        // A view away from the default tells the two results apart: the limits follow the chart,
        // the scroll positions follow the view. A failed ASSERT leaves only this lambda, not the
        // whole test.
        ASSERT_TRUE(SetViewOrigin(Main(), 40, -60));
        AddObjectAt(10, -10, 20, -20);
        // Lies inside the first object, so the union stays (10, -10, 20, -20). One cell of margin
        // on each side then gives (9, -9, 21, -21); y grows upwards, so top is the larger value.
        AddObjectAt(12, -14, 16, -18);
        AdjustChartLimits(Main());

        RECT extent = {9, -9, 21, -21};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &extent));
        INT16 w = ClientWidthLP(), h = ClientHeightLP();
        // The extent is 21 - 9 = 12 cells each way. The centred formulas below hold only while
        // that is less than the window in both directions.
        ASSERT_LT(12 * xCell, w);
        ASSERT_LT(12 * xCell, h);
        // Centred on the chart's centre (15, -15) cells, the window's size
        // plus two cells left and right and two lines above and below.
        EXPECT_EQ(rcChartLimits.left, 15 * xCell - w / 2 - 2 * xCell);
        EXPECT_EQ(rcChartLimits.right, 15 * xCell + w / 2 + 2 * xCell);
        EXPECT_EQ(rcChartLimits.top, -15 * xCell + h / 2 + 2 * yCell);
        EXPECT_EQ(rcChartLimits.bottom, -15 * xCell - h / 2 - 2 * yCell);
        // The scroll position is the logical point in the middle of the view, hence half the width
        // to the right of the origin and half the height below it.
        EXPECT_EQ(xScrollPos, 40 + w / 2);
        EXPECT_EQ(yScrollPos, -60 - h / 2);
        EXPECT_EQ(ReadBars(Main()), (Bars{rcChartLimits.left, rcChartLimits.right, xScrollPos, -rcChartLimits.top,
                                          -rcChartLimits.bottom, -yScrollPos}));
    });
    run.Run();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(LimitsTest, ChartLargerThanTheWindowIsCoveredWithTwoCellsToSpare) {
    run.Then([&] {
        FontNumber = 7;  // 4-unit cells keep a wide chart within 16 bits
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        // The expected limits below are written with a cell width of 4, so they mean nothing if
        // the font change did not take effect.
        ASSERT_EQ(xCell, 4);
        AddObjectAt(-300, 250, -200, 200);
        // Each object supplies two sides of the union: the first left and top, this one right and
        // bottom.
        AddObjectAt(400, -100, 450, -300);
        AdjustChartLimits(Main());
        RECT extent = {-301, 251, 451, -301};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &extent));
        RECT limits = {-301 * 4 - 8, 251 * 4 + 16, 451 * 4 + 8, -301 * 4 - 16};
        EXPECT_TRUE(EqualRect(&rcChartLimits, &limits)) << rcChartLimits.left << " " << rcChartLimits.top << " "
                                                        << rcChartLimits.right << " " << rcChartLimits.bottom;
        EXPECT_EQ(ReadBars(Main()),
                  (Bars{limits.left, limits.right, xScrollPos, -limits.top, -limits.bottom, -yScrollPos}));
    });
    run.Run();
}

// Slots with an all-zero rectangle neither count nor pull the union to (0, 0).
TEST_F(LimitsTest, ZeroObjectsAreLeftOutOfTheUnion) {
    run.Then([&] {
        // If this were counted, the union would start at (0, 0) and the extent would be (-1, 1,
        // 111, -111).
        AddObjectAt(0, 0, 0, 0);
        AddObjectAt(100, -100, 110, -110);
        AdjustChartLimits(Main());
        RECT extent = {99, -99, 111, -111};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &extent)) << rcChartExtent.left << " " << rcChartExtent.top << " "
                                                        << rcChartExtent.right << " " << rcChartExtent.bottom;
    });
    run.Run();
}

// An empty chart, and then one of zero objects only: nothing to measure.
TEST_F(LimitsTest, ChartWithoutMeasurableObjectsLeavesTheBarsAlone) {
    run.Then([&] {
        // Read before the origin moves, so the comparisons below also show that SetViewOrigin by
        // itself leaves the bars where they were.
        Bars before = ReadBars(Main());
        ASSERT_TRUE(SetViewOrigin(Main(), 500, -500));
        for (int zeros = 0; zeros <= 2; zeros += 2) {
            SCOPED_TRACE(testing::Message() << zeros << " zero objects");
            for (int i = 0; i < zeros; ++i) AddObjectAt(0, 0, 0, 0);
            AdjustChartLimits(Main());
            EXPECT_EQ(ReadBars(Main()), before);
            EXPECT_EQ(xScrollPos, 320);
            EXPECT_EQ(yScrollPos, -100);
            RECT zero = {0, 0, 0, 0};
            EXPECT_TRUE(EqualRect(&rcChartExtent, &zero));
        }
    });
    run.Run();
}

TEST_F(LimitsTest, FailedLockReportsAndKeepsTheLimits) {
    run.Then([&] {
        AddObjectAt(10, -10, 20, -20);
        RECT limits = rcChartLimits;
        Bars before = ReadBars(Main());
        // Set up after AddObjectAt, so that the first global lock from here on is the one in
        // AdjustChartLimits.
        platform::memory::FailNth(platform::memory::Operation::Lock, 1, platform::memory::Heap::Global);
        AdjustChartLimits(Main());
        platform::memory::ResetFaults();
        // Has to be an ASSERT, because the next lines index both boxes.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, "lpObjects = NULL\nFunction: GlobalLock\nModule: AdjustChartLimits");
        // rfind with position 0 matches only at the start, so this checks the prefix and ignores
        // the rest of the message.
        EXPECT_EQ(boxes[1].text.rfind("There is not enough memory (RAM) to continue this operation.", 0), 0u);
        EXPECT_TRUE(EqualRect(&rcChartLimits, &limits));
        EXPECT_EQ(ReadBars(Main()), before);
    });
    run.Run();
}

// Returning from the view-page menu measures the chart again.
TEST_F(LimitsTest, DisplayMainMenuRecomputesTheLimits) {
    run.Then([&] {
        AddObjectAt(100, -100, 110, -110);
        DisplayMainMenu(Main());
        RECT extent = {99, -99, 111, -111};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &extent));
        EXPECT_EQ(GetScrollPos(Main(), SB_HORZ), BarPosFor(SB_HORZ, xScrollPos));
        // The middle of the extent is (99 + 111) / 2 = 105 cells; half a window and the two spare
        // cells lie to its left.
        EXPECT_EQ(rcChartLimits.left, 105 * xCell - ClientWidthLP() / 2 - 2 * xCell);
    });
    run.Run();
}

}  // namespace
}  // namespace viewtest
