// Chart files in every version, read and written through the running
// program: byte-exact round trips, the parameter blocks, the limits and the
// 4096-byte pieces of the data area.
#include "files/files.h"
#include "model/chartfile.h"
#include "model/toggles.h"
#include "output/printparms.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

#include <cstring>

namespace filetest {
namespace {

// Settings unlike the start-up ones in every field.
Chart FullChart() {
    Chart c;
    c.parms.device = "HP LaserJet Series II";
    c.parms.port = "LPT1:";
    c.parms.driver = "HPPCL";
    c.parms.font1X = Font{-20, 8, 0, 0, 700, 1, 0, 0, 0, 2, 2, 1, 49, "Courier"};
    c.parms.titleFont = Font{40, 18, 0, 0, 400, 0, 1, 0, 0, 0, 0, 0, 18, "Tms Rmn"};
    c.parms.width1X = 7;
    c.parms.height1X = 14;
    c.parms.classes = {{{11, 15, 2, 1, 3, 21, 1},
                        {72, 16, 1, 2, 0, 22, 2},
                        {41, 15, 4, 3, 5, 23, 0},
                        {103, 14, 1, 4, 2, 24, 1},
                        {131, 15, 6, 0, 0, 25, 0},
                        {165, 16, 5, 5, 9, 26, 2},
                        {170, 15, 1, 1, 1, 30, 1}}};
    // The memory flag, third from last among the numbers, stays 0. Reading a chart does not take
    // it over and saving writes the window's current state, so a 1 here would not survive a
    // byte-exact round trip.
    c.parm3 = Parm3{800, -1050, 9, 2, 0, 1, 1, 1, 0, 0, 0, {}};
    c.Add(Shape(RECTANGLE, 10, 0, 0), "Start");
    c.Add(Shape(DECISION, 70, 20, -10), "Yes?\r\nNo");
    // An empty text still adds its closing zero, so this circle has an offset of its own (16) and
    // the next text starts at 17.
    c.Add(Shape(CIRCLE, 40, -20, 10), "");
    c.AddLine(Line(0, -2, 0, -8, ARROWDOWN));
    Obj text = Shape(TEXT, 130, 10, 20);
    text.style = TEXT_LEFT;
    text.mag = 2;
    c.Add(text, "soft\r\r\nbreak and \xE9t\xE9");  // a soft break and code page 1252 text
    c.Add(Shape(MOREOBJECTS1, 160, -30, -30), "Disk");
    Obj more2 = Shape(MOREOBJECTS2, 170, 30, 30);
    more2.penStyle = 2;
    more2.penWidth = 3;
    more2.penColor = 26;
    more2.fillPenWidth = 1;
    c.Add(more2, "Tape");
    return c;
}

// The explicit length keeps zero bytes, which would end a plain C string early.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }

// Gives the program's object array as raw memory. Comparing it with file bytes works only while
// OBJECT has the same 28-byte packed layout as the saved record.
std::string ObjectBytes() {
    std::vector<OBJECT> objects = Objects();
    return Bytes(objects.data(), objects.size() * sizeof(OBJECT));
}

// The object records and data area of a built file (everything after the
// blocks of its version).
std::string Body(const Chart& c) {
    std::string file = c.Build();
    // Version 1 starts at 12, version 2 at 12 + 346 = 358 and version 3 at 358 + 38 = 396. The
    // result begins with the zero record of slot 0, as the program's own array does.
    size_t start = kHeaderSize + (c.version >= 2 ? kParmsSize : 0) + (c.version >= 3 ? kParm3Size : 0);
    return file.substr(start);
}

// Checks the program's globals against the version 2 block. For the two fonts it samples some
// fields; the byte comparison of a saved file covers the rest.
void ExpectSettingsOf(const Chart& c) {
    EXPECT_STREQ(szDevice, c.parms.device.c_str());
    EXPECT_STREQ(szPort, c.parms.port.c_str());
    EXPECT_STREQ(szDriver, c.parms.driver.c_str());
    EXPECT_EQ(lf1XFont.lfHeight, c.parms.font1X.height);
    EXPECT_EQ(lf1XFont.lfWeight, c.parms.font1X.weight);
    EXPECT_EQ(lf1XFont.lfPitchAndFamily, c.parms.font1X.pitchAndFamily);
    EXPECT_STREQ(lf1XFont.lfFaceName, c.parms.font1X.face.c_str());
    EXPECT_EQ(lfTitleFont.lfUnderline, c.parms.titleFont.underline);
    EXPECT_STREQ(lfTitleFont.lfFaceName, c.parms.titleFont.face.c_str());
    EXPECT_EQ(n1XWidth, c.parms.width1X);
    EXPECT_EQ(n1XHeight, c.parms.height1X);
    // The order has to match parms.classes, which is the order of the records in the file.
    const SAVEDPARMS* records[] = {&RectParms, &DecParms, &CircleParms, &LineParms, &TextParms, &Obj1Parms, &Obj2Parms};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Bytes(records[i], 7), Bytes(c.parms.classes[i].data(), 7)) << "class record " << i;
}

// The memory flag is left out of these checks because loading does not set it.
void ExpectParm3Of(const Chart& c) {
    EXPECT_EQ(ptPageSize.x, c.parm3.pageX);
    EXPECT_EQ(ptPageSize.y, c.parm3.pageY);
    EXPECT_EQ(xPrintCell, c.parm3.printCell);
    EXPECT_EQ(nPageBoundary, c.parm3.pageBoundary);
    EXPECT_EQ(bAutoArrows, c.parm3.autoArrows);
    EXPECT_EQ(bFreeze, c.parm3.freeze);
    EXPECT_EQ(bShowGrid, c.parm3.grid);
    EXPECT_EQ(bGuidelines, c.parm3.guidelines);
    EXPECT_EQ(bErrorMessages, c.parm3.errorMessages);
    EXPECT_EQ(bShowCenter, c.parm3.center);
}

void OpenThroughDialog(harness::DialogScript& dialogs, const std::string& name) {
    // This only queues the answers. The dialog comes up later, when a step of the run sends
    // IDM_OPEN, so call this before run.Run().
    dialogs.On("OPENBOX").SetText(IDC_OPENNAME, name).Click(IDOK);
}

TEST_F(FilesTest, EmptyChartSavesAsTheDocumented425Bytes) {
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "EMPTY").Click(IDOK);
    run.Then([&] {
        Command(IDM_SAVE);
        EXPECT_EQ(Title(), "Orvane - EMPTY.FLO");
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run();
    std::string written = ReadFile("EMPTY.FLO");
    // 12 header + 346 parameters + 38 layout + 28 for slot 0 + 1 zero of data = 425.
    EXPECT_EQ(written.size(), 425u);
    EXPECT_EQ(written, Chart{}.Build());
    EXPECT_EQ(Listing(), std::vector<std::string>{"EMPTY.FLO"});
}

TEST_F(FilesTest, EveryObjectKindAndSettingSurvivesReadAndWrite) {
    const Chart c = FullChart();
    WriteFile("FULL.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ(Title(), "Orvane - FULL.FLO");
        EXPECT_EQ(bChartChanged, 0);
        ExpectSettingsOf(c);
        ExpectParm3Of(c);
        // Seven objects were added to the chart; slot 0 makes eight.
        EXPECT_EQ((int)CurHeader.NumberOfObjects, 8);
        EXPECT_EQ(ObjectBlockSize(), 8 * sizeof(OBJECT));
        EXPECT_EQ(DataBlockSize(), c.data.size());
        EXPECT_EQ(ObjectBytes() + Data(), Body(c));
        EXPECT_EQ(TextOf(2), "Yes?\r\nNo");
        EXPECT_EQ(TextOf(5), "soft\r\r\nbreak and \xE9t\xE9");
        // The chart is unchanged after loading, so the flag is raised by hand to show that saving
        // clears it.
        bChartChanged = 1;
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run("FULL.FLO");
    EXPECT_EQ(ReadFile("FULL.FLO"), c.Build());
}

// The Pages dialog offers 1 to 6 pages per side; a damaged count (one file
// held 258, drawn as 258 lines each way on every paint) opens with the
// boundaries off, and saves so.
TEST_F(FilesTest, ADamagedPageBoundaryCountOpensWithTheBoundariesOff) {
    // Values on both sides of the range 1 to 6, and 6 itself as the one that has to be kept.
    const INT16 kStored[] = {-1, 7, 258, 32767, 6};
    std::vector<Chart> charts;
    for (INT16 nStored : kStored) {
        charts.push_back(FullChart());
        charts.back().parm3.pageBoundary = nStored;
        const std::string name = "P" + std::to_string(charts.size()) + ".FLO";
        WriteFile(name, charts.back().Build());
        OpenThroughDialog(dialogs, name);
        const INT16 nExpected = nStored == 6 ? 6 : 0;
        // The step runs inside run.Run(), after this pass of the loop has ended, so nStored and
        // nExpected are captured by value. References to them would dangle.
        run.Then([=] {
            Command(IDM_OPEN);
            EXPECT_EQ(nPageBoundary, nExpected) << nStored;
            bChartChanged = 1;
            Command(IDM_SAVE);
        });
        // The file with the stored count is already on disk. From here on the chart in memory
        // stands for what the save has to produce.
        charts.back().parm3.pageBoundary = nExpected;
    }
    run.Run();
    for (size_t i = 0; i < charts.size(); i++)
        EXPECT_EQ(ReadFile("P" + std::to_string(i + 1) + ".FLO"), charts[i].Build()) << kStored[i];
}

TEST_F(FilesTest, VersionOneKeepsEverySettingAndSavesAsVersionThree) {
    const Chart current = FullChart();
    WriteFile("FULL.FLO", current.Build());
    Chart old;
    old.version = 1;
    old.Add(Shape(RECTANGLE, 12, 5, 5), "old box");
    old.AddLine(Line(5, 3, 5, -6, ARROWDOWN));
    WriteFile("OLD.FLO", old.Build());
    // Taken before the run, because saving overwrites OLD.FLO.
    const size_t oldSize = old.Build().size();

    OpenThroughDialog(dialogs, "OLD.FLO");
    run.Then([&] {
        Command(IDM_OPEN);
        EXPECT_EQ(Title(), "Orvane - OLD.FLO");
        EXPECT_EQ(ObjectBytes() + Data(), Body(old));
        // A version 1 file has neither block, so the settings loaded from FULL.FLO at start-up
        // have to remain in force after the open.
        ExpectSettingsOf(current);
        ExpectParm3Of(current);
        Command(IDM_SAVE);
    });
    run.Run("FULL.FLO");

    // The copy keeps version 3 and the settings of FULL.FLO; only the objects and texts come from
    // the old chart. The file therefore grows by the two blocks, 346 + 38 = 384 bytes.
    Chart expected = current;
    expected.objects = old.objects;
    expected.data = old.data;
    std::string saved = ReadFile("OLD.FLO");
    EXPECT_EQ(saved.size(), oldSize + 384);
    EXPECT_EQ(saved, expected.Build());
}

TEST_F(FilesTest, VersionTwoTakesItsParametersButKeepsLayoutAndToggles) {
    const Chart current = FullChart();
    WriteFile("FULL.FLO", current.Build());
    Chart v2;
    v2.version = 2;
    v2.parms.device = "Plotter";
    v2.parms.port = "COM1:";
    v2.parms.driver = "HPPLOT";
    v2.parms.font1X.face = "Modern";
    v2.Add(Shape(CIRCLE, 40, 0, 0), "v2");
    WriteFile("V2.FLO", v2.Build());

    OpenThroughDialog(dialogs, "V2.FLO");
    run.Then([&] {
        Command(IDM_OPEN);
        // The parameters come from V2.FLO itself, while the page layout and toggles, absent from
        // version 2, are still those of FULL.FLO.
        ExpectSettingsOf(v2);
        ExpectParm3Of(current);
        EXPECT_EQ(TextOf(1), "v2");
    });
    run.Run("FULL.FLO");
}

TEST_F(FilesTest, ZeroOneXSizeReadsAndWritesAsSixByTwelve) {
    Chart c;
    c.parms.width1X = 0;
    c.parms.height1X = 0;
    WriteFile("ZERO.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ(n1XWidth, 6);
        EXPECT_EQ(n1XHeight, 12);
        // Zeroed again after loading, so that the replacement is tested on the way out as well as
        // on the way in. The saved file then equals a default chart, whose sizes are 6 and 12.
        n1XWidth = 0;
        n1XHeight = 0;
        Command(IDM_SAVE);
    });
    run.Run("ZERO.FLO");
    EXPECT_EQ(ReadFile("ZERO.FLO"), Chart{}.Build());
}

TEST_F(FilesTest, AvailableMemoryFlagIsWrittenButNeverRead) {
    Chart c;
    c.parm3.memory = 1;
    WriteFile("MEM.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ(bShowMemory, 0);
        EXPECT_EQ(hMemoryWnd, 0);
        bShowMemory = 1;  // the window is being shown when the chart is saved
        Command(IDM_SAVE);
    });
    run.Run("MEM.FLO");
    std::string saved = ReadFile("MEM.FLO");
    ASSERT_EQ(saved.size(), 425u);
    // Nine 16-bit fields come before the flag in the layout block, hence offset 18. The low byte
    // is stored first, so 1 is followed by 0.
    EXPECT_EQ(saved[kHeaderSize + kParmsSize + 18], 1);
    EXPECT_EQ(saved[kHeaderSize + kParmsSize + 19], 0);
}

// Data areas read and written in 4096-byte pieces and the rest.
class DataAreaTest : public FilesTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DataAreaTest, RoundTripsExactly) {
    const size_t size = GetParam();
    Chart c;
    std::string text;
    // Two bytes of the area are not letters: the zero it starts with and the one that closes the
    // text. A size of 4096 takes 4094 letters. Writing i + 2 < size avoids the unsigned wrap that
    // size - 2 would give for small sizes.
    for (size_t i = 0; i + 2 < size; ++i) text.push_back(static_cast<char>('A' + i % 26));
    c.Add(Shape(RECTANGLE, 10, 0, 0), text);
    ASSERT_EQ(c.data.size(), size);
    WriteFile("DATA.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ((DWORD)CurHeader.dwDataSize, size);
        EXPECT_EQ(Data(), c.data);
        Command(IDM_SAVE);
    });
    run.Run("DATA.FLO");
    EXPECT_EQ(ReadFile("DATA.FLO"), c.Build());
}

// One exact piece, one piece and a single byte, two exact pieces, and 15 pieces with a rest of
// 4060 bytes.
INSTANTIATE_TEST_SUITE_P(Pieces, DataAreaTest, ::testing::Values(4096u, 4097u, 8192u, 65500u));

}  // namespace
}  // namespace filetest
