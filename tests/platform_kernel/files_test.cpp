// OpenFile and the _l functions on real files in a temporary folder that is
// the current directory.
#include "platform/kernel/files.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Works in two temporary folders: m_root becomes the current directory and m_configRoot stands in
// for the user's settings. Both the current directory and XDG_CONFIG_HOME belong to the whole
// process, so TearDown must put them back before another test runs.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = fs::current_path();
        // Links in the temporary path are resolved here, because the tests compare szPathName with
        // paths built from m_root as plain text.
        m_root = fs::canonical(m_dir.path().toStdString());
        fs::current_path(m_root);
        // The settings folder is one of the test's own, never the user's.
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) m_previousConfig = config;
        ASSERT_TRUE(m_config.isValid());
        m_configRoot = fs::canonical(m_config.path().toStdString());
        setenv("XDG_CONFIG_HOME", m_configRoot.c_str(), 1);
    }
    void TearDown() override {
        // The process leaves the folder here, before the QTemporaryDir members remove it when the
        // fixture is destroyed.
        fs::current_path(m_previous);
        // A variable that was not set is removed again and not left empty; the optional keeps the
        // two cases apart.
        if (m_previousConfig)
            setenv("XDG_CONFIG_HOME", m_previousConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Goes straight to the disk with the exact spelling given, past the name matching under test.
    // Missing parent folders are made, and an existing file is overwritten.
    void Write(const fs::path& name, const std::string& text) {
        fs::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name) << text;
    }
    // Reads from the current position, at most 255 bytes, and leaves the handle open for the
    // caller to close. A failed read gives "<error>", which differs from the texts the tests
    // expect.
    std::string Read(int fd) {
        char buffer[256] = {};
        UINT n = _lread(fd, buffer, sizeof buffer - 1);
        return n == UINT(HFILE_ERROR) ? "<error>" : std::string(buffer, n);
    }
    std::string InRoot(const std::string& rest) const { return (m_root / rest).string(); }
    // F_GETFD changes nothing and fails on a closed descriptor. This works because the handles
    // from OpenFile are plain file descriptors.
    static bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

    OFSTRUCT of{};
    fs::path m_root;
    fs::path m_configRoot;

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    fs::path m_previous;
    std::optional<std::string> m_previousConfig;
};

// OF_PARSE returns 0, not a handle, and fills in szPathName. Backslashes become slashes, ".." is
// folded away and the drive letter is dropped, so C:\TMP\X.FLO gives /TMP/X.FLO; the case of the
// letters stays as written.
TEST_F(FilesTest, ParseGivesTheFullPathWithoutTouchingTheDisk) {
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"chart.flo", InRoot("chart.flo")},
        {"SUB\\DATA.FLO", InRoot("SUB/DATA.FLO")},
        {"a\\..\\b.flo", InRoot("b.flo")},
        {"C:\\TMP\\X.FLO", "/TMP/X.FLO"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenFile(c.name, &of, OF_PARSE), 0) << c.name;
        EXPECT_EQ(std::string(of.szPathName), c.expected);
        EXPECT_EQ(of.nErrCode, 0);
    }
    // None of the parsed names left a file or folder behind, not even SUB.
    EXPECT_TRUE(fs::is_empty(m_root));
}

TEST_F(FilesTest, CreateThenReopenForWritingAndReading) {
    int fd = OpenFile("NEW.FLO", &of, OF_CREATE | OF_WRITE);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(std::string(of.szPathName), InRoot("NEW.FLO"));
    EXPECT_EQ(_lwrite(fd, "CHRT3 and more", 14), 14u);
    EXPECT_EQ(_lclose(fd), 0);

    // Reopening goes by szPathName, even from another directory.
    fs::current_path("/");
    fd = OpenFile("ignored", &of, OF_REOPEN | OF_READWRITE);
    ASSERT_GE(fd, 0);
    // Offset 5 is just past "CHRT3", so the empty write below cuts the 14 bytes to 5, which the
    // seek to the end then returns.
    EXPECT_EQ(_llseek(fd, 5, 0), 5);
    EXPECT_EQ(_lwrite(fd, "", 0), 0u);  // cuts the file at the position
    EXPECT_EQ(_llseek(fd, 0, 2), 5);
    EXPECT_EQ(_llseek(fd, 0, 0), 0);
    EXPECT_EQ(Read(fd), "CHRT3");
    // Asking for no bytes is not an error, even with a null buffer.
    EXPECT_EQ(_lread(fd, nullptr, 0), 0u);
    _lclose(fd);

    // Creating again truncates.
    fd = OpenFile(InRoot("NEW.FLO").c_str(), &of, OF_CREATE);
    ASSERT_GE(fd, 0);
    _lclose(fd);
    EXPECT_EQ(fs::file_size(m_root / "NEW.FLO"), 0u);
}

