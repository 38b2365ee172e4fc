// Qt input arriving as messages: mouse, keys, capture, cursor position.
#include "platform/harness/input.h"
#include "window_fixture.h"

#include <QWidget>

namespace {

// Keeps the messages of the listed kinds in the order they were logged, so tests can compare whole
// sequences without the other messages a window gets. A kind listed twice would give its messages
// twice.
std::vector<Logged> Only(const std::vector<Logged>& log, std::initializer_list<UINT> kinds) {
    std::vector<Logged> result;
    for (const Logged& l : log)
        for (UINT k : kinds)
            if (l.message == k) result.push_back(l);
    return result;
}

constexpr std::initializer_list<UINT> kMouse = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,    WM_LBUTTONDBLCLK,
                                                WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_RBUTTONDBLCLK};
// Holds plain and system key messages together, so a key that arrives as the wrong sort shows up
// as a mismatch rather than vanishing from the result.
constexpr std::initializer_list<UINT> kKeys = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR};

}  // namespace

TEST_F(WindowTest, MouseEventsBecomeMessagesWithClientPointsAndKeyFlags) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    // Creating and showing the window sends messages of its own; they are read first and then
    // dropped, so the log holds only what the input below causes.
    ClearLog();
    harness::MouseMove(hwnd, 5, 6);
    harness::MousePress(hwnd, 30, 40, Qt::LeftButton, Qt::ShiftModifier);
    harness::MouseMove(hwnd, 31, 42, Qt::LeftButton, Qt::ControlModifier);
    harness::MouseRelease(hwnd, 31, 42);
    harness::MousePress(hwnd, 7, 8, Qt::RightButton);
    harness::MouseRelease(hwnd, 7, 8, Qt::RightButton);
    EXPECT_TRUE(log.empty());  // nothing reaches the procedure before the loop reads it
    DispatchAll();

    struct Expected {
        UINT message;
        WPARAM flags;
        int x, y;
    };
    // The flags give the state once the event has happened: a press includes its own button, a
    // release no longer does. The move made with the left button held therefore carries
    // MK_LBUTTON, while WM_LBUTTONUP carries 0.
    const Expected expected[] = {{WM_MOUSEMOVE, 0, 5, 6},
                                 {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 30, 40},
                                 {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 31, 42},
                                 {WM_LBUTTONUP, 0, 31, 42},
                                 {WM_RBUTTONDOWN, MK_RBUTTON, 7, 8},
                                 {WM_RBUTTONUP, 0, 7, 8}};
    std::vector<Logged> got = Only(log, kMouse);
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].flags);
        // LOWORD and HIWORD give unsigned values; the cast to INT16 restores the sign that client
        // coordinates can have.
        EXPECT_EQ(static_cast<INT16>(LOWORD(got[i].lParam)), expected[i].x);
        EXPECT_EQ(static_cast<INT16>(HIWORD(got[i].lParam)), expected[i].y);
    }
}

TEST_F(WindowTest, DoubleClicksOnlyForClassesThatAskForThem) {
    struct Case {
        UINT classStyle;
        std::vector<UINT> expected;
    };
    // The input is the same in both cases, and only the class style differs. The second press
    // becomes WM_LBUTTONDBLCLK with CS_DBLCLKS and stays an ordinary WM_LBUTTONDOWN without it;
    // both releases are the same.
    const Case cases[] = {
        {CS_DBLCLKS, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, c.classStyle);
        DispatchAll();
        ClearLog();
        harness::MouseDoubleClick(hwnd, 10, 10);
        DispatchAll();
        std::vector<UINT> got;
        for (const Logged& l : Only(log, kMouse)) got.push_back(l.message);
        EXPECT_EQ(got, c.expected) << "class style " << c.classStyle;
    }
}

TEST_F(WindowTest, CaptureTakesMouseInputFromOutsideItsClientArea) {
    HWND a = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(a, 20, 20, 40, 40, 1);
    DispatchAll();
    // The two client origins in screen coordinates let the test work out where a point of b lies
    // as seen from a, wherever the windows were placed.
    QPoint aOrigin = harness::ClientWidget(a)->mapToGlobal(QPoint(0, 0));
    QPoint bOrigin = harness::ClientWidget(b)->mapToGlobal(QPoint(0, 0));

    // SetCapture returns the window that had the capture before, here none.
    EXPECT_EQ(SetCapture(a), 0);
    EXPECT_EQ(GetCapture(), a);
    ClearLog();
    harness::MouseMove(b, 3, 4);       // over another window
    harness::MouseMove(a, -15, 500);   // outside a's client area
    harness::MousePress(child, 1, 1);  // over a's child
    DispatchAll();
    std::vector<Logged> got = Only(log, kMouse);
    ASSERT_EQ(got.size(), 3u);
    for (const Logged& l : got) EXPECT_EQ(l.hwnd, a);
    // From b's client point to the screen, then to a's client area. If b's origin lay 100 to the
    // right of a's, the x expected would be 103.
    QPoint expected = bOrigin + QPoint(3, 4) - aOrigin;
    EXPECT_EQ(static_cast<INT16>(LOWORD(got[0].lParam)), expected.x());
    EXPECT_EQ(static_cast<INT16>(HIWORD(got[0].lParam)), expected.y());
    // Points outside the client area are passed on as they are, not clipped to it. Without the
    // signed cast, -15 would read as 65521.
    EXPECT_EQ(static_cast<INT16>(LOWORD(got[1].lParam)), -15);
    EXPECT_EQ(static_cast<INT16>(HIWORD(got[1].lParam)), 500);
    EXPECT_EQ(got[2].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // The child sits at 20 in its parent, so its point 1 is a's point 21: the press is converted
    // to the capturing window's coordinates, not left in the child's.
    EXPECT_EQ(static_cast<INT16>(LOWORD(got[2].lParam)), 21);

    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    ClearLog();
    // Repeats the first move of the captured part, so the only difference is the capture, and the
    // message now goes to the window under the pointer.
    harness::MouseMove(b, 3, 4);
    DispatchAll();
    got = Only(log, kMouse);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, b);
}

