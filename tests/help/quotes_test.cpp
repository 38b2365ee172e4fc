// What the topics say the program does, done through the real program: every
// message a topic quotes is shown in the situation the topic describes, and
// the dialogs a topic puts in an order open in that order.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "help/help.h"
#include "model/chart.h"
#include "platform/dialog/message_box.h"
#include "platform/harness/input.h"
#include "platform/kernel/memory_faults.h"
#include "platform/resource/resource_types.h"
#include "render/render.h"
#include "shell/shell.h"
#include "view/view.h"
#include "tests/help/help_fixture.h"
#include "tests/support/chart_objects.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/printer_profile.h"
#include "tests/support/program_test.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>

namespace helptest {
namespace {

// A topic's text as one paragraph stream: the leading blank of each line
// dropped, line breaks as blanks, runs of blanks as one.
std::string FlatTopic(int k) {
    // The topic is found by number, HELP_FIRSTTEXT + k. A topic with no such resource gives an
    // empty string, so a search for a passage in it fails and the test that asked reports it.
    const platform::res::RawDef* raw = platform::res::FindRaw(MAKEINTRESOURCE(HELP_FIRSTTEXT + k), "TEXT");
    if (!raw) return {};
    std::string text(reinterpret_cast<const char*>(raw->data), raw->size);
    // The text ends at the first Ctrl-Z or NUL, or at the end of the resource if it has neither.
    // The length 2 is given because the NUL would otherwise end the set after its first character.
    text = text.substr(0, text.find_first_of(std::string("\x1a\0", 2)));
    std::string flat;
    size_t start = 0;
    // The <= lets a text that ends in a line break yield one last empty line. After the last line
    // start is size + 2, which ends the loop before substr could be asked for a position past the
    // end.
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // An empty line becomes "\n" and so marks a paragraph. Any other line loses its first
        // character, whatever it is, and gets a blank at its end: " ab\r\n cd\r\n\r\n ef" becomes
        // "ab cd \nef ".
        flat += (line.empty() ? std::string("\n") : line.substr(1) + " ");
        start = end + 2;
    }
    // Only runs of blanks shrink here; the "\n" paragraph marks stay in the result.
    return std::regex_replace(flat, std::regex(" +"), " ");
}

// Unlike FlatTopic this turns line breaks into blanks too, so a message box text broken over
// several lines can be compared with a quote written on one. Blanks at either end shrink to one
// but are not removed.
std::string Collapse(const std::string& s) { return std::regex_replace(s, std::regex("\\s+"), " "); }

class QuoteTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        // Every box is recorded and answered; the case says which answers.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRecord& r) {
            seen.push_back(r.text);
            // Answers are used up one per box in the order the boxes come, and IDOK stands in once
            // they run out. A box that appears earlier than a case expects takes the answer meant
            // for the next one.
            if (answers.empty()) return IDOK;
            int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        // Memory faults are global state. Clearing them here keeps a case that stopped halfway
        // from making the tests after it fail.
        platform::memory::ResetFaults();
        HelpTest::TearDown();
    }

