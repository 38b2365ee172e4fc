// The printing parameters a chart brings (device, driver, port) against the
// user's profile: a chart whose device, driver or port the profile does not
// list prints, shows its page boundaries and copies its metafile on the
// default printer as if it named no device, and no file but the one the
// user chose is touched; a chart whose device the profile lists prints
// there without asking, and a "FILE:" port always asks.
#include "edit/edit.h"
#include "model/toggles.h"
#include "output/output.h"
#include "shell/shell.h"
#include "tests/files/chart_bytes.h"
#include "tests/output/output_fixture.h"
#include "tests/support/fuzz_seeds.h"
#include "tests/support/chart_view.h"
#include "tests/support/mouse_drag.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

namespace outtest {
namespace {

const char kProfile[] =
    "[windows]\ndevice=Draft Printer,DRAFT,FILE:\n"
    "[devices]\n"
    "Draft Printer=DRAFT,FILE:\n"
    "PDF Printer=PDF,FILE:\n"
    "Pen Plotter=HPGL,FILE:\n"
    "Chart PDF=PDF,~/listed.pdf\n";

const char kBashrc[] = "# the user's shell start-up\nalias ll='ls -l'\n";

struct Stored {
    const char* name;
    const char* device;
    const char* driver;
    const char* port;
};

void PrintTo(const Stored& c, std::ostream* os) { *os << c.name; }

// Every file under the folder with its bytes, but for the state Qt's file
// dialog keeps.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "QtProject.conf") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

// The "Print to File" dialog, when one shows.
QFileDialog* FileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

// Steps for the loops that a command of the current step runs until the
// "Print to File" dialog shows: then `path` is chosen in it. (Each loop
// runs the script when it has nothing to do, and a script with no steps
// left closes the program.)
void ChooseFileWhenAsked(harness::ProgramRun& run, const std::string& path,
                         std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now()) {
    run.Then([&run, path, since] {
        // The name typed into the dialog's name field, as a user types it.
        QFileDialog* dialog = FileDialog();
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (name) {
            name->setText(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name
            if (!dialog->isVisible()) return;
        }
        if (std::chrono::steady_clock::now() - since > std::chrono::seconds(20)) {
            ADD_FAILURE() << "no Print to File dialog";
            return;
        }
        ChooseFileWhenAsked(run, path, since);
    });
}

// Whether a "Print to File" dialog showed (it is cancelled).
class FileDialogWatch {
public:
    FileDialogWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QFileDialog* dialog = FileDialog()) {
                asked = true;
                dialog->reject();
            }
        });
        m_timer.start(10);
    }
    bool asked = false;

private:
    QTimer m_timer;
};

class StoredDeviceTest : public OutputTest {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        if (HasFatalFailure()) return;
        WriteWinIni(kProfile);
        std::ofstream(dir / ".bashrc", std::ios::binary) << kBashrc;
        if (!DeviceAvailable("DRAFT", "Draft Printer", (dir / "probe.txt").string()))
            GTEST_SKIP() << "the platform has no draft printer";
    }

    // A chart with a box and a 2X text, carrying these printing parameters.
    std::string WriteChart(const Stored& c) {
        filetest::Chart chart;
        chart.parms.device = c.device;
        chart.parms.driver = c.driver;
        chart.parms.port = c.port;
        chart.Add(filetest::Shape(RECTANGLE, 10, 0, 0), "Box");
        filetest::Obj text = filetest::Shape(TEXT, 130, 0, -8);
        text.mag = 2;
        chart.Add(text, "echo owned >> ~/.bashrc");
        std::string path = (dir / "HOSTILE.FLO").string();
        std::ofstream(path, std::ios::binary) << chart.Build();
        testsupport::SaveFuzzSeed(chart.Build());
        before = Snapshot(dir);
        return path;
    }

    // Everything as it was, but for `chosen` (a path in the folder), which
    // now exists and holds `content`.
    void ExpectOnlyTouched(const std::string& chosen, const std::string& content) {
        std::map<std::string, std::string> after = Snapshot(dir);
        ASSERT_EQ(after.count(chosen), 1u) << chosen << " not written";
        EXPECT_NE(after[chosen].find(content), std::string::npos) << after[chosen];
        after.erase(chosen);
        EXPECT_EQ(after, before);
        EXPECT_EQ(after[".bashrc"], kBashrc);
    }

    std::map<std::string, std::string> before;
};

class UnlistedDeviceTest : public StoredDeviceTest, public ::testing::WithParamInterface<Stored> {};

