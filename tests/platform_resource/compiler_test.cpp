// The resource compiler on small scripts written into a temporary folder:
// the statements it understands, how it expands controls, and how it
// reports faults. The parsing is checked in-process on the tool's own code;
// the built tool itself (ORVANE_RC, or orvane_rc next to this test or one
// folder up) is run for its output and its exit status.
#include "tests/support/fuzz_seeds.h"
#include "tools/rc/emit.cpp"
#include "tools/rc/parser.cpp"
#include "tools/rc/source.cpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>

namespace {

// Feeds scripts to the resource compiler by two routes. Parse writes the text to test.rc,
// preprocesses it with the constants of platform/win16.h and returns the parsed rc::Script, while
// ParseError turns a thrown rc::CompileError into its message. RunCompiler starts the built tool
// on run.rc and returns its exit status and output. Both routes work in the fixture's temporary
// folder, so a header or data file that a script names must be written with WriteFile first. The
// source root is this file's path less its name and two folders, so the source tree must be
// present when the tests run.
std::string SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path().string(); }

std::string CompilerPath() {
    // A non-empty ORVANE_RC wins and is not checked for existence, so a wrong path shows up as a
    // failing run and not as a skipped test.
    if (const char* env = std::getenv("ORVANE_RC"); env && *env) return env;
    // The link leads to the running test binary, so the search does not depend on the working
    // directory.
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    for (const fs::path& candidate : {exe / "orvane_rc", exe.parent_path() / "orvane_rc"}) {
        if (fs::exists(candidate)) return candidate.string();
    }
    return "";
}

class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    std::string Path(const std::string& name) const {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    void WriteFile(const std::string& name, const std::string& text) {
        // Makes the folder for names such as "help/topic.txt"; one that exists already is no
        // error.
        fs::create_directories(fs::path(Path(name)).parent_path());
        // Binary mode keeps bytes such as CR and 0x1A exactly as the test gives them.
        std::ofstream(Path(name), std::ios::binary) << text;
        if (name.ends_with(".rc")) testsupport::SaveFuzzSeed(text);
    }

    rc::Script Parse(const std::string& script) {
        WriteFile("test.rc", script);
        rc::Preprocessor preprocessor({SourceRoot()});
        // Has to come before Run: the scripts use names such as MF_, WS_ and VK_ constants without
        // including a header for them.
        preprocessor.LoadDefinitions(SourceRoot() + "/platform/win16.h");
        return rc::ParseScript(preprocessor.Run(Path("test.rc")), m_dir.path().toStdString());
    }
    // The message of the fault the script has, or "" when it compiles.
    std::string ParseError(const std::string& script) {
        // Only CompileError is turned into text. Any other exception passes through and fails the
        // test.
        try {
            Parse(script);
        } catch (const rc::CompileError& e) { return e.what(); }
        return "";
    }

    struct Run {
        // The tool's exit code, or -1 when it was not found, could not be started or did not exit
        // normally.
        int status;
        std::string output;  // what the tool printed
    };
    Run RunCompiler(const std::string& script) {
        std::string compiler = CompilerPath();
        if (compiler.empty()) return {-1, "compiler not found"};
        WriteFile("run.rc", script);
        // The single quotes keep paths with spaces in one piece. The pipe carries standard output
        // only, so 2>&1 is needed to catch messages written to stderr.
        std::string command = "'" + compiler + "' '" + Path("run.rc") + "' '" + Path("out.cpp") + "' 2>&1";
        Run run{0, ""};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[512];
        while (pipe && fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        int status = pipe ? pclose(pipe) : -1;
        // pclose gives a wait status, not an exit code, so it has to be unpacked. The -1 of a
        // failed popen does not count as a normal exit and stays -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    QTemporaryDir m_dir;
};

TEST_F(CompilerTest, MenusKeepTheirStructureTextsAndOptions) {
    // In a raw string the backslashes reach the resource compiler untouched, so decoding \t, \010
    // and \b is its work and not that of C++.
    rc::Script s = Parse(R"(
#define IDM_OPEN 101
Main MENU
BEGIN
    POPUP "&File"
    {
        MENUITEM "&Open...\tCtrl+O", IDM_OPEN
        MENUITEM SEPARATOR
        POPUP "&Recent", GRAYED
        BEGIN
            MENUITEM "One", IDM_OPEN + 1, CHECKED, INACTIVE
        END
        MENUITEM "Wide", 103 MENUBARBREAK
    }
    MENUITEM "\010&Help", 0x70, HELP
    MENUITEM "\b""Quoted""", 105, MENUBREAK
END
)");
    ASSERT_EQ(s.menus.size(), 1u);
    // The menu tree is stored as a flat list in source order, with level as the nesting depth. An
    // item belongs to the nearest popup before it that is one level up: "One" at level 2 lies in
    // "&Recent", and "Wide" goes back to level 1 in "&File".
    struct Expected {
        const char* text;
        uint16_t id;
        uint16_t flags;
        uint8_t level;
    };
    // Popups and separators carry id 0. IDM_OPEN + 1 is worked out to 102, INACTIVE becomes
    // MF_DISABLED, \010 and \b both give character 8, and a doubled quote gives a single one.
    const Expected expected[] = {
        {"&File", 0, MF_POPUP, 0},
        {"&Open...\tCtrl+O", 101, 0, 1},
        {"", 0, MF_SEPARATOR, 1},
        {"&Recent", 0, MF_POPUP | MF_GRAYED, 1},
        {"One", 102, MF_CHECKED | MF_DISABLED, 2},
        {"Wide", 103, MF_MENUBARBREAK, 1},
        {"\b&Help", 0x70, MF_HELP, 0},
        {"\b\"Quoted\"", 105, MF_MENUBREAK, 0},
    };
    const auto& items = s.menus[0].items;
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].flags, expected[i].flags);
        EXPECT_EQ(items[i].level, expected[i].level);
    }
    EXPECT_EQ(s.menus[0].name.text, "Main");
}

