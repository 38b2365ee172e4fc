// The draft printer prints every character of a text: a chart whose 1X font
// is each size the device lists, with a text at every magnification, is
// printed through the real program to a draft file, and each text is read
// back whole (a wide face may space its letters, never lose one).
#include "output/output.h"
#include "shell/shell.h"
#include "tests/files/chart_bytes.h"
#include "tests/output/output_fixture.h"
#include "tests/support/fuzz_seeds.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace outtest {
namespace {

struct DraftSize {
    const char* face;
    int width, height;  // 0.01 inch, as the size list shows them
};

void PrintTo(const DraftSize& s, std::ostream* os) { *os << s.face << " " << s.width << "," << s.height; }

const DraftSize kListed[] = {
    {"Draft", 10, 17}, {"Draft", 8, 17}, {"Draft", 6, 17}, {"Draft Wide", 20, 17}, {"Draft Wide", 20, 33}};

// One text per magnification, each at its own height.
const struct {
    BYTE mag;
    const char* text;
} kTexts[] = {{5, "Half-size"}, {1, "Decide?"}, {2, "Circle"}, {4, "Box"}, {6, "Endpoint"}};

int ListSize(LPLOGFONT lpLogFont, LPTEXTMETRIC, int, LPSTR lpData) {
    reinterpret_cast<std::set<std::pair<int, int>>*>(lpData)->insert({lpLogFont->lfWidth, lpLogFont->lfHeight});
    return 1;
}

// The sizes the device lists for a face, in 0.01 inch.
std::set<std::pair<int, int>> ListedSizes(const std::string& port, const char* face) {
    std::set<std::pair<int, int>> sizes;
    HDC hDC = CreateDC("DRAFT", "Draft Printer", port.c_str(), NULL);
    if (!hDC) return sizes;
    SetMapMode(hDC, MM_LOENGLISH);
    EnumFonts(hDC, face, (FARPROC)ListSize, (LPSTR)&sizes);
    DeleteDC(hDC);
    return sizes;
}

// The text's characters in order on one line, blanks allowed between them.
bool HasText(const std::string& printout, const std::string& text) {
    std::string pattern;
    for (char c : text) {
        if (!pattern.empty()) pattern += " *";
        if (!std::isalnum(static_cast<unsigned char>(c))) pattern += '\\';
        pattern += c;
    }
    return std::regex_search(printout, std::regex(pattern));
}

class DraftTextTest : public OutputTest, public ::testing::WithParamInterface<DraftSize> {
protected:
    void SetUp() override {
        OutputTest::SetUp();
        if (HasFatalFailure()) return;
        WriteWinIni("[windows]\ndevice=Draft Printer,DRAFT,~/out.txt\n[devices]\nDraft Printer=DRAFT,~/out.txt\n");
        if (!DeviceAvailable("DRAFT", "Draft Printer", (dir / "probe.txt").string()))
            GTEST_SKIP() << "the platform has no draft printer";
    }
};

TEST_F(DraftTextTest, TheSizesBelowAreTheOnesTheDeviceLists) {
    const std::string port = (dir / "probe.txt").string();
    std::set<std::pair<int, int>> expected;
    for (const char* face : {"Draft", "Draft Wide"}) {
        std::set<std::pair<int, int>> mine;
        for (const DraftSize& s : kListed)
            if (std::string(s.face) == face) mine.insert({s.width, s.height});
        EXPECT_EQ(ListedSizes(port, face), mine) << face;
    }
}

TEST_P(DraftTextTest, EveryCharacterOfEveryMagnificationIsPrinted) {
    const DraftSize& size = GetParam();
    filetest::Chart chart;
    chart.parms.device = "Draft Printer";
    chart.parms.driver = "DRAFT";
    chart.parms.port = "~/out.txt";
    chart.parms.font1X = {static_cast<int16_t>(size.height), static_cast<int16_t>(size.width), 0, 0, 400,
                          0, 0, 0, 0, 0, 0, 0, 0, size.face};
    chart.parms.titleFont.face = size.face;
    chart.parms.width1X = static_cast<int16_t>(size.width);
    chart.parms.height1X = static_cast<int16_t>(size.height);
    int16_t y = 0;
    for (const auto& t : kTexts) {
        filetest::Obj o = filetest::Shape(TEXT, 130, 0, y);
        o.left = -10;
        o.right = 10;
        o.mag = t.mag;
        chart.Add(o, t.text);
        y = static_cast<int16_t>(y - 10);
    }
    const std::string path = (dir / "SIZES.FLO").string();
    std::ofstream(path, std::ios::binary) << chart.Build();
    testsupport::SaveFuzzSeed(chart.Build());

    dialogs.On("DISPLAY").Click(IDOK);
    dialogs.On("CANCELDLGBOX");
    run.Then([&] {
        Command(IDM_PRINT);
        ASSERT_EQ(bMainMenu, 0) << "view-page mode";
        EXPECT_EQ(lf1XFont.lfWidth, size.width);
        EXPECT_EQ(n1XWidth, size.width) << "the device realises the listed size";
        Command(IDM_VPOK);
    });
    run.Run(path.c_str());

    std::ifstream in(dir / "out.txt", std::ios::binary);
    std::stringstream printout;
    printout << in.rdbuf();
    for (const auto& t : kTexts) EXPECT_TRUE(HasText(printout.str(), t.text)) << t.text << " in\n" << printout.str();
}

INSTANTIATE_TEST_SUITE_P(Listed, DraftTextTest, ::testing::ValuesIn(kListed), [](const auto& info) {
    std::string name = std::string(info.param.face) + "_" + std::to_string(info.param.width) + "x" +
                       std::to_string(info.param.height);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace outtest
