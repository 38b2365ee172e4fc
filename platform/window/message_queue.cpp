// The message queue: posted messages in order, then WM_QUIT, WM_PAINT and
// WM_TIMER synthesised when nothing is posted, as on Windows.
#include "platform/window/message_queue.h"

#include "platform/core/codepage.h"
#include "platform/core/procs.h"
#include "platform/core/trace.h"
#include "platform/window/clock.h"
#include "platform/window/input_state.h"
#include "platform/window/queue_sources.h"
#include "platform/window/window_record.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

namespace platform {
namespace {

struct QueuedMessage {
    MSG msg{};
    std::function<void()> onRetrieve;
    QString text;
    // Keys: the window is chosen when the message is read (0: nobody gets it).
    std::function<HWND()> route;
    bool stateOnly = false;  // no message, only onRetrieve
    bool held = false;       // not to be read yet, nor anything after it
    std::uint64_t id = 0;
};

// A key message the program has read, with the text its key produced, for
// TranslateMessage (which gets only the MSG back).
struct ReadKey {
    MSG msg{};
    QString text;
};

struct Queue {
    std::deque<QueuedMessage> posted;
    // Incremented before use, so identifiers handed out by Enqueue start at 1.
    std::uint64_t lastId = 0;
    std::deque<ReadKey> readKeys;
    // Quit is a flag and not an entry, which lets all matching posted messages go first. Repeated
    // PostQuitMessage calls give one WM_QUIT with the latest code.
    bool quitPending = false;
    int quitCode = 0;
    // Source of GetMessagePos and GetMessageTime; a peek updates it as well.
    MSG lastRead{};
    std::function<void()> idleHook;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

POINT PointOf(QPoint p) {
    POINT pt;
    pt.x = static_cast<INT16>(p.x());
    pt.y = static_cast<INT16>(p.y());
    return pt;
}

// The time is part of the comparison, which separates two presses of the same key. The position is
// left out.
bool SameMessage(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time;
}

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

void Retrieved(const MSG& msg, QueuedMessage* source) {
    Queue& q = TheQueue();
    q.lastRead = msg;
    if (!source) return;
    if (source->onRetrieve) source->onRetrieve();
    // Null and empty text differ here: a key with empty text is still remembered, one with null
    // text is not.
    if (IsKeyMessage(msg.message) && !source->text.isNull()) {
        q.readKeys.push_back({msg, source->text});
        // Programs need not translate the keys they read, so the list is capped at the latest 64.
        if (q.readKeys.size() > 64) q.readKeys.pop_front();
    }
}

// Looks for the next message; with `remove`, takes it. Input that reaches
// no window on the way still changes the key state, in its turn.
bool Fetch(LPMSG out, HWND hWnd, UINT min, UINT max, bool remove) {
    Queue& q = TheQueue();
    for (auto it = q.posted.begin(); it != q.posted.end();) {
        // Input in order: what comes after a held message waits with it.
        if (it->held) return false;
        if (it->route && !it->stateOnly) {
            it->msg.hwnd = it->route();
            if (!it->msg.hwnd) it->stateOnly = true;
        }
        if (it->stateOnly) {
            QueuedMessage taken = std::move(*it);
            it = q.posted.erase(it);
            if (taken.onRetrieve) taken.onRetrieve();
            continue;
        }
        if (!MatchesFilter(it->msg.hwnd, it->msg.message, hWnd, min, max)) {
            ++it;
            continue;
        }
        *out = it->msg;
        if (remove) {
            QueuedMessage taken = std::move(*it);
            q.posted.erase(it);
            Retrieved(*out, &taken);
        } else {
            q.lastRead = *out;
        }
        return true;
    }
    if (q.quitPending && MatchesFilter(0, WM_QUIT, 0, min, max)) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(q.quitCode);
        out->time = GetTickCount();
        out->pt = PointOf(CursorScreenPos());
        if (remove) q.quitPending = false;
        Retrieved(*out, nullptr);
        return true;
    }
    if (MatchesFilter(0, WM_PAINT, 0, min, max) && FindPaintMessage(hWnd, out)) {
        out->time = GetTickCount();
        out->pt = PointOf(CursorScreenPos());
        Retrieved(*out, nullptr);
        return true;
    }
    if (FindDueTimer(hWnd, min, max, remove, out)) {
        out->time = GetTickCount();
        out->pt = PointOf(CursorScreenPos());
        Retrieved(*out, nullptr);
        return true;
    }
    return false;
}

// Waits for Qt events, waking up in time for the next due timer.
void WaitForEvents() {
    static QTimer* wake = [] {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        // The slot is empty because the timeout itself is the event that ends the wait below.
        QObject::connect(timer, &QTimer::timeout, [] {});
        return timer;
    }();
    int due = MillisecondsToNextTimer();
    // A negative value starts no timer, and the wait then lasts until some other Qt event. Zero is
    // raised to 1 ms.
    if (due >= 0) wake->start(std::max(due, 1));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wake->stop();
}

// A character for a key without Qt text (messages posted by the program
// itself, or keys whose text Qt left empty).
char CharacterForKey(WPARAM vk, bool shift) {
    switch (vk) {
        case VK_RETURN: return 13;
        case VK_TAB: return 9;
        case VK_BACK: return 8;
        case VK_ESCAPE: return 27;
        case VK_SPACE: return ' ';
        default: break;
    }
    if (vk >= 'A' && vk <= 'Z') {
        bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        // Shift and Caps Lock cancel each other: 'A' (65) with neither or both gives 'a' (97),
        // with just one of them 'A'.
        return static_cast<char>(shift != caps ? vk : vk - 'A' + 'a');
    }
    // A shifted digit depends on the keyboard layout, so it falls through to 0, meaning no
    // character.
    if (vk >= '0' && vk <= '9' && !shift) return static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    return 0;
}

// Keys that never produce a character on Windows, whatever Qt's text says.
bool KeyWithoutCharacter(WPARAM vk) {
    // The span from VK_PRIOR to VK_HELP takes in the paging, Home, End and arrow keys.
    return vk == VK_DELETE || vk == VK_INSERT || (vk >= VK_PRIOR && vk <= VK_HELP) || (vk >= VK_F1 && vk <= VK_F12) ||
           vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL || vk == VK_NUMLOCK ||
           vk == VK_PAUSE;
}

}  // namespace

// A zero hWnd matches any window, and a range of 0 to 0 any message. Otherwise both ends are
// included: with 0x100 to 0x108, WM_KEYUP (0x101) passes and WM_TIMER (0x113) does not.
bool MatchesFilter(HWND msgWnd, UINT message, HWND hWnd, UINT min, UINT max) {
    if (hWnd && msgWnd != hWnd) return false;
    if (min == 0 && max == 0) return true;
    return message >= min && message <= max;
}

namespace {
QueuedMessage MakeEntry(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    QueuedMessage entry;
    entry.msg.hwnd = hWnd;
    entry.msg.message = message;
    entry.msg.wParam = wParam;
    entry.msg.lParam = lParam;
    // Time and position are taken when the entry is made, not when it is read, so GetMessageTime
    // reports the moment of the event.
    entry.msg.time = GetTickCount();
    entry.msg.pt = PointOf(CursorScreenPos());
    return entry;
}

const char* ClassNameOf(const Window* window) { return window && window->cls ? window->cls->name.c_str() : nullptr; }

// The window's current procedure with the message, sent or dispatched.
LRESULT CallWindow(const char* how, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = FindWindowRecord(hWnd);
    if (trace::On(trace::kMessages)) trace::WriteMessage(how, hWnd, ClassNameOf(window), message, wParam, lParam);
    // A message still held for a destroyed window ends here with 0.
    if (!window || !window->proc) return 0;
    // The procedure may destroy the window or replace itself, so the record is not touched after
    // the call.
    WNDPROC proc = window->proc;
    return proc(hWnd, message, wParam, lParam);
}

std::uint64_t Enqueue(QueuedMessage entry) {
    Queue& q = TheQueue();
    entry.id = ++q.lastId;
    q.posted.push_back(std::move(entry));
    return q.lastId;
}
}  // namespace

void PostInputMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> onRetrieve,
                      const QString& text) {
    QueuedMessage entry = MakeEntry(hWnd, message, wParam, lParam);
    entry.onRetrieve = std::move(onRetrieve);
    entry.text = text;
    Enqueue(std::move(entry));
}