TEST_F(CompilerTest, AcceleratorsStringsAndNumericNames) {
    // The string table mixes entries with and without a comma after the id, and both forms are
    // accepted.
    rc::Script s = Parse(R"(
keys ACCELERATORS
BEGIN
    VK_BACK, 222, VIRTKEY
    VK_INSERT, 224, VIRTKEY, CONTROL, SHIFT, ALT, NOINVERT
    "^C", 300
    "a", 301
    "a", 302, VIRTKEY
    65, 303, ASCII
END
STRINGTABLE
BEGIN
    0, "Using the Help Facility"
    45 "Bugs"
    7, "tab\there ""q"" \\ \101"
END
)");
    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& e = s.accelerators[0].entries;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].key, VK_BACK);
    EXPECT_EQ(e[0].flags, FVIRTKEY);
    EXPECT_EQ(e[1].key, VK_INSERT);
    EXPECT_EQ(e[1].flags, FVIRTKEY | FCONTROL | FSHIFT | FALT | FNOINVERT);
    // 'C' is 67 and the caret takes off 64, which leaves 3. The control key is part of the
    // character, so no FCONTROL flag is set.
    EXPECT_EQ(e[2].key, 3);  // Ctrl+C as a character
    EXPECT_EQ(e[2].flags, 0);
    // Without VIRTKEY the letter keeps its case, unlike the next entry.
    EXPECT_EQ(e[3].key, 'a');
    EXPECT_EQ(e[4].key, 'A');  // a virtual key is the upper-case letter
    EXPECT_EQ(e[5].key, 65);
    EXPECT_EQ(e[5].cmd, 303);

    ASSERT_EQ(s.strings.size(), 3u);
    EXPECT_EQ(s.strings[1].id, 45);
    EXPECT_EQ(s.strings[1].text, "Bugs");
    EXPECT_EQ(s.strings[2].text, "tab\there \"q\" \\ A");
}

