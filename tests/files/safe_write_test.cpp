// Saving never destroys the file it replaces: a write that fails on the way
// leaves the old file byte for byte as it was and no stray file beside it;
// a write that succeeds keeps what the old file was (its permissions, and
// a link that pointed at it).
#include "files/files.h"
#include "platform/kernel/memory_faults.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

namespace filetest {
namespace {

const char kWriteFlag[] = "bWriteFlag = FALSE\nFunction: WriteObjects or WriteData\nModule: WriteOurFileData";

Chart Saved() {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "saved before");
    c.AddLine(Line(0, -2, 0, -8, ARROWDOWN));
    return c;
}

// Files may grow to `bytes` only, as on a full disk; the signal the system
// sends past the limit is ignored so that the write just comes back short.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(FilesTest, DiskFullHalfWayLeavesThePreviousFileUntouched) {
    const std::string before = Saved().Build();
    WriteFile("CHART.FLO", before);
    boxes.Expect("iWriteBytes != 4096\nFunction: write\nModule: WriteData", IDOK)
        .Expect("Error writing CHART.FLO", IDOK)
        .Expect(kWriteFlag, IDOK);
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, std::string(6000, 'n'));  // the new chart is some 6500 bytes
        FileSizeLimit limit(3000);
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 1);
        EXPECT_EQ(Title(), "Orvane - CHART.FLO");
    });
    run.Run("CHART.FLO");
    EXPECT_EQ(ReadFile("CHART.FLO"), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"CHART.FLO"});
    ASSERT_EQ(boxes.Seen().size(), 3u);
    EXPECT_EQ(boxes.Seen()[1].caption, "CHART.FLO");
    EXPECT_EQ(boxes.Seen()[1].icon, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(FilesTest, DiskFullInTheHeaderLeavesThePreviousFileUntouched) {
    const std::string before = Saved().Build();
    WriteFile("CHART.FLO", before);
    boxes.Expect("iBytesWritten != sizeof(INIPARMS)\nFunction: write\nModule: WriteObjects", IDOK)
        .Expect("Error writing CHART.FLO", IDOK)
        .Expect(kWriteFlag, IDOK);
    run.Then([&] {
        bChartChanged = 1;
        FileSizeLimit limit(100);
        Command(IDM_SAVE);
    });
    run.Run("CHART.FLO");
    EXPECT_EQ(ReadFile("CHART.FLO"), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"CHART.FLO"});
}

TEST_F(FilesTest, NoMemoryWhileWritingLeavesThePreviousFileUntouched) {
    const std::string before = Saved().Build();
    WriteFile("CHART.FLO", before);
    boxes.Expect("lpObjects = NULL\nFunction: GlobalLock\nModule: WriteObjects", IDOK)
        .Expect("There is not enough memory (RAM) to do this file operation.", IDOK)
        .Expect(kWriteFlag, IDOK);
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, "new");
        platform::memory::FailNth(platform::memory::Operation::Lock, 1, platform::memory::Heap::Global);
        Command(IDM_SAVE);
        platform::memory::ResetFaults();
        EXPECT_EQ(bChartChanged, 1);
    });
    run.Run("CHART.FLO");
    EXPECT_EQ(ReadFile("CHART.FLO"), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"CHART.FLO"});
}

TEST_F(FilesTest, SavingKeepsPermissionsAndLinks) {
    std::filesystem::create_directory(dir / "real");
    WriteFile("real/CHART.FLO", Saved().Build());
    chmod((dir / "real/CHART.FLO").c_str(), 0640);
    std::filesystem::create_symlink(dir / "real/CHART.FLO", dir / "LINK.FLO");
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, "added");
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run("LINK.FLO");

    Chart expected = Saved();
    expected.Add(Shape(CIRCLE, 10, 0, -12), "added");
    std::string written = ReadFile("real/CHART.FLO");
    ASSERT_EQ(written.size(), expected.Build().size());
    EXPECT_EQ(written.substr(written.size() - 6), std::string("added\0", 6));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.FLO"));
    struct stat st;
    ASSERT_EQ(stat((dir / "real/CHART.FLO").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"LINK.FLO", "real"}));
}

}  // namespace
}  // namespace filetest
