// Damaged and refused chart files: each gives its diagnostic and message,
// leaves the chart empty (the blocks as small as the header says), and
// never reads outside what the file and the blocks hold.
#include "files/files.h"
#include "output/printparms.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace filetest {
namespace {

// LimitTest also compares against this text to choose the icon it expects, so it has to match the
// program's message exactly.
const char kLimitText[] = "This program can use 64K bytes of memory for objects";
// Follows the specific diagnostic and the message when reading fails after the file was opened.
// The files that cannot be opened at all go without it.
const char kReadFlag[] = "bReadFlag = FALSE\nFunction: ReadData or ReadObjects\nModule: ReadOurFileData";
// Comes last, for a file named at start-up. DamagedFileTest opens its file through the dialog and
// so does not expect it.
const char kCommandLine[] = "bResults = FALSE\nFunction: ReadOurFileData\nModule: DoInputFileName";

// Gives four slots (slot 0 and three objects) and a data area of 1 + 4 + (textBytes + 1) bytes: 26
// for 20 and 9006 for 9000. The device name shows later whether the printing parameters reached
// the program.
Chart ChartWithText(size_t textBytes) {
    Chart c;
    c.parms.device = "Bad Printer";
    c.Add(Shape(RECTANGLE, 10, 0, 0), "one");
    c.AddLine(Line(0, -2, 0, -6, ARROWDOWN));
    c.Add(Shape(CIRCLE, 40, 0, -9), std::string(textBytes, 'x'));
    return c;
}

struct Damage {
    const char* name;
    std::string bytes;
    const char* diagnostic;
    const char* message;
    bool settingsTaken;  // the parameter blocks were read before the failure
};

// The length counts from the start of the file, header included; one beyond the end gives the
// whole file.
std::string Cut(const Chart& c, size_t length) { return c.Build().substr(0, length); }

std::vector<Damage> Damages() {
    const Chart small = ChartWithText(20);
    const Chart big = ChartWithText(9000);
    // Offset of the first object record: 12 + 346 + 38 = 396. Four slots of 28 bytes follow, so
    // the data area starts at 508.
    const size_t objects = kHeaderSize + kParmsSize + kParm3Size;
    Chart wrongId = small;
    wrongId.id = "CHRT4";
    // Differs from the right identifier in case alone, so the comparison has to be case-sensitive.
    Chart lowerId = small;
    lowerId.id = "chrt3";
    // Each cut ends inside one part. Objects keeps 396 + 84 + 10 = 490 bytes: three whole records
    // and a short fourth. LastData lacks one of its 26 data bytes. DataPiece keeps 5000 of 9006,
    // enough for one piece of 4096 but not for the rest. Settings count as taken once the 346-byte
    // block is complete, so from PageLayout on; a wrong identifier stops the read before that
    // block.
    return {
        {"Header", Cut(small, 7), "Read of header failed.\nFunction: read\nModule: ReadObjects",
         "Error reading BAD.FLO", false},
        {"PrintingParameters", Cut(small, kHeaderSize + 100),
         "2. Read of printing parameters failed.\nFunction: read\nModule: ReadObjects", "Error reading BAD.FLO", false},
        {"PageLayout", Cut(small, kHeaderSize + kParmsSize + 20),
         "3. Read of printing parameters failed.\nFunction: read\nModule: ReadObjects", "Error reading BAD.FLO", true},
        {"Objects", Cut(small, objects + 3 * kObjectSize + 10),
         "iReadBytes != sizeof(OBJECT)\nFunction: read\nModule: ReadObjects", "Error reading BAD.FLO", true},
        {"LastData", Cut(small, small.Build().size() - 1),
         "Read of last data failed.\nFunction: read\nModule: ReadData", "Error reading BAD.FLO", true},
        {"DataPiece", Cut(big, objects + 4 * kObjectSize + 5000),
         "Read of data 4096 failed.\nFunction: read\nModule: ReadData", "Error reading BAD.FLO", true},
        {"WrongIdentifier", wrongId.Build(),
         "TempHeader.szId was incorrect.\nFunction: LStringCompare\nModule: ReadObjects",
         "BAD.FLO is not a valid Orvane file.", false},
        {"IdentifierInLowerCase", lowerId.Build(),
         "TempHeader.szId was incorrect.\nFunction: LStringCompare\nModule: ReadObjects",
         "BAD.FLO is not a valid Orvane file.", false},
    };
}

// GoogleTest finds this by argument-dependent lookup. Without it a failure would print the struct
// as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFileTest : public FilesTest, public ::testing::WithParamInterface<Damage> {};

// A good chart is loaded first, so that the failed Open visibly empties it.
TEST_P(DamagedFileTest, ReportsAndLeavesAnEmptyChart) {
    const Damage& d = GetParam();
    Chart good;
    good.Add(Shape(RECTANGLE, 10, 0, 0), "good");
    WriteFile("GOOD.FLO", good.Build());
    WriteFile("BAD.FLO", d.bytes);
    dialogs.On("OPENBOX").SetText(IDC_OPENNAME, "BAD.FLO").Click(IDOK);
    // The order is that of the failure on its way out: the step that failed, the message for the
    // user, then the caller's own diagnostic.
    boxes.Expect(d.diagnostic, IDOK).Expect(d.message, IDOK).Expect(kReadFlag, IDOK);
    run.Then([&] {
        // Slot 0 and the good box. Without this check the chart could have been empty from the
        // start and the test would prove nothing.
        ASSERT_EQ((int)CurHeader.NumberOfObjects, 2);
        Command(IDM_OPEN);
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - BAD.FLO");
        EXPECT_EQ(bChartChanged, 0);
        // GOOD.FLO has an empty device name, so this text tells whether the damaged file's
        // parameters were taken before the read failed.
        EXPECT_STREQ(szDevice, d.settingsTaken ? "Bad Printer" : "");
        UpdateWindow(Main());
    });
    run.Run("GOOD.FLO");
    for (const auto& box : boxes.Seen()) {
        EXPECT_EQ(box.icon, box.text == d.message ? (UINT)MB_ICONEXCLAMATION : 0u) << box.text;
        EXPECT_EQ(box.caption, "Orvane");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

struct Limit {
    const char* name;
    std::optional<int16_t> count;
    std::optional<uint32_t> dataSize;
    const char* diagnostic;  // nullptr: accepted
    const char* message;
};

void PrintTo(const Limit& l, std::ostream* os) { *os << l.name; }

class LimitTest : public FilesTest, public ::testing::WithParamInterface<Limit> {};

// The body stays a correct chart of two slots and only a header field lies, so the refusal has to
// come from checking the header and not from a short read.
TEST_P(LimitTest, HeaderCountsAreChecked) {
    const Limit& l = GetParam();
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "box");
    c.countField = l.count;
    c.dataSizeField = l.dataSize;
    WriteFile("LIMIT.FLO", c.Build());
    boxes.Expect(l.diagnostic, IDOK).Expect(l.message, IDOK).Expect(kReadFlag, IDOK).Expect(kCommandLine, IDOK);
    run.Then([&] {
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - (untitled)");
    });
    run.Run("LIMIT.FLO");
    // Ends the test here if a box is missing, because the next check indexes the second one.
    ASSERT_EQ(boxes.Seen().size(), 4u);
    EXPECT_EQ(boxes.Seen()[1].icon,
              std::string(l.message) == kLimitText ? (UINT)MB_ICONHAND : (UINT)MB_ICONEXCLAMATION);
}

// The refused sizes lie just beyond what TheLargestChartIsAccepted loads: 2340 slots take 65520
// bytes against 65492 for 2339, and 65501 data bytes stand against 65500. Negative counts are
// answered as too many, not as fewer than 1. -32768 times 28 is a multiple of 65536, so a size
// kept in 16 bits would come out as 0 and pass the upper limit.
INSTANTIATE_TEST_SUITE_P(
    Files, LimitTest,
    ::testing::Values(Limit{"Slots2340", 2340, std::nullopt,
                            "TempHeader.NumberOfObjects >MAXMEMORY\nModule: ReadObjects", kLimitText},
                      Limit{"NegativeCount", -1, std::nullopt,
                            "TempHeader.NumberOfObjects >MAXMEMORY\nModule: ReadObjects", kLimitText},
                      Limit{"MostNegativeCount", -32768, std::nullopt,
                            "TempHeader.NumberOfObjects >MAXMEMORY\nModule: ReadObjects", kLimitText},
                      Limit{"DataSize65501", std::nullopt, 65501u,
                            "CurHeader.dwDataSize >MAXMEMORY\nModule: ReadObjects", kLimitText},
                      Limit{"NoSlotZero", 0, std::nullopt, "TempHeader.NumberOfObjects < 1\nModule: ReadObjects",
                            "LIMIT.FLO is not a valid Orvane file."},
                      Limit{"NoDataArea", std::nullopt, 0u, "CurHeader.dwDataSize < 1\nModule: ReadObjects",
                            "LIMIT.FLO is not a valid Orvane file."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilesTest, TheLargestChartIsAccepted) {
    Chart c;
    // 2338 lines, which with slot 0 make 2339 slots of 28 bytes, or 65492 in all.
    for (int i = 1; i < 2339; ++i) c.AddLine(Line(0, 0, static_cast<int16_t>(i), 0, ARROWRIGHT));
    c.data = std::string(65500, '\0');
    WriteFile("MAX.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ((int)CurHeader.NumberOfObjects, 2339);
        EXPECT_EQ(ObjectBlockSize(), 65492u);
        EXPECT_EQ((DWORD)CurHeader.dwDataSize, 65500u);
        EXPECT_EQ(Title(), "Orvane - MAX.FLO");
        Command(IDM_SAVE);
    });
    run.Run("MAX.FLO");
    EXPECT_EQ(ReadFile("MAX.FLO"), c.Build());
}

TEST_F(FilesTest, TextOffsetsPastTheDataAreaReadAsEmptyText) {
    Chart c;
    Obj past = Shape(RECTANGLE, 10, 0, 0);
    c.Add(Shape(RECTANGLE, 10, 10, 0), "kept");
    c.objects.push_back(past);
    c.objects.back().textOffset = 60000;
    c.objects.push_back(Shape(CIRCLE, 40, -10, 0));
    // The data area holds 6 bytes, a NUL and "kept" with its own, so offsets 0 to 5 are inside and
    // 6 is the first one outside.
    c.objects.back().textOffset = static_cast<uint32_t>(c.data.size());  // just past the end
    WriteFile("PAST.FLO", c.Build());
    run.Then([&] {
        EXPECT_EQ(TextOf(1), "kept");
        EXPECT_EQ(TextOf(2), "");
        EXPECT_EQ(TextOf(3), "");
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());  // paints every object with its text
    });
    run.Run("PAST.FLO");
}

TEST_F(FilesTest, ADataAreaWithoutItsLastNulStaysInsideTheBlock) {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "ABC");
    c.data.pop_back();  // the last string runs to the end of the file
    c.objects.push_back(Shape(TEXT, 130, 0, 10));
    // Shares offset 1 with the rectangle, so two objects paint the unterminated string.
    c.objects.back().textOffset = 1;
    c.data[0] = 'Z';  // and the empty string at offset 0 is damaged too
    WriteFile("NONUL.FLO", c.Build());
    run.Then([&] {
        ASSERT_EQ((DWORD)CurHeader.dwDataSize, 4u);
        EXPECT_EQ(DataBlockSize(), 4u);
        // The file's "ZABC" gets a NUL over its first and its last byte: the block keeps its 4
        // bytes and the C is lost. The explicit length is needed because the literal contains
        // NULs.
        EXPECT_EQ(Data(), std::string("\0AB\0", 4));
        EXPECT_EQ(TextOf(1), "AB");
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
    });
    run.Run("NONUL.FLO");
}

TEST_F(FilesTest, ADirectoryCannotBeOpened) {
    // POSIX systems can let a directory be opened for reading, yet the failure is expected at the
    // open and not at the first read.
    std::filesystem::create_directory(dir / "DIR.FLO");
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: ReadOurFileData", IDOK)
        .Expect("Cannot open: DIR.FLO", IDOK)
        .Expect(kCommandLine, IDOK);
    run.Then([&] {
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - (untitled)");
        EXPECT_EQ(szFileName[0], '\0');
    });
    run.Run("DIR.FLO");
}

TEST_F(FilesTest, AFileWithoutReadPermissionCannotBeOpened) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "secret");
    WriteFile("LOCKED.FLO", c.Build());
    // Leaves the owner write permission only, so that opening the file for reading fails.
    chmod((dir / "LOCKED.FLO").c_str(), 0200);
    boxes.Expect("iFileHandle = -1\nFunction: OpenFile\nModule: ReadOurFileData", IDOK)
        .Expect("Cannot open: LOCKED.FLO", IDOK)
        .Expect(kCommandLine, IDOK);
    run.Then([&] {
        ExpectEmptyChart();
        EXPECT_EQ(Title(), "Orvane - (untitled)");
    });
    run.Run("LOCKED.FLO");
}

}  // namespace
}  // namespace filetest
