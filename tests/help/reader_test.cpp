// The help reader through its real dialogs: moving between topics, the
// topic list and the way back to the dialog it was opened from, and how a
// text resource becomes the lines of the topic.
#include "help/help.h"
#include "platform/dialog/dialog_hook.h"
#include "platform/harness/input.h"
#include "platform/resource/resource_types.h"
#include "shell/shell.h"
#include "tests/help/help_fixture.h"

#include <QWidget>

#include <vector>

namespace helptest {
namespace {

constexpr int kBarHelp = 19;

void ExpectTopic(HWND hDlg, int k) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(k)); }

// The 46 topics form a ring numbered 0 to 45: Next on 45 gives 0, Previous on 0 gives 45 again,
// and Previous once more gives 44. The four HELPITEM scripts are used in the order they are
// queued, one for each topic shown.
TEST_F(HelpTest, NextAndPreviousWrapAroundAndCancelClosesTheListToo) {
    dialogs.On("HTOPICS")
        .Do([](HWND hDlg) {
            EXPECT_EQ(ListEntries(hDlg, IDC_TOPICLIST).size(), 46u);
            EXPECT_EQ(ListEntries(hDlg, IDC_TOPICLIST)[45], "Bugs");
            EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), 0);
        })
        .DoubleClickEntry(IDC_TOPICLIST, 45);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 45); }).Click(HELP_NEXT);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 0); }).Click(HELP_PREVIOUS);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 45); }).Click(HELP_PREVIOUS);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 44); }).Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Then([&] {
        // HELPITEM appears four times because moving to another topic opens the dialog anew.
        // HTOPICS appears once: Cancel in the item closes the list as well instead of returning to
        // it.
        EXPECT_EQ(dialogs.Opened(),
                  (std::vector<std::string>{"HTOPICS", "HELPITEM", "HELPITEM", "HELPITEM", "HELPITEM"}));
        EXPECT_EQ(iHelpTopic, 44);
    });
    run.Run();
}

// The Open dialog's script stops at its Help click while the reader runs, and its second Do comes
// after the reader has closed. In between, Next moves one topic on, Topics opens the list there,
// and Cancel in the list leads back to the Open dialog.
TEST_F(HelpTest, TopicsFromADialogsHelpSelectsTheTopicAndCancelReturnsToTheDialog) {
    // Filled in by the first script and read by the last one, so it has to live until run.Run()
    // returns.
    HWND hOpenBox = 0;
    dialogs.On("OPENBOX")
        .Do([&](HWND hDlg) { hOpenBox = hDlg; })
        .Click(ID_HELP)
        .Do([&](HWND hDlg) {
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
            EXPECT_EQ(dialogs.Opened().back(), "HTOPICS");
        })
        .Click(IDCANCEL);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, HELP_OPENBOX); }).Click(HELP_NEXT);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, HELP_OPENBOX + 1); }).Click(HELP_TOPICS);
    dialogs.On("HTOPICS")
        .Do([&](HWND hDlg) {
            EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), HELP_OPENBOX + 1);
            // The list belongs to the dialog that help was asked from, not to the help item that
            // led to it.
            EXPECT_EQ(GetParent(hDlg), hOpenBox);
        })
        .Click(IDCANCEL);
    run.Then([] { ChooseByKeys(Qt::Key_F, Qt::Key_O); });
    // The four are OPENBOX, HELPITEM twice and HTOPICS.
    run.Then([&] { EXPECT_EQ(dialogs.Opened().size(), 4u); });
    run.Run();
}

// Here the list was open first, so Topics goes back to that same dialog and no second HTOPICS
// script is queued. Entry 7 is opened with OK, Next moves to 8, and the list then has 8 selected
// in place of 7.
TEST_F(HelpTest, TopicsInAnItemFromTheListComesBackToTheListAtThatTopic) {
    dialogs.On("HTOPICS")
        .SelectEntry(IDC_TOPICLIST, 7)
        .Click(IDOK)
        .Do([](HWND hDlg) {
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
            EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), 8);
        })
        .Click(IDCANCEL);
    dialogs.On("HELPITEM").Click(HELP_NEXT);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 8); }).Click(HELP_TOPICS);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
}

TEST_F(HelpTest, OkWithNothingSelectedAsksForATopicAndTheListStays) {
    boxes.Expect(" You must select an item in the list box and then click on Ok.", IDOK);
    dialogs.On("HTOPICS")
        .Do([](HWND hDlg) { SendDlgItemMessage(hDlg, IDC_TOPICLIST, LB_SETCURSEL, (WPARAM)-1, 0); })
        .Click(IDOK)
        .Do([&](HWND hDlg) {
            // An assertion rather than an expectation, because the next checks index the first
            // box.
            ASSERT_EQ(boxes.Seen().size(), 1u);
            EXPECT_EQ(boxes.Seen()[0].caption, "Orvane");
            EXPECT_EQ(boxes.Seen()[0].text, " You must select an item in the list box and then click on Ok.");
            EXPECT_TRUE(platform::IsDialogRunning(hDlg));
        })
        .Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
}

