// The trace: how ORVANE_TRACE and ORVANE_TRACE_HWND are read, and the lines
// a process writes with them. The variables are read once at start-up, so
// the lines come from this executable run again with them set: the child
// case below makes calls of every channel and is skipped when run on its own.
#include "platform/core/trace.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using platform::trace::Parse;
using platform::trace::Settings;

TEST(TraceSettings, ChannelListsAndTheChosenWindow) {
    using namespace platform::trace;
    struct Case {
        const char* channels;
        const char* window;
        unsigned wantChannels;
        HWND wantWindow;
        int wantWarn = -1;  // -1: the same channels as the calls
        int wantFixme = -1;
    };
    // The window may be written in hexadecimal or decimal: 0x1234 is 4660. 0x123456 is a proper
    // number but does not fit in the 16 bits of a handle, so it counts as no choice, which is 0.
    const Case cases[] = {
        {nullptr, nullptr, 0, 0},
        {"", "", 0, 0},
        {"msg", nullptr, kMessages, 0},
        {"paint,gdi", nullptr, kPaint | kGdi, 0},
        {" mem , FILE ", nullptr, kMemory | kFiles, 0},
        {"all", nullptr, kAll, 0},
        {"msg,bogus,,file", nullptr, kMessages | kFiles, 0},  // unknown names are ignored
        {"msgs", nullptr, 0, 0},
        {"gdi", "0x1234", kGdi, 0x1234},
        {"gdi", "4660", kGdi, 0x1234},
        {"gdi", "0x12zz", kGdi, 0},    // not a number: every window
        {"gdi", "0x123456", kGdi, 0},  // not a handle
        {"print,clip,meta", nullptr, kPrint | kClipboard | kMetaFile, 0},
        {"warn", nullptr, 0, 0, kAll, 0},
        {"fixme:meta,warn:print", nullptr, 0, 0, kPrint, kMetaFile},
        {"gdi, FIXME : clip", nullptr, kGdi, 0, kGdi, kGdi | kClipboard},
        {"fixme:bogus,warn:", nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The null checks are needed because a std::string must not be built from a null pointer.
        SCOPED_TRACE(std::string(c.channels ? c.channels : "(null)") + " / " + (c.window ? c.window : "(null)"));
        const Settings s = Parse(c.channels, c.window);
        EXPECT_EQ(s.channels, c.wantChannels);
        EXPECT_EQ(s.gdiWindow, c.wantWindow);
        EXPECT_EQ(s.warn, c.wantWarn < 0 ? c.wantChannels : static_cast<unsigned>(c.wantWarn));
        EXPECT_EQ(s.fixme, c.wantFixme < 0 ? c.wantChannels : static_cast<unsigned>(c.wantFixme));
    }
}

TEST(TraceSettings, MessageNamesFollowTheClass) {
    // The same buffer is lent to each call, so a result is compared before the next call can
    // overwrite it.
    char buffer[24];
    using platform::trace::MessageName;
    EXPECT_STREQ(MessageName(WM_PAINT, "Orvane", buffer), "WM_PAINT");
    // Controls number their own messages from WM_USER, so WM_USER + 1 means one thing to a list
    // box and another to a button. Only the class name can tell them apart.
    EXPECT_STREQ(MessageName(WM_USER + 1, "ListBox", buffer), "LB_ADDSTRING");
    EXPECT_STREQ(MessageName(WM_USER + 1, "BUTTON", buffer), "BM_SETCHECK");
    EXPECT_STREQ(MessageName(WM_USER + 1, "Orvane", buffer), "WM_USER+1");
    EXPECT_STREQ(MessageName(WM_USER + 1, nullptr, buffer), "WM_USER+1");
    // A number below WM_USER without a known name is given as four hexadecimal digits.
    EXPECT_STREQ(MessageName(0x0037, "Orvane", buffer), "0x0037");
}

namespace {

// Two different numbers let the parent tell the sent message from the posted one: WM_USER+1 in the
// SendMessage line, WM_USER+2 in the DispatchMessage line.
constexpr UINT WM_SENT = WM_USER + 1;
constexpr UINT WM_POSTED = WM_USER + 2;

// The suite has its own name because the parent picks the case by it in --gtest_filter. Renaming
// the class or the case without changing the filter leaves the child with nothing to run.
class TraceChild : public WindowTest {};

}  // namespace

// Calls of every channel, in an order the parent checks.
TEST_F(TraceChild, MakesCallsOfEveryChannel) {
    if (qEnvironmentVariableIsEmpty("ORVANE_TRACE_CHILD")) GTEST_SKIP() << "run by TraceLines";
    HWND a = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // The messages and first paints of the new windows are dealt with before the marker, so they
    // do not add to the counts the parent checks.
    DispatchAll();
    std::fputs("-- begin\n", stderr);

    SendMessage(a, WM_SENT, 7, 9);
    PostMessage(b, WM_POSTED, 1, 0x00020003);
    DispatchAll();

    // Each LineTo in this case ends at a different point: (5,6) here, (30,40) and (50,60) further
    // down. The parent recognises the calls by these numbers, so they must stay distinct and match
    // its patterns.
    handler = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        LineTo(hdc, 5, 6);
        EndPaint(h, &ps);
        return 0;
    };
    // Only `a` is invalidated, so the parent can expect exactly one InvalidateRect, BeginPaint and
    // EndPaint line with this rectangle.
    RECT r = {10, 10, 20, 20};
    InvalidateRect(a, &r, FALSE);
    DispatchAll();
    handler = nullptr;

    for (HWND w : {a, b}) {
        HDC hdc = GetDC(w);
        MoveTo(hdc, 1, 2);
        LineTo(hdc, w == a ? 30 : 50, w == a ? 40 : 60);
        ReleaseDC(w, hdc);
    }
    // Red is the lowest byte of a colour value, so the parent finds this pen as 0x00FF, with style
    // 0 for PS_SOLID and width 1.
    DeleteObject(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));

    // GHND is 0x0042, the flags in the parent's pattern. The one unlock brings the lock count back
    // to zero, which is why GlobalUnlock is expected to return 0.
    HGLOBAL hMem = GlobalAlloc(GHND, 100);
    GlobalLock(hMem);
    GlobalUnlock(hMem);
    GlobalFree(hMem);

    QTemporaryDir dir;
    OFSTRUCT of;
    const std::string path = dir.filePath("trace.tmp").toStdString();
    // OF_CREATE | OF_WRITE is 0x1000 | 0x0001, the 0x1001 the parent looks for.
    int fd = OpenFile(path.c_str(), &of, OF_CREATE | OF_WRITE);
    _lwrite(fd, "hello", 5);
    _lclose(fd);

    // A fill the metafile cannot keep, and a metafile that does not parse.
    HDC hMeta = CreateMetaFile(nullptr);
    RECT fill = {0, 0, 10, 10};
    EXPECT_EQ(FillRect(hMeta, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    DeleteMetaFile(CloseMetaFile(hMeta));
    // A polyline record that says 100 points and holds one coordinate.
    const WORD broken[17] = {1, 9, 0x0300, 17, 0, 0, 5, 0, 0, 5, 0, META_POLYLINE, 100, 1, 3, 0, 0};
    // The sizes in the data are consistent: a header of 9 words, the polyline record of 5 and the
    // end record of 3 make the 17 that the header states. Only the point count is wrong, as 100
    // points need 200 coordinates, so the data is accepted here and the mismatch is noticed on
    // playing.
    HGLOBAL hBits = GlobalAlloc(GHND, sizeof broken);
    std::memcpy(GlobalLock(hBits), broken, sizeof broken);
    GlobalUnlock(hBits);
    // From here on the bits belong to the metafile, so `hBits` is not freed separately;
    // DeleteMetaFile below ends their use.
    HMETAFILE hBroken = SetMetaFileBits(hBits);
    EXPECT_NE(hBroken, 0);
    HDC hMemory = CreateCompatibleDC(0);
    // A bad record does not make the playing fail; the trace warning is the only sign of it.
    EXPECT_TRUE(PlayMetaFile(hMemory, hBroken));
    DeleteDC(hMemory);
    DeleteMetaFile(hBroken);

    if (OpenClipboard(a)) CloseClipboard();
    EXPECT_EQ(CreateDC("NOSUCH", "Printer", "FILE:", nullptr), 0);
    std::fputs("-- end\n", stderr);
}

namespace {

// The trace lines the child case writes with the given variables (unset
// when null), between its markers.
std::vector<std::string> TraceLines(const char* channels, const char* window = nullptr) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this variable the child case would skip itself and write no markers.
    env.insert("ORVANE_TRACE_CHILD", "1");
    // Settings inherited from the shell that runs the tests are dropped first, so a null argument
    // really means unset.
    env.remove("ORVANE_TRACE");
    env.remove("ORVANE_TRACE_HWND");
    if (channels) env.insert("ORVANE_TRACE", channels);
    if (window) env.insert("ORVANE_TRACE_HWND", window);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=TraceChild.MakesCallsOfEveryChannel"});
    // EXPECT is used since the ASSERT macros return without a value, which a function with a
    // result does not allow.
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    std::istringstream err(child.readAllStandardError().toStdString());
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(err, line);) {
        // Both markers begin with a dash, so the bracket test below keeps them out of the result.
        // It also drops whatever else reaches the error stream in between.
        if (line == "-- begin") inside = true;
        if (line == "-- end") inside = false;
        if (inside && !line.empty() && line[0] == '[') lines.push_back(line);
    }
    return lines;
}