// The origin is provisional: Fetch overwrites it with what route returns, and an empty route
// leaves it in place. The returned identifier is for TakeBackUnread.
std::uint64_t PostKeyInput(HWND origin, UINT message, WPARAM vk, LPARAM lParam, std::function<HWND()> route,
                           std::function<void()> onRetrieve, const QString& text) {
    QueuedMessage entry = MakeEntry(origin, message, vk, lParam);
    entry.route = std::move(route);
    entry.onRetrieve = std::move(onRetrieve);
    entry.text = text;
    return Enqueue(std::move(entry));
}

void PostInputState(std::function<void()> apply) {
    QueuedMessage entry;
    entry.stateOnly = true;
    entry.onRetrieve = std::move(apply);
    Enqueue(std::move(entry));
}

// Succeeds while the message is still queued as a message. Its onRetrieve is dropped with it and
// does not run; false means it was read or has become a mere state change.
bool TakeBackUnread(std::uint64_t id) {
    auto& posted = TheQueue().posted;
    auto it = std::find_if(posted.begin(), posted.end(), [id](const QueuedMessage& m) { return m.id == id; });
    if (it == posted.end() || it->stateOnly) return false;
    posted.erase(it);
    return true;
}

void HoldUnread(std::uint64_t id) {
    for (QueuedMessage& m : TheQueue().posted)
        if (m.id == id) m.held = true;
}