// The list's own Help shows the topic about help and then the list as it was,
// unless the user went on to other topics from there.
TEST_F(HelpTest, TheListsOwnHelpShowsTopicZeroAndPutsTheSelectionBack) {
    dialogs.On("HTOPICS")
        .Do([](HWND hDlg) { EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), HELP_PAGEBOUNDARY); })
        .Click(ID_HELP)
        .Do([](HWND hDlg) { EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), HELP_PAGEBOUNDARY); })
        .Click(ID_HELP)
        .Do([](HWND hDlg) { EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), 1); })
        .Click(IDCANCEL);
    // The first script answers the first Help press and goes straight back, so the old selection
    // returns. The other two answer the second press: Next moves from topic 0 to 1, and the list
    // then selects 1.
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 0); }).Click(HELP_TOPICS);
    dialogs.On("HELPITEM").Click(HELP_NEXT);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { ExpectTopic(hDlg, 1); }).Click(HELP_TOPICS);
    run.Then([] { ChooseItem(POS_SPECIAL, "&Help..."); });
    run.Run();
}

TEST_F(HelpTest, UpAndDownScrollTheTextByOneLineAndEnterScrollsDown) {
    // The topic's text has to be longer than the list box is tall, as the checks below need the
    // top line to reach 2.
    dialogs.On("HTOPICS").DoubleClickEntry(IDC_TOPICLIST, 3);
    dialogs.On("HELPITEM")
        .Do([](HWND hDlg) {
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, IDC_HELPDOWN));
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_HELPTEXT, LB_GETTOPINDEX, 0, 0), 0);
        })
        .Click(IDC_HELPDOWN)
        .Click(IDC_HELPDOWN)
        .Do([](HWND hDlg) { EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_HELPTEXT, LB_GETTOPINDEX, 0, 0), 2); })
        .Click(IDC_HELPUP)
        .Do([](HWND hDlg) {
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_HELPTEXT, LB_GETTOPINDEX, 0, 0), 1);
            // Moves the focus off the Down button, so that the Enter that follows is not simply a
            // press of the focused button. The top line still goes from 1 to 2.
            SetFocus(GetDlgItem(hDlg, IDC_HELPTEXT));
        })
        .PressEnter()
        .Do([](HWND hDlg) { EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_HELPTEXT, LB_GETTOPINDEX, 0, 0), 2); })
        .Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
}

// --- the lines of a text resource ---------------------------------------------------

// The program's resources with topic 0's text replaced.
class TextFixture {
public:
    // The bundle in use points into this object: the replaced entry at the bytes of m_text, the
    // bundle at the array of m_raws. The object must therefore stay where it is, with both members
    // unchanged, until the run is over.
    explicit TextFixture(std::string text) : m_text(std::move(text)) {
        const auto& program = platform::res::kProgramResources;
        m_raws.assign(program.raws, program.raws + program.rawCount);
        for (auto& raw : m_raws) {
            // The type is compared as well as the number, so a resource of another type with the
            // same number keeps its data.
            if (raw.intId == HELP_FIRSTTEXT && std::string(raw.type) == "TEXT") {
                raw.data = reinterpret_cast<const unsigned char*>(m_text.data());
                // The size is passed on in full, so a NUL inside the text reaches the reader as
                // data.
                raw.size = m_text.size();
            }
        }
        m_bundle = program;
        // The copied bundle still points at the program's own array until this line. The count
        // needs no change, since entries are replaced and none are added or removed.
        m_bundle.raws = m_raws.data();
        platform::res::UseResourceBundle(&m_bundle);
    }
    // Runs before the members are destroyed, so the bundle is given up while its data still
    // exists.
    ~TextFixture() { platform::res::UseResourceBundle(nullptr); }

private:
    std::string m_text;
    std::vector<platform::res::RawDef> m_raws;
    platform::res::ResourceBundle m_bundle{};
};

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class LinesTest : public HelpTest, public ::testing::WithParamInterface<LinesCase> {};

// CR LF, LF CR, a lone CR and a lone LF each count as one line break. Ctrl-Z or NUL ends the text,
// and whatever follows the last break is a line of its own, even when empty: " A\r\n" gives " A"
// and "", and an empty text gives one empty line.
TEST_P(LinesTest, ShowsTheLinesOfTheText) {
    // Has to be in place before the run starts and stay alive until it ends.
    TextFixture fixture(GetParam().text);
    dialogs.On("HTOPICS").DoubleClickEntry(IDC_TOPICLIST, 0);
    dialogs.On("HELPITEM")
        .Do([](HWND hDlg) { EXPECT_EQ(ListEntries(hDlg, IDC_HELPTEXT), GetParam().lines); })
        .Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
}