// The lines that match `pattern` as a whole.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& pattern) {
    // The whole line has to match, so a pattern that leaves the end of a line open must finish
    // with ".*".
    const std::regex re(pattern);
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (std::regex_match(l, re)) out.push_back(l);
    return out;
}

}  // namespace

TEST(TraceLines, MessagesAndPaintsWithTheirWindowsAndRectangles) {
    const auto lines = TraceLines("msg,paint");
    const std::string w = "0x[0-9A-F]{4} \\(TestWnd[0-9]+\\)";
    EXPECT_EQ(Matching(lines, "\\[msg\\] SendMessage " + w + " WM_USER\\+1 wParam=0x0007 lParam=0x00000009").size(),
              1u);
    EXPECT_EQ(Matching(lines, "\\[msg\\] DispatchMessage " + w + " WM_USER\\+2 wParam=0x0001 lParam=0x00020003").size(),
              1u);
    EXPECT_EQ(Matching(lines, "\\[paint\\] InvalidateRect " + w + " rect=\\(10,10\\)-\\(20,20\\) erase=0").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[msg\\] DispatchMessage " + w + " WM_PAINT .*").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[paint\\] BeginPaint " + w + " hdc=0x[0-9A-F]{4} rect=\\(10,10\\)-\\(20,20\\) erase=0")
                  .size(),
              1u);
    EXPECT_EQ(Matching(lines, "\\[paint\\] EndPaint " + w + " hdc=0x[0-9A-F]{4} rect=\\(10,10\\)-\\(20,20\\)").size(),
              1u);
    EXPECT_EQ(Matching(lines, "\\[(gdi|mem|file)\\].*").size(), 0u) << "channels that are off";
}

