// Choosing the output device from win.ini through File > Print: the default
// printer with "Use existing printing parameters.", the DEVICES list with
// "Select new printing parameters.", the driver question, the port check,
// and names longer than the lists hold. None of these devices has a driver
// of the system, so every path that gets as far ends at CreateDC with its
// message naming driver, device and port.
#include "output/output.h"
#include "shell/shell.h"
#include "tests/output/output_fixture.h"

namespace outtest {
namespace {

// Plays the Print command from win.ini to its last message box without a real printer. Each test
// writes the ini text, queues the boxes it expects with their answers, scripts the dialogs and
// hands its checks to run.Then; run.Run comes last, when all of this is in place. The checks read
// the globals that Print leaves behind, above all szDevice, szPort, hPrinterDC and bMainMenu. Two
// parameterized suites cover the default printer and the choice from the list, and single tests
// the special cases.
const char kCannotWrite[] = "Cannot write to the output device. Driver = %s   Device = %s  Port = %s ";

// The message names the driver before the device, while win.ini puts the device first. The blanks
// in the format, including the last one, are part of the expected text.
std::string CannotWrite(const std::string& driver, const std::string& device, const std::string& port) {
    char sz[400];
    snprintf(sz, sizeof(sz), kCannotWrite, driver.c_str(), device.c_str(), port.c_str());
    return sz;
}

// One line for device= and everything that has to follow from it. The line reads device, driver,
// port, separated by commas.
struct DefaultCase {
    const char* name;
    const char* deviceLine;             // the value of device= in [windows]
    std::vector<std::string> messages;  // every box Print shows, in order
    const char* device;                 // szDevice afterwards
    const char* port;
};

// GoogleTest finds this through the namespace of the type and prints the name of the case instead
// of its bytes.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class DefaultPrinterTest : public OutputTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultPrinterTest, UseExistingTakesTheDefaultPrinter) {
    const DefaultCase& c = GetParam();
    // The [devices] section holds only a printer that no case names, so the results have to come
    // from the device= line.
    WriteWinIni(std::string("[windows]\ndevice=") + c.deviceLine + "\n[devices]\nOther=PSCRIPT,LPT1:\n");
    for (const auto& text : c.messages) boxes.Expect(text, IDOK);
    // Also checks that the dialog opens with the existing parameters already chosen, so a plain OK
    // takes the default printer.
    dialogs.On("DEFAULT").Do([](HWND hDlg) { EXPECT_EQ(IsDlgButtonChecked(hDlg, IDC_USEEXISTING), 1u); }).Click(IDOK);
    run.Then([&] {
        // Print needs at least one object; with an empty chart it would stop before the first
        // dialog.
        AddBox(0, 0, 4, 2, "box");
        Command(IDM_PRINT);
        // Compares the complete lists, so one box too many, one missing or a changed order fails.
        EXPECT_EQ(Texts(boxes), c.messages);
        EXPECT_STREQ(szDevice, c.device);
        EXPECT_STREQ(szPort, c.port);
        EXPECT_EQ(hPrinterDC, 0);
        EXPECT_EQ(bMainMenu, 1) << "view-page mode without a device";
    });
    run.Run();
}

// A failure is reported again on the way up, innermost first: DefaultOutputDevice fails in
// UsePrinterDefaults, which in turn fails in PrintIt. When CreateDC fails or the port is None, the
// middle message does not appear.
const char kPrintItFailed[] = "bResults = FALSE\nFunction: UsePrinterDefaults\nModule: PrintIt";
const char kDefaultFailed[] = "bResults = FALSE\nFunction: DefaultOutputDevice\nModule: UsePrinterDefaults";
const char kNotEnoughInfo[] =
    "There is not enough information in WIN.INI to output to this device.  This application does not support "
    "writing to a file. To set up a printer you should run the CONTROL.EXE program.";

// The device name runs to the first comma and keeps its blanks, but a blank ends driver and port:
// "Laser,PSCRIPT LPT2: more" gives PSCRIPT and LPT2:, and "more" is dropped. A line that lacks a
// port leaves szDevice empty, whereas the port None is read in full and refused afterwards, so
// device and port stay set. The case names become test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPrinterTest,
    ::testing::Values(
        DefaultCase{"NoDefault",
                    "",
                    {"No default printer was found. Run the program CONTROL.EXE to set up a printer. ", kDefaultFailed,
                     kPrintItFailed},
                    "",
                    ""},
        DefaultCase{"BlanksStayInTheDeviceName",
                    "My Laser Printer,PSCRIPT,LPT1:",
                    {"hPrinterDC = NULL\nFunction: CreateDC\nModule: UsePrinterDefaults",
                     CannotWrite("PSCRIPT", "My Laser Printer", "LPT1:"), kPrintItFailed},
                    "My Laser Printer",
                    "LPT1:"},
        DefaultCase{"ABlankEndsDriverAndPort",
                    "Laser,PSCRIPT LPT2: more",
                    {"hPrinterDC = NULL\nFunction: CreateDC\nModule: UsePrinterDefaults",
                     CannotWrite("PSCRIPT", "Laser", "LPT2:"), kPrintItFailed},
                    "Laser",
                    "LPT2:"},
        DefaultCase{"NoPort", "Laser,PSCRIPT", {kNotEnoughInfo, kDefaultFailed, kPrintItFailed}, "", ""},
        DefaultCase{"PortNone",
                    "Laser,PSCRIPT,None",
                    {"Printer's port is listed as None. You need to run CONTROL.EXE and setup an output port for the "
                     "printer.",
                     kPrintItFailed},
                    "Laser",
                    "None"},
        // Refused rather than cut (which would print to another file).
        DefaultCase{"APortLongerThanItsFieldIsRefused",
                    "Laser,PSCRIPT,/a/port/name/much/longer/than/thirty/chars",
                    {"The printer \"Laser\" is left out: its port /a/port/name/much/longer/than/thirty/chars is 42 "
                     "characters long, and a port may have at most 30. Give it a shorter path in win.ini.",
                     "No default printer was found. Run the program CONTROL.EXE to set up a printer. ", kDefaultFailed,
                     kPrintItFailed},
                    "",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sorted, the list reads Another 0, Broken 1, Draft Printer 2, Office Laser 3, and the choice
// cases use these positions. Office Laser has LPT1: in [windows] but LPT2: and LPT3: in [devices],
// which shows where the port is taken from.
const char kDevices[] =
    "[windows]\ndevice=Office Laser,PSCRIPT,LPT1:\n"
    "[devices]\n"
    "Office Laser=PSCRIPT,LPT2:,LPT3:\n"
    "Draft Printer=TTY,None\n"
    "Broken=\n"
    "Another=HPPCL,COM1:\n";

const char kQuestion[] = "Do you want to see the dialog box associated with your particular model of printer";

TEST_F(OutputTest, SelectNewListsTheDevicesSortedAndTakesTheFirstPort) {
    WriteWinIni(kDevices);
    // IDNO skips the driver's own dialog, so the next step is CreateDC, which fails.
    boxes.Expect(kQuestion, IDNO)
        .Expect("hPrinterDC = NULL\nFunction: CreateDC\nModule: UserSelectsParameters", IDOK)
        .Expect(CannotWrite("PSCRIPT", "Office Laser", "LPT2:"), IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES")
        .Do([](HWND hDlg) {
            EXPECT_EQ(ListEntries(hDlg, IDC_DEVICELIST),
                      (std::vector<std::string>{"Another", "Broken", "Draft Printer", "Office Laser"}));
            // The default printer is selected at first.
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETCURSEL, 0, 0), 3);
        })
        .Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        EXPECT_STREQ(szDevice, "Office Laser");
        EXPECT_STREQ(szDriver, "PSCRIPT");
        EXPECT_STREQ(szPort, "LPT2:");
        // Taking a device from the list marks the chart as changed, even though printing then
        // fails.
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
}

// A choice from the list of kDevices, the answer to the question and what remains of the choice.
struct ChoiceCase {
    const char* name;
    int entry;                          // position in the sorted list
    int answer;                         // to the driver question, 0: not asked
    std::vector<std::string> messages;  // after the question
    const char* device;                 // szDevice afterwards
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class DeviceChoiceTest : public OutputTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DeviceChoiceTest, TheChosenEntryDecides) {
    const ChoiceCase& c = GetParam();
    WriteWinIni(kDevices);
    // An answer of 0 queues no box, so a question that appears all the same shows up in the count
    // below.
    if (c.answer) boxes.Expect(kQuestion, c.answer);
    for (const auto& text : c.messages) boxes.Expect(text, IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES").SelectEntry(IDC_DEVICELIST, c.entry).Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        // The question is counted in addition to the messages when the case has an answer for it.
        EXPECT_EQ(Texts(boxes).size(), c.messages.size() + (c.answer ? 1u : 0u));
        EXPECT_STREQ(szDevice, c.device);
        EXPECT_EQ(hPrinterDC, 0);
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
}

// The order of the steps shows in the cases. An entry without driver and port is refused before
// the question and leaves szDevice empty. A port of None is reported only after the question has
// been answered, and there, as after Cancel, szDevice keeps the chosen name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceChoiceTest,
    ::testing::Values(
        ChoiceCase{"PortNone",
                   2,
                   IDNO,
                   {"Printer's port is listed as None or printer is inactive. You need to run CONTROL.EXE or Control "
                    "panel and setup an output port for the printer or make it active."},
                   "Draft Printer"},
        ChoiceCase{"EmptyEntry", 1, 0, {kNotEnoughInfo}, ""},
        ChoiceCase{"CancelStopsAtTheQuestion", 0, IDCANCEL, {}, "Another"},
        // The driver module cannot be loaded: the selection goes on as if
        // its dialog had been confirmed.
        ChoiceCase{"DriverDialogWithoutADriver",
                   0,
                   IDYES,
                   {"hLibrary <= 32\nFunction: LoadLibrary\nModule: DoPrinterDialog",
                    "hPrinterDC = NULL\nFunction: CreateDC\nModule: UserSelectsParameters",
                    CannotWrite("HPPCL", "Another", "COM1:")},
                   "Another"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputTest, DevicesOkWithNothingSelectedStays) {
    // The default printer is not among the devices, so the list opens without a selection.
    WriteWinIni("[windows]\ndevice=Elsewhere,PSCRIPT,LPT1:\n[devices]\nOne=PSCRIPT,LPT1:\nTwo=PSCRIPT,LPT1:\n");
    boxes.Expect("Nothing was selected in the list box.", IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    // The first OK brings up the message and must leave the dialog open; the second Do checks this
    // before Cancel closes it.
    dialogs.On("DEVICES")
        .Do([](HWND hDlg) { EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETCURSEL, 0, 0), LB_ERR); })
        .Click(IDOK)
        .Do([](HWND hDlg) { EXPECT_TRUE(IsWindow(hDlg)); })
        .Click(IDCANCEL);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        EXPECT_STREQ(szDevice, "");
    });
    run.Run();
}

TEST_F(OutputTest, ManyAndLongDeviceNamesListTheFirstTwentyCutToTheirEntries) {
    const std::string longName = "A printer whose name runs on well past forty-five characters";
    std::string ini = "[windows]\ndevice=" + longName + ",PSCRIPT,LPT1:\n[devices]\n" + longName + "=PSCRIPT,LPT9:\n";
    // Numbers from 101 up all have three digits, so sorting by text keeps them in order. With the
    // long name there are 25 devices, five more than the list takes.
    for (int i = 1; i <= 24; i++) ini += "Printer " + std::to_string(100 + i) + "=PSCRIPT,LPT1:\n";
    WriteWinIni(ini);
    boxes.Expect(kQuestion, IDNO)
        .Expect("Module: UserSelectsParameters", IDOK)
        .Expect(CannotWrite("PSCRIPT", longName, "LPT9:"), IDOK);
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    dialogs.On("DEVICES")
        .Do([&](HWND hDlg) {
            std::vector<std::string> entries = ListEntries(hDlg, IDC_DEVICELIST);
            // The long name comes first, followed by Printer 101 to 119. The default printer is
            // still found and selected, although its entry is cut to 45 of its 60 characters.
            ASSERT_EQ(entries.size(), 20u);
            EXPECT_EQ(entries.front(), longName.substr(0, 45));
            EXPECT_EQ(entries.back(), "Printer 119");
            EXPECT_EQ(SendDlgItemMessage(hDlg, IDC_DEVICELIST, LB_GETCURSEL, 0, 0), 0);
        })
        .Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        // The cut applies to the list entry only; the device chosen through it has its full name,
        // and the message above names its port from [devices].
        EXPECT_EQ(std::string(szDevice), longName);
    });
    run.Run();
}

