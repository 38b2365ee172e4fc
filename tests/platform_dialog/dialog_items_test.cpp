// Calls on a dialog's controls by id, dialog units, sample frames, and the
// directory listing of file dialogs.
#include "dialog_fixture.h"

#include "platform/window/pointer_params.h"
#include "platform/window/window_record.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

using namespace dlgtest;

// Runs `body` inside an open dialog, then closes it.
class DialogItemsTest : public DialogTest {
protected:
    // An ASSERT that fails in the body returns from the body alone, so EndDialog still runs and
    // the modal loop cannot hang. Locals captured by reference are fine, because RunDialog returns
    // only after the dialog has ended.
    void InDialog(const char* name, std::function<void(HWND)> body) {
        RunDialog(name, [body](HWND hDlg) {
            body(hDlg);
            EndDialog(hDlg, 0);
        });
    }
};

TEST_F(DialogItemsTest, DlgItemIntReadsWhatWindowsReads) {
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    };
    // Values must fit 16 bits: 65535 is the largest unsigned one, so 70000 fails, and 40000 fails
    // as signed because it is above 32767. Spaces around the digits are accepted, but trailing
    // letters, an empty text or a minus sign on an unsigned read are not. A failed read gives 0.
    const Case cases[] = {
        {"42", FALSE, 42, TRUE},    {"  15  ", FALSE, 15, TRUE},   {"-7", TRUE, static_cast<UINT>(-7), TRUE},
        {"-7", FALSE, 0, FALSE},    {"12ab", FALSE, 0, FALSE},     {"", FALSE, 0, FALSE},
        {"70000", FALSE, 0, FALSE}, {"65535", FALSE, 65535, TRUE}, {"40000", TRUE, 0, FALSE},
    };
    InDialog("TESTBOX", [&](HWND hDlg) {
        for (const Case& c : cases) {
            SetDlgItemText(hDlg, kNameEdit, c.text);
            // Neither TRUE nor FALSE, so the check below also proves that the call wrote the flag.
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(hDlg, kNameEdit, &translated, c.isSigned), c.value) << c.text;
            EXPECT_EQ(translated, c.translated) << c.text;
        }
        SetDlgItemInt(hDlg, kNameEdit, static_cast<UINT>(-5), TRUE);
        EXPECT_EQ(TextOf(GetDlgItem(hDlg, kNameEdit)), "-5");
        SetDlgItemInt(hDlg, kNameEdit, 255, FALSE);
        char text[8] = {};
        // The count leaves out the terminator: "255" gives 3.
        EXPECT_EQ(GetDlgItemText(hDlg, kNameEdit, text, sizeof text), 3);
        EXPECT_STREQ(text, "255");
    });
}

TEST_F(DialogItemsTest, CheckHelpersSetOnlyWhatTheyName) {
    InDialog("TESTBOX", [&](HWND hDlg) {
        // Checks the third id and clears the rest of the range given by the first two.
        CheckRadioButton(hDlg, kRadioA, kRadioC, kRadioB);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioA), 0u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioB), 1u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioC), 0u);
        CheckRadioButton(hDlg, kRadioA, kRadioB, kRadioA);  // C is outside the range
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioA), 1u);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kRadioB), 0u);
        CheckDlgButton(hDlg, kCheck, 1);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kCheck), 1u);
        // The low two bits hold the check state; the mask drops the others, such as focus and
        // highlight.
        EXPECT_EQ(SendDlgItemMessage(hDlg, kCheck, BM_GETSTATE, 0, 0) & 3, 1);
        CheckDlgButton(hDlg, kCheck, 0);
        EXPECT_EQ(IsDlgButtonChecked(hDlg, kCheck), 0u);
    });
    // Checking from the program is not a click.
    for (const Command& c : Log().commands) EXPECT_NE(c.code, BN_CLICKED);
}