public:
    // The helpers are static because the steps given to run.Then capture nothing, and public
    // because the case tables lie outside the class.
    static void Command(WORD id) { testsupport::ProgramTest::Command(id); }
    static POINT At(int x, int y) { return testsupport::GridToClient(Main(), x, y); }
    static void Click(int x, int y) {
        POINT pt = At(x, y);
        harness::Click(Main(), pt.x, pt.y);
        harness::DrainMessages();
    }
    static void Drag(int x0, int y0, int x1, int y1) {
        testsupport::DragThroughMiddle(Main(), At(x0, y0), At(x1, y1));
        harness::DrainMessages();
    }
    // A key typed into the main window, run as the program's loop runs it,
    // accelerators first.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The key is only queued here; the loop below delivers it. Without the
        // TranslateAccelerator call, shortcuts such as Ctrl+Insert would reach the window as plain
        // keys and start no command.
        harness::KeyClick(Main(), key, modifiers);
        MSG msg;
        // The loop normally ends when the queue is empty. The limit of 1000 rounds keeps a window
        // that posts messages without end from hanging the test. Qt events are handled in each
        // round, since a dispatched message may cause more of them.
        for (int round = 0; round < 1000; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) break;
            if (msg.message == WM_QUIT) {
                // PeekMessage has already removed the quit message, so it is posted again with its
                // exit code for the program's own loop to find.
                PostQuitMessage((int)msg.wParam);
                break;
            }
            // A message taken as an accelerator has already been handled and must not be
            // dispatched a second time as a key press.
            if (TranslateAccelerator(Main(), hAccel, &msg)) continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        harness::DrainMessages();
    }
    // Puts the box straight into the chart, without menu or mouse, so a case depends only on the
    // command it is about. Vertical grid values grow upwards, so top is the larger number: -2 lies
    // above -5.
    static void Box(int left, int top, int right, int bottom, const char* text = "box") {
        testsupport::AddToChart(Main(), testsupport::ShapeRecord(left, top, right, bottom, RECTANGLE, 10, TEXT_CENTER),
                                text);
    }
    // The command has to come first, as it is what makes the following drag draw a wrap rectangle.
    // An object counts as wrapped only when it lies completely inside.
    static void Wrap(int left, int top, int right, int bottom) {
        Command(IDM_WRAP);
        Drag(left, top, right, bottom);
    }
    // Fills the chart with copies of slot 1 until it holds `n` slots.
    static void FillTo(int n) {
        // Slot 1 must already be in use, so add a box first. If the chart already holds n slots
        // nothing is added.
        while (CurHeader.NumberOfObjects < n) {
            OBJECT o = testsupport::ProgramTest::ChartObject(1);
            INT16 index = 0;
            // A failed assertion returns from FillTo, which also keeps the loop from running
            // forever when the count stops growing. The step that called it still goes on.
            ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &o, (LPSTR) "", &CurHeader, &index));
        }
    }
    void WriteIni(const std::string& text) { folder.WriteWinIni(text); }
    // A PDF printer that writes into the test's folder, as the only device.
    bool NamePrinter() {
        // Replaces the test's WIN.INI, so it must run before the program does. A false result
        // means the platform offers no such device, and the tests then skip rather than fail.
        const std::string pdf = (dir / "out.pdf").string();
        folder.WriteWinIni(testsupport::PdfPrinterProfile(pdf));
        return testsupport::DeviceAvailable("PDF", "PDF Printer", pdf);
    }
    // Closes the device's own setup dialog with Cancel once it shows.
    static void CancelSetupDialogWhenShown() {
        // A modal dialog holds up the step that opened it, so no later step could close it. A
        // timer still fires inside the dialog's own event loop. It has to be started before the
        // click that opens the dialog.
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (dialog && dialog->isVisible() && dialog->objectName() == "DeviceSetup") {
                    dialog->reject();
                    // The timer stops itself after the first dialog it closes. It is deleted
                    // later, not at once, because this code is running in its own signal.
                    poll->deleteLater();
                    return;
                }
            }
        });
        poll->start(10);
    }

    // The texts of the message boxes in the order shown, as the program wrote them; comparisons
    // collapse the blanks.
    std::vector<std::string> seen;
    // Answers still to be given, front first. A situation fills this before the run starts.
    std::deque<int> answers;
};

struct QuoteCase {
    const char* name;
    int topic;
    const char* quote;  // as the topic has it, blanks collapsed
    // Only writes the script: dialog replies, answers and the steps for run.Then. Nothing happens
    // in the program until the test calls run.Run().
    std::function<void(QuoteTest&)> situation;
    bool printer = false;  // needs the PDF printer
};

// googletest finds this by argument type and names the case in its output; without it, it would
// print the raw bytes of the struct.
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

