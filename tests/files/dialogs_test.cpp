// The Open and Save As dialogs through their real controls: listing by
// pattern and directory, the extension rule, double clicks, the name check
// with its messages, and creating and replacing files.
#include "files/files.h"
#include "platform/dialog/dialog_hook.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

namespace filetest {
namespace {

// The same chart serves as input and as expected output: the Save As tests draw this box with
// AddShape and compare the saved file with Build() byte for byte.
Chart OneBox(const std::string& text) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), text);
    return c;
}

// The dialogs show a directory without a slash at its end, while szFileDir keeps one; the checks
// on szFileDir therefore add "/".
std::string DirText(const std::filesystem::path& p) { return p.string(); }

TEST_F(FilesTest, OpenListsASubdirectoryTypedByName) {
    std::filesystem::create_directories(dir / "CHARTS/SUB");
    WriteFile("CHARTS/A.FLO", OneBox("a").Build());
    WriteFile("CHARTS/B.FLO", OneBox("b").Build());
    WriteFile("CHARTS/NOTE.TXT", "text");
    // Competes with the directory of the same name: the typed "charts" could also mean this file
    // once the extension is added, and the directory has to win.
    WriteFile("CHARTS.FLO", OneBox("file").Build());
    dialogs.On("OPENBOX")
        .SetText(IDC_OPENNAME, "charts")
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            // Files come first, then the parent entry and the subdirectories in brackets. NOTE.TXT
            // does not match the pattern and is left out.
            EXPECT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"A.FLO", "B.FLO", "[..]", "[SUB]"}));
            EXPECT_EQ(ItemText(hDlg, IDC_OPENDIR), DirText(dir / "CHARTS"));
            EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "*.FLO");
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
        })
        .Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        // Slot 0 alone, which is an empty chart: listing a directory and cancelling loads nothing.
        EXPECT_EQ((int)CurHeader.NumberOfObjects, 1);
    });
    run.Run();
}

TEST_F(FilesTest, OpenTakesANameWithoutDirectoryAsAChartFile) {
    WriteFile("CHARTS.FLO", OneBox("the chart").Build());
    // No directory has this name here, so the default extension is added and CHARTS.FLO is opened.
    dialogs.On("OPENBOX").SetText(IDC_OPENNAME, "charts").Click(IDOK);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - CHARTS.FLO");
        EXPECT_EQ(TextOf(1), "the chart");
        EXPECT_EQ(std::string(szFileDir), DirText(dir) + "/");
    });
    run.Run();
}

TEST_F(FilesTest, OpenFindsANameWrittenInLowerCase) {
    WriteFile("chart.flo", OneBox("lower").Build());
    dialogs.On("OPENBOX").SetText(IDC_OPENNAME, "Chart").Click(IDOK);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(TextOf(1), "lower");
        // The title takes the name as stored on disk, neither as typed nor in capitals.
        EXPECT_EQ(Title(), "Orvane - chart.flo");
    });
    run.Run();
}

TEST_F(FilesTest, APatternListsItsFilesAndBecomesTheDefaultExtension) {
    WriteFile("PLAN.CHT", OneBox("plan").Build());
    WriteFile("X.CHT", OneBox("x").Build());
    WriteFile("OTHER.FLO", OneBox("other").Build());
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) {
            // Still under the start-up pattern *.FLO, so the two .CHT files are missing from the
            // list.
            EXPECT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"OTHER.FLO", "[..]"}));
        })
        .SetText(IDC_OPENNAME, "*.cht")
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            EXPECT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"PLAN.CHT", "X.CHT", "[..]"}));
            EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "*.CHT");
        })
        .SetText(IDC_OPENNAME, "plan")
        .Click(IDOK);
    // Serves the second IDM_OPEN below and shows that the pattern outlives the dialog in which it
    // was typed.
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "*.CHT");
            EXPECT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"PLAN.CHT", "X.CHT", "[..]"}));
        })
        .Click(IDCANCEL);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - PLAN.CHT");
        EXPECT_EQ(TextOf(1), "plan");
        // Opening "plan" without an extension needs this: it was completed to PLAN.CHT and not to
        // PLAN.FLO.
        EXPECT_STREQ(szDefExt, ".CHT");
        EXPECT_STREQ(szFileSpec, "*.CHT");
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - PLAN.CHT");
    });
    run.Run();
}

