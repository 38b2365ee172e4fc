// Printing: the message of every Escape failure, and (where the platform
// has its PDF printer and plotter) a chart printed to PDF through the real
// dialogs and view-page mode, the page layout of a known device, and the
// plotter question.
#include "files/files.h"
#include "model/diagnostic.h"
#include "output/export.h"
#include "output/output.h"
#include "platform/harness/input.h"
#include "render/shapes.h"
#include "shell/shell.h"
#include "tests/output/output_fixture.h"
#include "tests/support/ink.h"
#include "tests/support/pdf_pages.h"
#include "view/view.h"

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <fstream>

namespace outtest {
namespace {

using testsupport::PdfFonts;
using testsupport::PdfPage;
using testsupport::PdfPages;

struct ErrorCase {
    const char* name;
    int code;
    const char* text;  // nullptr: no box of its own
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class PrintErrorTest : public OutputTest, public ::testing::WithParamInterface<ErrorCase> {};

// The diagnostic an error the system has shown already gets.
constexpr const char* kAlreadyReported =
    "SP_NOTREPORTED bit = 0. Windows should have already notified the user about the printer error.";

TEST_P(PrintErrorTest, ReportsTheCodeInItsOwnWords) {
    const ErrorCase& c = GetParam();
    const std::string expected = c.text ? c.text : kAlreadyReported;
    boxes.Expect(expected.c_str(), IDOK);
    run.Then([&] {
        ReportPrintError(Main(), c.code);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].text, expected);
        if (c.text) { EXPECT_EQ(boxes.Seen()[0].icon, (UINT)MB_ICONEXCLAMATION); }
    });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PrintErrorTest,
    ::testing::Values(
        ErrorCase{"NotSupported", 0,
                  "Output device doesn't support Escape function. Printing stopped. Run CONTROL.EXE and make sure "
                  "your printer is installed properly."},
        ErrorCase{"OutOfMemory", SP_OUTOFMEMORY,
                  "SP_OUTOFMEMORY - There is insufficient memory (RAM) to print the flowchart. Printing stopped."},
        ErrorCase{"OutOfDisk", SP_OUTOFDISK,
                  "SP_OUTOFDISK - There is not enough disc space to print the flowchart. Printing stopped."},
        ErrorCase{"UserAbort", SP_USERABORT, "SP_USERABORT - The user cancelled printing from the SPOOLER."},
        ErrorCase{"AppAbort", SP_APPABORT, "SP_APPABORT - Printing was cancelled from the program. Printing stopped."},
        ErrorCase{"Error", SP_ERROR, "SP_ERROR - General printing error. Printing stopped."},
        ErrorCase{"AnyOther", -7, "General printing error. Printing stopped."},
        // An error the system has shown already (the bit clear) gets only
        // the diagnostic.
        ErrorCase{"AlreadyReported", (INT16)(SP_OUTOFDISK & ~SP_NOTREPORTED), nullptr},
        ErrorCase{"PositiveWithoutTheBit", 5, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- through the platform's PDF printer and plotter ----------------------------------

// Three boxes: top-left, top-right and bottom-right of a chart that needs
// two pages each way. In rows-then-columns order the inked pages are 1, 2
// and 4; page 3 (second row, first column) is blank.
TEST_F(DeviceTest, PrintsTheChartToPdfPageByPageWhereTheGridPutsIt) {
    ScriptNewParameters("PDF Printer");
    ExpectCancelBox();
    run.Then([&] {
        AddBox(-100, 120, 6, 3, "top left");
        AddBox(100, 120, 6, 3, "top right");
        AddBox(100, -120, 6, 3, "bottom right");
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0) << "view-page mode";
        ASSERT_NE(hPrinterDC, 0);
        EXPECT_EQ(nPagesAcross, 2);
        EXPECT_EQ(nPagesDown, 2);
        Command(IDM_VPOK);
        EXPECT_EQ(bMainMenu, 1);
        EXPECT_EQ(hPrinterDC, 0);
        EXPECT_TRUE(IsWindowEnabled(Main()));
    });
    run.Run();
    ASSERT_EQ(PdfPages(pdf), nPagesAcross * nPagesDown);

    const int dpi = 50;
    std::vector<QRect> ink;
    for (int page = 1; page <= 4; page++) ink.push_back(testsupport::InkBox(PdfPage(pdf, page, dpi)));
    EXPECT_FALSE(ink[0].isEmpty());
    EXPECT_FALSE(ink[1].isEmpty());
    EXPECT_TRUE(ink[2].isEmpty()) << "the second row's first page";
    EXPECT_FALSE(ink[3].isEmpty());

    // Where each box lies on its page, from the chart's own coordinates: the
    // page (c, r) starts at (c x width + x0, r x height + y0).
    int x0 = rcChartExtent.left * xPrintCell, y0 = rcChartExtent.top * xPrintCell;
    auto expectedLeft = [&](int gridLeft, int column) {
        return (gridLeft * xPrintCell - (column * ptPageSize.x + x0)) * dpi / 100;
    };
    auto expectedTop = [&](int gridTop, int row) {
        return ((row * ptPageSize.y + y0) - gridTop * xPrintCell) * dpi / 100;
    };
    // The printable area's offset on the sheet is the same on every page.
    int mx = ink[0].left() - expectedLeft(-106, 0), my = ink[0].top() - expectedTop(123, 0);
    EXPECT_NEAR(ink[1].left() - mx, expectedLeft(94, 1), 2);
    EXPECT_NEAR(ink[1].top() - my, expectedTop(123, 0), 2);
    EXPECT_NEAR(ink[3].left() - mx, expectedLeft(94, 1), 2);
    EXPECT_NEAR(ink[3].top() - my, expectedTop(-117, 1), 2);

    std::string fonts = PdfFonts(pdf);
    std::string face = lf1XFont.lfFaceName;
    face.erase(std::remove(face.begin(), face.end(), ' '), face.end());
    EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
}

// A damaged chart: besides a sound box, one whose corners are stored the
// wrong way round (left > right, top < bottom). The window's limits, the
// printout and the PDF export measure it alike and draw the damaged box
// alike: the same extent and page grid, the same ink on every page.
TEST_F(DeviceTest, TheWindowThePrintAndTheExportAgreeOnADamagedChart) {
    ScriptNewParameters("PDF Printer");
    ExpectCancelBox();
    const std::string exported = (dir / "export.pdf").string();
    run.Then([&] {
        AddBox(-100, 120, 6, 3, "sound");
        AddBox(100, -120, 6, 3, "damaged");
        LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
        OBJECT& damaged = lpObjects[CurHeader.NumberOfObjects - 1];
        ASSERT_EQ(+damaged.pt1.x, 100);
        damaged.rcBound = {damaged.rcBound.right, damaged.rcBound.bottom, damaged.rcBound.left, damaged.rcBound.top};
        GlobalUnlock(hObjects);

        AdjustChartLimits(Main());
        const RECT extent = {-107, 124, 107, -124};
        EXPECT_TRUE(EqualRect(&rcChartExtent, &extent)) << rcChartExtent.left << " " << rcChartExtent.top << " "
                                                        << rcChartExtent.right << " " << rcChartExtent.bottom;
        Command(IDM_PRINT);
        ASSERT_NE(hPrinterDC, 0);
        EXPECT_EQ(nPagesAcross, 2);
        EXPECT_EQ(nPagesDown, 2);
        Command(IDM_VPOK);
        ASSERT_TRUE(ExportChartPdf(exported.c_str()));
    });
    run.Run();
    ASSERT_EQ(PdfPages(pdf), 4);
    ASSERT_EQ(PdfPages(exported), 4);
    const int dpi = 50;
    for (int page = 1; page <= 4; page++) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const QRect printed = testsupport::InkBox(PdfPage(pdf, page, dpi)),
                    written = testsupport::InkBox(PdfPage(exported, page, dpi));
        EXPECT_EQ(printed, written);
        EXPECT_EQ(printed.isEmpty(), page == 2 || page == 3) << "the sound box on page 1, the damaged one on 4";
    }
}

TEST_F(DeviceTest, AnObjectOnAPageEdgeIsPrintedOnBothPages) {
    ScriptNewParameters("PDF Printer");
    ExpectCancelBox();
    run.Then([&] {
        AddBox(-100, 0, 4, 3);
        AddBox(100, 0, 4, 3);
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        ASSERT_EQ(nPagesAcross, 2);
        // A box whose left edge lies on the right edge of the first page.
        int edge = (ptPageSize.x + rcChartExtent.left * xPrintCell) / xPrintCell;
        AddBox(edge + 4, 0, 4, 3);
        AdjustChartLimits(Main());
        Command(IDM_VPOK);
    });
    run.Run();
    ASSERT_EQ(PdfPages(pdf), nPagesAcross * nPagesDown);
    QImage first = PdfPage(pdf, 1, 50), second = PdfPage(pdf, 2, 50);
    EXPECT_GE(testsupport::InkBox(first).right(), first.width() * 3 / 4) << "the edge box on the first page";
    EXPECT_LE(testsupport::InkBox(second).left(), second.width() / 4) << "and on the second";
}

// A chart spread over more pages than anyone prints by accident: the print
// asks first, and No prints nothing. At most the limit, it does not ask.
TEST_F(DeviceTest, APrintOfMoreThanAThousandPagesAsksFirst) {
    ScriptNewParameters("PDF Printer");
    boxes.Expect("Print all of them?", IDNO);
    run.Then([&] {
        AddBox(0, 0, 4, 3, "near");
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0) << "view-page mode";
        // Boxes as far apart as the print scale's 16-bit coordinates allow.
        ASSERT_GT(xPrintCell, 0);
        const int far = 16000 / xPrintCell - 5;
        AddBox(-far, far, 4, 3, "far");
        AddBox(far, -far, 4, 3, "away");
        AdjustChartLimits(Main());
        SetUpPageLayout(Main(), hPrinterDC);
        ASSERT_GT((long)nPagesAcross * nPagesDown, MAXPRINTPAGES);
        const size_t before = boxes.Seen().size();
        Command(IDM_VPOK);
        ASSERT_EQ(boxes.Seen().size(), before + 1);
        const harness::SeenMessageBox asked = boxes.Seen().back();
        EXPECT_NE(asked.text.find(std::to_string((long)nPagesAcross * nPagesDown) + " pages"), std::string::npos)
            << asked.text;
        EXPECT_EQ(asked.icon, (UINT)MB_ICONQUESTION);
        EXPECT_EQ(asked.buttons, (UINT)MB_YESNO);
        EXPECT_TRUE(ConfirmPageCount(Main(), MAXPRINTPAGES)) << "the limit itself is printed without asking";
        EXPECT_EQ(boxes.Seen().size(), before + 1);
    });
    run.Run();
    std::ifstream printed(pdf);
    EXPECT_FALSE(printed.good()) << "No prints nothing";
}

TEST_F(DeviceTest, PagesAcrossFollowTheChartWidthToTheUnit) {
    // A whole sheet of a known size, whatever the locale's paper.
    std::ofstream(folder.MakeSettingsDir() / "printers.ini") << "[PDF%20Printer]\npaper=Letter\nmargins=none\n";
    run.Then([&] {
        hPrinterDC = CreateDC("PDF", "PDF Printer", pdf.c_str(), NULL);
        ASSERT_NE(hPrinterDC, 0);
        SetMapMode(hPrinterDC, MM_LOENGLISH);
        SetRectEmpty(&rcChartExtent);
        // A 1X font whose cell divides the page width, so that a chart can
        // be exactly one page wide.
        for (INT16 w = 2; w <= 40; w++) {
            lf1XFont.lfWidth = w;
            lf1XFont.lfHeight = (INT16)(2 * w);
            SetUpPageLayout(Main(), hPrinterDC);
            if (xPrintCell > 0 && ptPageSize.x % xPrintCell == 0) break;
        }
        EXPECT_EQ(nPagesAcross, 0);
        EXPECT_EQ(nPagesDown, 0);
        ASSERT_GT(xPrintCell, 0);
        ASSERT_EQ(ptPageSize.x % xPrintCell, 0) << "no font gives a page of whole cells";
        INT16 cells = (INT16)(ptPageSize.x / xPrintCell);
        SetRect(&rcChartExtent, 0, 10, cells, 0);
        SetUpPageLayout(Main(), hPrinterDC);
        EXPECT_EQ(nPagesAcross, 1);
        EXPECT_EQ(nPagesDown, 1);
        SetRect(&rcChartExtent, 0, 10, cells + 1, 0);
        SetUpPageLayout(Main(), hPrinterDC);
        EXPECT_EQ(nPagesAcross, 2);
        DeletePrinterDC(Main());
    });
    run.Run();
}

TEST_F(DeviceTest, ThePlotterQuestionComesBeforeEveryPrintOnAPlotterOnly) {
    if (!DeviceAvailable("HPGL", "Pen Plotter", plot)) GTEST_SKIP() << "the platform has no plotter";
    const char* question = "Early versions of some plotter driver code made arcs too small.";
    run.Then([&] {
        hPrinterDC = CreateDC("PDF", "PDF Printer", pdf.c_str(), NULL);
        AskPlotterCorrection(Main(), hPrinterDC);
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(iArcEnlarge, 0);
        DeletePrinterDC(Main());
        HDC hPlotter = CreateDC("HPGL", "Pen Plotter", plot.c_str(), NULL);
        ASSERT_NE(hPlotter, 0);
        boxes.Expect(question, IDYES).Expect(question, IDNO);
        AskPlotterCorrection(Main(), hPlotter);
        EXPECT_EQ(iArcEnlarge, 1);
        AskPlotterCorrection(Main(), hPlotter);
        EXPECT_EQ(iArcEnlarge, 0);
        DeleteDC(hPlotter);
    });
    run.Run();
}

}  // namespace
}  // namespace outtest