void ReleaseHeld(std::uint64_t id) {
    for (QueuedMessage& m : TheQueue().posted)
        if (m.id == id) m.held = false;
}

void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Enqueue(MakeEntry(hWnd, message, wParam, lParam));
}

void PostKeyDown(HWND hWnd, UINT message, WPARAM vk, LPARAM lParam, const QString& text) {
    // Null text becomes empty so that Retrieved remembers the key; TranslateMessage then derives
    // the character from the key code.
    PostInputMessage(hWnd, message, vk, lParam, nullptr, text.isNull() ? QString("") : text);
}

void RemoveQueuedMessagesFor(HWND hWnd) {
    auto& posted = TheQueue().posted;
    // Input for the window is not delivered, but a key or button still
    // comes up when its message would have been read.
    for (QueuedMessage& m : posted)
        if (m.msg.hwnd == hWnd && m.onRetrieve) m.stateOnly = true;
    // Must follow the marking above, since it spares the marked entries and erases the rest for
    // this window.
    std::erase_if(posted, [hWnd](const QueuedMessage& m) { return m.msg.hwnd == hWnd && !m.stateOnly; });
}

void PumpQtEvents(bool wait) {
    if (!QCoreApplication::instance()) return;
    // What was drawn outside a DC's release (a DC kept, a control) is shown
    // whenever the program asks for a message.
    for (HWND hwnd : AllWindows())
        if (Window* w = FindWindowRecord(hwnd)) w->surface.FlushDirty();
    if (wait)
        WaitForEvents();
    else
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetIdleHook(std::function<void()> hook) { TheQueue().idleHook = std::move(hook); }

}  // namespace platform

