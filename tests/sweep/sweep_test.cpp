// The fault sweep: each user action that allocates, locks or touches a file
// is run again and again, with its first, second, third ... allocation,
// re-allocation, lock, file open, read, write, seek, commit and replace made
// to fail in turn, until the action runs without reaching the armed fault.
// Each failure must be told (a diagnostic or a message), leave the program
// running with a chart store and undo lists that describe themselves, leave
// no block locked, and, once the chart is emptied again, no block allocated
// beyond what an empty chart holds. A save that fails keeps the old file
// and the chart's changed state. LeakSanitizer (the sanitizer build) finds
// what the program's heaps do not count.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "files/files.h"
#include "model/chart.h"
#include "model/oldlist.h"
#include "model/printparms.h"
#include "model/toggles.h"
#include "output/export.h"
#include "output/output.h"
#include "platform/harness/dialog_script.h"
#include "platform/harness/input.h"
#include "platform/kernel/file_faults.h"
#include "platform/kernel/memory_faults.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/chart_objects.h"
#include "tests/support/mouse_drag.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/printer_profile.h"
#include "tests/support/program_test.h"
#include "tests/support/test_folder.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace sweeptest {
namespace {

using testsupport::PdfPages;

namespace mem = platform::memory;
namespace ff = platform::filefaults;

const int kTextEdit = 318;  // the text box's edit control

// One kind of fault the sweep arms.
struct FaultKind {
    const char* name;
    std::function<void(int n)> arm;
    std::function<size_t()> armed;
};

const FaultKind kFaultKinds[] = {
    {"allocation", [](int n) { mem::FailNth(mem::Operation::Alloc, n); }, [] { return mem::ArmedFaults(); }},
    {"re-allocation", [](int n) { mem::FailNth(mem::Operation::ReAlloc, n); }, [] { return mem::ArmedFaults(); }},
    {"lock", [](int n) { mem::FailNth(mem::Operation::Lock, n); }, [] { return mem::ArmedFaults(); }},
    {"file open", [](int n) { ff::FailNth(ff::Operation::Open, n); }, [] { return ff::ArmedFaults(); }},
    {"file read", [](int n) { ff::FailNth(ff::Operation::Read, n); }, [] { return ff::ArmedFaults(); }},
    {"file write", [](int n) { ff::FailNth(ff::Operation::Write, n); }, [] { return ff::ArmedFaults(); }},
    {"file seek", [](int n) { ff::FailNth(ff::Operation::Seek, n); }, [] { return ff::ArmedFaults(); }},
    {"file commit", [](int n) { ff::FailNth(ff::Operation::Commit, n); }, [] { return ff::ArmedFaults(); }},
    {"file replace", [](int n) { ff::FailNth(ff::Operation::Replace, n); }, [] { return ff::ArmedFaults(); }},
};

// One user action: what the chart holds before it, the action itself
// (through the menu commands, the real mouse and the dialogs), and for an
// action that writes output, what must hold afterwards, told a failure or
// not (an untold run has to have written all of it).
struct Action {
    const char* name;
    std::function<void(harness::DialogScript&)> setUp;
    std::function<void(harness::DialogScript&)> run;
    std::function<void(bool bTold)> check = nullptr;
};

// A dialog that a failure kept open (its message shown, its OK refused) is
// cancelled, as the user would.
void CancelIfOpen(harness::DialogScript& d) {
    d.IfStillOpen([](HWND hDlg) { PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0); });
}

std::string ReadAll(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SweepTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(m_folder.Enter("orvsweep"));
        // The PDF printer as the only and default device, writing out.pdf.
        m_folder.WriteWinIni(testsupport::PdfPrinterProfile((m_folder.Path() / "out.pdf").string()));
    }
    void TearDown() override {
        mem::ResetFaults();
        ff::ResetFaults();
        m_folder.Leave();
        ProgramTest::TearDown();
    }