// The program's messages the topics quote, each with the situation its topic
// describes.
const std::vector<QuoteCase>& QuoteCases() {
    // Built once, on the first call, and shared by the parameterized test and by the check that
    // every quoted message has a case.
    static const std::vector<QuoteCase> cases = {
        {"TopicListOkWithoutSelection", 0, "You must select an item in the list box and then click on Ok.",
         [](QuoteTest& t) {
             // Setting the selection to -1 clears it, so the first Ok draws the complaint. The
             // dialog stays open after that, and Cancel closes it.
             t.dialogs.On("HTOPICS")
                 .Do([](HWND hDlg) { SendDlgItemMessage(hDlg, 3107, LB_SETCURSEL, (WPARAM)-1, 0); })
                 .Click(IDOK)
                 .Click(IDCANCEL);
             t.run.Then([] { QuoteTest::Command(IDM_HELP); });
         }},
        {"ChartFull", 2, "This program can use 64K bytes of memory for objects and 64K bytes for text.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 // The copy is taken while the chart is still nearly empty, then the chart is
                 // filled. FillTo asserts that every addition up to 2339 slots succeeds, so it is
                 // the final paste that has to run out of room.
                 QuoteTest::Box(2, -2, 6, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ControlModifier);
                 QuoteTest::FillTo(2339);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ShiftModifier);
             });
         }},
        {"PenWidth", 3, "The pen width must be a number from 0 to 255.",
         [](QuoteTest& t) {
             // 256 is the first value above the allowed range. The refused Ok leaves NEWPEN open,
             // so Cancel has to follow.
             t.dialogs.On("TYPEPEN").Click(11).On("NEWPEN").SetText(3, "256").Click(IDOK).Click(IDCANCEL);
             t.run.Then([] { QuoteTest::Command(IDM_LINE); });
         }},
        {"WrapWithoutArea", 6, "The wrap rectangle must have some area. Try drawing it again.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Command(IDM_WRAP);
                 // A click without a drag starts and ends the rectangle on one point, which gives
                 // it no width and no height.
                 QuoteTest::Click(4, -4);
             });
         }},
        {"MoveWithEmptyWrap", 6, "The wrap rectangle is empty.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 // The box spans 20 to 24 and the wrap only 1 to 8, so the chart has an object but
                 // the wrap has none. The other empty-wrap cases use the same layout.
                 QuoteTest::Box(20, -2, 24, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Command(IDM_MOVE);
                 QuoteTest::Click(4, -4);
             });
         }},
        {"ClipboardCopyOfEmptyWrap", 6, "The wrap rectangle has no objects completely inside it.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Box(20, -2, 24, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ControlModifier);
             });
         }},
        {"WrapOverAFixedWrap", 6, "A fixed wrap rectangle cannot be modified. Use Unwrap to delete it.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Box(2, -2, 6, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ControlModifier);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ShiftModifier);
                 // The paste leaves a fixed wrap behind. Choosing the command is enough to bring
                 // the message, so no drag follows.
                 QuoteTest::Command(IDM_WRAP);
             });
         }},
        {"AlterOnNothing", 9, "No object was found.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Command(IDM_ALTER);
                 QuoteTest::Click(30, -30);
             });
         }},
        {"StretchOnAShape", 10, "No object was found.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 // The click at (3, 2) hits the middle of the box, so something is there, but
                 // Stretch looks for lines only.
                 QuoteTest::Box(0, 4, 6, 0);
                 QuoteTest::Command(IDM_STRETCH);
                 QuoteTest::Click(3, 2);
             });
         }},
        {"StretchToZero", 10, "The stretched line now has a length of zero.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 testsupport::AddChartLine(helptest::Main(), 0, 0, 10, 0, ARROWRIGHT);
                 QuoteTest::Command(IDM_STRETCH);
                 // The drag takes the line near its right end, at 9, and drops that end on the
                 // other one at 0, so both ends meet.
                 QuoteTest::Drag(9, 0, 0, 0);
             });
         }},
        {"LeftEdge", 11, "For this magnification, you have reached the left edge of the drawing area.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 // The origin is set far to the left directly, so that a single scroll step runs
                 // into the edge.
                 ASSERT_TRUE(SetViewOrigin(helptest::Main(), -15900, 0));
                 SendMessage(helptest::Main(), WM_HSCROLL, SB_LINEUP, 0);
                 harness::DrainMessages();
             });
         }},
        {"UndoAtStart", 14, "There is no main menu command to be undone.",
         [](QuoteTest& t) { t.run.Then([] { QuoteTest::Command(IDM_UNDO); }); }},
        {"SaveAsWithWildcards", 18, "The wildcards * and ? cannot be part of a filename.",
         [](QuoteTest& t) {
             // Cancel is sent only if the refused name left the dialog open, so the run does not
             // hang on it.
             t.dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "*.FLO").Click(IDOK).IfStillOpen([](HWND hDlg) {
                 harness::ClickControl(hDlg, IDCANCEL);
             });
             t.run.Then([] { QuoteTest::Command(IDM_SAVEAS); });
         }},
        {"DevicesOkWithoutSelection", 21, "Nothing was selected in the list box.",
         [](QuoteTest& t) {
             // The default device, Elsewhere, is missing from [devices], so it matches no entry
             // and the list starts with nothing selected. No real printer is needed, which is why
             // the case does not ask for one.
             t.WriteIni("[windows]\ndevice=Elsewhere,PSCRIPT,LPT1:\n[devices]\nOne=PSCRIPT,LPT1:\n");
             t.dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
             t.dialogs.On("DEVICES").Click(IDOK).Click(IDCANCEL);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
             });
         }},
        {"PrinterDialogQuestion", 22,
         "Do you want to see the dialog box associated with your particular model of printer",
         [](QuoteTest& t) {
             // Answering No passes over the printer's own dialog, so FACENAME is the next to open
             // and has to be cancelled to end the command.
             t.answers = {IDNO};
             t.dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
             t.dialogs.On("DEVICES").SelectEntry(IDC_DEVICELIST, 0).Click(IDOK);
             t.dialogs.On("FACENAME").Click(IDCANCEL);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
             });
         },
         true},
        {"PrinterDialogCancelled", 22, "User canceled printer's dialog box.",
         [](QuoteTest& t) {
             t.answers = {IDYES};
             t.dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
             // The poll is started before Ok is clicked, because that click leads to the question
             // answered Yes and on to the printer's modal dialog.
             t.dialogs.On("DEVICES").SelectEntry(IDC_DEVICELIST, 0).Do([](HWND) {
                 QuoteTest::CancelSetupDialogWhenShown();
             }).Click(IDOK);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
             });
         },
         true},
        {"TypefaceOkWithoutSelection", 23, "Nothing was selected in list box.",
         [](QuoteTest& t) {
             t.answers = {IDNO};
             t.dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
             t.dialogs.On("DEVICES").SelectEntry(IDC_DEVICELIST, 0).Click(IDOK);
             t.dialogs.On("FACENAME")
                 .Do([](HWND hDlg) { SendDlgItemMessage(hDlg, IDC_FACELIST, LB_SETCURSEL, (WPARAM)-1, 0); })
                 .Click(IDOK)
                 .Click(IDCANCEL);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
             });
         },
         true},
        {"FontHeightOutOfRange", 24, "Only heights 1 - 4000 are valid. Try again.",
         [](QuoteTest& t) {
             t.answers = {IDNO};
             t.dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
             t.dialogs.On("DEVICES").SelectEntry(IDC_DEVICELIST, 0).Click(IDOK);
             t.dialogs.On("FACENAME").SelectEntry(IDC_FACELIST, 0).Click(IDOK);
             // 5000 lies above the limit of 4000. FONTSIZE opens only after a device and a
             // typeface have been chosen, hence the script for the three dialogs before it.
             t.dialogs.On("FONTSIZE").SetText(IDC_TEXTHEIGHT, "5000").Click(IDOK).Click(IDCANCEL);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
             });
         },
         true},
        {"PrintAnEmptyChart", 28, "There is nothing to print.",
         [](QuoteTest& t) { t.run.Then([] { QuoteTest::Command(IDM_PRINT); }); }, true},
        {"OkAfterFailedParameters", 28, "There is no output device to print on.",
         [](QuoteTest& t) {
             t.dialogs.On("DEFAULT").Click(IDC_USEEXISTING).Click(IDOK);
             t.dialogs.On("DEVICES").Click(IDCANCEL);
             t.run.Then([] {
                 QuoteTest::Box(0, 0, 4, -2);
                 QuoteTest::Command(IDM_PRINT);
                 // The commands below belong to view-page mode, so the step stops here if printing
                 // did not get that far. Cancelling DEVICES after IDM_VPPARMS then leaves IDM_VPOK
                 // without a device.
                 ASSERT_EQ(bMainMenu, 0) << "not in view-page mode";
                 QuoteTest::Command(IDM_VPPARMS);
                 QuoteTest::Command(IDM_VPOK);
                 QuoteTest::Command(IDM_VPCANCEL);
             });
         },
         true},
        {"ClipboardCutOfEmptyWrap", 29, "The wrap rectangle has no objects completely inside it.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Box(20, -2, 24, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Key(Qt::Key_Delete);
             });
         }},
        {"MetafileOfEmptyWrap", 31, "The wrap rectangle has no objects completely inside it.",
         [](QuoteTest& t) {
             t.dialogs.On("META").Click(IDOK);
             t.run.Then([] {
                 QuoteTest::Box(20, -2, 24, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 QuoteTest::Command(IDM_COPYWRAP);
             });
         }},
        {"MemoryFails", 38, "There is not enough memory (RAM) to continue this operation.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Box(2, -2, 6, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 // Faults start only now, so that the box and the wrap are made normally, and end
                 // right after the copy, so that the rest of the run has memory again.
                 platform::memory::FailFromNth(platform::memory::Operation::Alloc, 1);
                 QuoteTest::Key(Qt::Key_Insert, Qt::ControlModifier);
                 platform::memory::ResetFaults();
             });
         }},
        {"CenterWithoutPageBoundaries", 43, "You must display the page boundaries to perform this command.",
         [](QuoteTest& t) {
             t.run.Then([] {
                 QuoteTest::Box(2, -2, 6, -5);
                 QuoteTest::Wrap(1, -1, 8, -7);
                 // The wrap holds an object, so the missing page boundaries are the only reason
                 // left to refuse.
                 QuoteTest::Command(IDM_CENTEROBJECTS);
             });
         }},
    };
    return cases;
}