TEST(TraceLines, GdiCallsOfEveryWindowOrOfTheChosenOne) {
    const auto all = TraceLines("gdi");
    const auto first = Matching(all, "\\[gdi\\] (0x[0-9A-F]{4}) LineTo\\(0x[0-9A-F]{4}, 30, 40\\)");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(Matching(all, "\\[gdi\\] 0x[0-9A-F]{4} LineTo\\(0x[0-9A-F]{4}, 50, 60\\)").size(), 1u);
    EXPECT_EQ(Matching(all, "\\[gdi\\] 0x[0-9A-F]{4} LineTo\\(0x[0-9A-F]{4}, 5, 6\\)").size(), 1u) << "in WM_PAINT";
    EXPECT_EQ(Matching(all, "\\[gdi\\] CreatePenIndirect\\(0, 1, 0x00FF\\) = 0x[0-9A-F]{4}").size(), 1u);
    EXPECT_EQ(Matching(all, "\\[gdi\\] DeleteObject\\(0x[0-9A-F]{4}\\)").size(), 1u);
    EXPECT_EQ(Matching(all, "\\[(msg|paint|mem|file)\\].*").size(), 0u);

    // "[gdi] " takes six characters and a handle such as 0x1234 another six, hence substr(6, 6).
    const std::string hwnd = first[0].substr(6, 6);
    // This is a new process, so the handle found in the first run is of use only because the child
    // creates its windows in the same order and gets the same handle for `a`.
    const auto chosen = TraceLines("gdi", hwnd.c_str());
    // With no lines at all the next check would compare 0 with 0 and pass.
    EXPECT_FALSE(chosen.empty());
    EXPECT_EQ(Matching(chosen, "\\[gdi\\] " + hwnd + " .*").size(), chosen.size()) << "only the chosen window";
    EXPECT_EQ(Matching(chosen, "\\[gdi\\] " + hwnd + " LineTo\\(0x[0-9A-F]{4}, 30, 40\\)").size(), 1u);
    EXPECT_EQ(Matching(chosen, "\\[gdi\\] " + hwnd + " ReleaseDC\\(" + hwnd + ", 0x[0-9A-F]{4}\\)").size(), 1u);
}