public:
    static INT16 AddShape(int left, int top, int right, int bottom, const char* text) {
        return testsupport::AddToChart(
            Main(), testsupport::ShapeRecord(left, top, right, bottom, RECTANGLE, 10, TEXT_CENTER), text);
    }
    static void AddLine(int x1, int y1, int x2, int y2) {
        testsupport::AddChartLine(Main(), x1, y1, x2, y2, ARROWRIGHT);
    }
    // The chart of the sweep: two boxes with texts and a line between them.
    static void SmallChart() {
        AddShape(0, 4, 6, 0, "first");
        AddLine(7, 2, 13, 2);
        AddShape(14, 4, 20, 0, "second");
        FreshPaint();
    }
    static POINT GridPoint(int x, int y) { return testsupport::GridToClient(Main(), x, y); }
    static void Drag(POINT from, POINT to) { testsupport::DragInSteps(Main(), from, to, 2); }
    static void Click(POINT at) { testsupport::ClickAt(Main(), at); }
    static void FreshPaint() {
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
        harness::DrainMessages();
    }
    static void Wrap(int l, int t, int r, int b) {
        Command(IDM_WRAP);
        Drag(GridPoint(l, t), GridPoint(r, b));
    }
    // An empty chart and nothing to undo, as File New leaves them, with
    // logical (0, 0) in the middle of the window.
    static void Empty() {
        bChartChanged = 0;
        Command(IDM_NEW);
        // What the clipboard owns is not the chart's: a failure that leaves
        // fewer formats there (told, as the clipboard refused one) is no leak.
        if (OpenClipboard(Main())) {
            EmptyClipboard();
            CloseClipboard();
        }
        RECT rc;
        GetClientRect(Main(), &rc);
        INT16 w = rc.right, h = rc.bottom;
        ConvertXDistanceDtoL(Main(), &w);
        ConvertYDistanceDtoL(Main(), &h);
        SetViewOrigin(Main(), -w / 2, h / 2);
        FreshPaint();
    }

    // Runs the action under every fault of every kind in turn.
    void Sweep(const Action& action);

    testsupport::TestFolder m_folder;
};

// The chart store and the undo lists describe themselves.
void ExpectConsistentStore(const char* what, HANDLE hList, HANDLE hText, const HEADER& header) {
    SCOPED_TRACE(what);
    // Copies: the header is packed, and a check takes its values by reference.
    const int nObjects = header.NumberOfObjects;
    const DWORD dwDataSize = header.dwDataSize;
    ASSERT_GE(nObjects, 1);
    ASSERT_LE(nObjects, MAXOBJECTSLOTS);
    ASSERT_LE((DWORD)nObjects * sizeof(OBJECT), GlobalSize(hList));
    ASSERT_GE(dwDataSize, 1u);
    ASSERT_LE(dwDataSize, GlobalSize(hText));
    const OBJECT* lpList = (const OBJECT*)GlobalLock(hList);
    const char* lpText = (const char*)GlobalLock(hText);
    ASSERT_TRUE(lpList && lpText);
    EXPECT_EQ(+lpList[0].byClass, EMPTYSLOT) << "slot 0 is empty";
    for (int i = 1; i < nObjects; i++) {
        const OBJECT& o = lpList[i];
        EXPECT_NE(+o.byClass, EMPTYSLOT) << "slot " << i;
        if (o.byClass == LINE) continue;
        const DWORD dwOffset = o.dwTextOffset;
        EXPECT_LT(dwOffset, dwDataSize) << "slot " << i;
        if (dwOffset < dwDataSize) {
            EXPECT_NE(memchr(lpText + dwOffset, 0, dwDataSize - dwOffset), nullptr) << "slot " << i;
        }
    }
    GlobalUnlock(hList);
    GlobalUnlock(hText);
}

// The chart's objects and texts, as bytes.
std::string ChartBytes() {
    std::string bytes((const char*)&CurHeader, sizeof CurHeader);
    const char* lpList = (const char*)GlobalLock(hObjects);
    const char* lpText = (const char*)GlobalLock(hData);
    if (lpList) bytes.append(lpList, (size_t)CurHeader.NumberOfObjects * sizeof(OBJECT));
    if (lpText) bytes.append(lpText, CurHeader.dwDataSize);
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    return bytes;
}

