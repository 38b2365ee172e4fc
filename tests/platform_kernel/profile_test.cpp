// WIN.INI through GetProfileString / GetProfileInt.
#include "platform/kernel/profile.h"
#include "platform/harness/message_box_script.h"
#include "platform/win16.h"
#include "tests/support/fuzz_seeds.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Writes a small INI file into a temporary directory, points the profile reader at it and checks
// what GetProfileString and GetProfileInt return. A fixture test first calls WriteIni, then reads
// through Get or the API directly. The path is set process-wide, so TearDown replaces it before
// the next test. ProfileLocation stands outside the fixture and checks how the path follows from
// the environment.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, so nothing runs without a directory.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("win.ini").toStdString();
        platform::profile::SetProfilePath(m_path);
    }
    void TearDown() override { platform::profile::SetProfilePath(""); }

    void WriteIni(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // any read. Earlier contents are replaced.
        std::ofstream(m_path) << text;
        testsupport::SaveFuzzSeed(text);
    }
    std::string Get(const char* app, const char* key, const char* def = "dflt", int size = 128) {
        char buffer[128];
        int n = GetProfileString(app, key, def, buffer, size);
        // Holds for single values only; a key list has NULs inside, where strlen would stop early.
        // The size passed must not exceed the 128 bytes of the buffer.
        EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
        return buffer;
    }

    std::string m_path;

private:
    // Deletes the directory and the INI file when the fixture object goes.
    QTemporaryDir m_dir;
};

// Device appears twice in different case, and its first value has blanks around it that must not
// be returned.
const char kIni[] =
    "; a comment line\n"
    "[Windows]\n"
    "Device = Laser Jet,HPPCL,LPT1:  \n"
    "spooler=yes\n"
    "DEVICE=second,ignored,LPT2:\n"
    "[devices]\n"
    "Laser Jet=HPPCL,LPT1:\n"
    "Plotter=HPPLOT,COM1:\n"
    "[numbers]\n"
    "plain=12\n"
    "negative=-3\n"
    "trailing=42xyz\n"
    "word=abc\n";

TEST_F(ProfileTest, FindsKeysWithoutRegardToCaseFirstOneCounting) {
    WriteIni(kIni);
    EXPECT_EQ(Get("windows", "device"), "Laser Jet,HPPCL,LPT1:");
    EXPECT_EQ(Get("WINDOWS", "Spooler"), "yes");
    EXPECT_EQ(Get("devices", "plotter"), "HPPLOT,COM1:");
}

TEST_F(ProfileTest, MissingEntriesGiveTheDefault) {
    WriteIni(kIni);
    EXPECT_EQ(Get("windows", "nokey"), "dflt");
    EXPECT_EQ(Get("nosection", "device"), "dflt");
    // A null default counts as an empty string.
    EXPECT_EQ(Get("windows", "nokey", nullptr), "");
    EXPECT_EQ(GetProfileInt("numbers", "absent", 77), 77);
}

TEST_F(ProfileTest, LongValuesAreCutToTheBuffer) {
    WriteIni(kIni);
    // Six bytes hold five characters and the NUL.
    EXPECT_EQ(Get("windows", "device", "", 6), "Laser");
}

TEST_F(ProfileTest, NullKeyListsTheKeysOfTheSection) {
    WriteIni(kIni);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    int n = GetProfileString("devices", nullptr, "", buffer, sizeof buffer);
    // The count takes in the NUL after each key, 10 + 8 = 18, but not the closing one. The
    // explicit length keeps the inner NULs in the comparison.
    EXPECT_EQ(std::string(buffer, n), std::string("Laser Jet\0Plotter\0", 18));
    EXPECT_EQ(buffer[n], '\0');  // the list ends with a second NUL

    // Cut short, the list still ends with two NULs.
    std::memset(buffer, '#', sizeof buffer);
    n = GetProfileString("devices", nullptr, "", buffer, 8);
    // Of 8 bytes two go to the closing NULs, leaving 6 characters of the first key.
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::string(buffer, 8), std::string("Laser \0\0", 8));

    // Keys that appear twice are listed once.
    n = GetProfileString("windows", nullptr, "", buffer, sizeof buffer);
    // The first spelling is the one listed: 7 + 8 = 15 bytes.
    EXPECT_EQ(std::string(buffer, n), std::string("Device\0spooler\0", 15));
}