class QuotedMessage : public QuoteTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(QuotedMessage, IsShownInTheSituationItsTopicDescribes) {
    const QuoteCase& c = GetParam();
    // Checks the help text before the program is run. Together with the check at the end, a change
    // of wording on either side alone makes the test fail.
    ASSERT_NE(FlatTopic(c.topic).find(c.quote), std::string::npos) << "topic " << c.topic << " no longer says it";
    if (c.printer && !NamePrinter()) GTEST_SKIP() << "the platform has no PDF printer";
    // The printer has to be named before this point, and the script has to be complete before
    // run.Run() starts the program.
    c.situation(*this);
    run.Run();
    // The quote need only be part of a box's text, and any box of the run will do, since others
    // may come before or after it.
    bool shown = std::any_of(seen.begin(), seen.end(),
                             [&](const std::string& text) { return Collapse(text).find(c.quote) != std::string::npos; });
    std::string all;
    for (const std::string& text : seen) all += "\n  " + text;
    EXPECT_TRUE(shown) << "\"" << c.quote << "\" was not shown; the boxes were:" << all;
}

// googletest takes the names as parts of test names, so they must be unique and use only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Topics, QuotedMessage, ::testing::ValuesIn(QuoteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Menu items, dialog captions and control texts, and the topic titles: what
// a quotation names rather than a message.
std::set<std::string> Names() {
    const auto& bundle = platform::res::kProgramResources;
    std::set<std::string> names;
    auto shown = [](std::string text) {
        // Removes the mnemonic marks, and the next line cuts off the shortcut after the tab:
        // "&Undo\tAlt+Bksp" becomes "Undo", as a topic would quote it.
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        text = text.substr(0, text.find('\t'));
        return Collapse(text);
    };
    for (size_t m = 0; m < bundle.menuCount; ++m)
        for (size_t i = 0; i < bundle.menus[m].count; ++i) names.insert(shown(bundle.menus[m].items[i].text));
    for (size_t d = 0; d < bundle.dialogCount; ++d) {
        const auto& dialog = bundle.dialogs[d];
        // A dialog may have no caption, and a std::string must not be built from a null pointer.
        if (dialog.caption) names.insert(shown(dialog.caption));
        for (size_t i = 0; i < dialog.count; ++i) names.insert(shown(dialog.controls[i].text));
    }
    for (int k = 0; k < HELP_TOPICCOUNT; ++k) names.insert(Title(k));
    return names;
}

