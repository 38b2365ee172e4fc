// Every way into the help reader opens its topic: the menu-bar Help after
// each command (chosen through the real menu bar and its dialogs), the Help
// items of the Edit and Special menus, and the Help button of each dialog.
#include "edit/edit.h"
#include "help/help.h"
#include "model/chart.h"
#include "model/toggles.h"
#include "output/output.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/help/help_fixture.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/printer_profile.h"

#include <functional>
#include <map>

namespace helptest {
namespace {

constexpr int kBarHelp = 19;

struct EntryCase {
    const char* name;
    // Sets up the dialogs that come before the help and says where it opens.
    std::function<void(harness::DialogScript&)> lead;
    // What the user does, one step each.
    std::vector<std::function<void()>> steps;
    int topic;
    bool item;  // the topic itself, else the topic list with the topic selected
};

std::function<void()> Bar(int position) {
    return [position] { ClickBar(position); };
}
std::function<void()> Item(int position, const char* text) {
    return [position, text] { ChooseItem(position, text); };
}
std::function<void()> Keys(Qt::Key title, Qt::Key item) {
    return [title, item] { ChooseByKeys(title, item); };
}
// A rectangle on the chart, wrapped by a drag in the Wrap mode.
void WrapAShape() {
    OBJECT o{};
    o.byClass = RECTANGLE;
    o.byType = 10;
    o.byStyle = TEXT_CENTER;
    o.byPenColor = 20;
    o.byPenWidth = 1;
    o.byFillPenWidth = 3;
    o.byTextMag = 1;
    SetRect(&o.rcBound, 2, -2, 6, -5);
    o.pt1 = {4, -3};
    INT16 iIndex = 0;
    char szText[] = "wrapped";
    ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &o, szText, &CurHeader, &iIndex));
    ClickBar(POS_WRAP);
    harness::DrainMessages();
    testsupport::DragThroughMiddle(Main(), testsupport::GridToClient(Main(), 1, -1),
                                   testsupport::GridToClient(Main(), 8, -7));
    ASSERT_TRUE(bWrapExists);
}
std::function<void()> Wrapped() { return WrapAShape; }

auto None() {
    return [](harness::DialogScript&) {};
}
// The dialog opens, and is cancelled.
auto Cancelled(const char* name) {
    return [name](harness::DialogScript& d) { d.On(name).Click(IDCANCEL); };
}
// The dialog opens after `before` and its Help button is pressed; Cancel
// then closes it.
auto HelpIn(std::vector<std::pair<const char*, int>> before, const char* name) {
    return [before, name](harness::DialogScript& d) {
        for (auto [dialog, button] : before) d.On(dialog).Click(button);
        d.On(name).Click(ID_HELP).Click(IDCANCEL);
    };
}

