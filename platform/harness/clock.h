// A clock that stands still while a test runs and moves only when told, in
// place of the system's real one: the timers fall due at once when the test
// moves it past them, so a test of a one-second timer takes no second.
#pragma once

#include "platform/win16.h"

#include <chrono>

namespace harness {

class ManualClock {
public:
    // Stops the system's clock at the time it shows now.
    ManualClock();
    // The real clock again, from the time this one reached.
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(std::chrono::milliseconds by) { m_now += static_cast<DWORD>(by.count()); }
    DWORD Now() const { return m_now; }

private:
    DWORD m_now;
};

}  // namespace harness