TEST_F(FilesTest, DoubleClicksListADirectoryAndOpenAFile) {
    std::filesystem::create_directories(dir / "CHARTS");
    WriteFile("CHARTS/INNER.FLO", OneBox("inner").Build());
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) {
            // Fixes the positions used next: entry 0 is the parent directory and entry 1 is
            // CHARTS.
            ASSERT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"[..]", "[CHARTS]"}));
        })
        .SelectEntry(IDC_OPENLIST, 1)
        .Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "CHARTS/*.FLO"); })
        .DoubleClickEntry(IDC_OPENLIST, 1)
        .Do([&](HWND hDlg) {
            EXPECT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{"INNER.FLO", "[..]"}));
            EXPECT_EQ(ItemText(hDlg, IDC_OPENDIR), DirText(dir / "CHARTS"));
        })
        .SelectEntry(IDC_OPENLIST, 0)
        .Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "INNER.FLO"); })
        .DoubleClickEntry(IDC_OPENLIST, 0);
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - INNER.FLO");
        EXPECT_EQ(TextOf(1), "inner");
        EXPECT_EQ(std::string(szFileDir), DirText(dir / "CHARTS") + "/");
    });
    run.Run();
}

// Names as long as the file system allows, listed in a folder someone
// else filled, are taken from the list whole (the name field shows what
// it holds of them).
TEST_F(FilesTest, TheLongestNamesInTheListAreTakenWhole) {
    const std::string file = std::string(251, 'F') + ".FLO", folder(255, 'D');
    WriteFile(file, OneBox("long").Build());
    std::filesystem::create_directories(dir / folder);
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) {
            ASSERT_EQ(ListEntries(hDlg, IDC_OPENLIST), (std::vector<std::string>{file, "[..]", "[" + folder + "]"}));
        })
        .SelectEntry(IDC_OPENLIST, 0)
        // The program's text is shown whole; only typing stops at the limit.
        .Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), file); })
        .SelectEntry(IDC_OPENLIST, 2)
        .Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), folder + "/*.FLO"); })
        .Click(IDCANCEL);
    run.Then([&] { Command(IDM_OPEN); });
    run.Run();
}

TEST_F(FilesTest, OpenRefusesMissingFilesAndEmptyNames) {
    // The message shows the completed name: the typed "nope" was put in capitals and given the
    // default extension before the search.
    boxes.Expect(
        "NOPE.FLO was not found. Perhaps the drive or directory selected was not the correct one. If you "
        "want to create a new file you should use the New command followed by SaveAs... .",
        IDOK);
    dialogs.On("OPENBOX")
        .SetText(IDC_OPENNAME, "")
        .Do([&](HWND hDlg) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hDlg, IDOK))); })
        .SetText(IDC_OPENNAME, "nope")
        .Do([&](HWND hDlg) { EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hDlg, IDOK))); })
        .Click(IDOK)
        .Do([&](HWND hDlg) { EXPECT_TRUE(platform::IsDialogRunning(hDlg)); })
        .Click(IDCANCEL);
    run.Then([&] { Command(IDM_OPEN); });
    run.Run();
    // at() throws if no box was shown, where operator[] would read outside the vector.
    EXPECT_EQ(boxes.Seen().at(0).icon, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(FilesTest, SaveAsCreatesTheTypedNameWithTheExtension) {
    // Goes through key presses instead of setting the text. The space is kept as part of the name,
    // so "a new" becomes A NEW.FLO.
    dialogs.On("SAVEAS")
        .Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_SAVEASDIR), DirText(dir)); })
        .Type("a new")
        .PressEnter();
    run.Then([&] {
        AddShape(RECTANGLE, 0, 0, "typed");
        Command(IDM_SAVEAS);
        EXPECT_EQ(Title(), "Orvane - A NEW.FLO");
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run();
    EXPECT_EQ(ReadFile("A NEW.FLO"), OneBox("typed").Build());
    // The whole folder is compared, so a leftover working file would fail the test too.
    EXPECT_EQ(Listing(), std::vector<std::string>{"A NEW.FLO"});
}

TEST_F(FilesTest, SaveAsAsksBeforeReplacingAndNoKeepsTheDialog) {
    WriteFile("OLD.FLO", "old contents");
    // The same question comes twice, once for each click on OK. The No has to leave both the
    // dialog and the old contents in place, and only the Yes lets the save go ahead.
    boxes.Expect("Replace existing OLD.FLO?", IDNO).Expect("Replace existing OLD.FLO?", IDYES);
    dialogs.On("SAVEAS")
        .SetText(IDC_SAVEASNAME, "old")
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
            EXPECT_EQ(ReadFile("OLD.FLO"), "old contents");
        })
        .Click(IDOK);
    run.Then([&] {
        AddShape(RECTANGLE, 0, 0, "replacement");
        Command(IDM_SAVEAS);
    });
    run.Run();
    EXPECT_EQ(ReadFile("OLD.FLO"), OneBox("replacement").Build());
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[0].icon, (UINT)MB_ICONQUESTION);
    EXPECT_EQ(boxes.Seen()[0].buttons, (UINT)MB_YESNO);
}