const std::vector<EntryCase>& Cases() {
    static const std::vector<EntryCase> cases = {
        {"NoCommand", None(), {Bar(kBarHelp)}, 0, false},
        {"New", None(), {Keys(Qt::Key_F, Qt::Key_N), Bar(kBarHelp)}, 18, false},
        {"Open", Cancelled("OPENBOX"), {Keys(Qt::Key_F, Qt::Key_O), Bar(kBarHelp)}, 18, false},
        {"SaveAs", Cancelled("SAVEAS"), {Keys(Qt::Key_F, Qt::Key_A), Bar(kBarHelp)}, 18, false},
        {"Erase", None(), {Bar(POS_ERASE), Bar(kBarHelp)}, 13, true},
        {"Copy", None(), {Bar(POS_COPY), Bar(kBarHelp)}, 8, true},
        {"Rectangle", Cancelled("TYPEPEN"), {Bar(2), Bar(kBarHelp)}, 3, true},
        {"Decision", Cancelled("TYPEPEN"), {Bar(5), Bar(kBarHelp)}, 3, true},
        {"Circle", Cancelled("TYPEPEN"), {Bar(6), Bar(kBarHelp)}, 3, true},
        {"Move", None(), {Bar(POS_MOVE), Bar(kBarHelp)}, 7, true},
        {"Line", Cancelled("TYPEPEN"), {Bar(POS_LINE), Bar(kBarHelp)}, 5, true},
        {"Text", Cancelled("TEXTMAG"), {Bar(4), Bar(kBarHelp)}, 4, true},
        {"Wrap", None(), {Bar(POS_WRAP), Bar(kBarHelp)}, 6, true},
        {"Unwrap", None(), {Bar(9), Bar(kBarHelp)}, 6, true},
        {"StretchLine", None(), {Bar(POS_STRETCH), Bar(kBarHelp)}, 10, true},
        {"Alter", None(), {Bar(POS_ALTER), Bar(kBarHelp)}, 9, true},
        {"Scroll", None(), {Bar(POS_SCROLL), Bar(kBarHelp)}, 12, true},
        {"MoreObjects1", Cancelled("TYPEPEN"), {Item(POS_SPECIAL, "More Objects &1..."), Bar(kBarHelp)}, 37, true},
        {"MoreObjects2", Cancelled("TYPEPEN"), {Item(POS_SPECIAL, "More Objects &2..."), Bar(kBarHelp)}, 37, true},
        {"ZoomKeepsTheCommand", None(), {Bar(POS_MOVE), Bar(13), Bar(kBarHelp)}, 7, true},
        {"ClipboardCut", None(), {Wrapped(), Item(POS_EDIT, "Clipboard Cu&t\tShift+Del"), Bar(kBarHelp)}, 29, false},
        {"ClipboardCopy", None(), {Wrapped(), Item(POS_EDIT, "Clipboard &Copy\tCtrl+Ins"), Bar(kBarHelp)}, 29, false},
        {"ClipboardPaste",
         None(),
         {Wrapped(), Item(POS_EDIT, "Clipboard &Copy\tCtrl+Ins"), Item(POS_EDIT, "Clipboard &Paste\tShift+Ins"),
          Bar(kBarHelp)},
         29,
         false},
        {"ClipboardUndo",
         None(),
         {Wrapped(), Item(POS_EDIT, "Clipboard Cu&t\tShift+Del"), Item(POS_EDIT, "Clipboard &Undo\tAlt+BkSp"),
          Bar(kBarHelp)},
         29,
         false},
        {"EditHelp", None(), {Item(POS_EDIT, "&Help")}, 31, false},
        {"SpecialHelp", None(), {Item(POS_SPECIAL, "&Help...")}, 42, false},
        {"BarHelpAfterSpecialHelp",
         [](harness::DialogScript& d) { d.On("HTOPICS").Click(IDCANCEL); },
         {Item(POS_SPECIAL, "&Help..."), Bar(kBarHelp)},
         42,
         false},
        {"OpenBox", HelpIn({}, "OPENBOX"), {Keys(Qt::Key_F, Qt::Key_O)}, 16, true},
        {"SaveAsBox", HelpIn({}, "SAVEAS"), {Keys(Qt::Key_F, Qt::Key_A)}, 18, true},
        {"TextMag", HelpIn({}, "TEXTMAG"), {Bar(4)}, 4, true},
        {"TextBoxForText", HelpIn({{"TEXTMAG", IDOK}}, "TEXTBOX"), {Bar(4)}, 4, true},
        {"TextBoxForRectangle", HelpIn({{"TYPEPEN", IDOK}}, "TEXTBOX"), {Bar(2)}, 3, true},
        {"TypePenForRectangle", HelpIn({}, "TYPEPEN"), {Bar(2)}, 3, true},
        {"TypePenForLine", HelpIn({}, "TYPEPEN"), {Bar(POS_LINE)}, 5, true},
        {"ListObjForCircle", HelpIn({{"TYPEPEN", ID_NEWOBJECT}}, "LISTOBJ"), {Bar(6)}, 3, true},
        {"ListObjForLine", HelpIn({{"TYPEPEN", ID_NEWOBJECT}}, "LISTOBJ"), {Bar(POS_LINE)}, 5, true},
        {"NewPenForDecision", HelpIn({{"TYPEPEN", ID_NEWPEN}}, "NEWPEN"), {Bar(5)}, 3, true},
        {"NewPenForLine", HelpIn({{"TYPEPEN", ID_NEWPEN}}, "NEWPEN"), {Bar(POS_LINE)}, 5, true},
        {"Meta", HelpIn({}, "META"), {Wrapped(), Item(POS_EDIT, "Copy Wrap to Clipboard \t(&Metafile)")}, 31, true},
        {"PageBoundary", HelpIn({}, "PAGEBND"), {Item(POS_SPECIAL, "Display Page &Boundary")}, 42, true},
        {"PrintingDefaults",
         HelpIn({{"PAGEBND", IDOK}}, "DEFAULT"),
         {Item(POS_SPECIAL, "Display Page &Boundary")},
         20,
         true},
    };
    return cases;
}

