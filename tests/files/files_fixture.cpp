/*
 * Gives the tests two views to compare: the files in the temporary folder, and the chart the
 * running program holds in its global header and its two memory blocks. The readers lock a block,
 * copy what the header says is in it and unlock it again, so a test keeps no pointer into memory
 * that a later command may move. Changes go in through Command, as from the menu, or straight into
 * the store through AddShape.
 */
#include "tests/files/files_fixture.h"

#include "shell/shell.h"
#include "tests/support/chart_access.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

namespace filetest {

// A directory within the name has to exist already; the stream does not create it.
void FilesTest::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // scripts/fuzz seeds its fuzzers with the charts the tests are made of.
    if (const char* seeds = std::getenv("ORVANE_FUZZ_SEEDS"); seeds && *seeds) {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Hashing turns a name such as CHARTS/A.FLO into digits, so its slash does not ask for a
        // subdirectory.
        std::ofstream seed(std::filesystem::path(seeds) / (test + "-" + std::to_string(std::hash<std::string>{}(name))),
                           std::ios::binary);
        seed.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

// A missing file reads as an empty string, so use Exists or Listing to tell the two apart.
std::string FilesTest::ReadFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FilesTest::Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

std::vector<std::string> FilesTest::Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name != ".config") names.push_back(name);
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

HWND Main() { return harness::ProgramRun::MainWindow(); }

std::string Title() {
    char sz[200] = "";
    GetWindowText(Main(), sz, sizeof(sz));
    return sz;
}

std::vector<OBJECT> Objects() {
    std::vector<OBJECT> result(static_cast<size_t>(CurHeader.NumberOfObjects));
    auto* lp = static_cast<LPOBJECT>(GlobalLock(hObjects));
    if (!lp) return {};
    std::copy(lp, lp + CurHeader.NumberOfObjects, result.begin());
    GlobalUnlock(hObjects);
    return result;
}

std::string Data() {
    auto* lp = static_cast<LPSTR>(GlobalLock(hData));
    if (!lp) return {};
    // The length comes from the header because the texts are separated by NULs.
    std::string result(lp, CurHeader.dwDataSize);
    GlobalUnlock(hData);
    return result;
}

std::string TextOf(int iObject) {
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_LT(iObject, (int)CurHeader.NumberOfObjects) << "no such slot";
    return testsupport::ChartText(iObject);
}

DWORD ObjectBlockSize() { return GlobalSize(hObjects); }
DWORD DataBlockSize() { return GlobalSize(hData); }

void ExpectEmptyChart() {
    EXPECT_STREQ(CurHeader.szId, "CHRT3");
    EXPECT_EQ((int)CurHeader.NumberOfObjects, 1);
    EXPECT_EQ((DWORD)CurHeader.dwDataSize, 1u);
    EXPECT_EQ(ObjectBlockSize(), sizeof(OBJECT));
    EXPECT_EQ(DataBlockSize(), 1u);
    EXPECT_EQ(Data(), std::string(1, '\0'));
}

void Command(WORD wCommand) {
    SendMessage(Main(), WM_COMMAND, wCommand, 0);
    harness::DrainMessages();
}

void AddShape(uint8_t byClass, int x, int y, const std::string& text) {
    OBJECT o{};
    o.byClass = byClass;
    o.byType = 10;
    o.byStyle = TEXT_CENTER;
    // Left, top, right, bottom with y growing upwards: a shape at 0, 0 gets -4, 2, 4, -2.
    o.rcBound = {static_cast<INT16>(x - 4), static_cast<INT16>(y + 2), static_cast<INT16>(x + 4),
                 static_cast<INT16>(y - 2)};
    o.pt1 = {static_cast<INT16>(x), static_cast<INT16>(y)};
    o.byTextMag = 1;
    o.byPenColor = 20;
    INT16 iIndex = 0;
    // AddObject takes a writable pointer, which the caller's const text cannot give.
    std::string copy = text;
    ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &o, copy.data(), &CurHeader, &iIndex));
    bChartChanged = 1;
}

}  // namespace filetest
