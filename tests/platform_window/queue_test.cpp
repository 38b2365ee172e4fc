// The queue: order of posted and sent messages, synthesised WM_PAINT and
// WM_TIMER, WM_QUIT, nested loops.
#include "platform/harness/clock.h"
#include "platform/window/message_queue.h"
#include "platform/window/timers.h"
#include "window_fixture.h"

using namespace std::chrono_literals;

#include <QElapsedTimer>
#include <QThread>

namespace {

// These three sit just above WM_USER, so a filter of WM_USER to WM_USER + 10 catches them and
// leaves out system messages such as WM_PAINT and WM_TIMER, whose numbers lie below WM_USER.
constexpr UINT WM_A = WM_USER + 1;
constexpr UINT WM_B = WM_USER + 2;
constexpr UINT WM_C = WM_USER + 3;

// Reads messages until one satisfies `stop` or `ms` have passed.
bool PumpUntil(const std::function<bool()>& stop, int ms) {
    QElapsedTimer clock;
    clock.start();
    MSG msg;
    while (!stop()) {
        // The time is looked at only after `stop` has said no, so a condition met by the last
        // dispatched message still counts as success even if the limit has passed meanwhile.
        if (clock.elapsed() > ms) return false;
        // PeekMessage returns at once when nothing waits, where GetMessage would block and the
        // time limit could not take effect. The short sleep in the other branch keeps the wait
        // from using a whole processor.
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        else
            QThread::msleep(2);
    }
    return true;
}

}  // namespace

TEST_F(WindowTest, PostedMessagesComeInOrderAndSentOnesAtOnce) {
    HWND a = MakeTopLevel();
    HWND b = MakeTopLevel();
    // Creating a window already sends messages to its procedure; without this the log would hold
    // more than the one entry counted below.
    ClearLog();
    PostMessage(a, WM_A, 1, 0);
    PostMessage(b, WM_B, 2, 0);
    PostMessage(a, WM_C, 3, 0);
    EXPECT_EQ(SendMessage(b, WM_B, 9, 0), 0);
    ASSERT_EQ(log.size(), 1u);  // the sent one, before any posted one
    EXPECT_EQ(log[0].wParam, 9);

    ClearLog();
    MSG msg;
    std::vector<WPARAM> order;
    while (PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE)) order.push_back(msg.wParam);
    // The messages were posted to a, b and a in turn, so 1, 2, 3 shows one order across windows
    // rather than one list per window.
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(WindowTest, PeekMessageFiltersByWindowAndRangeAndCanLeaveTheMessage) {
    HWND a = MakeTopLevel();
    HWND b = MakeTopLevel();
    DispatchAll();
    PostMessage(a, WM_A, 1, 0);
    PostMessage(b, WM_B, 2, 0);
    PostMessage(a, WM_C, 3, 0);
    MSG msg;
    // The message for `a` with wParam 1 is older, so the window filter has to skip it to reach 2.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 2);
    // A range of one number takes the newest message out from behind two older ones, whose order
    // must not change.
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_C, WM_C, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);  // left in place by PM_NOREMOVE
    EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(WindowTest, PaintComesOnlyWhenNothingIsPostedAndCoversAllInvalidations) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    RECT r1 = {10, 10, 20, 20};
    RECT r2 = {50, 40, 60, 45};
    InvalidateRect(hwnd, &r1, FALSE);
    // Posted between the two invalidations, to show that a paint has no place of its own in the
    // queue: it waits for WM_A although the first invalidation came earlier.
    PostMessage(hwnd, WM_A, 0, 0);
    InvalidateRect(hwnd, &r2, FALSE);

    RECT paint{};
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        // BeginPaint validates the update region. A handler that took WM_PAINT without it would be
        // given the same paint again, and the queue would not run dry.
        BeginPaint(h, &ps);
        paint = ps.rcPaint;
        EndPaint(h, &ps);
        return 0;
    };
    ClearLog();
    DispatchAll();
    ASSERT_EQ(MessagesOf(hwnd), (std::vector<UINT>{WM_A, WM_PAINT}));
    // The paint rectangle is the bounding box of both parts: left min(10, 50) = 10, top min(10,
    // 40) = 10, right max(20, 60) = 60, bottom max(20, 45) = 45.
    EXPECT_EQ(paint.left, 10);
    EXPECT_EQ(paint.top, 10);
    EXPECT_EQ(paint.right, 60);
    EXPECT_EQ(paint.bottom, 45);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(WindowTest, UpdateRegionStaysInsideAClientAreaThatShrinks) {
    // Wholly invalid without scroll bars; then both bars appear before the
    // paint and take their share of the client area.
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_VISIBLE);
    // A range of 0 to 0 hides a bar and 0 to 10 shows it, which changes the client area without
    // resizing the window.
    SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
    SetScrollRange(hwnd, SB_HORZ, 0, 0, FALSE);
    DispatchAll();
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT before;
    GetClientRect(hwnd, &before);
    SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
    SetScrollRange(hwnd, SB_HORZ, 0, 10, FALSE);
    RECT client;
    GetClientRect(hwnd, &client);
    // If the bars took no room, the checks below would hold without any clipping, so the test
    // stops here in that case.
    ASSERT_LT(client.right, before.right);
    ASSERT_LT(client.bottom, before.bottom);

    std::vector<RECT> paints;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        paints.push_back(ps.rcPaint);
        EndPaint(h, &ps);
        return 0;
    };
    DispatchAll();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].left, 0);
    EXPECT_EQ(paints[0].top, 0);
    EXPECT_EQ(paints[0].right, client.right);
    EXPECT_EQ(paints[0].bottom, client.bottom);

    // A part that is no longer client area needs no paint.
    SetScrollRange(hwnd, SB_VERT, 0, 0, FALSE);
    SetScrollRange(hwnd, SB_HORZ, 0, 0, FALSE);
    DispatchAll();
    // Hiding the bars uncovers client area, which may itself be painted by the dispatch above;
    // those paints must not count below.
    paints.clear();
    // The rectangle begins where the smaller client area ends. If the area went from 200 x 100 to
    // 184 x 84, it would be the 16 x 16 corner from (184,84) to (200,100), which lies wholly
    // outside once the bars are back.
    RECT corner = {client.right, client.bottom, before.right, before.bottom};
    InvalidateRect(hwnd, &corner, TRUE);
    SetScrollRange(hwnd, SB_VERT, 0, 10, FALSE);
    SetScrollRange(hwnd, SB_HORZ, 0, 10, FALSE);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    DispatchAll();
    EXPECT_TRUE(paints.empty());
}