class EntryTest : public HelpTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, OpensItsTopic) {
    const EntryCase& c = GetParam();
    c.lead(dialogs);
    if (c.item) {
        dialogs.On("HELPITEM")
            .Do([&](HWND hDlg) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(c.topic)); })
            .Click(IDCANCEL);
    } else {
        dialogs.On("HTOPICS").Do([&](HWND hDlg) { EXPECT_EQ(Selected(hDlg, IDC_TOPICLIST), c.topic); }).Click(IDCANCEL);
    }
    for (const auto& step : c.steps) run.Then(step);
    run.Then([&] { EXPECT_EQ(iHelpTopic, c.topic); });
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// In view-page mode the menu-bar Help opens topic 28 whatever the command of
// the main menu was.
TEST_F(HelpTest, ViewPageHelpOpensThePositioningTopic) {
    dialogs.On("HELPITEM").Do([](HWND hDlg) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(28)); }).Click(IDCANCEL);
    run.Then(Bar(POS_ERASE));
    run.Then([] {
        DisplayViewPageMenu(Main());
        ASSERT_EQ(bMainMenu, 0);
    });
    run.Then(Bar(5));
    run.Then([] {
        EXPECT_EQ(iHelpTopic, 28);
        EXPECT_EQ(CurrentCommand, IDM_ERASE);
        DisplayMainMenu(Main());
    });
    run.Run();
}

// The platform's PDF printer as the system's device, written to out.pdf in
// the test's folder, and its draft printer (raster faces) writing out.txt;
// FALSE where the platform has no PDF printer.
bool NamePdfPrinter(const testsupport::TestFolder& folder) {
    const std::string pdf = (folder.Path() / "out.pdf").string();
    const std::string txt = (folder.Path() / "out.txt").string();
    folder.WriteWinIni(testsupport::PdfPrinterProfile(pdf, "", txt));
    return testsupport::DeviceAvailable("PDF", "PDF Printer", pdf);
}

// File > Print reaches view-page mode, whose menu-bar Help opens the
// positioning topic itself rather than the topic list of the Print command.
TEST_F(HelpTest, ViewPageHelpThroughFilePrint) {
    if (!NamePdfPrinter(folder)) GTEST_SKIP() << "the platform has no PDF printer";
    dialogs.On("DEFAULT").Click(IDC_USEEXISTING).Click(IDOK);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(28)); }).Click(IDCANCEL);
    run.Then(Wrapped());
    run.Then(Keys(Qt::Key_F, Qt::Key_P));
    run.Then([] { ASSERT_EQ(bMainMenu, 0) << "not in view-page mode"; });
    run.Then(Bar(5));
    run.Then([] { EXPECT_EQ(iHelpTopic, 28); });
    run.Then(Bar(4));
    run.Then([&] {
        EXPECT_EQ(bMainMenu, 1);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf"));
    });
    run.Run();
}

// The dialogs of a new choice of printing parameters on File > Print, with
// the Help button pressed in one of them (the title face's FACENAME is the
// second one). The draft printer's raster faces have FONTLIST where the PDF
// printer's scalable ones have FONTSIZE.
struct PrintingCase {
    const char* name;
    const char* dialog;
    int occurrence;
    int topic;
    bool draft = false;
};

class PrintingHelpTest : public HelpTest, public ::testing::WithParamInterface<PrintingCase> {};

