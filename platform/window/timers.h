// Timers: WM_TIMER is made by the queue when a timer is due, at most one
// pending per timer, and only when nothing else is waiting, as on Windows.
#pragma once

namespace platform {

// The next `count` calls of SetTimer fail (test support).
void FailNextTimers(int count);

// As many timers as the system has (Windows 3.0 had 16 for all programs).
constexpr int kMaxTimers = 16;

}  // namespace platform
