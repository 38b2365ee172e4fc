// The 1X and title font dialogs on the platform's PDF printer: the size the
// device realises shown while typing, the limits of FONTSIZE, and the
// LARGERESULTS table for a 6 x 12 1X font.
#include "output/output.h"
#include "shell/shell.h"
#include "tests/output/output_fixture.h"

namespace outtest {
namespace {

int Number(HWND hDlg, int id) { return atoi(ItemText(hDlg, id).c_str()); }

// Selects all of an edit's text and types over it, key by key.
harness::DialogScript& TypeInto(harness::DialogScript& script, int id, const std::string& text) {
    return script.Do([id](HWND hDlg) { SetFocus(GetDlgItem(hDlg, id)); })
        .Key(Qt::Key_End)
        .Key(Qt::Key_Home, Qt::ShiftModifier)
        .Type(text);
}

TEST_F(DeviceTest, FontSizeShowsTheRealisedSizeWhileTypingAndKeepsItsLimits) {
    const char* heights = "Only heights 1 - 4000 are valid. Try again.";
    const char* widths = "Only widths 1 - 4000 are valid. Try again.";
    boxes.Expect("Do you want to see the dialog box", IDNO);
    for (const char* text : {heights, heights, heights, widths, widths}) boxes.Expect(text, IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES").Click(IDOK);
    dialogs.On("FACENAME").Click(IDOK);
    auto& size = dialogs.On("FONTSIZE");
    TypeInto(size, IDC_TEXTWIDTH, "10");
    TypeInto(size, IDC_TEXTHEIGHT, "30").Do([](HWND hDlg) {
        EXPECT_EQ(ItemText(hDlg, IDC_TEXTHEIGHT), "30") << "the box stays as typed";
        EXPECT_NEAR(Number(hDlg, IDC_SHOWNHEIGHT), 30, 3) << "the device's height for 30";
        EXPECT_GT(Number(hDlg, IDC_SHOWNWIDTH), 0);
    });
    // A height of 0 is shown as realised, then refused.
    TypeInto(size, IDC_TEXTHEIGHT, "0").Do([](HWND hDlg) { EXPECT_GT(Number(hDlg, IDC_SHOWNHEIGHT), 0); }).Click(IDOK);
    TypeInto(size, IDC_TEXTHEIGHT, "4001").Click(IDOK);
    TypeInto(size, IDC_TEXTHEIGHT, "-3").Click(IDOK);
    TypeInto(size, IDC_TEXTHEIGHT, "4000");
    TypeInto(size, IDC_TEXTWIDTH, "0").Click(IDOK);
    TypeInto(size, IDC_TEXTWIDTH, "4001").Click(IDOK);
    TypeInto(size, IDC_TEXTWIDTH, "4000").Click(IDOK);
    dialogs.On("FACENAME").Click(IDCANCEL);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        EXPECT_EQ(lf1XFont.lfHeight, 4000);
        EXPECT_EQ(lf1XFont.lfWidth, 4000);
        EXPECT_EQ(hPrinterDC, 0) << "a cancelled title font releases the device";
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
}

// Print with a box on the chart, whose parameter dialogs come first, and
// Cancel in view-page mode.
void PrintAndLeaveViewPage() {
    AddBox(0, 0, 4, 2);
    Command(IDM_PRINT);
    ASSERT_EQ(bMainMenu, 0);
    Command(IDM_VPCANCEL);
}

TEST_F(DeviceTest, LargeResultsAsksForTwiceFourAndSixTimesTheOneXSize) {
    ScriptNewParameters("PDF Printer");
    run.Then(PrintAndLeaveViewPage);
    // The table of the last selection: what the device gives for 12 x 24,
    // 24 x 48 and 36 x 72 next to the 1X size it gives for 6 x 12.
    run.Run();
    EXPECT_NEAR(n1XWidth, 6, 1);
    EXPECT_NEAR(n1XHeight, 12, 1);
    EXPECT_NEAR(n2XHeight, 2 * n1XHeight, 2);
    EXPECT_NEAR(n4XHeight, 4 * n1XHeight, 3);
    EXPECT_NEAR(n6XHeight, 6 * n1XHeight, 4);
    EXPECT_NEAR(n6XWidth, 6 * n1XWidth, 6);
}

// Bold, the box `idOn` checked and `idTwice` clicked twice (unchecked
// again), as the buttons show them; then Ok.
void ChooseFeatures(harness::DialogScript& script, int idNormal, int idBold, int idOn, int idTwice) {
    script.Click(idBold)
        .Click(idOn)
        .Click(idTwice)
        .Click(idTwice)
        .Do([=](HWND hDlg) {
            EXPECT_EQ(IsDlgButtonChecked(hDlg, idBold), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, idNormal), 0u);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, idOn), 1u);
            EXPECT_EQ(IsDlgButtonChecked(hDlg, idTwice), 0u);
        })
        .Click(IDOK);
}

