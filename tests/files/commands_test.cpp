// Start-up loading, New, Open and closing with the question about unsaved
// changes.
#include "edit/textentry.h"
#include "edit/undolist.h"
#include "files/files.h"
#include "model/oldlist.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

namespace filetest {
namespace {

Chart OneBox(const std::string& text) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), text);
    return c;
}

// The question names the file, so it fits the tests that start with CHART.FLO.
const char kAskChart[] = "Save current changes: CHART.FLO";

TEST_F(FilesTest, WithoutInitFloTheChartIsUntitledAndNothingIsShown) {
    folder.MakeSettingsDir();
    run.Then([&] {
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        ExpectEmptyChart();
        EXPECT_EQ(szFileName[0], '\0');
    });
    run.Run();
    // A missing INIT.FLO is passed over silently, unlike a missing chart named on the command
    // line.
    EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(FilesTest, InitFloIsLoadedAsAnUnchangedChartAndSavedBackToItself) {
    // A run started without an argument loads INIT.FLO, so the file has to exist before run.Run().
    WriteFile("INIT.FLO", OneBox("start-up").Build());
    run.Then([&] {
        EXPECT_EQ(Title(), "Orvane - INIT.FLO");
        EXPECT_EQ(bChartChanged, 0);
        EXPECT_EQ(TextOf(1), "start-up");
        AddShape(CIRCLE, 5, 5, "more");
        Command(IDM_SAVE);
    });
    run.Run();
    Chart expected = OneBox("start-up");
    expected.Add(Shape(CIRCLE, 10, 5, 5), "more");
    // Only the length is compared: 396 bytes of header and blocks, three 28-byte records and 15
    // bytes of data make 495.
    EXPECT_EQ(ReadFile("INIT.FLO").size(), expected.Build().size());
}

TEST_F(FilesTest, ADamagedInitFloLeavesAnUntitledChart) {
    WriteFile("INIT.FLO", "CHRT9 not a chart");
    // The boxes are listed in the order they come up, from the reader's own check of the id out to
    // the caller that gives up.
    boxes.Expect("TempHeader.szId was incorrect.", IDOK)
        .Expect("INIT.FLO is not a valid Orvane file.", IDOK)
        .Expect("bReadFlag = FALSE", IDOK)
        .Expect("ReadOurFileData returned FALSE\nINIT.FLO not found.\nDoInputFileName", IDOK);
    run.Then([&] {
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        // With the name cleared, the chart counts as untitled and no longer points at the damaged
        // file.
        EXPECT_EQ(szFileName[0], '\0');
        EXPECT_EQ(szFileDir[0], '\0');
    });
    run.Run();
}

TEST_F(FilesTest, AMissingCommandLineChartLeavesAnUntitledChart) {
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: ReadOurFileData", IDOK)
        .Expect("Cannot open: MISSING.FLO", IDOK)
        .Expect("bResults = FALSE\nFunction: ReadOurFileData\nModule: DoInputFileName", IDOK);
    run.Then([&] {
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        ExpectEmptyChart();
        EXPECT_EQ(szFileName[0], '\0');
    });
    run.Run("MISSING.FLO");
    // Index 1 is the second of the three boxes, the one worded for the user; the other two are
    // diagnostics.
    EXPECT_EQ(boxes.Seen().at(1).icon, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Seen().at(1).caption, "Orvane");
}

TEST_F(FilesTest, ACommandLineChartIsFoundInAnyCaseAndWithBackslashes) {
    std::filesystem::create_directories(dir / "Sub");
    // The case on disk differs from the command line below in both the folder and the file name.
    WriteFile("Sub/Chart.flo", OneBox("found").Build());
    run.Then([&] {
        EXPECT_EQ(TextOf(1), "found");
        // The name stays as given; the file is opened by its path on disk.
        EXPECT_EQ(Title(), "Orvane - CHART.FLO");
        EXPECT_EQ(std::string(szFileDir), (dir / "SUB").string() + "/");
        AddShape(CIRCLE, 0, 5, "saved");
        Command(IDM_SAVE);
    });
    run.Run("SUB\\CHART.FLO");
    // Saving must not create a second folder "SUB" beside "Sub" on a case-sensitive disk. The
    // changed contents below show that the save reached the existing file.
    EXPECT_EQ(Listing(), std::vector<std::string>{"Sub"});
    EXPECT_NE(ReadFile("Sub/Chart.flo"), OneBox("found").Build());
}

TEST_F(FilesTest, NewAnsweredNoDiscardsTheChanges) {
    WriteFile("CHART.FLO", OneBox("kept on disk").Build());
    boxes.Expect(kAskChart, IDNO);
    run.Then([&] {
        // The shape, the typed text and the moved view each give New something to reset, so the
        // checks after it cannot pass on start-up values alone.
        AddShape(CIRCLE, 5, 5, "discarded");
        lstrcpy(szObjectText, "typed");
        SetViewOrigin(Main(), 300, -200);
        Command(IDM_NEW);
        ExpectEmptyChart();
        EXPECT_EQ(bChartChanged, 0);
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        EXPECT_EQ(szObjectText[0], '\0');
        EXPECT_EQ(xOrigin, 0);
        EXPECT_EQ(yOrigin, 0);
        EXPECT_EQ(UndoState, UNDO_NONE);
        EXPECT_EQ(CurrentCommand, IDM_NEW);
        EXPECT_STREQ(szDefExt, ".FLO");
    });
    run.Run("CHART.FLO");
    // Answering No must leave the file on disk as it was, without the added circle.
    EXPECT_EQ(ReadFile("CHART.FLO"), OneBox("kept on disk").Build());
    EXPECT_EQ(boxes.Seen().at(0).icon, (UINT)MB_ICONQUESTION);
    EXPECT_EQ(boxes.Seen().at(0).buttons, (UINT)MB_YESNOCANCEL);
}

TEST_F(FilesTest, NewAnsweredCancelKeepsEverything) {
    WriteFile("CHART.FLO", OneBox("on disk").Build());
    boxes.Expect(kAskChart, IDCANCEL);
    run.Then([&] {
        AddShape(CIRCLE, 5, 5, "kept");
        Command(IDM_NEW);
        // Slot 0, the box from the file and the added circle.
        EXPECT_EQ((int)CurHeader.NumberOfObjects, 3);
        EXPECT_EQ(TextOf(2), "kept");
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_EQ(Title(), "Orvane - CHART.FLO");
    });
    run.Run("CHART.FLO");
    EXPECT_EQ(ReadFile("CHART.FLO"), OneBox("on disk").Build());
}

TEST_F(FilesTest, NewAnsweredYesSavesFirst) {
    WriteFile("CHART.FLO", OneBox("on disk").Build());
    boxes.Expect(kAskChart, IDYES);
    run.Then([&] {
        AddShape(CIRCLE, 5, 5, "saved");
        Command(IDM_NEW);
        // The save has to come before the chart is emptied. The comparison after the run finds
        // both shapes in the file, which it could not if the order were reversed.
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - (untitled)");
    });
    run.Run("CHART.FLO");
    Chart expected = OneBox("on disk");
    expected.Add(Shape(CIRCLE, 10, 5, 5), "saved");
    EXPECT_EQ(ReadFile("CHART.FLO"), expected.Build());
}

TEST_F(FilesTest, OpenAnsweredCancelOpensNoDialog) {
    WriteFile("CHART.FLO", OneBox("on disk").Build());
    boxes.Expect(kAskChart, IDCANCEL);
    run.Then([&] {
        AddShape(CIRCLE, 5, 5, "kept");
        Command(IDM_OPEN);
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_EQ((int)CurHeader.NumberOfObjects, 3);
    });
    run.Run("CHART.FLO");
    // The question comes before the Open dialog, so Cancel there means that the dialog is never
    // created.
    EXPECT_TRUE(dialogs.Opened().empty());
}

TEST_F(FilesTest, OpenEmptiesTheUndoListsAndShowsTheNewChart) {
    WriteFile("FIRST.FLO", OneBox("first").Build());
    Chart second;
    // Shape puts the right edge at 100 + 4 = 104 and the bottom at -100 - 2 = -102, the two
    // figures the extent is checked against at the end.
    second.Add(Shape(DECISION, 70, 100, -100), "far away");
    WriteFile("SECOND.FLO", second.Build());
    // The name is typed in lower case and without an extension, yet has to find SECOND.FLO.
    dialogs.On("OPENBOX").SetText(IDC_OPENNAME, "second").Click(IDOK);
    run.Then([&] {
        // Builds an undoable step by hand: the object goes into both lists, then SetUndoState runs
        // with the matching command set. The ASSERT_NE makes sure there is something to empty, or
        // the UNDO_NONE check after Open would prove nothing.
        NewObject.byClass = RECTANGLE;
        ASSERT_TRUE(AddObjectToBigAndOldList(Main(), &NewObject, szObjectText));
        CurrentCommand = IDM_RECTANGLE;
        SetUndoState();
        ASSERT_NE(UndoState, UNDO_NONE);
        // Cleared so that Open does not ask about unsaved changes; this test queues no answer for
        // that question.
        bChartChanged = 0;
        Command(IDM_OPEN);
        EXPECT_EQ(UndoState, UNDO_NONE);
        // Only slot 0 is left in the old list.
        EXPECT_EQ((int)OldHeader.NumberOfObjects, 1);
        EXPECT_EQ(TextOf(1), "far away");
        EXPECT_EQ(bChartChanged, 0);
        // The scroll limits take in the new chart's extent.
        EXPECT_GE(rcChartExtent.right, 104);
        EXPECT_LE(rcChartExtent.bottom, -102);
    });
    run.Run("FIRST.FLO");
}

TEST_F(FilesTest, ClosingAnsweredYesOnAnUntitledChartAsksForAName) {
    boxes.Expect("Save current changes: (untitled)", IDYES);
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "closed").Click(IDOK);
    run.Then([&] {
        AddShape(RECTANGLE, 0, 0, "at exit");
        // The close runs through the question, the Save As dialog and the save before SendMessage
        // returns, so the window can be checked on the next line.
        SendMessage(Main(), WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(Main()));
    });
    run.Run();
    EXPECT_EQ(ReadFile("CLOSED.FLO"), OneBox("at exit").Build());
}

TEST_F(FilesTest, ClosingAnsweredCancelKeepsTheWindow) {
    // One answer for each of the two closes below. Only the second gets as far as the Save As
    // dialog.
    boxes.Expect("Save current changes: (untitled)", IDCANCEL).Expect("Save current changes: (untitled)", IDYES);
    dialogs.On("SAVEAS").Click(IDCANCEL);
    run.Then([&] {
        AddShape(RECTANGLE, 0, 0, "unsaved");
        SendMessage(Main(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(Main()));
        // A Save As cancelled after Yes keeps the program running too.
        SendMessage(Main(), WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(Main()));
        // The shape is still unsaved, so the flag is cleared to keep a later close from asking a
        // third time with no answer queued.
        bChartChanged = 0;
    });
    run.Run();
    // Neither the cancelled question nor the cancelled Save As may leave a file behind.
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
}  // namespace filetest