TEST_F(CompilerTest, DialogControlsExpandToClassAndFullStyle) {
    WriteFile("ids.h", "#define IDC_HELP 320\n");
    rc::Script s = Parse(R"(
#include "ids.h"
Box DIALOG 10, 20, 188, 120
STYLE DS_MODALFRAME | WS_POPUP
CAPTION "Title"
FONT 8, "Helv"
BEGIN
    PUSHBUTTON "&Help", IDC_HELP, 1, 2, 3, 4
    DEFPUSHBUTTON "Ok", IDOK, 1, 2, 3, 4
    LTEXT "left", -1, 1, 2, 3, 4
    CTEXT "centre", -1, 1, 2, 3, 4, NOT WS_GROUP
    RTEXT "right", -1, 1, 2, 3, 4
    RADIOBUTTON "r", 10, 1, 2, 3, 4
    AUTORADIOBUTTON "ar", 11, 1, 2, 3, 4, WS_GROUP
    CHECKBOX "c", 12, 1, 2, 3, 4
    AUTOCHECKBOX "ac", 13, 1, 2, 3, 4
    STATE3 "s3", 14, 1, 2, 3, 4
    GROUPBOX "g", 15, 1, 2, 3, 4
    EDITTEXT 16, 1, 2, 3, 4, ES_UPPERCASE | NOT WS_TABSTOP
    LISTBOX 17, 1, 2, 3, 4, WS_VSCROLL
    COMBOBOX 18, 1, 2, 3, 4
    SCROLLBAR 19, 1, 2, 3, 4
    ICON "wficon", 20, 5, 6
    CONTROL "custom", 21, "Sample", WS_BORDER | 0x0003, -1, -2, 30, 40
    CONTROL "", 22, button, BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4
END
)");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    // The STYLE line names only the first two bits. CAPTION adds WS_CAPTION and FONT adds
    // DS_SETFONT.
    EXPECT_EQ(d.style, DWORD(DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.cy, 120);
    EXPECT_EQ(d.caption.value_or(""), "Title");
    EXPECT_EQ(d.fontName.value_or(""), "Helv");
    EXPECT_EQ(d.fontSize, 8);

    // Each control gets these two bits, whatever its statement says.
    const DWORD cv = WS_CHILD | WS_VISIBLE;
    struct Expected {
        const char* className;
        int id;
        DWORD style;
    };
    // A style is the default of the keyword, plus the bits the script adds, less those after NOT.
    // CTEXT thus loses the WS_GROUP that LTEXT keeps, and EDITTEXT loses its WS_TABSTOP. CONTROL
    // has no defaults beyond cv, and its class may be written as the bare word button.
    const Expected expected[] = {
        {"BUTTON", 320, cv | BS_PUSHBUTTON | WS_TABSTOP},
        {"BUTTON", 1, cv | BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"STATIC", -1, cv | SS_LEFT | WS_GROUP},
        {"STATIC", -1, cv | SS_CENTER},
        {"STATIC", -1, cv | SS_RIGHT | WS_GROUP},
        {"BUTTON", 10, cv | BS_RADIOBUTTON | WS_TABSTOP},
        {"BUTTON", 11, cv | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
        {"BUTTON", 12, cv | BS_CHECKBOX | WS_TABSTOP},
        {"BUTTON", 13, cv | BS_AUTOCHECKBOX | WS_TABSTOP},
        {"BUTTON", 14, cv | BS_3STATE | WS_TABSTOP},
        {"BUTTON", 15, cv | BS_GROUPBOX},
        {"EDIT", 16, cv | ES_LEFT | WS_BORDER | ES_UPPERCASE},
        {"LISTBOX", 17, cv | LBS_NOTIFY | WS_BORDER | WS_VSCROLL},
        {"COMBOBOX", 18, cv | 0x0001 /* CBS_SIMPLE */ | WS_TABSTOP},
        {"SCROLLBAR", 19, cv},
        {"STATIC", 20, cv | SS_ICON},
        {"Sample", 21, cv | WS_BORDER | 0x0003},
        {"BUTTON", 22, cv | BS_AUTOCHECKBOX | WS_TABSTOP},
    };
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (size_t i = 0; i < d.controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.controls[i].className, expected[i].className);
        EXPECT_EQ(d.controls[i].id, expected[i].id);
        EXPECT_EQ(d.controls[i].style, expected[i].style);
    }
    // Index 15 is the ICON statement: its text is the icon's name, and with only a position given
    // the size stays 0.
    EXPECT_EQ(d.controls[15].text, "wficon");
    EXPECT_EQ(d.controls[15].x, 5);
    EXPECT_EQ(d.controls[15].cx, 0);
    // Index 16 is the CONTROL statement with a negative position, which must keep its sign.
    EXPECT_EQ(d.controls[16].x, -1);
    EXPECT_EQ(d.controls[16].cy, 40);
}

TEST_F(CompilerTest, DialogWithoutStyleGetsTheDefaultOne) {
    rc::Script s = Parse("d DIALOG 0, 0, 10, 10\nBEGIN\nEND\n");
    ASSERT_EQ(s.dialogs.size(), 1u);
    EXPECT_EQ(s.dialogs[0].style, DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU));
    // A missing CAPTION leaves the value unset, which differs from an empty title, and WS_CAPTION
    // is not added.
    EXPECT_FALSE(s.dialogs[0].caption.has_value());
}