// "\x1a" and "CD" are separate literals because C and D are hex digits and would be read as part
// of the escape. The text with a NUL is built with a length, as it would otherwise end after "
// A\r\n".
INSTANTIATE_TEST_SUITE_P(Texts, LinesTest,
                         ::testing::Values(LinesCase{"EmptyLinesAndTheEmptyLastLine",
                                                     " A\r\n\r\n B\r\n\r\n\r\n C\r\n",
                                                     {" A", "", " B", "", "", " C", ""}},
                                           LinesCase{"NothingAfterCtrlZ", " A\r\n B\r\n\x1a C\r\n D", {" A", " B", ""}},
                                           LinesCase{"CtrlZInsideALine",
                                                     " AB\x1a"
                                                     "CD\r\n",
                                                     {" AB"}},
                                           LinesCase{"NothingAfterNul", std::string(" A\r\n\0 B\r\n", 10), {" A", ""}},
                                           LinesCase{"LastLineWithoutBreak", " A\r\n B", {" A", " B"}},
                                           LinesCase{
                                               "LoneCrAndLfEndLinesToo", " A\n B\r C\n\r D", {" A", " B", " C", " D"}},
                                           LinesCase{"EmptyText", "", {""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real topic 0 as the program carries it: heading, empty line, text,
// closing line and the empty line after it; the padding after Ctrl-Z is not
// shown.
TEST_F(HelpTest, TheRealTopicShowsHeadingClosingLineAndTheEmptyLastLine) {
    dialogs.On("HTOPICS").DoubleClickEntry(IDC_TOPICLIST, 0);
    dialogs.On("HELPITEM")
        .Do([](HWND hDlg) {
            std::vector<std::string> lines = ListEntries(hDlg, IDC_HELPTEXT);
            // With at least five lines, the heading, the empty line, the closing line and the last
            // line are four different entries with some text between them.
            ASSERT_GT(lines.size(), 4u);
            EXPECT_EQ(lines[0], " ***  USING THE HELP FACILITY  ***");
            EXPECT_EQ(lines[1], "");
            EXPECT_EQ(lines[lines.size() - 2], " ***  END  ***");
            EXPECT_EQ(lines.back(), "");
        })
        .Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
}

// A topic whose text is missing shows the diagnostic and an empty list.
TEST_F(HelpTest, AMissingTextReportsTheDiagnosticAndShowsNoLines) {
    const auto& program = platform::res::kProgramResources;
    std::vector<platform::res::RawDef> raws;
    // The text numbers follow the topic numbers, so this leaves out the text of topic 5.
    for (size_t i = 0; i < program.rawCount; ++i)
        if (program.raws[i].intId != HELP_FIRSTTEXT + 5) raws.push_back(program.raws[i]);
    platform::res::ResourceBundle bundle = program;
    bundle.raws = raws.data();
    // The array is one or more entries shorter than the program's, and the old count would lead
    // past its end.
    bundle.rawCount = raws.size();
    platform::res::UseResourceBundle(&bundle);
    boxes.Expect("hResource = NULL\nFunction: LoadResource\nModule: DoHelpItemDialogProc", IDOK);
    dialogs.On("HTOPICS").DoubleClickEntry(IDC_TOPICLIST, 5);
    dialogs.On("HELPITEM")
        .Do([](HWND hDlg) {
            EXPECT_TRUE(ListEntries(hDlg, IDC_HELPTEXT).empty());
            // The title comes from the string table, so it is shown even without the text.
            ExpectTopic(hDlg, 5);
        })
        .Click(IDCANCEL);
    run.Then([] { ClickBar(kBarHelp); });
    run.Run();
    // The bundle and its array are locals, so they must be out of use before the test returns.
    platform::res::UseResourceBundle(nullptr);
}

// Three topics as the reader shows them, saved as pictures for reading.
TEST_F(HelpTest, ShowsTopicsOnTheScreen) {
    // The loop queues three rounds and nothing opens until run.Run(). Cancel in the item closes
    // the list too, so the next click on Help starts from the main window again.
    for (int k : {0, 12, 28}) {
        dialogs.On("HTOPICS").DoubleClickEntry(IDC_TOPICLIST, k);
        dialogs.On("HELPITEM")
            .Do([k](HWND hDlg) {
                // Lets pending painting finish before the picture is taken.
                harness::DrainDialog(hDlg);
                QWidget* widget = harness::OuterWidget(hDlg);
                ASSERT_NE(widget, nullptr);
                QImage image = widget->grab().toImage();
                EXPECT_FALSE(image.isNull());
                harness::SavePng(image, QString("help_topic_%1").arg(k));
            })
            .Click(IDCANCEL);
        run.Then([] { ClickBar(kBarHelp); });
    }
    run.Run();
}

}  // namespace
}  // namespace helptest