TEST_F(DialogItemsTest, NavigationHelpersAndDialogUnits) {
    InDialog("TESTBOX", [&](HWND hDlg) {
        const HWND a = GetDlgItem(hDlg, kRadioA);
        const HWND c = GetDlgItem(hDlg, kRadioC);
        // TRUE asks for the previous item. The group wraps at both ends, so the one before A is C
        // and the one after C is A, not the check box, which starts a group of its own.
        EXPECT_EQ(GetNextDlgGroupItem(hDlg, a, TRUE), c);
        EXPECT_EQ(GetNextDlgGroupItem(hDlg, c, FALSE), a);
        // After Help come a static and the directory list, neither with WS_TABSTOP, so the search
        // wraps to the start, passes the label and stops at the edit.
        EXPECT_EQ(GetNextDlgTabItem(hDlg, GetDlgItem(hDlg, kHelp), FALSE), GetDlgItem(hDlg, kNameEdit));
        EXPECT_EQ(GetNextDlgTabItem(hDlg, GetDlgItem(hDlg, kNameEdit), TRUE), GetDlgItem(hDlg, kHelp));
        EnableWindow(GetDlgItem(hDlg, kCheck), FALSE);  // disabled controls are passed over
        // B and C are no tab stops and the check box is now disabled, which leaves the list box.
        EXPECT_EQ(GetNextDlgTabItem(hDlg, a, FALSE), GetDlgItem(hDlg, kList));

        // Horizontal units are scaled by 8 / 4 and vertical ones by 16 / 8, so each value doubles:
        // 4, 8, 10, 16 become 8, 16, 20, 32.
        RECT rc{4, 8, 10, 16};
        MapDialogRect(hDlg, &rc);
        EXPECT_EQ(rc.left, 8);
        EXPECT_EQ(rc.top, 16);
        EXPECT_EQ(rc.right, 20);
        EXPECT_EQ(rc.bottom, 32);
    });
    // The base width of 8 is in the low word and the height of 16 in the high word.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
}

TEST_F(DialogItemsTest, SampleFrameKeepsDrawingAndBlanksWhenRepainted) {
    InDialog("TEXTBOX", [&](HWND hDlg) {
        const HWND frame = GetDlgItem(hDlg, kSample);
        platform::Window* w = platform::FindWindowRecord(frame);
        ASSERT_NE(w, nullptr);
        // A reference, not a copy, so the later pixel checks see what has been drawn since.
        const QImage& image = w->surface.Image();
        // The template's 60 by 40 units, doubled. The last column is therefore x = 119 and the
        // last row y = 79, where the frame is checked next.
        ASSERT_EQ(image.size(), QSize(120, 80));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));  // the frame
        EXPECT_EQ(image.pixel(119, 40), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(60, 79), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(60, 40), qRgb(255, 255, 255));

        Pump();  // the paint that showing the dialog asked for
        HDC hdc = GetDC(frame);
        // Fills x 50 to 69 and y 30 to 49, which covers the probed pixel at 60, 40. The pump
        // afterwards gives any pending repaint its chance to wipe the drawing.
        PatBlt(hdc, 50, 30, 20, 20, BLACKNESS);
        ReleaseDC(frame, hdc);
        Pump();
        EXPECT_EQ(image.pixel(60, 40), qRgb(0, 0, 0));  // drawing stays

        // TRUE asks for the background to be erased, and UpdateWindow paints at once instead of
        // waiting for the loop. The frame is drawn again with it.
        InvalidateRect(frame, nullptr, TRUE);
        UpdateWindow(frame);
        EXPECT_EQ(image.pixel(60, 40), qRgb(255, 255, 255));  // blank again
        EXPECT_EQ(image.pixel(119, 40), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    });
}