TEST(TraceLines, MemoryAndFileCallsWithTheirResults) {
    const auto lines = TraceLines("mem,file");
    const auto alloc = Matching(lines, "\\[mem\\] GlobalAlloc\\(0x0042, 100\\) = (0x[0-9A-F]{4})");
    ASSERT_EQ(alloc.size(), 1u);
    // The result ends the line and a handle is six characters long, so the last six are the handle
    // that the lock, unlock and free lines must repeat.
    const std::string h = alloc[0].substr(alloc[0].size() - 6);
    EXPECT_EQ(Matching(lines, "\\[mem\\] GlobalLock\\(" + h + "\\) = 0x[0-9a-f]+").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[mem\\] GlobalUnlock\\(" + h + "\\) = 0").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[mem\\] GlobalFree\\(" + h + "\\) = 0x0000").size(), 1u);

    const auto open = Matching(lines, "\\[file\\] OpenFile\\(\".*/trace\\.tmp\", 0x1001\\) = ([0-9]+)");
    ASSERT_EQ(open.size(), 1u);
    // The file number can have any count of digits, so it is cut out after the last space instead
    // of by a fixed length.
    const std::string fd = open[0].substr(open[0].rfind(' ') + 1);
    EXPECT_EQ(Matching(lines, "\\[file\\] _lwrite\\(" + fd + ", 5\\) = 5").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[file\\] _lclose\\(" + fd + "\\) = 0").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[(msg|paint|gdi)\\].*").size(), 0u);
}

TEST(TraceLines, NotesOfTheirLevelAndChannel) {
    // The two prefixed entries turn on notes for meta but not its calls, while print and clip
    // stand alone and trace their calls.
    const auto lines = TraceLines("fixme:meta,warn:meta,print,clip");
    EXPECT_EQ(Matching(lines, "\\[meta\\] fixme: FillRect has no metafile record; the call fails").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[meta\\] warn: record 0x0325 holds fewer points or bytes than it says").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[meta\\] [A-Z].*").size(), 0u) << "the calls of the channel are off";
    EXPECT_EQ(Matching(lines, "\\[clip\\] OpenClipboard\\(0x[0-9A-F]{4}\\) = 1").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[clip\\] CloseClipboard\\(\\) = 1").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[print\\] CreateDC\\(\"NOSUCH\", \"Printer\", \"FILE:\"\\) = 0x0000").size(), 1u);
    EXPECT_EQ(Matching(lines, "\\[(msg|paint|gdi|mem|file)\\].*").size(), 0u);

    const auto warnings = TraceLines("warn");
    EXPECT_EQ(Matching(warnings, "\\[meta\\] warn: .*").size(), 1u);
    EXPECT_EQ(Matching(warnings, ".* fixme: .*").size(), 0u);
    EXPECT_EQ(Matching(warnings, "\\[[a-z]+\\] [A-Z].*").size(), 0u) << "no calls";
}

TEST(TraceLines, NothingWhenTheVariableIsUnsetOrNamesNoChannel) {
    EXPECT_TRUE(TraceLines(nullptr).empty());
    EXPECT_TRUE(TraceLines("none").empty());
    // The two empty results above mean something only if the child does write trace lines when
    // asked, which this shows.
    EXPECT_FALSE(TraceLines("all").empty());
}
