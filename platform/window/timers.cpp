/*
 * Keeps the program's timers in one table and makes WM_TIMER messages from it on demand. SetTimer
 * fills the table, the queue asks FindDueTimer for a message and MillisecondsToNextTimer for how
 * long it may sleep, and KillTimer or KillTimersOf removes entries. Nothing is queued per tick, so
 * a slow program finds no backlog.
 */
#include "platform/window/timers.h"

#include "platform/core/procs.h"
#include "platform/window/queue_sources.h"
#include "platform/window/window_record.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct Timer {
    HWND hwnd = 0;
    UINT id = 0;
    UINT elapse = 0;
    FARPROC procToken = nullptr;  // token of the TIMERPROC (fits WM_TIMER's lParam), or null
    DWORD due = 0;                // tick count at which the next WM_TIMER is made
};

struct TimerTable {
    std::vector<Timer> timers;
    int failures = 0;
    UINT nextSystemId = 0x7F00;
};

TimerTable& Table() {
    static TimerTable table;
    return table;
}

// The signed difference survives the wrap of the tick count: due 0xFFFFFFF0 and now 0x10 differ by
// 32, so the timer is due.
bool IsDue(const Timer& t, DWORD now) { return static_cast<int32_t>(now - t.due) >= 0; }

}  // namespace

void FailNextTimers(int count) { Table().failures = count; }

bool FindDueTimer(HWND hWnd, UINT min, UINT max, bool remove, MSG* msg) {
    if (!MatchesFilter(0, WM_TIMER, 0, min, max)) return false;
    DWORD now = GetTickCount();
    Timer* best = nullptr;
    for (Timer& t : Table().timers) {
        if (hWnd && t.hwnd != hWnd) continue;
        if (!IsDue(t, now)) continue;
        // The timer that has waited longest wins, so a short period cannot starve the others.
        if (!best || static_cast<int32_t>(t.due - best->due) < 0) best = &t;
    }
    if (!best) return false;
    *msg = MSG{};
    msg->hwnd = best->hwnd;
    msg->message = WM_TIMER;
    msg->wParam = static_cast<WPARAM>(best->id);
    msg->lParam = ProcToLong(best->procToken);
    // Counted from now, not from the old due time, so missed periods are not made up. The minimum
    // of 1 keeps a zero period from being due again at once.
    if (remove) best->due = now + std::max<UINT>(best->elapse, 1);
    return true;
}

int MillisecondsToNextTimer() {
    DWORD now = GetTickCount();
    int best = -1;
    for (const Timer& t : Table().timers) {
        // An overdue timer gives 0, which keeps the unsigned difference from wrapping to a huge
        // wait.
        int wait = IsDue(t, now) ? 0 : static_cast<int>(t.due - now);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void KillTimersOf(HWND hWnd) {
    std::erase_if(Table().timers, [hWnd](const Timer& t) { return t.hwnd == hWnd; });
}

}  // namespace platform

using namespace platform;

UINT SetTimer(HWND hWnd, UINT nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    TimerTable& table = Table();
    if (table.failures > 0) {
        --table.failures;
        return 0;
    }
    if (hWnd && !FindWindowRecord(hWnd)) return 0;
    // With neither a window nor a procedure, nobody could receive the timer.
    if (!hWnd && !lpTimerFunc) return 0;
    FARPROC token = nullptr;
    if (lpTimerFunc) {
        // A token fits WM_TIMER's 32-bit lParam; a MakeProcInstance token passes as it is.
        FARPROC proc = reinterpret_cast<FARPROC>(lpTimerFunc);
        token = ResolveProc(proc) != proc ? proc : NewProcInstance(proc);
    }
    if (hWnd) {
        auto it = std::find_if(table.timers.begin(), table.timers.end(),
                               [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
        if (it != table.timers.end()) {  // setting it again restarts it
            it->elapse = uElapse;
            it->procToken = token;
            it->due = GetTickCount() + std::max<UINT>(uElapse, 1);
            // 0 would mean failure, so a timer with id 0 reports 1.
            return nIDEvent ? nIDEvent : 1;
        }
    }
    // Restarting an existing timer returned above and so works even with a full table.
    if (static_cast<int>(table.timers.size()) >= kMaxTimers) return 0;
    Timer timer;
    timer.hwnd = hWnd;
    // Without a window the caller's id is ignored. The generated one is returned, and KillTimer
    // needs it together with window 0.
    timer.id = hWnd ? nIDEvent : table.nextSystemId++;
    timer.elapse = uElapse;
    timer.procToken = token;
    timer.due = GetTickCount() + std::max<UINT>(uElapse, 1);
    table.timers.push_back(timer);
    return hWnd ? (nIDEvent ? nIDEvent : 1) : timer.id;
}

BOOL KillTimer(HWND hWnd, UINT nIDEvent) {
    auto& timers = Table().timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hWnd && t.id == nIDEvent; });
    if (it == timers.end()) return FALSE;
    timers.erase(it);
    return TRUE;
}