TEST_F(WindowTest, DisabledWindowsGetNoInput) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(hwnd, 0, 0, 50, 50, 1);
    DispatchAll();
    // Only the parent is disabled; the child's own state is left alone, so its silence below must
    // come from the parent.
    EnableWindow(hwnd, FALSE);
    ClearLog();
    harness::Click(hwnd, 100, 100);
    harness::Click(child, 5, 5);  // a child of a disabled window is disabled too
    harness::KeyClick(hwnd, Qt::Key_A);
    DispatchAll();
    EXPECT_TRUE(Only(log, kMouse).empty());
    EXPECT_TRUE(Only(log, kKeys).empty());
}

TEST_F(WindowTest, KeysBecomeKeyMessagesAndTranslateAddsTheCharacter) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    ClearLog();
    harness::KeyPress(hwnd, Qt::Key_A);
    // A second press with no release between them, as a held key gives. It must yield another
    // key-down and character, but no key-up of its own.
    harness::KeyPress(hwnd, Qt::Key_A, Qt::NoModifier, "a", /*autoRepeat=*/true);
    harness::KeyRelease(hwnd, Qt::Key_A);
    DispatchAll();
    std::vector<Logged> got = Only(log, kKeys);
    // Three key events make five messages, because each of the two presses adds a WM_CHAR. The
    // checks below index up to 4, so the count has to hold first.
    ASSERT_EQ(got.size(), 5u);
    // The character comes right after its key, before the next key message.
    const UINT order[] = {WM_KEYDOWN, WM_CHAR, WM_KEYDOWN, WM_CHAR, WM_KEYUP};
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].message, order[i]) << i;
    EXPECT_EQ(got[0].wParam, 'A');
    EXPECT_EQ(got[1].wParam, 'a');
    EXPECT_EQ(LOWORD(got[0].lParam), 1);                             // repeat count
    EXPECT_EQ(got[0].lParam & (1L << 30), 0);                        // was up before
    EXPECT_NE(got[2].lParam & (1L << 30), 0);                        // auto-repeat: was down
    // Bit 31 is the sign bit of a 32-bit LPARAM; the cast to DWORD makes the test an unsigned one.
    EXPECT_NE(static_cast<DWORD>(got[4].lParam) & 0x80000000u, 0u);  // release
    EXPECT_EQ(got[0].lParam & (1L << 29), 0);                        // no Alt
}

TEST_F(WindowTest, CharactersAreCodePage1252) {
    struct Case {
        Qt::Key key;
        const char* utf8;
        BYTE expected;
    };
    // The first three cases cover the ways a character can map: é has the same value in Unicode
    // and in the code page, € is U+20AC but becomes 0x80, and Ω has no place in the code page and
    // becomes a question mark. The rest are keys that give control characters: 13, 9, 8 and 27.
    const Case cases[] = {
        {Qt::Key_Eacute, "é", 0xE9}, {Qt::Key_unknown, "€", 0x80}, {Qt::Key_unknown, "Ω", '?'},
        {Qt::Key_Return, "\r", 13},  {Qt::Key_Tab, "\t", 9},       {Qt::Key_Backspace, "", 8},
        {Qt::Key_Escape, "", 27},
    };
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    for (const Case& c : cases) {
        ClearLog();
        harness::KeyClick(hwnd, c.key, Qt::NoModifier, QString::fromUtf8(c.utf8));
        DispatchAll();
        std::vector<Logged> chars = Messages(WM_CHAR);
        ASSERT_EQ(chars.size(), 1u) << c.utf8;
        EXPECT_EQ(chars[0].wParam, c.expected) << c.utf8;
    }
    // Keys that type nothing get no WM_CHAR, whatever Qt's text says.
    ClearLog();
    harness::KeyClick(hwnd, Qt::Key_Delete);
    harness::KeyClick(hwnd, Qt::Key_Left);
    DispatchAll();
    EXPECT_TRUE(Messages(WM_CHAR).empty());
    // Shows that both keys did arrive, so the missing characters are not due to lost input.
    EXPECT_EQ(Messages(WM_KEYDOWN).size(), 2u);
}

