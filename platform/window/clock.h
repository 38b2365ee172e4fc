// The system's clock: milliseconds since the system started, as
// GetTickCount reports them. The timers and the message queue read it here
// and nowhere else, so that another source (a clock a test moves by hand,
// see the harness) can stand in for the real one.
#pragma once

#include "platform/win16.h"

#include <functional>

namespace platform {

DWORD TickCount();
// Takes the time from `now` from here on (an empty function: the real clock
// again, carried on from the last time `now` gave so that time never runs back).
void SetClockSource(std::function<DWORD()> now);

}  // namespace platform