TEST_F(FilesTest, ExistTestsAndClosesWhatItOpened) {
    Write("INIT.FLO", "x");
    int fd = OpenFile("INIT.FLO", &of, OF_EXIST);
    EXPECT_GE(fd, 0);
    // The number returned only says that the file was found. It is already closed, so a caller
    // must neither read from it nor close it.
    EXPECT_FALSE(IsOpen(fd));
    EXPECT_EQ(std::string(of.szPathName), InRoot("INIT.FLO"));
}

TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
    Write("Charts/Flow.flo", "found");
    // Folder names are matched as well as the file name, and szPathName then carries the spelling
    // found on disk, not the one asked for.
    int fd = OpenFile("CHARTS\\FLOW.FLO", &of, OF_READ);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(Read(fd), "found");
    _lclose(fd);
    EXPECT_EQ(std::string(of.szPathName), InRoot("Charts/Flow.flo"));

    fd = _lopen("charts/FLOW.flo", OF_READ);
    ASSERT_GE(fd, 0);
    _lclose(fd);

    // The exact spelling wins when both exist; a new name is made as written.
    Write("a.flo", "lower");
    Write("A.FLO", "upper");
    fd = OpenFile("A.FLO", &of, OF_READ);
    EXPECT_EQ(Read(fd), "upper");
    _lclose(fd);
    fd = OpenFile("charts\\New.Flo", &of, OF_CREATE | OF_WRITE);
    ASSERT_GE(fd, 0);
    _lclose(fd);
    // The existing part of the path is still matched: "charts" leads into Charts, and only the new
    // last name keeps its given spelling.
    EXPECT_TRUE(fs::exists(m_root / "Charts" / "New.Flo"));
}