// Builds a small directory tree for each test. DlgDirList changes the current directory, which
// belongs to the whole process, so it is saved in SetUp and restored in TearDown.
class DirListTest : public DialogItemsTest {
protected:
    void SetUp() override {
        DialogItemsTest::SetUp();
        m_previous = std::filesystem::current_path();
        ASSERT_TRUE(m_dir.isValid());
        // Resolved first, because the temporary path may go through a symbolic link and would then
        // differ from what current_path() reports.
        m_root = std::filesystem::canonical(m_dir.path().toStdString());
        // The three spellings of the extension test matching without regard to case, and the name
        // with a leading dot must stay out of the listings.
        for (const char* name : {"CHART.FLO", "lower.flo", "Mixed.Flo", "notes.txt", ".hidden.flo"})
            std::ofstream(m_root / name) << "x";
        std::filesystem::create_directory(m_root / "SUB");
        std::filesystem::create_directory(m_root / "lowdir");
        std::ofstream(m_root / "SUB" / "INNER.FLO") << "x";
    }
    void TearDown() override {
        // Leaves the tree before m_dir is destroyed along with the fixture and removes it from
        // disk.
        std::filesystem::current_path(m_previous);
        DialogItemsTest::TearDown();
    }

    QTemporaryDir m_dir;
    std::filesystem::path m_root;
    std::filesystem::path m_previous;
};

TEST_F(DirListTest, ListsMatchingFilesAndDirectoriesAndChangesDirectory) {
    InDialog("TESTBOX", [&](HWND hDlg) {
        char pathSpec[256];
        std::snprintf(pathSpec, sizeof pathSpec, "%s/*.FLO", m_root.c_str());
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, DDL_DIRECTORY));
        // The directory part is used up: the buffer keeps just the pattern, while the directory
        // becomes the current one and is shown in the label.
        EXPECT_STREQ(pathSpec, "*.FLO");
        EXPECT_EQ(std::filesystem::current_path(), m_root);
        EXPECT_EQ(TextOf(GetDlgItem(hDlg, kDirLabel)), m_root.string());
        // Names keep their case where the upper-case name would be another file.
        EXPECT_EQ(EntriesOf(GetDlgItem(hDlg, kDirList)),
                  (std::vector<std::string>{"CHART.FLO", "lower.flo", "Mixed.Flo", "[..]", "[lowdir]", "[SUB]"}));

        // Only the kinds asked for; '\\' separates too.
        std::strcpy(pathSpec, "SUB\\*.*");
        // DDL_EXCLUSIVE drops ordinary files, so INNER.FLO is missing even though the pattern
        // matches it. SUB has no subdirectories, which leaves the parent entry.
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, DDL_DIRECTORY | DDL_EXCLUSIVE));
        EXPECT_EQ(std::filesystem::current_path(), m_root / "SUB");
        EXPECT_EQ(EntriesOf(GetDlgItem(hDlg, kDirList)), (std::vector<std::string>{"[..]"}));

        // A name without wildcards is a directory to list.
        std::strcpy(pathSpec, "..");
        // A label id of 0 means that no static is updated. Flags of 0 list plain files alone, so
        // the two subdirectories are absent.
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, 0, 0));
        EXPECT_STREQ(pathSpec, "*.*");
        EXPECT_EQ(EntriesOf(GetDlgItem(hDlg, kDirList)),
                  (std::vector<std::string>{"CHART.FLO", "lower.flo", "Mixed.Flo", "notes.txt"}));
    });
}

TEST_F(DirListTest, MissingDirectoryFailsAndChangesNothing) {
    InDialog("TESTBOX", [&](HWND hDlg) {
        std::filesystem::current_path(m_root);
        char pathSpec[256] = "*.FLO";
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, 0));
        // A successful listing first, so that there is something a failed call could wrongly
        // clear.
        const auto before = EntriesOf(GetDlgItem(hDlg, kDirList));
        std::strcpy(pathSpec, "nowhere/*.FLO");
        EXPECT_FALSE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, DDL_DIRECTORY));
        std::strcpy(pathSpec, "CHART.FLO");  // a file, not a directory
        EXPECT_FALSE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, 0));
        // On failure the caller's buffer, the current directory and the list all stay as they
        // were.
        EXPECT_STREQ(pathSpec, "CHART.FLO");
        EXPECT_EQ(std::filesystem::current_path(), m_root);
        EXPECT_EQ(EntriesOf(GetDlgItem(hDlg, kDirList)), before);
    });
}

