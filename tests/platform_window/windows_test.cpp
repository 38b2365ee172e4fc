// Classes, creation and destruction, window data, subclassing, text.
#include "platform/window/pointer_params.h"
#include "platform/window/session.h"
#include "window_fixture.h"

#include <QWidget>
#include "platform/harness/input.h"

namespace {
// Numbers from WM_USER upward belong to the program, so DefWindowProc attaches no action to this
// one.
constexpr UINT WM_PROBE = WM_USER + 7;
}

TEST_F(WindowTest, ClassesRegisterOnceAndReportWhatWasRegistered) {
    const char* name = RegisterTestClass(CS_DBLCLKS, (HBRUSH)(COLOR_WINDOW + 1));
    WNDCLASS again{};
    again.lpfnWndProc = TestProc;
    // classCount starts at 0 in each new fixture, so the class above is TestWnd1 and this is the
    // same name in another case.
    again.lpszClassName = "testwnd1";  // names compare without case
    EXPECT_FALSE(RegisterClass(&again));

    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(GetModuleHandle(nullptr), name, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hbrBackground, (HBRUSH)(COLOR_WINDOW + 1));
    EXPECT_STREQ(info.lpszClassName, name);

    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_TRUE(UnregisterClass(name, GetModuleHandle(nullptr)));
    EXPECT_FALSE(GetClassInfo(GetModuleHandle(nullptr), name, &info));
}

TEST_F(WindowTest, CreationSendsCreateWithItsParameterThenSizeAndMove) {
    const char* cls = RegisterTestClass();
    int parameter = 42;
    int seen = 0;
    handler = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        // The last argument of CreateWindow arrives in lpCreateParams, so the handler can follow
        // it to the 42 while WM_CREATE is still being handled. Returning nullopt afterwards leaves
        // the answer to DefWindowProc, which lets the creation go on.
        if (m == WM_CREATE) seen = *static_cast<int*>(platform::ParamAs<CREATESTRUCT>(l)->lpCreateParams);
        return std::nullopt;
    };
    // With CW_USEDEFAULT as x and as width the system picks position and size, and the zero after
    // each of them is ignored.
    HWND hwnd = CreateWindow(cls, "Title", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL, CW_USEDEFAULT, 0,
                             CW_USEDEFAULT, 0, 0, 0, GetModuleHandle(nullptr), &parameter);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(seen, 42);
    std::vector<UINT> order = MessagesOf(hwnd);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(order[2], static_cast<UINT>(WM_MOVE));

    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_GT(rc.right, 100);  // a default size, not 0
    // WM_SIZE carries the client width in the low word of lParam and the height in the high word,
    // so both must agree with GetClientRect, which leaves out the scroll bars requested in the
    // style.
    Logged size = Messages(WM_SIZE)[0];
    EXPECT_EQ(LOWORD(size.lParam), rc.right);
    EXPECT_EQ(HIWORD(size.lParam), rc.bottom);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowTest, CreateAnsweringMinusOneFailsTheCreation) {
    const char* cls = RegisterTestClass();
    HWND created = 0;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            // CreateWindow is going to return 0, so the handle is kept here to ask afterwards
            // whether the window is really gone.
            created = h;
            return -1;
        }
        return std::nullopt;
    };
    EXPECT_EQ(CreateWindow(cls, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr), 0);
    ASSERT_NE(created, 0);
    EXPECT_FALSE(IsWindow(created));
    // A window that refuses WM_CREATE still gets WM_DESTROY, exactly once, so cleanup code written
    // there runs for it too.
    EXPECT_EQ(Messages(WM_DESTROY).size(), 1u);
}