// The codes are DOS ones: 2 for a file not found, 3 for a path not found and 5 for access denied.
// A missing folder must therefore be told from a missing file within a folder that exists, and
// opening a folder as a file counts as denied.
TEST_F(FilesTest, FailuresCarryDosErrorCodes) {
    fs::create_directory(m_root / "folder");
    struct Case {
        const char* name;
        UINT style;
        WORD error;
    };
    const Case cases[] = {
        {"missing.flo", OF_EXIST, 2},   {"missing.flo", OF_READ, 2}, {"nodir\\x.flo", OF_READ, 3},
        {"nodir\\x.flo", OF_CREATE, 3}, {"folder", OF_READ, 5},      {"missing.flo", OF_DELETE, 2},
    };
    for (const Case& c : cases) {
        // Cleared so that a code left by the case before cannot satisfy the check.
        of.nErrCode = 0;
        EXPECT_EQ(OpenFile(c.name, &of, c.style), HFILE_ERROR) << c.name;
        EXPECT_EQ(of.nErrCode, c.error) << c.name << " style " << c.style;
    }
    EXPECT_EQ(_lopen("missing.flo", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lclose(-1), HFILE_ERROR);
}

// Linux allows * and ? in file names, so without this rule OF_CREATE could make a file really
// called "*.FLO". Such names are refused with error 2 in the modes listed, OF_PARSE included,
// although that one needs no file.
TEST_F(FilesTest, WildcardsNameNoFileInAnyMode) {
    Write("CHART.FLO", "x");
    struct Case {
        const char* name;
        UINT style;
    };
    const Case cases[] = {
        {"*.FLO", OF_PARSE},    {"CH?RT.FLO", OF_PARSE},         {"SUB\\*.*", OF_PARSE}, {"*.FLO", OF_EXIST},
        {"CHART.FL?", OF_READ}, {"*.FLO", OF_CREATE | OF_WRITE}, {"*.FLO", OF_DELETE},
    };
    for (const Case& c : cases) {
        of.nErrCode = 0;
        EXPECT_EQ(OpenFile(c.name, &of, c.style), HFILE_ERROR) << c.name << " style " << c.style;
        EXPECT_EQ(of.nErrCode, 2) << c.name;
    }
    EXPECT_TRUE(fs::exists(m_root / "CHART.FLO"));
    // One entry means that the create case made nothing, and the line above that the delete case
    // removed nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_root), fs::directory_iterator()), 1);
}

// A file in the executable's folder for one test, removed after it.
class FileBesideExecutable {
public:
    FileBesideExecutable(const std::string& name, const std::string& text)
        : m_path(fs::path(QCoreApplication::applicationDirPath().toStdString()) / name) {
        std::ofstream(m_path) << text;
    }
    ~FileBesideExecutable() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The places are filled from the last searched to the first. Each new copy has its own text and
// must win over the copies already there, which shows the order: current folder, settings folder,
// executable's folder.
TEST_F(FilesTest, BareNamesAreSearchedInTheSettingsThenTheExecutableFolder) {
    // The process id keeps test programs running side by side from sharing one file in the
    // executable's folder. The remainder holds the base name to eight characters: id 123456 gives
    // ORVT3456.FLO.
    const std::string name = "ORVT" + std::to_string(getpid() % 10000) + ".FLO";
    std::string lower = name;
    // tolower is undefined for negative values, so the character passes through unsigned char
    // first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const fs::path settings = m_configRoot / "orvane";
    fs::create_directories(settings);
    FileBesideExecutable beside(name, "beside the program");
    // Opens by the bare name, reads and closes in one go. The path that was found stays in
    // of.szPathName for the check that follows each call.
    auto read = [&](UINT style) {
        int fd = OpenFile(name.c_str(), &of, style);
        if (fd < 0) return std::string("<error>");
        std::string text = Read(fd);
        _lclose(fd);
        return text;
    };

    // Only beside the executable.
    EXPECT_EQ(read(OF_READ), "beside the program");
    EXPECT_EQ(std::string(of.szPathName), fs::canonical(beside.Path()).string());

    // The settings folder comes before it (its spelling found without regard to case).
    std::ofstream(settings / lower) << "in the settings";
    EXPECT_EQ(read(OF_READ), "in the settings");
    EXPECT_EQ(std::string(of.szPathName), (settings / lower).string());
    // OF_EXIST follows the same search as reading and reports the settings path, but its handle
    // comes back closed.
    int fd = OpenFile(name.c_str(), &of, OF_EXIST);
    EXPECT_GE(fd, 0);
    EXPECT_FALSE(IsOpen(fd));
    EXPECT_EQ(std::string(of.szPathName), (settings / lower).string());

    // The current folder comes first.
    Write(name, "here");
    EXPECT_EQ(read(OF_READ), "here");
    EXPECT_EQ(std::string(of.szPathName), InRoot(name));
}

TEST_F(FilesTest, OnlyBareNamesReadOrTestedAreSearched) {
    const fs::path settings = m_configRoot / "orvane";
    fs::create_directories(settings);
    // The only INIT.FLO is in the settings folder at first, so a case that searched there by
    // mistake would succeed and not give error 2.
    std::ofstream(settings / "INIT.FLO") << "settings";
    // SUB has to exist, or the first case would fail with 3 for the missing folder and not with 2
    // for the missing file.
    fs::create_directory(m_root / "SUB");
    struct Case {
        const char* name;
        UINT style;
        WORD error;  // 0: succeeds in the current folder
    };
    const Case cases[] = {
        {"SUB\\INIT.FLO", OF_EXIST, 2},  // a folder given: only there
        {".\\INIT.FLO", OF_READ, 2},
        {"INIT.FLO", OF_READWRITE, 2},  // opened for changing: only here
        {"INIT.FLO", OF_WRITE, 2},
        {"INIT.FLO", OF_DELETE, 2},
        {"INIT.FLO", OF_CREATE | OF_WRITE, 0},  // made here
    };
    // The order of the cases matters: the create case comes last because it puts an INIT.FLO in
    // the current folder, where the cases before it would find one.
    for (const Case& c : cases) {
        of.nErrCode = 0;
        const int fd = OpenFile(c.name, &of, c.style);
        if (c.error) {
            EXPECT_EQ(fd, HFILE_ERROR) << c.name << " style " << c.style;
            EXPECT_EQ(of.nErrCode, c.error) << c.name;
        } else {
            EXPECT_GE(fd, 0) << c.name;
            _lclose(fd);
            EXPECT_EQ(std::string(of.szPathName), InRoot(c.name));
        }
    }
    // Found nowhere: the error names the current folder's path.
    EXPECT_EQ(OpenFile("NOWHERE.FLO", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_EQ(std::string(of.szPathName), InRoot("NOWHERE.FLO"));
    // The copy in the settings folder still has its text, so the cases that write, delete or
    // create did not reach it.
    std::ifstream in(settings / "INIT.FLO");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "settings");
}

// Follows a save through a temporary file: write it, commit it, close it, then let it replace the
// old file.
TEST_F(FilesTest, CommitAndReplaceTakeTheOldFilesPlace) {
    Write("chart.flo", "old");
    // Group read without any right for others is set on purpose, so that the check after the
    // replacement shows the old file's permissions carried over to the new contents.
    fs::permissions(m_root / "chart.flo", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int fd = OpenFile("CHART.TMP", &of, OF_CREATE | OF_WRITE);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_lwrite(fd, "new", 3), 3u);
    EXPECT_TRUE(platform::CommitFile(fd));
    _lclose(fd);
    EXPECT_FALSE(platform::CommitFile(fd)) << "a closed handle";

    // Names map as OpenFile maps them: "CHART.FLO" is the file chart.flo.
    ASSERT_TRUE(platform::ReplaceFile("chart.tmp", "CHART.FLO"));
    EXPECT_FALSE(fs::exists(m_root / "CHART.TMP"));
    // The old file's spelling survives too: chart.flo is still the only name, though the call said
    // CHART.FLO.
    EXPECT_FALSE(fs::exists(m_root / "CHART.FLO"));
    fd = OpenFile("chart.flo", &of, OF_READ);
    EXPECT_EQ(Read(fd), "new");
    _lclose(fd);
    EXPECT_EQ(fs::status(m_root / "chart.flo").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A link stays a link; the file it points to is replaced.
    Write("real/target.flo", "linked old");
    // The link and its target lie in different folders, so the new contents have to travel to
    // real/target.flo and not take the link's place.
    fs::create_symlink(m_root / "real" / "target.flo", m_root / "LINK.FLO");
    Write("next.tmp", "linked new");
    ASSERT_TRUE(platform::ReplaceFile("next.tmp", "LINK.FLO"));
    EXPECT_TRUE(fs::is_symlink(m_root / "LINK.FLO"));
    std::ifstream in(m_root / "real" / "target.flo");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "linked new");

    // A missing new file changes nothing.
    EXPECT_FALSE(platform::ReplaceFile("gone.tmp", "chart.flo"));
    fd = OpenFile("chart.flo", &of, OF_READ);
    EXPECT_EQ(Read(fd), "new");
    _lclose(fd);
    // A null name is turned down with false.
    EXPECT_FALSE(platform::ReplaceFile(nullptr, "chart.flo"));
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    Write("OLD.FLO", "x");
    // Success is a value of 0 or more, as with opening, and the name is matched without regard to
    // case here too.
    EXPECT_GE(OpenFile("old.flo", &of, OF_DELETE), 0);
    EXPECT_FALSE(fs::exists(m_root / "OLD.FLO"));
}

TEST_F(FilesTest, LcreatMakesAnEmptyFileToWrite) {
    // The old text is longer than the new one, so a file that was not emptied would still end in
    // leftover bytes.
    Write("made.txt", "old contents");
    int fd = _lcreat("made.txt", 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_lwrite(fd, "new", 3), 3u);
    // A move of 0 from the current position (origin 1) just reports it: 3 after three bytes
    // written.
    EXPECT_EQ(_llseek(fd, 0, 1), 3);
    _lclose(fd);
    std::ifstream in(m_root / "made.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "new");
}

}  // namespace