void ExpectConsistentProgram() {
    ExpectConsistentStore("chart", hObjects, hData, CurHeader);
    ExpectConsistentStore("old list", hOldList, hOldData, OldHeader);
    // While there is something to undo, the undo numbers name chart slots,
    // largest first.
    if (UndoState == UNDO_NONE) return;
    ASSERT_GE(UndoObjectNumbersSize, 1);
    ASSERT_LE((DWORD)UndoObjectNumbersSize * sizeof(INT16), GlobalSize(hUndoNumbers));
    const INT16* lpNumbers = (const INT16*)GlobalLock(hUndoNumbers);
    ASSERT_NE(lpNumbers, nullptr);
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        EXPECT_GE(lpNumbers[k], 1) << "undo number " << k;
        EXPECT_LT(lpNumbers[k], +CurHeader.NumberOfObjects) << "undo number " << k;
        if (k > 1) { EXPECT_LT(lpNumbers[k], lpNumbers[k - 1]) << "undo number " << k; }
    }
    GlobalUnlock(hUndoNumbers);
}

void SweepTest::Sweep(const Action& action) {
    std::optional<harness::DialogScript> dialogs;
    int nStruck = 0;
    run.Then([&] {
        // What an empty chart holds, after the action once without faults.
        Empty();
        dialogs.emplace();
        action.setUp(*dialogs);
        action.run(*dialogs);
        dialogs.reset();
        const std::string unfaulted = ChartBytes();
        ASSERT_TRUE(boxes.empty()) << action.name << " without faults: " << boxes.front().text;
        if (action.check) action.check(false);
        if (::testing::Test::HasFailure()) return;
        Empty();
        const mem::HeapStatistics empty = mem::Statistics();

        for (const FaultKind& kind : kFaultKinds) {
            for (int n = 1;; n++) {
                SCOPED_TRACE(std::string(action.name) + ", " + kind.name + " " + std::to_string(n));
                Empty();
                dialogs.emplace();
                action.setUp(*dialogs);
                const size_t lockedBefore = mem::Statistics().lockedBlocks;
                const std::string fileBefore = ReadAll("CHART.FLO");
                boxes.clear();
                kind.arm(n);
                action.run(*dialogs);
                const bool struck = kind.armed() == 0;
                mem::ResetFaults();
                ff::ResetFaults();
                dialogs.reset();
                if (!struck) break;  // the action made fewer than n such calls
                nStruck++;

                std::string told;
                for (const auto& box : boxes) told += "[" + box.text + "] ";
                SCOPED_TRACE("told: " + told);
                EXPECT_TRUE(IsWindow(Main()));
                // A failure may go untold only where it changes nothing (a
                // paint that draws less): the chart is what it is without it.
                if (boxes.empty()) { EXPECT_EQ(ChartBytes(), unfaulted) << "the failure was not told"; }
                EXPECT_EQ(mem::Statistics().lockedBlocks, lockedBefore) << "a block was left locked";
                ExpectConsistentProgram();
                if (std::string(action.name) == "save") {
                    EXPECT_EQ(ReadAll("CHART.FLO"), fileBefore) << "the old file is kept";
                    EXPECT_NE(bChartChanged, 0) << "the chart is still unsaved";
                }
                if (action.check) action.check(!boxes.empty());
                // Undo after the failure (no faults) keeps the store sound.
                boxes.clear();
                Command(IDM_UNDO);
                ExpectConsistentProgram();

                Empty();
                const mem::HeapStatistics after = mem::Statistics();
                EXPECT_EQ(after.liveBlocks, empty.liveBlocks) << "blocks leaked";
                EXPECT_EQ(after.liveBytes, empty.liveBytes) << "bytes leaked";
                if (::testing::Test::HasFailure()) return;  // the first failing fault says enough
                ASSERT_LT(n, 200) << "the fault never stops striking";
            }
        }
        // Nothing is left on the clipboard (its pictures included) at exit.
        Empty();
    });
    EXPECT_EQ(run.Run(), 0);
    RecordProperty("faults", nStruck);
    EXPECT_GT(nStruck, 0) << "the action reached no fault";
}

// The chart file the file actions start from: the small chart, saved
// through Save As once, then opened through File Open each time.
void OpenedChart(harness::DialogScript& d) {
    std::error_code ec;
    if (!std::filesystem::exists("CHART.FLO", ec)) {
        SweepTest::SmallChart();
        d.On("SAVEAS").SetText(IDC_SAVEASNAME, "CHART").Click(IDOK);
        CancelIfOpen(d);
        SweepTest::Command(IDM_SAVEAS);
        ASSERT_TRUE(std::filesystem::exists("CHART.FLO", ec));
        SweepTest::Empty();
    }
    d.On("OPENBOX").SetText(IDC_OPENNAME, "CHART.FLO").Click(IDOK);
    CancelIfOpen(d);
    SweepTest::Command(IDM_OPEN);
    SweepTest::FreshPaint();
}