using namespace platform;

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
    MSG scratch;
    if (!lpMsg) lpMsg = &scratch;
    for (;;) {
        PumpQtEvents(false);
        // WM_QUIT returns FALSE, which ends the usual message loop; its exit code is in wParam.
        if (Fetch(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) return lpMsg->message != WM_QUIT;
        // The hook may be re-entered by a modal loop that one of its steps starts.
        if (auto hook = TheQueue().idleHook) {
            hook();
            // The hook may have posted something. Without this second look the wait below could
            // block with a message ready.
            if (Fetch(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, true)) return lpMsg->message != WM_QUIT;
        }
        PumpQtEvents(true);
    }
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
    MSG scratch;
    if (!lpMsg) lpMsg = &scratch;
    // One pass over the pending Qt events, without waiting and without the idle hook.
    PumpQtEvents(false);
    return Fetch(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WaitMessage(void) {
    MSG msg;
    while (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) PumpQtEvents(true);
    return TRUE;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero handle is accepted and queues a message without a window, which DispatchMessage
    // ignores unless it is a timer with a callback.
    if (hWnd && !FindWindowRecord(hWnd)) return FALSE;
    PostToQueue(hWnd, message, wParam, lParam);
    return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindow("SendMessage", hWnd, message, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
    TheQueue().quitPending = true;
    TheQueue().quitCode = nExitCode;
}

BOOL TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg || !IsKeyMessage(lpMsg->message)) return FALSE;
    UINT charMessage = lpMsg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    WPARAM vk = lpMsg->wParam;
    if (KeyWithoutCharacter(vk)) return FALSE;

    QString text;
    bool known = false;
    auto& readKeys = TheQueue().readKeys;
    // Searched from the newest, so the latest read of an identical message wins.
    for (auto it = readKeys.rbegin(); it != readKeys.rend(); ++it) {
        if (SameMessage(it->msg, *lpMsg)) {
            text = it->text;
            known = true;
            break;
        }
    }
    std::string chars;
    if (known && !text.isEmpty()) { chars = QStringToAnsi(text); }
    if (chars.empty()) {
        // Control keys and keys posted by the program: from the key itself.
        char c = CharacterForKey(vk, GetKeyState(VK_SHIFT) < 0);
        bool ctrl = GetKeyState(VK_CONTROL) < 0;
        // Ctrl with a letter gives its control code: 'C' is 67 - 65 + 1 = 3. Other Ctrl
        // combinations give none, except Enter, Backspace, Escape and Tab.
        if (ctrl && vk >= 'A' && vk <= 'Z')
            c = static_cast<char>(vk - 'A' + 1);
        else if (ctrl && c != 13 && c != 8 && c != 27 && c != 9)
            c = 0;
        if (!c) return FALSE;
        chars.assign(1, c);
    }
    // The characters are read next, before anything posted after the key
    // (its WM_KEYUP in particular).
    auto& posted = TheQueue().posted;
    auto at = posted.begin();
    for (char c : chars) {
        // Inserting at a moving position keeps several characters in order. The BYTE cast stops
        // sign extension: 0xE9 arrives as 233.
        at = posted.insert(at, MakeEntry(lpMsg->hwnd, charMessage, static_cast<BYTE>(c), lpMsg->lParam));
        ++at;
    }
    return TRUE;
}

LONG DispatchMessage(const MSG* lpMsg) {
    if (!lpMsg) return 0;
    // A timer with a nonzero lParam carries its callback there, so the window procedure is
    // bypassed and the window may be 0.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        if (trace::On(trace::kMessages))
            trace::WriteMessage("DispatchMessage", lpMsg->hwnd, ClassNameOf(FindWindowRecord(lpMsg->hwnd)), WM_TIMER,
                                lpMsg->wParam, lpMsg->lParam);
        auto timerProc = ResolveAs<TIMERPROC>(LongToProc(lpMsg->lParam));
        // A value that resolves to no procedure is ignored.
        if (!timerProc) return 0;
        timerProc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
        return 0;
    }
    if (!lpMsg->hwnd) return 0;
    return CallWindow("DispatchMessage", lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

DWORD GetMessagePos(void) {
    const MSG& m = TheQueue().lastRead;
    // x goes into the low word and y into the high one: (100, 50) gives 0x00320064.
    return static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
}

LONG GetMessageTime(void) { return static_cast<LONG>(TheQueue().lastRead.time); }

DWORD GetTickCount(void) { return TickCount(); }

DWORD GetCurrentTime(void) { return GetTickCount(); }