// A quotation of several words that names nothing of the resources is a
// message: it must have its case above.
TEST_F(HelpTest, EveryQuotedMessageHasItsSituation) {
    const std::set<std::string> names = Names();
    std::set<std::pair<int, std::string>> covered;
    // The topic is part of the key, so a message quoted in two topics needs a case for each; the
    // one about an empty wrap has three, for topics 6, 29 and 31.
    for (const QuoteCase& c : QuoteCases()) covered.insert({c.topic, c.quote});
    // Quotation marks are paired in the order they come, so a single stray mark in a topic would
    // shift every pair after it.
    const std::regex quoted("\"([^\"]+)\"");
    int messages = 0;
    for (int k = 0; k < HELP_TOPICCOUNT; ++k) {
        const std::string text = FlatTopic(k);
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it) {
            std::string q = Collapse((*it)[1].str());
            while (!q.empty() && q.back() == ' ') q.pop_back();
            // Three blanks mean four words: "No object was found." counts as a message, while
            // anything of three words or fewer is passed over. The comparison is with the whole
            // quotation, so a case must give it in full, punctuation included.
            if (std::count(q.begin(), q.end(), ' ') < 3 || names.count(q)) continue;
            ++messages;
            EXPECT_TRUE(covered.count({k, q})) << "topic " << k << " quotes \"" << q
                                               << "\" with no case that shows it";
        }
    }
    // Without this the test would pass when no topic text could be read at all.
    EXPECT_GT(messages, 0);
}