TEST_F(FilesTest, SaveAsRefusesWildcardsAndEmptyNames) {
    // The first box answers "a*" and the second "notes", which the default extension ".*" turns
    // into a name with a wildcard. The third comes from the direct call of CheckFileName.
    boxes.Expect("The wildcards * and ? cannot be part of a filename.", IDOK)
        .Expect("The wildcards * and ? cannot be part of a filename.", IDOK)
        .Expect("You must enter a filename into the edit box.", IDOK);
    dialogs.On("SAVEAS")
        .SetText(IDC_SAVEASNAME, "a*")
        .Click(IDOK)
        .SetText(IDC_SAVEASNAME, "notes")  // the default extension is a pattern
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
            // The OK button is disabled without text; the check itself
            // still refuses an empty name.
            char empty[] = "";
            EXPECT_FALSE(CheckFileName(hDlg, empty));
        })
        .Click(IDCANCEL);
    run.Then([&] {
        lstrcpy(szDefExt, ".*");  // as a listing of "*.*" followed by opening a name without a dot leaves it
        Command(IDM_SAVEAS);
    });
    run.Run();
    // Refused names must not leave a file behind, not even an empty one.
    EXPECT_TRUE(Listing().empty());
}

TEST_F(FilesTest, SaveAsReportsAFileItCannotCreate) {
    // A directory already holds the name that "taken" is completed to, so creating the file fails.
    // No question about replacing is expected.
    std::filesystem::create_directory(dir / "TAKEN.FLO");
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: CheckFileName", IDOK)
        .Expect("Not able to create file TAKEN.FLO. DOS errno 5 occurred.", IDOK);
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "taken").Click(IDOK).Click(IDCANCEL);
    run.Then([&] { Command(IDM_SAVEAS); });
    run.Run();
    EXPECT_EQ(boxes.Seen().at(1).icon, (UINT)MB_ICONQUESTION);
}

TEST_F(FilesTest, SaveOfAnUntitledChartAsksForAName) {
    // The two scripts are used in order, one for each IDM_SAVE. After the cancelled one the chart
    // must still count as changed and untitled, otherwise the work could be lost without a
    // question.
    dialogs.On("SAVEAS").Click(IDCANCEL);
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "named").Click(IDOK);
    run.Then([&] {
        AddShape(RECTANGLE, 0, 0, "unsaved");
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_TRUE(Listing().empty());
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
        EXPECT_EQ(Title(), "Orvane - NAMED.FLO");
    });
    run.Run();
    EXPECT_EQ(ReadFile("NAMED.FLO"), OneBox("unsaved").Build());
}

TEST_F(FilesTest, OpenReportsADirectoryThatIsGone) {
    std::filesystem::create_directories(dir / "GONE");
    WriteFile("GONE/CHART.FLO", OneBox("gone").Build());
    // The message names the full path, although the chart is given to the program by a relative
    // one.
    const std::string pathSpec = (dir / "GONE").string() + "/*.FLO";
    boxes.Expect("iResult = FALSE\nFunction: DlgDirList\nModule: UpdateListBox", IDOK)
        .Expect(pathSpec + " is not a valid directory.", IDOK);
    dialogs.On("OPENBOX").Do([&](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_OPENNAME), "*.FLO"); }).Click(IDCANCEL);
    run.Then([&] {
        // Moves the process to the test folder first, so that it does not stand in the directory
        // being removed.
        std::filesystem::current_path(dir);
        std::filesystem::remove_all(dir / "GONE");
        Command(IDM_OPEN);
        // The failed listing leaves the loaded chart and its title alone.
        EXPECT_EQ(Title(), "Orvane - CHART.FLO");
    });
    run.Run("GONE/CHART.FLO");
}

TEST_F(FilesTest, SaveAsRefusesANameTooLongForAPath) {
    const std::string deep(60, 'D');
    std::filesystem::create_directories(dir / deep);
    // With ".FLO" the name has 74 characters, and with the 60 of the directory and a slash 135,
    // before the test folder's own path is added. The file system would take each name alone, so
    // it is the program that refuses the complete path.
    const std::string name(70, 'N');
    boxes.Expect(name + ".FLO is not a valid filename.", IDOK);
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, name).Click(IDOK).Click(IDCANCEL);
    run.Then([&] {
        // Save As works in the current directory, so the deep folder has to be current before the
        // dialog opens.
        std::filesystem::current_path(dir / deep);
        Command(IDM_SAVEAS);
    });
    run.Run();
    EXPECT_TRUE(std::filesystem::is_empty(dir / deep));
}

// Save on a chart that has a name opens the existing file and never falls back to creating it, so
// a removed file is an error.
TEST_F(FilesTest, SaveReportsAFileThatIsGoneAndCreatesNothing) {
    WriteFile("CHART.FLO", OneBox("gone").Build());
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: WriteOurFileData", IDOK)
        .Expect("Error opening CHART.FLO", IDOK);
    run.Then([&] {
        std::filesystem::remove(dir / "CHART.FLO");
        AddShape(CIRCLE, 0, 0, "unsaved");
        Command(IDM_SAVE);
        // The flag stays set after the failed save, so the chart still counts as unsaved.
        EXPECT_EQ(bChartChanged, 1);
    });
    run.Run("CHART.FLO");
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace filetest