// Printing through File > Print and OK in view-page mode, with the
// parameters the device has.
void Print(harness::DialogScript& d) {
    std::error_code ec;
    std::filesystem::remove("out.pdf", ec);
    // The question names the parameters once the chart has some.
    d.On(szDevice[0] ? "DISPLAY" : "DEFAULT").Click(IDOK);
    CancelIfOpen(d);
    d.On("CANCELDLGBOX");
    SweepTest::Command(IDM_PRINT);
    if (!bMainMenu) SweepTest::Command(IDM_VPOK);
}

// Whatever became of the print, the program is back in its main menu with
// no device open and its window enabled; a print that told nothing wrote
// the chart's page.
void CheckPrint(bool bTold) {
    EXPECT_EQ(bMainMenu, 1) << "back from view-page mode";
    EXPECT_EQ(hPrinterDC, 0) << "the printer DC is deleted";
    EXPECT_EQ(hDlgPrint, 0) << "the cancel box is gone";
    EXPECT_TRUE(IsWindowEnabled(SweepTest::Main())) << "the window takes input again";
    if (!bTold) { EXPECT_EQ(PdfPages("out.pdf"), 1) << "the printout"; }
}

// The conversion as the command line runs it, of the chart file.
int nExportStatus = -1;
void Export(const char* lpszOut) {
    std::error_code ec;
    std::filesystem::remove(lpszOut, ec);
    char szCommand[80];
    wsprintf(szCommand, "--export %s CHART.FLO", (LPSTR)lpszOut);
    nExportStatus = DoConsoleCommandLine(0, szCommand);
}

// A conversion that failed said so; one that succeeded wrote the whole file
// and left no temporary one.
void CheckExport(const char* lpszOut, bool bTold) {
    ASSERT_TRUE(nExportStatus == EXPORT_OK || nExportStatus == EXPORT_SOME_FAILED) << nExportStatus;
    if (nExportStatus != EXPORT_OK) {
        EXPECT_TRUE(bTold) << "a failed conversion is told";
        return;
    }
    EXPECT_TRUE(std::filesystem::exists(lpszOut));
    EXPECT_FALSE(std::filesystem::exists(std::string(lpszOut) + ".orvane-tmp")) << "no temporary file left";
    const std::string ext = std::filesystem::path(lpszOut).extension().string();
    QFile f(lpszOut);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (ext == ".pdf") { EXPECT_EQ(PdfPages(lpszOut), 1); }
    if (ext == ".png") { EXPECT_FALSE(QImage::fromData(bytes).isNull()); }
    if (ext == ".svg") { EXPECT_TRUE(QSvgRenderer(bytes).isValid()); }
    if (ext == ".wmf") {
        ASSERT_GT(bytes.size(), 22 + 18);
        EXPECT_EQ(bytes.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4)) << "the placeable header";
        // The records end with the end record (3 words: size 3, function 0).
        EXPECT_EQ(bytes.right(6), QByteArray("\x03\x00\x00\x00\x00\x00", 6));
    }
}

// Export actions start from the chart file, with an empty chart open.
void ExportSetUp(harness::DialogScript& d) {
    OpenedChart(d);
    SweepTest::Empty();
}

