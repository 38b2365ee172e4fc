// View-page mode on the platform's PDF printer: the sheets on black, Move
// with the chart kept on the sheets, Center Chart, the Ok that does not
// print into nothing, and the cancel box after the first of four pages; a
// job the user cancels leaves no file and no internal diagnostic.
#include "output/output.h"
#include "platform/harness/input.h"
#include "platform/harness/page_script.h"
#include "shell/shell.h"
#include "tests/output/output_fixture.h"
#include "tests/support/pdf_pages.h"
#include "view/view.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QProcess>

namespace outtest {
namespace {

using testsupport::PdfPages;

// A chart of two pages each way.
void AddFourPageChart() {
    AddBox(-100, 120, 6, 3, "top left");
    AddBox(100, 120, 6, 3, "top right");
    AddBox(100, -120, 6, 3, "bottom right");
}

RECT ToDevice(RECT rc) {
    HDC hDC = GetDC(Main());
    SetMapMode(hDC, MM_LOENGLISH);
    LPtoDP(hDC, (LPPOINT)&rc, 2);
    ReleaseDC(Main(), hDC);
    return rc;
}

// The chart as the view last drew it, in window logical units.
RECT ViewChart() {
    RECT rc;
    rc.left = (INT16)(rcChartExtent.left * xViewCell - ptViewDrawOrigin.x);
    rc.top = (INT16)(rcChartExtent.top * xViewCell - ptViewDrawOrigin.y);
    rc.right = (INT16)(rcChartExtent.right * xViewCell - ptViewDrawOrigin.x);
    rc.bottom = (INT16)(rcChartExtent.bottom * xViewCell - ptViewDrawOrigin.y);
    return rc;
}

TEST_F(DeviceTest, ViewPageShowsTheSheetsAndMovesAndCentresTheChart) {
    ScriptNewParameters("PDF Printer");
    run.Then([&] {
        AddFourPageChart();
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        QImage image = harness::SurfaceImage(Main());
        harness::SavePng(image, "viewpage");
        RECT sheets = ToDevice(rcViewPages);
        EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0)) << "black around the sheets";
        EXPECT_EQ(image.pixel(sheets.left + 3, sheets.bottom - 3), qRgb(255, 255, 255)) << "a white sheet";
        int lo, hi;
        GetScrollRange(Main(), SB_HORZ, &lo, &hi);
        EXPECT_EQ(hi - lo, 0) << "no scroll bars in view-page mode";

        // Move: a drag far beyond the sheets' lower right corner stops there.
        Command(IDM_VPMOVE);
        RECT chart = ToDevice(ViewChart());
        int cx = (chart.left + chart.right) / 2, cy = (chart.top + chart.bottom) / 2;
        harness::MousePress(Main(), cx, cy);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_VIEW_MOVE);
        harness::MouseMove(Main(), sheets.right - 1, sheets.bottom - 1, Qt::LeftButton);
        harness::DrainMessages();
        harness::MouseRelease(Main(), sheets.right - 1, sheets.bottom - 1);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(rcViewChart.right, ToDevice(rcViewPages).right);
        EXPECT_EQ(rcViewChart.bottom, ToDevice(rcViewPages).bottom);
        EXPECT_GT(xPageOffset, 0);
        EXPECT_LT(yPageOffset, 0);
        EXPECT_EQ(xPageOffset, xViewOffset / xViewCell);

        // A press outside the chart starts nothing.
        harness::MousePress(Main(), 2, 2);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        harness::MouseRelease(Main(), 2, 2);
        harness::DrainMessages();

        Command(IDM_VPCENTER);
        RECT after = ViewChart();
        EXPECT_NEAR((after.left + after.right) / 2, (rcViewPages.left + rcViewPages.right) / 2, xViewCell);
        EXPECT_NEAR((after.top + after.bottom) / 2, (rcViewPages.top + rcViewPages.bottom) / 2, xViewCell);

        Command(IDM_VPCANCEL);
        EXPECT_EQ(bMainMenu, 1);
        EXPECT_EQ(hPrinterDC, 0);
    });
    run.Run();
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "Cancel prints nothing";
}

TEST_F(DeviceTest, OkAfterACancelledChangeOfParametersDoesNotPrint) {
    ScriptNewParameters("PDF Printer");
    dialogs.On("DEVICES").Click(IDCANCEL);
    boxes.Expect("There is no output device to print on.", IDOK);
    run.Then([&] {
        AddFourPageChart();
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        xViewOffset = 5;
        Command(IDM_VPPARMS);
        EXPECT_EQ(hPrinterDC, 0);
        EXPECT_EQ(xViewOffset, 0);
        Command(IDM_VPOK);
        EXPECT_EQ(bMainMenu, 0) << "still in view-page mode";
        Command(IDM_VPCANCEL);
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// The user presses Cancel in the "Sending" box as soon as the first of four
// pages has gone to the printer: no further page is sent, and the job is
// dropped whole, so no file with part of the chart is left. No message box
// at all: the user knows they cancelled.
TEST_F(DeviceTest, CancelAfterTheFirstPageDropsTheJob) {
    ScriptNewParameters("PDF Printer");
    HWND hBox = 0;
    dialogs.On("CANCELDLGBOX").Do([&](HWND hDlg) { hBox = hDlg; });
    harness::PageScript pages;
    pages.AfterPage(1, [&](HDC) {
        ASSERT_TRUE(IsWindow(hBox));
        EXPECT_TRUE(harness::ClickControl(hBox, IDCANCEL));
    });
    run.Then([&] {
        AddFourPageChart();
        Command(IDM_PRINT);
        ASSERT_EQ(nPagesAcross * nPagesDown, 4);
        Command(IDM_VPOK);
        EXPECT_EQ(bUserAbort, 1);
        EXPECT_FALSE(IsWindow(hBox));
        EXPECT_EQ(hDlgPrint, 0);
        EXPECT_TRUE(IsWindowEnabled(Main()));
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
    EXPECT_EQ(pages.Sent(), std::vector<int>{1});
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "no partial printout";
}

// A printer whose port is FILE: asks for the file's name; Cancel there
// prints nothing and shows no diagnostic (an unexpected box fails the test).
TEST_F(DeviceTest, CancelInPrintToFileShowsNoDiagnosticAndWritesNothing) {
    const std::filesystem::path folder = std::filesystem::path(pdf).parent_path();
    WriteWinIni("[windows]\ndevice=File PDF,PDF,FILE:\n[devices]\nFile PDF=PDF,FILE:\n");
    ScriptNewParameters("File PDF");
    dialogs.On("CANCELDLGBOX").Do([](HWND) {});
    auto printToFileDialog = []() -> QDialog* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->windowTitle() == "Print to File") return dialog;
        }
        return nullptr;
    };
    run.Then([&] {
           AddFourPageChart();
           Command(IDM_PRINT);
           // Ok from the queue, as a click sends it: the file dialog's loop
           // then runs the next steps.
           PostMessage(Main(), WM_COMMAND, IDM_VPOK, 0);
       })
        .WaitUntil([&] { return printToFileDialog() != nullptr; }, std::chrono::seconds(60), "the Print to File dialog")
        .Then([&] { printToFileDialog()->reject(); })
        .WaitUntil([&] { return bMainMenu == 1 && IsWindowEnabled(Main()); }, std::chrono::seconds(60),
                   "the end of the print");
    run.Run();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        EXPECT_NE(entry.path().extension().string(), ".pdf") << entry.path();
}

}  // namespace
}  // namespace outtest
