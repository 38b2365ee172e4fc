// Saving never destroys the file it replaces: a write that fails on the way
// leaves the old file byte for byte as it was and no stray file beside it;
// a write that succeeds keeps what the old file was (its permissions, and
// a link that pointed at it).
#include "files/files.h"
#include "platform/kernel/memory_faults.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"

#include "platform/dialog/message_box.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <iterator>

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

namespace filetest {
namespace {

// What a crash in the middle of a save leaves is what the folder holds at
// that moment: the listing is taken while the failed write's message is up,
// the new file still open. A file of the user's with the name the program
// once used for its own temporary files stays, start-up included.
TEST_F(FilesTest, ASaveCutShortLeavesNothingBesideTheChartAndNoUserFileIsRemoved) {
    const std::string before = Saved().Build();
    WriteFile("CHART.FLO", before);
    WriteFile("~ORV0001.TMP", "the user's own");
    std::vector<std::vector<std::string>> listings;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRecord&) {
        listings.push_back(Listing());
        return IDOK;
    });
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, std::string(6000, 'n'));
        FileSizeLimit limit(3000);
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 1);
    });
    run.Run("CHART.FLO");
    const std::vector<std::string> expected{"CHART.FLO", "~ORV0001.TMP"};
    ASSERT_FALSE(listings.empty());
    EXPECT_EQ(listings.front(), expected) << "while the write had failed";
    EXPECT_EQ(Listing(), expected);
    EXPECT_EQ(ReadFile("CHART.FLO"), before);
    EXPECT_EQ(ReadFile("~ORV0001.TMP"), "the user's own");
}

// A link to a chart on another file system: the new file is made beside
// the chart itself, so that it can take the chart's place.
TEST_F(FilesTest, AChartLinkedFromAnotherFileSystemIsSaved) {
    char pattern[] = "/dev/shm/orvfiles-XXXXXX";
    if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm";
    const std::filesystem::path other = pattern;
    struct stat here, there;
    stat(dir.c_str(), &here);
    stat(other.c_str(), &there);
    if (here.st_dev == there.st_dev) {
        std::filesystem::remove_all(other);
        GTEST_SKIP() << "/dev/shm is on the same file system as " << dir;
    }
    {
        std::ofstream out(other / "CHART.FLO", std::ios::binary);
        out << Saved().Build();
    }
    std::filesystem::create_symlink(other / "CHART.FLO", dir / "LINK.FLO");
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, "added");
        Command(IDM_SAVE);
        EXPECT_EQ(bChartChanged, 0);
    });
    run.Run("LINK.FLO");
    std::ifstream in(other / "CHART.FLO", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.substr(written.size() - 6), std::string("added\0", 6));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.FLO"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"LINK.FLO"});
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(other)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"CHART.FLO"});
    std::filesystem::remove_all(other);
}

// Permissions bind this thread even for the superuser while the capability
// that overrides them is set aside.
class NoPermissionOverride {
public:
    NoPermissionOverride() {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        reduced[0].effective &= ~mask;
        m_set = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~NoPermissionOverride() {
        if (m_set) syscall(SYS_capset, &m_header, m_saved);
    }

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_set = false;
};

TEST_F(FilesTest, AWritableChartInAFolderThatTakesNoNewFilesSaysWhyAndStays) {
    const std::string before = Saved().Build();
    WriteFile("CHART.FLO", before);
    chmod((dir / "CHART.FLO").c_str(), 0666);
    boxes.Expect("iFileHandle = -1\nFunction: CreateReplacementFile\nModule: WriteOurFileData", IDOK)
        .Expect(
            "Cannot save CHART.FLO: its directory does not allow new files. Use Save As to save the chart in "
            "another directory.",
            IDOK);
    run.Then([&] {
        AddShape(CIRCLE, 0, -12, "new");
        NoPermissionOverride asAnyUser;
        chmod(dir.c_str(), 0555);
        Command(IDM_SAVE);
        chmod(dir.c_str(), 0755);
        EXPECT_EQ(bChartChanged, 1);
    });
    run.Run("CHART.FLO");
    EXPECT_EQ(ReadFile("CHART.FLO"), before);
    EXPECT_EQ(Listing(), std::vector<std::string>{"CHART.FLO"});
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[1].caption, "Orvane");
    EXPECT_EQ(boxes.Seen()[1].icon, (UINT)MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace filetest