TEST_P(PrintingHelpTest, OpensItsTopic) {
    const PrintingCase& c = GetParam();
    if (!NamePdfPrinter(folder)) GTEST_SKIP() << "the platform has no PDF printer";
    if (c.draft && !testsupport::DeviceAvailable("DRAFT", "Draft Printer", (folder.Path() / "out.txt").string()))
        GTEST_SKIP() << "the platform has no draft printer";
    const char* device = c.draft ? "Draft Printer" : "PDF Printer";
    std::map<std::string, int> seen;
    // The dialog's own answer, after its Help (and the item it opens) where
    // this case presses it.
    auto on = [&](const char* name, const std::function<void(harness::DialogScript&)>& answer) {
        auto& d = dialogs.On(name);
        const bool help = name == std::string(c.dialog) && ++seen[name] == c.occurrence;
        if (help) d.Click(ID_HELP);
        answer(d);
        if (help)
            dialogs.On("HELPITEM")
                .Do([&](HWND hDlg) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(c.topic)); })
                .Click(IDCANCEL);
    };
    on("DEFAULT", [](auto& d) { d.Click(IDC_SELECTNEW).Click(IDOK); });
    on("DEVICES", [device](auto& d) {
        d.Do([device](HWND hDlg) {
             SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_SELECTSTRING, (WPARAM)-1, PointerToLParam(device));
         }).Click(IDOK);
    });
    boxes.Expect("Do you want to see the dialog box", IDNO);
    on("FACENAME", [](auto& d) { d.Click(IDOK); });
    if (c.draft)
        on("FONTLIST", [](auto& d) { d.Click(IDOK); });
    else
        on("FONTSIZE", [](auto& d) { d.SetText(IDC_TEXTHEIGHT, "12").SetText(IDC_TEXTWIDTH, "6").Click(IDOK); });
    on("FACENAME", [](auto& d) { d.Click(IDOK); });
    on("FONTFEATURES", [](auto& d) { d.Click(IDOK); });
    on("LARGERESULTS", [](auto& d) { d.Click(IDOK); });
    run.Then(Wrapped());
    run.Then(Keys(Qt::Key_F, Qt::Key_P));
    run.Then([&] {
        EXPECT_EQ(iHelpTopic, c.topic);
        ASSERT_EQ(bMainMenu, 0) << "not in view-page mode";
    });
    run.Then(Bar(4));
    run.Run();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, PrintingHelpTest,
    ::testing::Values(PrintingCase{"Defaults", "DEFAULT", 1, 20}, PrintingCase{"Devices", "DEVICES", 1, 21},
                      PrintingCase{"OneXFace", "FACENAME", 1, 23}, PrintingCase{"FontSize", "FONTSIZE", 1, 24},
                      PrintingCase{"TitleFace", "FACENAME", 2, 25}, PrintingCase{"FontFeatures", "FONTFEATURES", 1, 26},
                      PrintingCase{"LargeResults", "LARGERESULTS", 1, 27},
                      PrintingCase{"FontList", "FONTLIST", 1, 24, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Center Objects on Page with the page boundaries shown on the PDF printer.
TEST_F(HelpTest, CenterpHelpOpensTheCentringTopic) {
    if (!NamePdfPrinter(folder)) GTEST_SKIP() << "the platform has no PDF printer";
    dialogs.On("PAGEBND").Click(IDOK);
    dialogs.On("DEFAULT").Click(IDC_USEEXISTING).Click(IDOK);
    dialogs.On("BNDSIZE").Click(IDOK);
    dialogs.On("CENTERP").Click(ID_HELP).Click(IDCANCEL);
    dialogs.On("HELPITEM").Do([](HWND hDlg) { EXPECT_EQ(Caption(hDlg), "Help - " + Title(43)); }).Click(IDCANCEL);
    run.Then(Item(POS_SPECIAL, "Display Page &Boundary"));
    run.Then([] { ASSERT_NE(nPageBoundary, 0); });
    run.Then(Wrapped());
    run.Then(Item(POS_SPECIAL, "Center &Objects on Page"));
    run.Then([] { EXPECT_EQ(iHelpTopic, 43); });
    run.Run();
}

}  // namespace
}  // namespace helptest