TEST_F(CompilerTest, RawResourcesComeFromFilesAndBlocks) {
    WriteFile("help/topic.txt", std::string("line\r\n\x1A", 7));
    // The length is given because the data starts with a zero byte; built from the literal alone,
    // the string would end there and be empty. Six header bytes and "rest" make 10.
    WriteFile("one.ico", std::string("\0\0\1\0\1\0rest", 10));
    rc::Script s = Parse(R"(
#define HELP_BASE 700
HELP_BASE + 1 TEXT "help/topic.txt"
app ICON "one.ico"
data RCDATA BEGIN 1, 0x1234L, "ab" END
)");
    ASSERT_EQ(s.raws.size(), 3u);
    EXPECT_TRUE(s.raws[0].name.isInt);
    // The name is an expression, 700 + 1, and so becomes a numeric id and not a string.
    EXPECT_EQ(s.raws[0].name.id, 701);
    EXPECT_EQ(s.raws[0].type, "TEXT");
    EXPECT_EQ(std::string(s.raws[0].data.begin(), s.raws[0].data.end()), std::string("line\r\n\x1A", 7));
    EXPECT_EQ(s.raws[1].type, "ICON");
    EXPECT_EQ(s.raws[1].data.size(), 10u);
    // A plain number takes two bytes, low byte first. The L suffix makes 0x1234 four bytes: 34 12
    // 00 00. The string adds its characters without a NUL, which gives 8 bytes in all.
    const std::vector<uint8_t> block{1, 0, 0x34, 0x12, 0, 0, 'a', 'b'};
    EXPECT_EQ(s.raws[2].data, block);
}

TEST_F(CompilerTest, ConditionalsAndCommentsAreHonoured) {
    // Left empty, because __has_include asks only whether the file exists.
    WriteFile("ids.h", "");
    // The lone quote in the first comment would open an unterminated string if comments were not
    // removed first, while the // inside a string has to stay.
    rc::Script s = Parse(R"(
// a line comment with "quotes
/* a block comment
   over lines */
#ifdef NOT_DEFINED
broken MENU BEGIN nonsense END
#else
STRINGTABLE BEGIN 1, "kept // not a comment" END
#endif
#if defined(RC_INVOKED) && 1
STRINGTABLE BEGIN 2, "also" /* inline */ END
#endif
#if __has_include("ids.h") && !__has_include(<nothere.h>)
STRINGTABLE BEGIN 3, "found" END
#endif
#if __has_include("nothere.h")
broken
#endif
)");
    // One string comes from each branch that is taken. The skipped branches hold text that would
    // not parse, so reaching this line also shows that they were left unread.
    ASSERT_EQ(s.strings.size(), 3u);
    EXPECT_EQ(s.strings[0].text, "kept // not a comment");
    EXPECT_EQ(s.menus.size(), 0u);
}

// A macro is not expanded again inside its own expansion, and is there again
// for the next use.
TEST_F(CompilerTest, MacrosExpandOnceInsideThemselvesAndAgainAfter) {
    // A name that is not expanded further counts as 0 in #if. SELF stops at itself and PING goes
    // to PONG and back to PING, so both negations are 1 and the second table is kept.
    rc::Script s = Parse(R"(
#define ONE 1
#define SELF SELF
#define PING PONG
#define PONG PING
#define ID(x) x
STRINGTABLE BEGIN ID(ONE), "first" END
#if !SELF && !PING && ID(ONE)
STRINGTABLE BEGIN ID(ONE) + ID(ONE), "second" END
#endif
)");
    ASSERT_EQ(s.strings.size(), 2u);
    EXPECT_EQ(s.strings[0].id, 1);
    // ID(ONE) + ID(ONE) is 1 + 1: the block on repeated expansion ends with each use, or the
    // second ID would stay unexpanded.
    EXPECT_EQ(s.strings[1].id, 2);
}