TEST_F(ProfileTest, IntegersReadTheLeadingNumber) {
    WriteIni(kIni);
    EXPECT_EQ(GetProfileInt("numbers", "plain", 0), 12);
    EXPECT_EQ(GetProfileInt("numbers", "negative", 0), -3);
    EXPECT_EQ(GetProfileInt("numbers", "trailing", 0), 42);
    // The key exists, so text without digits gives 0; the default of 5 is for absent keys.
    EXPECT_EQ(GetProfileInt("numbers", "word", 5), 0);
}

TEST_F(ProfileTest, PrintersComeFromTheSystemWhenTheFileHasNone) {
    WriteIni("[other]\nx=1\n");
    // The expected device depends on the machine running the test, so it is worked out from Qt's
    // own answer.
    QString preferred = QPrinterInfo::defaultPrinterName();
    std::string device = Get("windows", "device", "none");
    if (preferred.isEmpty())
        EXPECT_EQ(device, "PDF Printer,PDF,FILE:");
    else
        EXPECT_EQ(device, preferred.toStdString() + ",CUPS,CUPS:");
    // The PDF entry is listed whether or not the system has a default printer.
    EXPECT_EQ(Get("devices", "PDF Printer"), "PDF,FILE:");
    for (const QString& queue : QPrinterInfo::availablePrinterNames())
        EXPECT_EQ(Get("devices", queue.toStdString().c_str()), "CUPS,CUPS:");
}

// A port the program could keep only cut short (a 40-character path ending
// in draft.txt would become "draft.") refuses its device, told once.
TEST_F(ProfileTest, DevicesWithPortsLongerThanThirtyCharactersAreRefused) {
    const std::string longPort = "~/charts/drafts/this-month/x/draft.txt";  // 38 characters
    const std::string fits = "~/charts/drafts/this-month/a.t";              // 30
    ASSERT_EQ(fits.size(), 30u);
    // The long port stands under both device and Draft. In Spaced the port ends at the blank, so
    // FILE: is what gets measured and the entry stays.
    WriteIni("[windows]\ndevice=Draft," + std::string("DRAFT,") + longPort + "\n[devices]\nDraft=DRAFT," + longPort +
             "\nShort=PDF," + fits + "\nSpaced=PDF,FILE: " + longPort + "\nPrinter=CUPS,CUPS:\n");
    harness::MessageBoxScript boxes;
    // The answer must be lined up before the first read, since reading is what raises the box.
    boxes.Expect(longPort, IDOK);
    EXPECT_EQ(Get("windows", "device"), "dflt");
    EXPECT_EQ(Get("devices", "Draft"), "dflt");
    EXPECT_EQ(Get("devices", "Short"), "PDF," + fits);
    EXPECT_EQ(Get("devices", "Spaced"), "PDF,FILE: " + longPort) << "only the first port counts";
    char keys[128] = {};
    GetProfileString("devices", nullptr, "", keys, sizeof(keys));
    // Draft is missing from the list as well. The 20 bytes are 6 + 7 + 7, ending with the last
    // letter of Printer.
    EXPECT_EQ(std::string(keys, 20), std::string("Short\0Spaced\0Printer\0", 20));
    ASSERT_EQ(boxes.Seen().size(), 1u) << "told once, however often the profile is read";
    EXPECT_NE(boxes.Seen()[0].text.find("\"Draft\""), std::string::npos);
    EXPECT_NE(boxes.Seen()[0].text.find("at most 30"), std::string::npos);
    EXPECT_EQ(boxes.Seen()[0].icon, (UINT)MB_ICONEXCLAMATION);
}

TEST(ProfileLocation, FollowsTheEnvironment) {
    setenv("ORVANE_WININI", "/some/where/win.ini", 1);
    EXPECT_EQ(platform::profile::ProfilePath(), "/some/where/win.ini");
    // Each variable is removed before the next is tried, as an earlier one takes precedence:
    // ORVANE_WININI names the file itself, XDG_CONFIG_HOME a directory above it, and HOME comes
    // last with .config added.
    unsetenv("ORVANE_WININI");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(platform::profile::ProfilePath(), "/cfg/orvane/win.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(platform::profile::ProfilePath(), "/home/someone/.config/orvane/win.ini");
}

}  // namespace