TEST_F(WindowTest, ChildWindowsSitAtTheirClientPositionAndAreFoundById) {
    HWND parent = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(parent, 5, 7, 40, 20, 12);
    // Style 0 replaces the WS_VISIBLE default, so this child exists without being shown.
    HWND hidden = MakeChild(parent, 0, 0, 10, 10, 13, 0);
    EXPECT_EQ(GetDlgItem(parent, 12), child);
    EXPECT_EQ(GetDlgCtrlID(hidden), 13);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 12);
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), parent);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_FALSE(IsWindowVisible(hidden));

    // The child's own origin and the point (5, 7) in its parent must land on the same screen
    // position. Comparing the two avoids depending on where the desktop put the parent or how
    // thick its frame is.
    POINT origin = {0, 0}, parentOrigin = {5, 7};
    ClientToScreen(child, &origin);
    ClientToScreen(parent, &parentOrigin);
    EXPECT_EQ(origin.x, parentOrigin.x);
    EXPECT_EQ(origin.y, parentOrigin.y);
    RECT rc;
    GetClientRect(child, &rc);
    EXPECT_EQ(rc.right, 40);
    EXPECT_EQ(rc.bottom, 20);
}

// WM_DESTROY reaches a window before its children, which still exist then.
TEST_F(WindowTest, DestroyWindowTakesTheWholeTreeAndHandlesGoStale) {
    HWND top = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(top, 0, 0, 50, 50, 1);
    HWND grandchild = MakeChild(child, 0, 0, 10, 10, 2);
    HWND sibling = MakeChild(top, 60, 0, 50, 50, 3);
    // Focus, capture, a timer and a queued message now all refer to windows inside the tree, so
    // the destruction below has to release each of these.
    SetFocus(grandchild);
    SetCapture(child);
    SetTimer(grandchild, 1, 1000, nullptr);
    PostMessage(child, WM_PROBE, 0, 0);
    bool childAliveDuringParentDestroy = false;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY && h == top) childAliveDuringParentDestroy = IsWindow(grandchild);
        return std::nullopt;
    };
    ClearLog();
    EXPECT_TRUE(DestroyWindow(top));

    std::vector<HWND> destroyed;
    for (const Logged& l : Messages(WM_DESTROY)) destroyed.push_back(l.hwnd);
    // The order is depth first: the parent, then a child with everything below it, then the next
    // sibling.
    EXPECT_EQ(destroyed, (std::vector<HWND>{top, child, grandchild, sibling}));
    EXPECT_TRUE(childAliveDuringParentDestroy);

    // Calls on a stale handle fail quietly with 0 or FALSE. That matters to programs that keep
    // using a handle for a while after its window has gone.
    for (HWND h : {top, child, grandchild, sibling}) {
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(SendMessage(h, WM_PROBE, 0, 0), 0);
        EXPECT_FALSE(PostMessage(h, WM_PROBE, 0, 0));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_EQ(GetWindowLong(h, GWL_STYLE), 0);
        EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
        EXPECT_FALSE(DestroyWindow(h));
    }
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetCapture(), 0);
    ClearLog();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_TRUE(log.empty());  // the queued message went with its window
}