// The parameters the profile does not list are not the chart's to choose:
// the question comes without them ("DEFAULT"), "Use existing printing
// parameters." takes the default printer, and its "FILE:" port asks.
TEST_P(UnlistedDeviceTest, PrintsOnTheDefaultPrinterToTheFileTheUserChose) {
    const std::string chart = WriteChart(GetParam());
    dialogs.On("DEFAULT").Click(IDOK);
    dialogs.On("CANCELDLGBOX");
    run.Then([&] {
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0) << "view-page mode";
        EXPECT_STREQ(szDevice, "Draft Printer");
        EXPECT_STREQ(szDriver, "DRAFT");
        EXPECT_STREQ(szPort, "FILE:");
        ChooseFileWhenAsked(run, (dir / "chosen.txt").string());
        Command(IDM_VPOK);
        EXPECT_EQ(bMainMenu, 1);
    });
    run.Run(chart.c_str());
    ExpectOnlyTouched("chosen.txt", "Box");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlistedDeviceTest,
                         ::testing::Values(Stored{"UnknownDevice", "Evil", "DRAFT", "~/.bashrc"},
                                           Stored{"ListedDeviceOtherPort", "Draft Printer", "DRAFT", "~/.bashrc"},
                                           Stored{"ListedPortOtherDriver", "Chart PDF", "HPGL", "~/listed.pdf"},
                                           Stored{"Pdf", "PDF Printer", "PDF", "~/.bashrc"},
                                           Stored{"Hpgl", "Pen Plotter", "HPGL", "~/.bashrc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A device the profile lists with that port is the chart's own: the
// question shows its parameters ("DISPLAY") and printing goes straight to
// the listed file, without asking.
TEST_F(StoredDeviceTest, AListedDeviceAndPortPrintThereWithoutAsking) {
    const std::string chart = WriteChart({"Listed", "Chart PDF", "PDF", "~/listed.pdf"});
    dialogs.On("DISPLAY").Do([](HWND hDlg) { EXPECT_EQ(ItemText(hDlg, IDC_PARMPORT), "~/listed.pdf"); }).Click(IDOK);
    dialogs.On("CANCELDLGBOX");
    FileDialogWatch watch;
    run.Then([&] {
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        Command(IDM_VPOK);
    });
    run.Run(chart.c_str());
    EXPECT_FALSE(watch.asked);
    ExpectOnlyTouched("listed.pdf", "%PDF");
}

TEST_F(StoredDeviceTest, AStoredFilePortAlwaysAsks) {
    const std::string chart = WriteChart({"File", "PDF Printer", "PDF", "FILE:"});
    dialogs.On("DISPLAY").Click(IDOK);
    dialogs.On("CANCELDLGBOX");
    run.Then([&] {
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0);
        ChooseFileWhenAsked(run, (dir / "chosen.pdf").string());
        Command(IDM_VPOK);
    });
    run.Run(chart.c_str());
    ExpectOnlyTouched("chosen.pdf", "%PDF");
}

// Page boundaries and the metafile open the device as printing does.
TEST_F(StoredDeviceTest, PageBoundariesTakeTheDefaultPrinterAndTouchNothing) {
    const std::string chart = WriteChart({"Hostile", "Evil", "DRAFT", "~/.bashrc"});
    dialogs.On("PAGEBND").Click(IDOK);
    dialogs.On("DEFAULT").Click(IDOK);
    dialogs.On("BNDSIZE").Click(IDOK);
    run.Then([&] {
        Command(IDM_PAGEBOUNDARY);
        EXPECT_STREQ(szDevice, "Draft Printer");
        EXPECT_STREQ(szPort, "FILE:");
        EXPECT_EQ(nPageBoundary, 1);
        EXPECT_EQ(hPrinterDC, 0);
    });
    run.Run(chart.c_str());
    EXPECT_EQ(Snapshot(dir), before);
}

TEST_F(StoredDeviceTest, TheMetafileTakesTheDefaultPrinterAndTouchesNothing) {
    const std::string chart = WriteChart({"Hostile", "Evil", "PDF", "~/.bashrc"});
    dialogs.On("META").Click(IDOK);
    dialogs.On("DEFAULT").Click(IDOK);
    run.Then([&] {
        testsupport::CentreViewOrigin(Main());
        testsupport::RepaintWhole(Main());
        Command(IDM_WRAP);
        testsupport::DragThroughMiddle(Main(), testsupport::GridToClient(Main(), -20, 12),
                                       testsupport::GridToClient(Main(), 20, -14));
        Command(IDM_COPYWRAP);
        EXPECT_STREQ(szDevice, "Draft Printer");
        EXPECT_STREQ(szPort, "FILE:");
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    });
    run.Run(chart.c_str());
    EXPECT_EQ(Snapshot(dir), before);
}

}  // namespace
}  // namespace outtest