TEST_F(DirListTest, DirectoriesAreFoundWhateverTheCaseTyped) {
    std::filesystem::create_directories(m_root / "charts" / "deep");
    std::ofstream(m_root / "charts" / "flow.flo") << "x";
    // Two directories that differ in case alone need a case-sensitive file system. They show that
    // an exact match is preferred to a caseless one.
    std::filesystem::create_directory(m_root / "Both");
    std::filesystem::create_directory(m_root / "BOTH");
    std::string upperRoot = m_root.string();
    // Converts in place, in the string's own buffer; the length does not change.
    AnsiUpper(upperRoot.data());
    struct Case {
        std::string pathSpec;
        std::filesystem::path directory;  // where the listing is made
    };
    const Case cases[] = {
        {"CHARTS/*.FLO", m_root / "charts"},
        {"CHARTS", m_root / "charts"},
        {"CHARTS\\DEEP\\*.*", m_root / "charts" / "deep"},
        {upperRoot + "/CHARTS/*.FLO", m_root / "charts"},  // every component, from the root
        {"Both/*.*", m_root / "Both"},                     // the exact spelling wins
        {"BOTH/*.*", m_root / "BOTH"},
    };
    InDialog("TESTBOX", [&](HWND hDlg) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.pathSpec);
            // Each successful listing moves the current directory, so the relative paths need a
            // fresh start every time.
            std::filesystem::current_path(m_root);
            char pathSpec[512];
            std::snprintf(pathSpec, sizeof pathSpec, "%s", c.pathSpec.c_str());
            ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, kDirLabel, 0));
            EXPECT_EQ(std::filesystem::current_path(), c.directory);
            EXPECT_EQ(TextOf(GetDlgItem(hDlg, kDirLabel)), c.directory.string());
        }
        std::filesystem::current_path(m_root);
        char pathSpec[64] = "CHARTS/*.FLO";
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, 0, 0));
        EXPECT_EQ(EntriesOf(GetDlgItem(hDlg, kDirList)), (std::vector<std::string>{"flow.flo"}));

        // A list box's own listing resolves the directory the same way.
        std::filesystem::current_path(m_root);
        const HWND list = GetDlgItem(hDlg, kDirList);
        // LB_DIR adds to what is there and does not clear the list as DlgDirList does, so the
        // earlier "flow.flo" has to go first.
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        SendMessage(list, LB_DIR, 0, platform::PointerToParam("CHARTS/*.FLO"));
        EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"flow.flo"}));
    });
}

TEST_F(DirListTest, SelectReturnsDirectoriesWithASeparator) {
    InDialog("TESTBOX", [&](HWND hDlg) {
        std::filesystem::current_path(m_root);
        char pathSpec[256] = "*.FLO";
        ASSERT_TRUE(DlgDirList(hDlg, pathSpec, kDirList, 0, DDL_DIRECTORY));
        const HWND list = GetDlgItem(hDlg, kDirList);
        char chosen[64] = "unchanged";
        // FALSE covers both a missing selection and a plain file, so the return value alone cannot
        // tell the two apart.
        EXPECT_FALSE(DlgDirSelect(hDlg, chosen, kDirList));  // nothing selected
        // Files come first and directories after them: three .FLO files at 0 to 2, then [..] at 3,
        // [lowdir] at 4 and [SUB] at 5. The brackets are taken off and a slash is added, so a
        // pattern can be appended directly.
        SendMessage(list, LB_SETCURSEL, 5, 0);               // [SUB]
        EXPECT_TRUE(DlgDirSelect(hDlg, chosen, kDirList));
        EXPECT_STREQ(chosen, "SUB/");
        SendMessage(list, LB_SETCURSEL, 0, 0);  // CHART.FLO
        EXPECT_FALSE(DlgDirSelect(hDlg, chosen, kDirList));
        EXPECT_STREQ(chosen, "CHART.FLO");
    });
}