TEST_F(WindowTest, DestroyWindowDuringCreateMakesCreateWindowFail) {
    const char* cls = RegisterTestClass();
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            // The nested WM_CLOSE gets nullopt from this same handler, so the window is destroyed
            // while WM_CREATE is still running. The 0 returned next would accept the creation;
            // CreateWindow has to fail because the window no longer exists, not because of the
            // answer.
            SendMessage(h, WM_CLOSE, 0, 0);  // DefWindowProc destroys it
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(CreateWindow(cls, "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 0, 0, 0, nullptr), 0);
}

namespace {
// SubclassProc is a plain function with no object behind it, so the procedure to forward to and
// the list of messages it saw live at namespace scope.
FARPROC g_previous = nullptr;
std::vector<UINT> g_subclassSaw;
LRESULT SubclassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    g_subclassSaw.push_back(m);
    if (m == WM_PROBE) return 77;  // swallowed: the class procedure never sees it
    // Forwarding keeps the replaced procedure working; without it neither the fixture's log nor
    // DefWindowProc would see the message.
    return CallWindowProc(g_previous, h, m, w, l);
}
}  // namespace

TEST_F(WindowTest, SubclassingThroughSetWindowLongAndCallWindowProc) {
    HWND hwnd = MakeTopLevel();
    LONG classProc = GetWindowLong(hwnd, GWL_WNDPROC);
    ASSERT_NE(classProc, 0);
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(SubclassProc), GetModuleHandle(nullptr));
    // SetWindowLong hands back the procedure it replaces, as a LONG. g_previous must hold it
    // before the first message arrives, because SubclassProc forwards through it.
    g_previous = LongToProc(SetWindowLong(hwnd, GWL_WNDPROC, ProcToLong(instance)));
    EXPECT_EQ(ProcToLong(g_previous), classProc);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), ProcToLong(instance));

    ClearLog();
    EXPECT_EQ(SendMessage(hwnd, WM_PROBE, 0, 0), 77);
    EXPECT_TRUE(log.empty());
    PostMessage(hwnd, WM_USER + 8, 0, 0);
    DispatchAll();  // dispatch goes through the current procedure too
    EXPECT_EQ(g_subclassSaw, (std::vector<UINT>{WM_PROBE, WM_USER + 8}));
    // The subclass saw both messages, but the log holds just the second, since WM_PROBE was
    // answered before it got to TestProc.
    EXPECT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_USER + 8}));

    // Putting the old procedure back ends the subclass.
    SetWindowLong(hwnd, GWL_WNDPROC, ProcToLong(g_previous));
    SendMessage(hwnd, WM_PROBE, 0, 0);
    // The count stays at 2 while the log gains WM_PROBE, which shows that the message now goes
    // straight to the class procedure.
    EXPECT_EQ(g_subclassSaw.size(), 2u);
    EXPECT_EQ(MessagesOf(hwnd).back(), WM_PROBE);
}

TEST_F(WindowTest, WindowLongsStyleAndInstance) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION);
    // The fixture's WNDCLASS is zeroed and so asks for no extra window bytes, yet a long at offset
    // 4 must still be kept. The result is the previous value, 0 for a slot that was never written.
    EXPECT_EQ(SetWindowLong(hwnd, 4, 1234), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 1234);
    EXPECT_EQ(GetWindowWord(hwnd, GWW_HINSTANCE), GetModuleHandle(nullptr));
    EnableWindow(hwnd, FALSE);
    EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_DISABLED);
}

TEST_F(WindowTest, TopLevelTextIsTheQtTitleInCodePage1252) {
    HWND hwnd = MakeTopLevel();
    // In code page 1252 the byte e9 is é and 80 is €, so these six bytes become six characters in
    // the Qt title and must read back as the same six bytes.
    SetWindowText(hwnd, "Caf\xe9 \x80");
    EXPECT_EQ(harness::OuterWidget(hwnd)->windowTitle(), QString::fromUtf8("Café €"));
    char buffer[32];
    EXPECT_EQ(GetWindowTextLength(hwnd), 6);
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 6);
    EXPECT_STREQ(buffer, "Caf\xe9 \x80");
    // The size counts the terminator, so a buffer of 4 takes three characters.
    EXPECT_EQ(GetWindowText(hwnd, buffer, 4), 3);  // truncated, still terminated
    EXPECT_STREQ(buffer, "Caf");
}

TEST_F(WindowTest, EnableWindowTellsTheWindowAndReportsThePreviousState) {
    HWND hwnd = MakeTopLevel();
    ClearLog();
    // The result tells whether the window was disabled before the call, so FALSE here means that
    // it was enabled.
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));  // was enabled
    EXPECT_TRUE(EnableWindow(hwnd, FALSE));   // already disabled: no message
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(EnableWindow(hwnd, TRUE));
    std::vector<Logged> enables = Messages(WM_ENABLE);
    // Three calls made two changes of state, so WM_ENABLE arrives twice, first with FALSE and then
    // with TRUE.
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, FALSE);
    EXPECT_EQ(enables[1].wParam, TRUE);
}

