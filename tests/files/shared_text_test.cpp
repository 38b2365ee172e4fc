// Charts whose objects share one text (the reader accepts that) through the
// editing commands and back through Save and the reader: a repack keeps a
// shared text shared, a change that would pass the 64K limit is refused
// whole, and Save writes nothing the reader would refuse.
#include "edit/edit.h"
#include "edit/undolist.h"
#include "files/files.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"
#include "tests/support/mouse_drag.h"

#include <functional>

namespace filetest {
namespace {

const std::string kShared(1000, 's');
const char kLimit[] = "This program can use 64K bytes of memory for objects and 64K bytes for text.";
const int kTextEdit = 318;

// 100 rectangles in rows of ten, every one pointing at the same 1000-byte
// text, and one line below them.
Chart SharedChart() {
    Chart c;
    c.data = std::string(1, '\0') + kShared + std::string(1, '\0');
    for (int i = 0; i < 100; i++) {
        Obj o = Shape(RECTANGLE, 10, static_cast<int16_t>(5 + (i % 10) * 9), static_cast<int16_t>(-3 - (i / 10) * 5));
        o.textOffset = 1;
        c.objects.push_back(o);
    }
    c.AddLine(Line(10, -55, 30, -55, ARROWRIGHT));
    return c;
}

POINT GridPoint(int x, int y) { return testsupport::GridToClient(Main(), x, y); }
void Drag(POINT from, POINT to) { testsupport::DragThroughMiddle(Main(), from, to); }
void Click(POINT at) { testsupport::ClickAt(Main(), at); }

int CountText(const std::string& text) {
    int n = 0;
    for (int i = 1; i < CurHeader.NumberOfObjects; i++)
        if (TextOf(i) == text) n++;
    return n;
}

struct EditCase {
    const char* name;
    std::function<void(harness::DialogScript&)> dialogs;
    std::function<void()> edit;
    int objects;  // shapes and lines after the command
    int shared;   // objects whose text is the shared one
};

void PrintTo(const EditCase& edit, std::ostream* os) { *os << edit.name; }

void NoDialogs(harness::DialogScript&) {}

const EditCase kEditCases[] = {
    {"Erase", NoDialogs,
     [] {
         Command(IDM_ERASE);
         Click(GridPoint(5, -3));
     },
     100, 99},
    {"Alter",
     [](harness::DialogScript& d) {
         d.On("TYPEPEN").Click(IDOK);
         d.On("TEXTBOX").SetText(kTextEdit, "altered").Click(IDOK);
     },
     [] {
         Command(IDM_ALTER);
         Click(GridPoint(5, -3));
     },
     101, 99},
    {"Move", NoDialogs,
     [] {
         Command(IDM_MOVE);
         Drag(GridPoint(5, -3), GridPoint(60, -60));
     },
     101, 100},
    {"Copy", NoDialogs,
     [] {
         Command(IDM_COPY);
         Drag(GridPoint(5, -3), GridPoint(60, -60));
     },
     102, 101},
    {"UndoOfACopy", NoDialogs,
     [] {
         Command(IDM_COPY);
         Drag(GridPoint(5, -3), GridPoint(60, -60));
         Command(IDM_UNDO);
     },
     101, 100},
    {"UndoAndRedoOfAnErase", NoDialogs,
     [] {
         Command(IDM_ERASE);
         Click(GridPoint(14, -3));
         Command(IDM_UNDO);
         Command(IDM_UNDO);
     },
     100, 99},
    {"StretchAndItsUndo", NoDialogs,
     [] {
         Command(IDM_STRETCH);
         Drag(GridPoint(30, -55), GridPoint(40, -55));
         Command(IDM_UNDO);
     },
     101, 100},
};

class SharedTextEdit : public FilesTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SharedTextEdit, SavesAChartThatReadsBack) {
    const EditCase& edit = GetParam();
    edit.dialogs(dialogs);
    WriteFile("SHARED.FLO", SharedChart().Build());
    run.Then([&] {
        RECT rc;
        GetClientRect(Main(), &rc);
        POINT corner = {rc.right, rc.bottom};
        ConvertPointDPtoGrid(Main(), &corner);
        ASSERT_TRUE(corner.x > 60 && corner.y < -60)
            << "the window shows the chart to " << corner.x << ", " << corner.y;
        edit.edit();
        ASSERT_EQ(CurHeader.NumberOfObjects - 1, edit.objects);
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
        // The file as the reader takes it.
        ASSERT_TRUE(ReadOurFileData(Main()));
        EXPECT_EQ(CurHeader.NumberOfObjects - 1, edit.objects);
        EXPECT_EQ(CountText(kShared), edit.shared);
        // One copy of the shared text, and at most one more made by the
        // command itself.
        const DWORD dwDataSize = CurHeader.dwDataSize;
        EXPECT_LE(dwDataSize, 2u + 2 * (kShared.size() + 1));
    });
    run.Run("SHARED.FLO");
    EXPECT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text;
}

INSTANTIATE_TEST_SUITE_P(EveryCommandThatRepacks, SharedTextEdit, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Two texts of 20000 bytes: copying both passes the text limit at the
// second. The first copy stays in the chart, shown and saved; the second
// is refused with the diagnostic that names AddObject.
TEST_F(FilesTest, ACopyThatPassesTheTextLimitKeepsWhatFitted) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 10, -10), std::string(20000, 'a'));
    c.Add(Shape(RECTANGLE, 10, 22, -10), std::string(20000, 'b'));
    WriteFile("BIG.FLO", c.Build());
    boxes.Expect("dwBytes > (DWORD)MAXMEMORY, lpHeader->dwDataSize\nModule: AddObject", IDOK)
        .Expect(kLimit, IDOK)
        .Expect("bResults = FALSE\nFunction: AddObject or AddUndoObjectNumber\nModule: AddOldListToBigList", IDOK)
        .Expect("bResults = FALSE\nFunction: AddOldListToBigList\nModule: FinalCopyGlobalObject", IDOK)
        .Expect("bResults = FALSE\nFunction: FinalCopyGlobalObject\nModule: MouseCopy", IDOK)
        .Expect("There is not enough memory (RAM) to continue this operation.", IDOK);
    run.Then([&] {
        Command(IDM_WRAP);
        Drag(GridPoint(4, -6), GridPoint(28, -14));
        Command(IDM_COPY);
        Drag(GridPoint(10, -10), GridPoint(10, -30));
        ASSERT_EQ(CurHeader.NumberOfObjects, 4) << "the first copy stays";
        EXPECT_EQ(TextOf(3), std::string(20000, 'a'));
        const int y = Objects()[3].pt1.y;
        EXPECT_EQ(y, -30);
        EXPECT_EQ(bChartChanged, 1);
        Command(IDM_SAVE);
        ASSERT_TRUE(ReadOurFileData(Main())) << "what the program holds saves and reads back";
        EXPECT_EQ(CurHeader.NumberOfObjects, 4);
    });
    run.Run("BIG.FLO");
}

