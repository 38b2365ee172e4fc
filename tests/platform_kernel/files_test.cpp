// OpenFile and the _l functions on real files in a temporary folder that is
// the current directory.
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = fs::current_path();
        m_root = fs::canonical(m_dir.path().toStdString());
        fs::current_path(m_root);
    }
    void TearDown() override { fs::current_path(m_previous); }

    void Write(const fs::path& name, const std::string& text) {
        fs::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name) << text;
    }
    std::string Read(int fd) {
        char buffer[256] = {};
        UINT n = _lread(fd, buffer, sizeof buffer - 1);
        return n == UINT(HFILE_ERROR) ? "<error>" : std::string(buffer, n);
    }
    std::string InRoot(const std::string& rest) const { return (m_root / rest).string(); }
    static bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1; }

    OFSTRUCT of{};
    fs::path m_root;

private:
    QTemporaryDir m_dir;
    fs::path m_previous;
};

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
    EXPECT_EQ(_llseek(fd, 5, 0), 5);
    EXPECT_EQ(_lwrite(fd, "", 0), 0u);  // cuts the file at the position
    EXPECT_EQ(_llseek(fd, 0, 2), 5);
    EXPECT_EQ(_llseek(fd, 0, 0), 0);
    EXPECT_EQ(Read(fd), "CHRT3");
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
    EXPECT_FALSE(IsOpen(fd));
    EXPECT_EQ(std::string(of.szPathName), InRoot("INIT.FLO"));
}

TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
    Write("Charts/Flow.flo", "found");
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
    EXPECT_TRUE(fs::exists(m_root / "Charts" / "New.Flo"));
}

TEST_F(FilesTest, FailuresCarryDosErrorCodes) {
    fs::create_directory(m_root / "folder");
    struct Case {
        const char* name;
        UINT style;
        WORD error;
    };
    const Case cases[] = {
        {"missing.flo", OF_EXIST, 2},
        {"missing.flo", OF_READ, 2},
        {"nodir\\x.flo", OF_READ, 3},
        {"nodir\\x.flo", OF_CREATE, 3},
        {"folder", OF_READ, 5},
        {"missing.flo", OF_DELETE, 2},
    };
    for (const Case& c : cases) {
        of.nErrCode = 0;
        EXPECT_EQ(OpenFile(c.name, &of, c.style), HFILE_ERROR) << c.name;
        EXPECT_EQ(of.nErrCode, c.error) << c.name << " style " << c.style;
    }
    EXPECT_EQ(_lopen("missing.flo", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lclose(-1), HFILE_ERROR);
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    Write("OLD.FLO", "x");
    EXPECT_GE(OpenFile("old.flo", &of, OF_DELETE), 0);
    EXPECT_FALSE(fs::exists(m_root / "OLD.FLO"));
}

TEST_F(FilesTest, LcreatMakesAnEmptyFileToWrite) {
    Write("made.txt", "old contents");
    int fd = _lcreat("made.txt", 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_lwrite(fd, "new", 3), 3u);
    EXPECT_EQ(_llseek(fd, 0, 1), 3);
    _lclose(fd);
    std::ifstream in(m_root / "made.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "new");
}

}  // namespace