TEST_F(CompilerTest, FaultsNameTheirFileAndLine) {
    WriteFile("ids.h", "#define GOOD 1\n");
    struct Case {
        const char* script;
        const char* where;    // file:line
        const char* message;  // part of the message
    };
    // Lines are counted in the script itself, so an #include counts as one line whatever the
    // header holds. A missing END is reported at the last line of text, and the #ifdef case leaves
    // the line open. The long runs of parentheses, minus signs and exclamation marks go past the
    // nesting limits, which must end in an ordinary fault and not in an exhausted stack.
    const Case cases[] = {
        {"m MENU\nBEGIN\n  MENUITEM \"x\" 1\nEND\n", "test.rc:3:", "expected ','"},
        {"m MENU\nBEGIN\n  MENUITEM \"x\", UNKNOWN_ID\nEND\n", "test.rc:3:", "undefined symbol \"UNKNOWN_ID\""},
        {"#include \"ids.h\"\nd DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"a\", GOOD, 0, 0, 1, 1\n"
         "  PUSHBUTTON \"b\", NOT_DEFINED, 0, 0, 1, 1\nEND\n",
         "test.rc:5:", "undefined symbol \"NOT_DEFINED\""},
        {"k ACCELERATORS BEGIN\n\"a\", NO_SUCH_COMMAND\nEND\n", "test.rc:2:", "undefined symbol \"NO_SUCH_COMMAND\""},
        {"m MENU\nBEGIN\n  MENUITEM \"x\", 1\n", "test.rc:3:", "missing END"},
        {"\n\nSTRINGTABLE BEGIN 1, \"unterminated END\n", "test.rc:3:", "unterminated string"},
        {"d DIALOG 0, 0, 1, 1\nBEGIN\n  BUTTONX \"a\", 1, 0, 0, 1, 1\nEND\n",
         "test.rc:3:", "expected a control statement"},
        {"i ICON \"nothere.ico\"\n", "test.rc:1:", "cannot open file"},
        {"#include \"ids.h\"\n#include \"nothere.h\"\n", "test.rc:2:", "cannot find include file"},
        {"STRINGTABLE BEGIN 1, \"a\" 1, \"b\" END\n", "test.rc:1:", "duplicate string id 1"},
        {"k ACCELERATORS BEGIN \"ab\", 1 END\n", "test.rc:1:", "one character"},
        {"#ifdef X\n", "test.rc:", "missing #endif"},
        {"#if __has_include(ids.h)\n#endif\n", "test.rc:1:", "__has_include needs"},
        {"k ACCELERATORS BEGIN\n  VK_BACK << 930, 1\nEND\n", "test.rc:2:", "shift by 930 is out of range"},
        {"STRINGTABLE BEGIN 1 >> 32, \"a\" END\n", "test.rc:1:", "shift by 32 is out of range"},
        {"STRINGTABLE BEGIN 1 + ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "(((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((-----------------1, \"a\" END\n",
         "test.rc:1:", "expression nested too deeply"},
        {"#if !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
         "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
         "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!1\n#endif\n",
         "test.rc:1:", "#if expression nested too deeply"},
    };
    for (const Case& c : cases) {
        std::string error = ParseError(c.script);
        SCOPED_TRACE(c.script);
        // A script that compiles by mistake gives an empty message, in which neither part is
        // found, so the case fails.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(CompilerTest, ToolWritesTheBundleOrFailsWithFileAndLine) {
    if (CompilerPath().empty()) GTEST_SKIP() << "orvane_rc not found; set ORVANE_RC";
    // The doubled backslashes send \b and \344 to the tool as written, so the tool decodes them
    // and escapes them again on output.
    Run ok = RunCompiler("m MENU BEGIN MENUITEM \"\\bHelp\", 226 END\nSTRINGTABLE BEGIN 3, \"\\344\" END\n");
    EXPECT_EQ(ok.status, 0) << ok.output;
    std::ifstream in(Path("out.cpp"));
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(code.find("const ResourceBundle kProgramResources"), std::string::npos);
    // Character 8 comes out as three octal digits, the most an octal escape can have, so text
    // after it cannot become part of it. The id, the flags and the level follow.
    EXPECT_NE(code.find("{\"\\010Help\", 226, 0x0, 0}"), std::string::npos) << code;
    EXPECT_NE(code.find("{3, \"\\344\"}"), std::string::npos) << code;

    // The bundle of the good run has to go first, or the last check would find it and say nothing
    // about the failed run.
    fs::remove(Path("out.cpp"));
    Run bad = RunCompiler("m MENU\nBEGIN\n  POPUP \"x\"\n  BEGIN\n    MENUITEM \"y\" 5\n  END\nEND\n");
    // Exactly 1 is the tool's own report of a fault; a crash or a failed start would give another
    // status.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find(Path("run.rc") + ":5: expected ','"), std::string::npos) << bad.output;
    EXPECT_FALSE(fs::exists(Path("out.cpp")));
}

}  // namespace