TEST_F(WindowTest, FocusChangesAreToldToBothWindows) {
    HWND a = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = MakeChild(a, 0, 0, 20, 20, 1);
    SetFocus(a);
    // Clearing after the first SetFocus lets the exact count of 2 below cover just the move from
    // parent to child.
    ClearLog();
    EXPECT_EQ(SetFocus(child), a);
    // The window losing focus is told first, and wParam names the other window in both messages.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].hwnd, a);
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(log[0].wParam, child);
    EXPECT_EQ(log[1].hwnd, child);
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(log[1].wParam, a);
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(WindowTest, ShowWindowActivatesAndMaximiseReportsFullScreenSize) {
    HWND first = MakeTopLevel();
    HWND second = MakeTopLevel();
    ShowWindow(first, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), first);
    ClearLog();
    ShowWindow(second, SW_SHOWMAXIMIZED);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_TRUE(IsZoomed(second));
    std::vector<Logged> activates = Messages(WM_ACTIVATE);
    ASSERT_GE(activates.size(), 2u);
    // Deactivation of the old window comes before activation of the new one, so a program never
    // sees two active windows at once.
    EXPECT_EQ(activates[0].hwnd, first);
    EXPECT_EQ(activates[0].wParam, WA_INACTIVE);
    EXPECT_EQ(activates[1].hwnd, second);
    EXPECT_EQ(activates[1].wParam, WA_ACTIVE);
    std::vector<Logged> sizes = Messages(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wParam, SIZEFULLSCREEN);

    // Qt's own late reports of these activations change nothing.
    DispatchAll();
    EXPECT_EQ(GetActiveWindow(), second);
    // activates was copied before DispatchAll, so equal sizes mean that pumping the Qt events
    // added no WM_ACTIVATE.
    EXPECT_EQ(Messages(WM_ACTIVATE).size(), activates.size());

    ShowWindow(second, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(second));
    EXPECT_EQ(Messages(WM_SIZE).back().wParam, SIZEICONIC);
    // The window was maximized before it was minimized; SW_RESTORE is expected to bring it to
    // normal size, not back to maximized.
    ShowWindow(second, SW_RESTORE);
    EXPECT_FALSE(IsIconic(second));
    EXPECT_FALSE(IsZoomed(second));
    EXPECT_EQ(Messages(WM_SIZE).back().wParam, SIZENORMAL);
}

TEST_F(WindowTest, DefWindowProcSystemCommands) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(hwnd));
    SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(hwnd));
    // DefWindowProc agrees to the end of the session, so a window has to answer 0 itself to stop
    // it.
    EXPECT_EQ(SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0), 1);
    ClearLog();
    SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);  // WM_CLOSE, and its default destroys
    EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowTest, TheCloseBoxPostsCloseAndLeavesTheDecisionToTheProgram) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CLOSE) return 0;  // "not now"
        return std::nullopt;
    };
    ClearLog();
    // The Qt close has to be refused at once, whatever the program decides later. DispatchAll then
    // delivers WM_CLOSE, and the handler's 0 keeps DefWindowProc from destroying the window.
    EXPECT_FALSE(harness::OuterWidget(hwnd)->close());
    DispatchAll();
    EXPECT_EQ(Messages(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(harness::OuterWidget(hwnd)->isVisible());
}

TEST_F(WindowTest, EndOfSessionIsCancelledWhenOneWindowRefuses) {
    HWND willing = MakeTopLevel();
    HWND refusing = MakeTopLevel();
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_QUERYENDSESSION && h == refusing) return 0;
        return std::nullopt;
    };
    ClearLog();
    EXPECT_FALSE(platform::QueryEndSession());
    std::vector<Logged> ends = Messages(WM_ENDSESSION);
    // Two messages are expected although the query failed; FALSE in wParam tells a window that had
    // already agreed that the session goes on.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].hwnd, willing);
    EXPECT_EQ(ends[0].wParam, FALSE);

    // Without a handler DefWindowProc answers 1 for both windows, so the same query now succeeds.
    handler = nullptr;
    ClearLog();
    EXPECT_TRUE(platform::QueryEndSession());
    for (const Logged& l : Messages(WM_ENDSESSION)) EXPECT_EQ(l.wParam, TRUE);
}