// The weight buttons and check boxes of the 1X and the title dialogs
// (clicked on, a box twice) reach the fonts chosen; "Select Different Large
// Font" goes back to the title typeface, whose dialogs start over.
TEST_F(DeviceTest, FeatureButtonsReachTheFontsAndSelectDifferentLargeFontStartsOver) {
    boxes.Expect("Do you want to see the dialog box", IDNO);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES").Click(IDOK);
    dialogs.On("FACENAME").Click(IDOK);
    ChooseFeatures(dialogs.On("FONTSIZE"), IDC_WEIGHTNORMAL, IDC_WEIGHTBOLD, IDC_ITALIC, IDC_UNDERLINE);
    dialogs.On("FACENAME").Click(IDOK);
    dialogs.On("FONTFEATURES").Click(IDC_TITLEITALIC).Click(IDOK);
    dialogs.On("LARGERESULTS").Click(IDC_DIFFERENTLARGE);
    dialogs.On("FACENAME")
        .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_FACETITLE), "LARGE 2X,4X,6X TEXT"); })
        .Click(IDOK);
    ChooseFeatures(dialogs.On("FONTFEATURES"), IDC_TITLENORMAL, IDC_TITLEBOLD, IDC_TITLEUNDERLINE, IDC_TITLEITALIC);
    dialogs.On("LARGERESULTS").Click(IDOK);
    run.Then(PrintAndLeaveViewPage);
    run.Run();
    EXPECT_EQ(lf1XFont.lfWeight, 700);
    EXPECT_EQ(lf1XFont.lfItalic, 1);
    EXPECT_EQ(lf1XFont.lfUnderline, 0);
    EXPECT_EQ(lfTitleFont.lfWeight, 700);
    EXPECT_EQ(lfTitleFont.lfUnderline, 1);
    EXPECT_EQ(lfTitleFont.lfItalic, 0) << "the first pass's italic is not kept";
}

}  // namespace
}  // namespace outtest

namespace outtest {
namespace {

// The draft printer's faces are raster fonts at fixed sizes, each size
// enumerated in normal and bold, on a device that cannot scale them.
TEST_F(DeviceTest, RasterFacesOfferTheirSizesOnceEachAndSelectDifferentFontComesBack) {
    std::string txt = (dir / "out.txt").string();
    WriteWinIni(testsupport::PdfPrinterProfile(pdf, "", txt));
    if (!DeviceAvailable("DRAFT", "Draft Printer", txt)) GTEST_SKIP() << "the platform has no draft printer";
    boxes.Expect("Do you want to see the dialog box", IDNO);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES")
        .Do([](HWND hDlg) {
            SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam("Draft"));
        })
        .Click(IDOK);
    int nFaces = 0;
    dialogs.On("FACENAME")
        .Do([&](HWND hDlg) {
            nFaces = (int)SendDlgItemMessage(hDlg, IDC_FACELIST, LB_GETCOUNT, 0, 0);
            EXPECT_EQ(ItemText(hDlg, IDC_FACETITLE), "1X CHARACTERS");
            for (const auto& line : ListEntries(hDlg, IDC_FACELIST)) EXPECT_LE(line.size(), 45u);
        })
        .SelectEntry(IDC_FACELIST, 0)
        .Click(IDOK);
    std::string chosen;
    dialogs.On("FONTLIST")
        .Do([&](HWND hDlg) {
            std::vector<std::string> lines = ListEntries(hDlg, IDC_SIZELIST);
            ASSERT_FALSE(lines.empty());
            std::vector<std::string> sorted = lines;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a size is listed once";
            chosen = lines.back();
        })
        .Do([&](HWND hDlg) {
            int n = (int)SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_GETCOUNT, 0, 0);
            SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_SETCURSEL, n - 1, 0);
        })
        .Click(IDC_DIFFERENTFONT);
    // Back in the typeface list with the chosen face selected.
    dialogs.On("FACENAME")
        .Do([](HWND hDlg) { EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_FACELIST, LB_GETCURSEL, 0, 0), 0); })
        .Click(IDOK);
    dialogs.On("FONTLIST")
        .Do([](HWND hDlg) {
            int n = (int)SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_GETCOUNT, 0, 0);
            SendDlgItemMessage(hDlg, IDC_SIZELIST, LB_SETCURSEL, n - 1, 0);
        })
        .Click(IDOK);
    dialogs.On("FACENAME")
        .Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_FACETITLE), "LARGE 2X,4X,6X TEXT"); })
        .Click(IDOK);
    dialogs.On("FONTFEATURES").Click(IDC_TITLEBOLD).Click(IDOK);
    dialogs.On("LARGERESULTS").Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        EXPECT_GE(nFaces, 1);
        EXPECT_LE(nFaces, MAXFACES);
        char sz[16];
        snprintf(sz, sizeof(sz), "%d,%d", lf1XFont.lfWidth, lf1XFont.lfHeight);
        EXPECT_EQ(chosen, sz);
        EXPECT_EQ(lfTitleFont.lfWeight, 700);
        Command(IDM_VPCANCEL);
    });
    run.Run();
}

}  // namespace
}  // namespace outtest

