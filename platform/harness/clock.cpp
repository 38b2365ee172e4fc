/*
 * Installs a tick source that reads this object, so the destructor must uninstall it.
 */
#include "platform/harness/clock.h"

#include "platform/window/clock.h"

namespace harness {

ManualClock::ManualClock() : m_now(platform::TickCount()) {
    platform::SetClockSource([this] { return m_now; });
}

ManualClock::~ManualClock() { platform::SetClockSource({}); }

}  // namespace harness