const Action kActions[] = {
    {"add a shape", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript& d) {
         bFreeze = 1;
         d.On("TEXTBOX").SetText(kTextEdit, "new").Click(IDOK);
         CancelIfOpen(d);
         SweepTest::Command(IDM_RECTANGLE);
     }},
    {"draw a line", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript&) {
         bFreeze = 1;
         SweepTest::Command(IDM_LINE);
         SweepTest::Drag(SweepTest::GridPoint(0, -6), SweepTest::GridPoint(12, -6));
     }},
    {"move", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_MOVE);
         SweepTest::Drag(SweepTest::GridPoint(3, 2), SweepTest::GridPoint(3, -8));
     }},
    {"move a wrapped group",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
     },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_MOVE);
         SweepTest::Drag(SweepTest::GridPoint(3, 2), SweepTest::GridPoint(3, -8));
     }},
    {"copy", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_COPY);
         SweepTest::Drag(SweepTest::GridPoint(3, 2), SweepTest::GridPoint(3, -8));
     }},
    {"copy a wrapped group",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
     },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_COPY);
         SweepTest::Drag(SweepTest::GridPoint(3, 2), SweepTest::GridPoint(3, -8));
     }},
    {"erase", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_ERASE);
         SweepTest::Click(SweepTest::GridPoint(3, 2));
     }},
    {"erase a wrapped group",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
     },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_ERASE);
         SweepTest::Click(SweepTest::GridPoint(3, 2));
     }},
    {"alter", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript& d) {
         bFreeze = 0;
         d.On("TYPEPEN").Click(IDOK);
         CancelIfOpen(d);
         d.On("TEXTBOX").SetText(kTextEdit, "a longer text than before").Click(IDOK);
         CancelIfOpen(d);
         SweepTest::Command(IDM_ALTER);
         SweepTest::Click(SweepTest::GridPoint(3, 2));
     }},
    {"stretch", [](harness::DialogScript&) { SweepTest::SmallChart(); },
     [](harness::DialogScript&) {
         SweepTest::Command(IDM_STRETCH);
         SweepTest::Drag(SweepTest::GridPoint(12, 2), SweepTest::GridPoint(12, -4));
     }},
    {"undo an erase",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
         SweepTest::Command(IDM_ERASE);
         SweepTest::Click(SweepTest::GridPoint(3, 2));
     },
     [](harness::DialogScript&) { SweepTest::Command(IDM_UNDO); }},
    {"undo a move",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Command(IDM_MOVE);
         SweepTest::Drag(SweepTest::GridPoint(3, 2), SweepTest::GridPoint(3, -8));
     },
     [](harness::DialogScript&) { SweepTest::Command(IDM_UNDO); }},
    {"open",
     [](harness::DialogScript& d) {
         OpenedChart(d);
         SweepTest::Empty();
     },
     [](harness::DialogScript& d) {
         d.On("OPENBOX").SetText(IDC_OPENNAME, "CHART.FLO").Click(IDOK);
         CancelIfOpen(d);
         SweepTest::Command(IDM_OPEN);
     }},
    {"save",
     [](harness::DialogScript& d) {
         OpenedChart(d);
         SweepTest::AddShape(0, -6, 6, -10, "unsaved");
         bChartChanged = 1;
     },
     [](harness::DialogScript&) { SweepTest::Command(IDM_SAVE); }},
    {"paste",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
         SweepTest::Command(IDM_CLIPCOPY);
     },
     [](harness::DialogScript&) { SweepTest::Command(IDM_CLIPPASTE); }},
    {"cut",
     [](harness::DialogScript&) {
         SweepTest::SmallChart();
         SweepTest::Wrap(-1, 5, 21, -1);
     },
     [](harness::DialogScript&) { SweepTest::Command(IDM_CLIPCUT); }},
    {"print", [](harness::DialogScript&) { SweepTest::SmallChart(); }, Print, CheckPrint},
    {"export to pdf", ExportSetUp, [](harness::DialogScript&) { Export("out.pdf"); },
     [](bool bTold) { CheckExport("out.pdf", bTold); }},
    {"export to png", ExportSetUp, [](harness::DialogScript&) { Export("out.png"); },
     [](bool bTold) { CheckExport("out.png", bTold); }},
    {"export to svg", ExportSetUp, [](harness::DialogScript&) { Export("out.svg"); },
     [](bool bTold) { CheckExport("out.svg", bTold); }},
    {"export to wmf", ExportSetUp, [](harness::DialogScript&) { Export("out.wmf"); },
     [](bool bTold) { CheckExport("out.wmf", bTold); }},
};

class ActionSweep : public SweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(ActionSweep, EveryFaultIsToldAndLeavesTheProgramSound) { Sweep(kActions[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(Actions, ActionSweep, ::testing::Range(0, (int)std::size(kActions)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char* p = kActions[info.param].name; *p; p++)
                                 if (isalnum((unsigned char)*p)) name += *p;
                             return name;
                         });

}  // namespace
}  // namespace sweeptest