// A text of 40000 bytes beside one of 20000: moving the large one needs
// room for its copy only once its old place is given up.
TEST_F(FilesTest, MovingALargeTextInAFullChartCountsTheRoomItLeaves) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 10, -10), std::string(40000, 'a'));
    c.Add(Shape(RECTANGLE, 10, 22, -10), std::string(20000, 'b'));
    WriteFile("BIG.FLO", c.Build());
    run.Then([&] {
        Command(IDM_MOVE);
        Drag(GridPoint(10, -10), GridPoint(10, -30));
        ASSERT_EQ(CurHeader.NumberOfObjects, 3);
        EXPECT_EQ(TextOf(2), std::string(40000, 'a'));
        const int y = Objects()[2].pt1.y;
        EXPECT_EQ(y, -30);
        EXPECT_EQ(UndoState, IDM_MOVE);
    });
    run.Run("BIG.FLO");
}

// Should the chart in memory ever pass a limit, Save refuses with the limit
// message and the file on disk stays the good one it was.
TEST_F(FilesTest, SaveRefusesAChartTheReaderWouldRefuse) {
    const std::string before = SharedChart().Build();
    WriteFile("SHARED.FLO", before);
    boxes.Expect("CurHeader.dwDataSize >MAXMEMORY\nModule: ChartReadsBack", IDOK).Expect(kLimit, IDOK);
    run.Then([&] {
        hData = GlobalReAlloc(hData, 70000, GMEM_MOVEABLE | GMEM_ZEROINIT);
        CurHeader.dwDataSize = 70000;
        bChartChanged = 1;
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 1);
    });
    run.Run("SHARED.FLO");
    EXPECT_EQ(ReadFile("SHARED.FLO"), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"SHARED.FLO"});
}

}  // namespace
}  // namespace filetest
