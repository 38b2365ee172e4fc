// Page boundaries and Center Objects on Page with the page layout of an
// earlier print (as a chart file brings it): the red n x n grid on the
// editing screen, the three centring choices with their undo, and the
// messages that refuse to centre.
#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/oldlist.h"
#include "model/toggles.h"
#include "output/output.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/output/output_fixture.h"
#include "tests/support/chart_access.h"

#include <QImage>

namespace outtest {
namespace {

// A letter page at a 10-unit print cell: 85 x 110 grid units.
void UseLetterLayout(int n) {
    ptPageSize = {850, -1100};
    xPrintCell = 10;
    nPageBoundary = (INT16)n;
}

void WrapAll() {
    bWrapExists = 1;
    WrapKind = WRAP_ADJUSTABLE;
    SetRect(&rcWrap, -200, 200, 200, -200);
}

POINT CentreOf(int iSlot) {
    OBJECT o = testsupport::ChartObject(iSlot);
    return {(INT16)((o.rcBound.left + o.rcBound.right) / 2), (INT16)((o.rcBound.top + o.rcBound.bottom) / 2)};
}

struct CentreCase {
    const char* name;
    int button;
    POINT centre;  // where the box's centre ends, grid units
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.name; }

class CentreTest : public OutputTest, public ::testing::WithParamInterface<CentreCase> {};

// Two pages per side: columns -85..0 and 0..85, rows 110..0 and 0..-110.
// The box's centre (20, 30) lies in the upper right page, whose middle is
// (42, 55).
TEST_P(CentreTest, MovesTheWrappedObjectsToTheMiddleOfTheirPageAndUndoes) {
    const CentreCase& c = GetParam();
    dialogs.On("CENTERP")
        .Do([&](HWND hDlg) { EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_CENTERBOTH), 1u); })
        .Click(c.button)
        .Click(IDOK);
    run.Then([&] {
        UseLetterLayout(2);
        AddBox(20, 30, 4, 2, "box");
        WrapAll();
        Command(IDM_CENTEROBJECTS);
        POINT pt = CentreOf(1);
        EXPECT_EQ(pt.x, c.centre.x);
        EXPECT_EQ(pt.y, c.centre.y);
        EXPECT_EQ(UndoState, IDM_CENTEROBJECTS);
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_EQ(rcWrap.left, -200 + (c.centre.x - 20)) << "the wrap moves with the objects";
        EXPECT_EQ(testsupport::ChartText(1), "box");

        Command(IDM_UNDO);
        pt = CentreOf(1);
        EXPECT_EQ(pt.x, 20);
        EXPECT_EQ(pt.y, 30);
        Command(IDM_UNDO);
        pt = CentreOf(1);
        EXPECT_EQ(pt.x, c.centre.x);
        EXPECT_EQ(pt.y, c.centre.y);
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(Choices, CentreTest,
                         ::testing::Values(CentreCase{"Both", IDC_CENTERBOTH, {42, 55}},
                                           CentreCase{"HorizontallyOnly", IDC_CENTERHORZ, {42, 30}},
                                           CentreCase{"VerticallyOnly", IDC_CENTERVERT, {20, 55}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, ACentreOnAPageEdgeTakesTheLeftAndUpperPage) {
    dialogs.On("CENTERP").Click(IDOK);
    run.Then([&] {
        UseLetterLayout(2);
        AddBox(0, 0, 4, 2);
        WrapAll();
        Command(IDM_CENTEROBJECTS);
        POINT pt = CentreOf(1);
        EXPECT_EQ(pt.x, -42);
        EXPECT_EQ(pt.y, 55);
    });
    run.Run();
}

struct RefusalCase {
    const char* name;
    bool wrap;
    int boundary;
    POINT box;
    bool dialog;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CentreRefusalTest : public OutputTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CentreRefusalTest, LeavesTheChartAsItWas) {
    const RefusalCase& c = GetParam();
    boxes.Expect(c.message, IDOK);
    if (c.dialog) dialogs.On("CENTERP").Click(IDOK);
    run.Then([&] {
        UseLetterLayout(c.boundary);
        AddBox(c.box.x, c.box.y, 4, 2);
        if (c.wrap) WrapAll();
        if (c.wrap && c.box.x > 500) SetRect(&rcWrap, 0, 10, 10, 0);  // an empty wrap
        OBJECT before = testsupport::ChartObject(1);
        Command(IDM_CENTEROBJECTS);
        OBJECT after = testsupport::ChartObject(1);
        EXPECT_EQ(memcmp(&before, &after, sizeof(OBJECT)), 0);
        EXPECT_EQ(CurrentCommand, IDM_CENTEROBJECTS);
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CentreRefusalTest,
    ::testing::Values(
        RefusalCase{"NoWrap",
                    false,
                    2,
                    {0, 0},
                    false,
                    "There must be a wrap rectangle to perform this command. Check the on-line Help manual if you "
                    "need assistance."},
        RefusalCase{"NoBoundaries",
                    true,
                    0,
                    {0, 0},
                    false,
                    "You must display the page boundaries to perform this command.  Check the on-line Help manual "
                    "if you need assistance."},
        RefusalCase{"EmptyWrap",
                    true,
                    2,
                    {900, 0},
                    true,
                    "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger."},
        RefusalCase{"OutsideTheGrid",
                    true,
                    1,
                    {60, 0},
                    true,
                    "The center of the wrapped objects must fall within a page for the program to center it on a "
                    "page."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, CancelInCenterpChangesNothing) {
    dialogs.On("CENTERP").Click(IDCANCEL);
    run.Then([&] {
        UseLetterLayout(2);
        AddBox(20, 30, 4, 2);
        WrapAll();
        Command(IDM_CENTEROBJECTS);
        EXPECT_EQ(CentreOf(1).x, 20);
        EXPECT_NE(UndoState, IDM_CENTEROBJECTS);
    });
    run.Run();
}

// --- the boundary grid on the screen --------------------------------------------------

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

// Columns (or rows) of the client image that hold a red run longer than
// `minRun` pixels.
std::vector<int> RedLines(const QImage& image, bool vertical, int minRun) {
    std::vector<int> lines;
    int outer = vertical ? image.width() : image.height();
    int inner = vertical ? image.height() : image.width();
    for (int a = 0; a < outer; a++) {
        int run = 0, best = 0;
        for (int b = 0; b < inner; b++) {
            QRgb c = vertical ? image.pixel(a, b) : image.pixel(b, a);
            run = IsRed(c) ? run + 1 : 0;
            best = std::max(best, run);
        }
        if (best > minRun) lines.push_back(a);
    }
    return lines;
}

class BoundaryGridTest : public OutputTest, public ::testing::WithParamInterface<int> {};

// With a print cell as large as the screen cell, a page of 10 x 8 cells
// shows at its logical size; the view is scrolled so that the drawing-area
// origin lies in the middle of the window. The grid has n + 1 lines each
// way, symmetric about the origin.
TEST_P(BoundaryGridTest, DrawsNPlusOneLinesEachWay) {
    int n = GetParam();
    run.Then([&] {
        ptPageSize = {(INT16)(10 * xCell), (INT16)(-8 * xCell)};
        xPrintCell = xCell;
        nPageBoundary = (INT16)n;
        INT16 cw, ch;
        GetClientSizeLP(Main(), &cw, &ch);
        ASSERT_TRUE(SetViewOrigin(Main(), -cw / 2, ch / 2));
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
        harness::DrainMessages();
        QImage image = harness::SurfaceImage(Main());
        harness::SavePng(image, QString("boundary-%1").arg(n));
        std::vector<int> columns = RedLines(image, true, 8);
        std::vector<int> rows = RedLines(image, false, 8);
        // The whole grid is in the window up to n = 4.
        if (n <= 4) {
            ASSERT_EQ(columns.size(), (size_t)(n + 1));
            ASSERT_EQ(rows.size(), (size_t)(n + 1));
            RECT rc;
            GetClientRect(Main(), &rc);
            // Symmetric about the drawing-area origin at the window's centre.
            EXPECT_NEAR(columns.front() + columns.back(), rc.right, 3);
            EXPECT_NEAR(rows.front() + rows.back(), rc.bottom, 3);
        } else {
            EXPECT_GE(columns.size(), 2u);
        }
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(N, BoundaryGridTest, ::testing::Range(1, 7));

}  // namespace
}  // namespace outtest

namespace outtest {
namespace {

class BoundaryDialogTest : public DeviceTest, public ::testing::WithParamInterface<int> {};

// Display Page Boundary with the default printer: the explanation, the
// printing-parameters question, then the count; 0 stands for Cancel in
// BNDSIZE, which leaves the boundaries off.
TEST_P(BoundaryDialogTest, TheCountChosenIsShownAndCancelLeavesThemOff) {
    int n = GetParam();
    dialogs.On("PAGEBND").Click(IDOK);
    dialogs.On("DEFAULT").Click(IDOK);
    auto& size = dialogs.On("BNDSIZE").Do([](HWND hDlg) {
        EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_BOUNDSIZE1), 1u);
        EXPECT_EQ(nPageBoundary, 1);
    });
    if (n == 0)
        size.Click(IDCANCEL);
    else
        size.Click(IDC_BOUNDSIZE1 + n - 1).Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PAGEBOUNDARY);
        EXPECT_EQ(nPageBoundary, n);
        EXPECT_EQ(hPrinterDC, 0) << "only the layout is kept";
        EXPECT_GT(xPrintCell, 0);
        EXPECT_LT(ptPageSize.y, 0);
        UINT state = GetMenuState(GetMenu(Main()), IDM_PAGEBOUNDARY, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_CHECKED) != 0, n != 0);
        if (n) {
            // Choosing it again turns them off without a dialog.
            Command(IDM_PAGEBOUNDARY);
            EXPECT_EQ(nPageBoundary, 0);
        }
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(N, BoundaryDialogTest, ::testing::Range(0, 7));

}  // namespace
}  // namespace outtest