TEST_F(WindowTest, ValidateRectAndUpdateWindow) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    RECT r = {0, 0, 30, 30};
    RECT update;

    InvalidateRect(hwnd, &r, TRUE);
    ValidateRect(hwnd, &r);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));

    InvalidateRect(hwnd, &r, TRUE);
    RECT half = {0, 0, 30, 15};
    ValidateRect(hwnd, &half);
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // Rows 0 to 14 were validated out of 0 to 29, because a rectangle's bottom edge is not part of
    // it; what is left begins at 15.
    EXPECT_EQ(update.top, 15);

    ClearLog();
    UpdateWindow(hwnd);  // sent at once, not queued
    EXPECT_EQ(Messages(WM_PAINT).size(), 1u);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    UpdateWindow(hwnd);  // nothing to paint: nothing sent
    EXPECT_EQ(Messages(WM_PAINT).size(), 1u);
}

TEST_F(WindowTest, HiddenWindowsAreNotPaintedUntilShown) {
    HWND hwnd = MakeTopLevel();
    InvalidateRect(hwnd, nullptr, TRUE);
    ClearLog();
    DispatchAll();
    EXPECT_TRUE(Messages(WM_PAINT).empty());
    ShowWindow(hwnd, SW_SHOWNORMAL);
    DispatchAll();
    // What the earlier call and the showing make invalid is joined in one update region, so one
    // paint is expected and not two.
    EXPECT_EQ(Messages(WM_PAINT).size(), 1u);
}

TEST_F(WindowTest, QuitEndsGetMessageWithItsCodeAfterPostedMessages) {
    HWND hwnd = MakeTopLevel();
    DispatchAll();
    // The quit is requested before WM_A is posted but must be read after it: it is a state
    // reported once no posted message waits, not an entry in the queue.
    PostQuitMessage(7);
    PostMessage(hwnd, WM_A, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_A);
    // GetMessage returns zero for WM_QUIT but still fills in `msg`, which is how a loop learns the
    // exit code after it has ended.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
}

TEST_F(WindowTest, IdleHookRunsWhenNothingIsWaiting) {
    HWND hwnd = MakeTopLevel();
    DispatchAll();
    int calls = 0;
    // The first call posts a message, which lets the waiting GetMessage return; the second, made
    // when the queue is empty again, ends the loop with code 3. The hook has to bring something
    // about, or GetMessage would go on waiting.
    platform::SetIdleHook([&] {
        ++calls;
        if (calls == 1)
            PostMessage(hwnd, WM_A, 0, 0);
        else
            PostQuitMessage(3);
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_A);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
    EXPECT_EQ(calls, 2);
    // The hook refers to `calls` and `hwnd` by reference, so it must be gone before they are.
    platform::SetIdleHook(nullptr);
}

// A modal loop inside a window procedure: other windows keep getting their
// messages, paints and timers; the quit it sees is posted again.
TEST_F(WindowTest, NestedLoopInsideAProcedureServesOtherWindows) {
    HWND owner = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND other = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    bool sawQuitInside = false;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == owner && m == WM_A) {
            MSG msg;
            while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
            sawQuitInside = true;
            // The inner loop has used up the quit. Unless it is posted again with the same code,
            // the outer GetMessage would wait with nothing left to end it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        if (h == other && m == WM_TIMER) {
            // The timer is stopped before the quit is asked for, so the log holds a single
            // WM_TIMER.
            KillTimer(other, 1);
            PostQuitMessage(5);
            return 0;
        }
        return std::nullopt;
    };
    PostMessage(owner, WM_A, 0, 0);
    PostMessage(other, WM_B, 0, 0);
    InvalidateRect(other, nullptr, FALSE);
    ASSERT_EQ(SetTimer(other, 1, 20, nullptr), 1u);
    ClearLog();

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    EXPECT_TRUE(sawQuitInside);
    EXPECT_EQ(msg.wParam, 5);
    // WM_A was posted first, so the inner loop is already running when these three arrive. They
    // come by rank: posted messages, then paints, then timers.
    EXPECT_EQ(MessagesOf(other), (std::vector<UINT>{WM_B, WM_PAINT, WM_TIMER}));
}