// A chosen device whose first port does not fit its field is refused, not
// cut to the name of another file.
TEST_F(OutputTest, ADeviceWhosePortIsLongerThanItsFieldIsRefused) {
    WriteWinIni("[windows]\ndevice=Long,PDF,FILE:\n[devices]\nLong=PDF,/a/port/name/much/longer/than/thirty/chars\n");
    // The profile reader leaves the device out of the list, naming its port.
    boxes.Expect("The printer \"Long\" is left out: its port /a/port/name/much/longer/than/thirty/chars", IDOK)
        .Expect("No devices were found in the device list.", IDOK);
    // No script for DEVICES follows, because the only device has been left out and Print ends with
    // the second message.
    dialogs.On("DEFAULT").Click(IDC_SELECTNEW).Click(IDOK);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        Command(IDM_PRINT);
        EXPECT_STREQ(szDevice, "");
        EXPECT_EQ(hPrinterDC, 0);
    });
    run.Run();
}

TEST_F(OutputTest, AChartWithoutObjectsHasNothingToPrint) {
    WriteWinIni(kDevices);
    // No dialog is scripted: the check for objects comes before the first question.
    boxes.Expect("There is nothing to print.", IDOK);
    run.Then([&] {
        Command(IDM_PRINT);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Seen()[0].icon, (UINT)MB_ICONEXCLAMATION);
        EXPECT_EQ(CurrentCommand, IDM_PRINT);
    });
    run.Run();
}

TEST_F(OutputTest, CancelInTheQuestionChangesNothing) {
    WriteWinIni(kDevices);
    dialogs.On("DEFAULT").Click(IDCANCEL);
    run.Then([&] {
        AddBox(0, 0, 4, 2);
        // Set after AddBox, so that the check below sees only what Print itself does to the flag.
        bChartChanged = 0;
        Command(IDM_PRINT);
        EXPECT_EQ(bChartChanged, 0);
        EXPECT_STREQ(szDevice, "");
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run();
}

// All six rows agree with the larger of the width and half the line height in whole numbers, plus
// one if the height is odd: 7 x 13 gives 7 + 1 = 8, 5 x 13 gives 6 + 1 = 7, and 3 x 14 gives 7.
TEST(CellSizeFromFont, FollowsTheWiderOfWidthAndHalfTheLine) {
    struct {
        int w, l, cell;
    } cases[] = {{7, 13, 8}, {5, 13, 7}, {6, 12, 6}, {3, 14, 7}, {6, 13, 7}, {1, 1, 2}};
    for (const auto& c : cases) EXPECT_EQ(CellSizeFromFont(c.w, c.l), c.cell) << c.w << " x " << c.l;
}

}  // namespace
}  // namespace outtest