// The dialogs a command opens, in the order a topic gives them.
struct OrderCase {
    const char* name;
    int topic;
    const char* passage;  // the topic's words that give the order
    std::vector<std::pair<const char*, const char*>> steps;  // dialog template, the words that name it
    WORD command;
    // Scripts the replies: Ok where the next dialog is to open, Cancel on the last one to end the
    // command.
    std::function<void(QuoteTest&)> answers;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const std::vector<OrderCase>& OrderCases() {
    static const std::vector<OrderCase> cases = {
        {"PrintStartsWithThePrintingParameters",
         20,
         "The dialog \"Printing Parameters\" comes first when you print.",
         {{"DEFAULT", "\"Printing Parameters\""}},
         IDM_PRINT,
         [](QuoteTest& t) { t.dialogs.On("DEFAULT").Click(IDCANCEL); }},
        {"PageBoundaryExplainsFirst",
         20,
         "For \"Display Page Boundary\" and \"Copy Wrap to Clipboard\", a dialog that explains the command comes "
         "first, and then \"Printing Parameters\".",
         {{"PAGEBND", "a dialog that explains"}, {"DEFAULT", "\"Printing Parameters\""}},
         IDM_PAGEBOUNDARY,
         [](QuoteTest& t) {
             t.dialogs.On("PAGEBND").Click(IDOK);
             t.dialogs.On("DEFAULT").Click(IDCANCEL);
         }},
        {"MetafileExplainsFirst",
         20,
         "For \"Display Page Boundary\" and \"Copy Wrap to Clipboard\", a dialog that explains the command comes "
         "first, and then \"Printing Parameters\".",
         {{"META", "a dialog that explains"}, {"DEFAULT", "\"Printing Parameters\""}},
         IDM_COPYWRAP,
         [](QuoteTest& t) {
             t.dialogs.On("META").Click(IDOK);
             t.dialogs.On("DEFAULT").Click(IDCANCEL);
         }},
        {"MetafileTopic",
         31,
         "First the dialog \"Copy Wrap to Clipboard\" explains the command: \"Ok\" goes on, \"Cancel\" stops. Then "
         "comes \"Printing Parameters\"",
         {{"META", "\"Copy Wrap to Clipboard\""}, {"DEFAULT", "\"Printing Parameters\""}},
         IDM_COPYWRAP,
         [](QuoteTest& t) {
             t.dialogs.On("META").Click(IDOK);
             t.dialogs.On("DEFAULT").Click(IDCANCEL);
         }},
        {"PageBoundaryTopic",
         42,
         "A first dialog explains the command; press \"Ok\". Then come the printing parameters (see \"Printing: "
         "Overview\"), because the page size depends on the device and the 1X font. Then \"How many pages do you "
         "want displayed?\"",
         {{"PAGEBND", "A first dialog"}, {"DEFAULT", "the printing parameters"}, {"BNDSIZE", "\"How many pages"}},
         IDM_PAGEBOUNDARY,
         [](QuoteTest& t) {
             t.dialogs.On("PAGEBND").Click(IDOK);
             // The existing printer is accepted so that the command goes on to BNDSIZE.
             t.dialogs.On("DEFAULT").Click(IDC_USEEXISTING).Click(IDOK);
             t.dialogs.On("BNDSIZE").Click(IDCANCEL);
         }},
    };
    return cases;
}

class DialogOrder : public QuoteTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DialogOrder, IsTheOrderTheCommandFollows) {
    const OrderCase& c = GetParam();
    const std::string text = FlatTopic(c.topic);
    const size_t at = text.find(c.passage);
    ASSERT_NE(at, std::string::npos) << "topic " << c.topic << " no longer says: " << c.passage;
    const std::string passage = c.passage;
    size_t from = 0;
    std::vector<std::string> expected;
    for (const auto& [templateName, words] : c.steps) {
        // Each step's words must start after those of the step before, which ties the order of the
        // steps to the order of the text. In MetafileTopic the first words are found at 17, so the
        // search for "Printing Parameters" starts at 18.
        size_t found = passage.find(words, from);
        EXPECT_NE(found, std::string::npos) << "\"" << words << "\" is not where the passage gives the order";
        if (found != std::string::npos) from = found + 1;
        // Added even when the words were not found, so the order of the dialogs is still checked
        // in full.
        expected.push_back(templateName);
    }

    // Comes after the checks of the text, which therefore run even where there is no printer.
    if (!NamePrinter()) GTEST_SKIP() << "the platform has no PDF printer";
    c.answers(*this);
    // The step refers to c by reference, which holds because run.Run() finishes before this
    // function returns. The wrapped box keeps the commands from being refused for an empty chart
    // or an empty wrap.
    run.Then([&] {
        Box(2, -2, 6, -5);
        Wrap(1, -1, 8, -7);
        Command(c.command);
    });
    run.Run();
    // The whole list is compared, so a dialog that is missing, extra or repeated fails the test as
    // well as one out of order.
    EXPECT_EQ(dialogs.Opened(), expected);
}

INSTANTIATE_TEST_SUITE_P(Topics, DialogOrder, ::testing::ValuesIn(OrderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace helptest