namespace outtest {
namespace {

int CountFace(LPLOGFONT, LPTEXTMETRIC, int, LPSTR lpData) {
    ++*reinterpret_cast<int*>(lpData);
    return 1;
}

LOGFONT nthFont;
int nthWanted = 0;
int TakeNth(LPLOGFONT lpLogFont, LPTEXTMETRIC, int, LPSTR lpData) {
    if ((*reinterpret_cast<int*>(lpData))++ == nthWanted) {
        nthFont = *lpLogFont;
        return 0;
    }
    return 1;
}

// More typefaces than the list holds: the first 40 are listed, and a
// position in the list finds the same font again, in enumeration order.
TEST_F(DeviceTest, MoreThanFortyTypefacesListTheFirstForty) {
    run.Then([&] {
        hPrinterDC = CreateDC("PDF", "PDF Printer", pdf.c_str(), NULL);
        ASSERT_NE(hPrinterDC, 0);
        int n = 0;
        EnumFonts(hPrinterDC, NULL, (FARPROC)CountFace, (LPSTR)&n);
        if (n <= MAXFACES) {
            DeletePrinterDC(Main());
            GTEST_SKIP() << "the device offers only " << n << " typefaces here";
        }
        EnumAllFaces(hPrinterDC);
        EXPECT_NE(FontArray[MAXFACES - 1][0], '\0');
        iFaceIndex = MAXFACES - 1;
        EnumIndexedFace(hPrinterDC);
        int k = 0;
        nthWanted = MAXFACES - 1;
        EnumFonts(hPrinterDC, NULL, (FARPROC)TakeNth, (LPSTR)&k);
        EXPECT_STREQ(lfWorkFont.lfFaceName, nthFont.lfFaceName);
        EXPECT_EQ(std::string(FontArray[MAXFACES - 1]).rfind(lfWorkFont.lfFaceName, 0), 0u);
        DeletePrinterDC(Main());
    });
    run.Run();
}

// Ok with no entry selected in the typeface and the size lists tells so
// and keeps the dialog open.
TEST_F(DeviceTest, OkWithNothingSelectedInTheFontListsStays) {
    std::string txt = (dir / "out.txt").string();
    WriteWinIni(testsupport::PdfPrinterProfile(pdf, "", txt));
    if (!DeviceAvailable("DRAFT", "Draft Printer", txt)) GTEST_SKIP() << "the platform has no draft printer";
    boxes.Expect("Do you want to see the dialog box", IDNO)
        .Expect("Nothing was selected in list box.", IDOK)
        .Expect("Nothing was selected in the list box.", IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES")
        .Do([](HWND hDlg) {
            SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam("Draft"));
        })
        .Click(IDOK);
    auto nothingSelected = [](int idList) {
        return [idList](HWND hDlg) {
            SendDlgItemMessage(hDlg, idList, LB_SETCURSEL, (WPARAM)-1, 0);
            ASSERT_EQ(SendDlgItemMessage(hDlg, idList, LB_GETCURSEL, 0, 0), LB_ERR);
        };
    };
    auto stillOpen = [](HWND hDlg) { EXPECT_TRUE(IsWindow(hDlg)); };
    dialogs.On("FACENAME")
        .Do(nothingSelected(IDC_FACELIST))
        .Click(IDOK)
        .Do(stillOpen)
        .SelectEntry(IDC_FACELIST, 0)
        .Click(IDOK);
    dialogs.On("FONTLIST").Do(nothingSelected(IDC_SIZELIST)).Click(IDOK).Do(stillOpen).Click(IDCANCEL);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
}

}  // namespace
}  // namespace outtest
