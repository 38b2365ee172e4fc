/*
 * Prepares scripted runs of the program for the output tests and gives them helpers that act on
 * its main window. Each SetUp builds on the one before it: the settings folder has to exist before
 * win.ini is written, and the printer is looked up only after that. The dialog helpers just queue
 * answers, so tests call them before the run starts, while Command and AddBox need the running
 * program's window.
 */
#include "tests/output/output_fixture.h"

#include "output/output.h"
#include "shell/shell.h"

namespace outtest {

void OutputTest::SetUp() {
    ScriptedTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // here.
    if (HasFatalFailure()) return;
    folder.MakeSettingsDir();
}

void DeviceTest::SetUp() {
    OutputTest::SetUp();
    pdf = (dir / "out.pdf").string();
    plot = (dir / "out.plt").string();
    WriteWinIni(testsupport::PdfPrinterProfile(pdf, plot));
    if (!DeviceAvailable("PDF", "PDF Printer", pdf)) GTEST_SKIP() << "the platform has no PDF printer";
}

void DeviceTest::ScriptNewParameters(const char* device) {
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES")
        .Do([device](HWND hDlg) {
            SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam(device));
        })
        .Click(IDOK);
    boxes.Expect("Do you want to see the dialog box", IDNO);
    // DejaVu Sans where the device offers it (its PDF font keeps the name).
    dialogs.On("FACENAME")
        .Do([](HWND hDlg) {
            // The string is matched as a prefix; the comma keeps longer names such as "DejaVu Sans
            // Mono" from matching.
            SendDlgItemMessage(hDlg, IDC_FACELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam("DejaVu Sans,"));
        })
        .Click(IDOK);
    dialogs.On("FONTSIZE").SetText(IDC_TEXTHEIGHT, "12").SetText(IDC_TEXTWIDTH, "6").Click(IDOK);
    dialogs.On("FACENAME").Click(IDOK);
    dialogs.On("FONTFEATURES").Click(IDOK);
    dialogs.On("LARGERESULTS").Click(IDOK);
}

void DeviceTest::ExpectCancelBox() {
    dialogs.On("CANCELDLGBOX").Do([](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_PRINTFILENAME), "(untitled)");
        char szCaption[40];
        GetWindowText(hDlg, szCaption, sizeof(szCaption));
        EXPECT_STREQ(szCaption, "Orvane");
        EXPECT_FALSE(IsWindowEnabled(Main()));
    });
}

HWND Main() { return harness::ProgramRun::MainWindow(); }

void Command(WORD wCommand) {
    SendMessage(Main(), WM_COMMAND, wCommand, 0);
    harness::DrainMessages();
}

void AddBox(int x, int y, int halfWidth, int halfHeight, const std::string& text) {
    OBJECT o{};
    o.byClass = RECTANGLE;
    o.byType = 10;
    o.byStyle = TEXT_CENTER;
    // Y grows upwards, so top is the larger value: centre (20, 30) with half sizes 4 and 2 gives
    // left 16, top 32, right 24, bottom 28.
    o.rcBound = {static_cast<INT16>(x - halfWidth), static_cast<INT16>(y + halfHeight),
                 static_cast<INT16>(x + halfWidth), static_cast<INT16>(y - halfHeight)};
    o.pt1 = {static_cast<INT16>(x), static_cast<INT16>(y)};
    o.byTextMag = 1;
    o.byPenColor = 20;
    INT16 iIndex = 0;
    std::string copy = text;
    // A failure here leaves only AddBox; the calling test step carries on.
    ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &o, copy.data(), &CurHeader, &iIndex));
}

std::vector<std::string> Texts(const harness::MessageBoxScript& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Seen()) texts.push_back(box.text);
    return texts;
}

}  // namespace outtest