TEST_F(WindowTest, AltAndF10AreSystemKeys) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    ClearLog();
    // One click with the Alt modifier stands for four key events: Alt down, F down, F up, Alt up.
    // The character makes it five messages.
    harness::KeyClick(hwnd, Qt::Key_F, Qt::AltModifier, "f");
    harness::KeyClick(hwnd, Qt::Key_F10);
    DispatchAll();
    std::vector<Logged> got = Only(log, kKeys);
    std::vector<std::pair<UINT, WPARAM>> pairs;
    for (const Logged& l : got) pairs.emplace_back(l.message, l.wParam);
    // F10 is a system key even without Alt, but it types nothing, so no WM_SYSCHAR stands between
    // its two messages.
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'F'},    {WM_SYSCHAR, 'f'},    {WM_SYSKEYUP, 'F'},
        {WM_SYSKEYUP, VK_MENU},   {WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}};
    EXPECT_EQ(pairs, expected);
    ASSERT_GE(got.size(), 2u);
    // Index 1 is the key-down of F, which comes after Alt's own. Bit 29 tells that Alt was down at
    // the time.
    EXPECT_NE(got[1].lParam & (1L << 29), 0);  // Alt held
}

// GetKeyState follows the messages the program has read, not Qt's present state.
TEST_F(WindowTest, KeyStateIsThatOfTheMessageBeingHandled) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    bool shiftDownAtInsert = false;
    handler = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        // GetKeyState sets the high bit of its result for a key that is down, which makes the
        // value negative. Shift's release is already queued by now but not yet read, so the key
        // must still count as down.
        if (m == WM_KEYDOWN && w == VK_INSERT) shiftDownAtInsert = GetKeyState(VK_SHIFT) < 0;
        return std::nullopt;
    };
    harness::KeyClick(hwnd, Qt::Key_Insert, Qt::ShiftModifier);  // all of it is queued before anything is read
    DispatchAll();
    EXPECT_TRUE(shiftDownAtInsert);
    // DispatchAll has read Shift's release too, so the same call now reports the key as up.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    // The low bit is the toggle state. It is compared with its earlier value because the test does
    // not assume that Caps Lock starts off.
    const int before = GetKeyState(VK_CAPITAL) & 1;
    harness::KeyClick(hwnd, Qt::Key_CapsLock);
    DispatchAll();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, before ^ 1);  // toggled
}

TEST_F(WindowTest, KeysGoToTheFocusWindow) {
    HWND top = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(top, 0, 0, 30, 30, 1);
    DispatchAll();
    SetFocus(child);
    // Drops the messages the focus change itself caused, leaving those of the key.
    ClearLog();
    // The key is sent to the top-level window on purpose: the focus, not the window that Qt input
    // came in on, decides who gets the message.
    harness::KeyClick(top, Qt::Key_B);
    DispatchAll();
    ASSERT_FALSE(Messages(WM_KEYDOWN).empty());
    EXPECT_EQ(Messages(WM_KEYDOWN)[0].hwnd, child);
}

TEST_F(WindowTest, SetCursorPosMovesThePointerAndReportsTheMoveOnce) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    POINT pt = {50, 60};
    // Replaces the client point in pt with its screen position, which is what SetCursorPos and
    // GetCursorPos work in.
    ClientToScreen(hwnd, &pt);
    ClearLog();
    SetCursorPos(pt.x, pt.y);
    POINT now;
    // Asked before any message is read: the new position holds at once, while the WM_MOUSEMOVE
    // waits in the queue.
    GetCursorPos(&now);
    EXPECT_EQ(now.x, pt.x);
    EXPECT_EQ(now.y, pt.y);
    DispatchAll();
    std::vector<Logged> moves = Messages(WM_MOUSEMOVE);
    // Exactly one move may come, in client coordinates again, so the 50 and 60 from the start
    // return.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, hwnd);
    EXPECT_EQ(LOWORD(moves[0].lParam), 50);
    EXPECT_EQ(HIWORD(moves[0].lParam), 60);
}

TEST_F(WindowTest, CursorsAndMousePresence) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    HCURSOR wait = LoadCursor(0, IDC_WAIT);
    ASSERT_NE(arrow, 0);
    ASSERT_NE(wait, 0);
    EXPECT_EQ(LoadCursor(0, IDC_WAIT), wait);  // system cursors are shared
    EXPECT_EQ(LoadCursor(0, MAKEINTRESOURCE(1)), 0);
    SetCursor(wait);
    // SetCursor returns the cursor it replaces, which is how the test sees that the call before it
    // took effect.
    EXPECT_EQ(SetCursor(arrow), wait);
    // ShowCursor returns a display count, not a state. It starts at 0 here, hiding takes it to -1,
    // and showing brings it back to 0, so calls have to be paired.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);

    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
    platform::SetMousePresent(false);
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 0);
    // The low word of GetVersion has the major version in its low byte and the minor in its high
    // byte, so 3 and 0 mean Windows 3.0.
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 3);
    EXPECT_EQ(HIBYTE(LOWORD(GetVersion())), 0);
}