// On a clock the test moves: a timer is due exactly when its period is up.
TEST_F(WindowTest, TimerIsDueAfterItsPeriodAndNeverPilesUp) {
    HWND hwnd = MakeTopLevel();
    DispatchAll();
    DWORD last = 0;
    {
        // Time stands still while this object lives and moves only through Advance, so the checks
        // at 29 and 30 milliseconds do not depend on the speed of the machine.
        harness::ManualClock clock;
        EXPECT_EQ(GetTickCount(), clock.Now());
        ASSERT_EQ(SetTimer(hwnd, 4, 30, nullptr), 4u);
        MSG msg;
        clock.Advance(29ms);
        EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE)) << "not yet";
        clock.Advance(1ms);
        ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
        EXPECT_EQ(msg.message, WM_TIMER);
        EXPECT_EQ(msg.wParam, 4);
        EXPECT_EQ(msg.time, clock.Now()) << "messages carry the system's time";

        clock.Advance(150ms);  // five periods without reading
        int timers = 0;
        // The loop ends because the clock does not move while it reads: once the overdue timer has
        // been taken, the next one lies in the future. 150 / 30 = 5 periods have passed, yet one
        // message comes.
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
            if (msg.message == WM_TIMER) ++timers;
        EXPECT_EQ(timers, 1);

        EXPECT_TRUE(KillTimer(hwnd, 4));
        EXPECT_FALSE(KillTimer(hwnd, 4));
        // More than one period, so a timer that had outlived KillTimer would show up in the next
        // check.
        clock.Advance(50ms);
        EXPECT_FALSE(PeekMessage(&msg, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
        last = clock.Now();
    }
    EXPECT_GE(GetTickCount(), last) << "the real clock goes on from there, never back";
}

TEST_F(WindowTest, TimerFailuresOnRequestAndWhenAllAreInUse) {
    HWND hwnd = MakeTopLevel();
    platform::FailNextTimers(1);
    EXPECT_EQ(SetTimer(hwnd, 1, 1000, nullptr), 0u);
    EXPECT_EQ(SetTimer(hwnd, 1, 1000, nullptr), 1u);
    // With id 1 from above, ids 2 to kMaxTimers bring the number in use to exactly kMaxTimers.
    for (UINT id = 2; id <= platform::kMaxTimers; ++id) EXPECT_EQ(SetTimer(hwnd, id, 1000, nullptr), id);
    // The id must be larger than kMaxTimers; otherwise the call would reset an existing timer and
    // succeed without needing a free place.
    EXPECT_EQ(SetTimer(hwnd, 99, 1000, nullptr), 0u);
    EXPECT_EQ(SetTimer(hwnd, 3, 500, nullptr), 3u);  // resetting one that exists still works
    KillTimer(hwnd, 3);
    EXPECT_EQ(SetTimer(hwnd, 99, 1000, nullptr), 99u);
}

namespace {
// A timer procedure is a plain function and cannot capture anything, so its calls are gathered in
// a global.
std::vector<std::pair<HWND, UINT>> g_timerCalls;
void CountingTimerProc(HWND hwnd, UINT, UINT id, DWORD) { g_timerCalls.emplace_back(hwnd, id); }
}  // namespace

TEST_F(WindowTest, TimerProcIsCalledByDispatchMessage) {
    HWND hwnd = MakeTopLevel();
    DispatchAll();
    FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(CountingTimerProc), GetModuleHandle(nullptr));
    ASSERT_EQ(SetTimer(hwnd, 2, 10, reinterpret_cast<TIMERPROC>(instance)), 2u);
    // Without a window the id passed in is ignored and the system picks one, so the returned value
    // is the one to look for in the calls. This procedure is passed directly, the one above
    // through MakeProcInstance; both ways must work.
    UINT systemId = SetTimer(0, 0, 10, CountingTimerProc);
    ASSERT_NE(systemId, 0u);
    ClearLog();
    ASSERT_TRUE(PumpUntil([] { return g_timerCalls.size() >= 2; }, 2000));
    EXPECT_TRUE(Messages(WM_TIMER).empty());  // the procedures took them, not the window
    bool sawWindowTimer = false, sawSystemTimer = false;
    for (auto [h, id] : g_timerCalls) {
        if (h == hwnd && id == 2) sawWindowTimer = true;
        if (h == 0 && id == systemId) sawSystemTimer = true;
    }
    EXPECT_TRUE(sawWindowTimer);
    EXPECT_TRUE(sawSystemTimer);
}
