/*
 * Answers tick queries from a replaceable source or, with none set, from an elapsed timer started
 * on first use.
 */
#include "platform/window/clock.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

namespace platform {
namespace {

struct Clock {
    QElapsedTimer real;
    qint64 offset = 0;  // added to the real clock after another source
    std::function<DWORD()> source;

    Clock() { real.start(); }
    qint64 Real() const { return real.elapsed() + offset; }
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

DWORD TickCount() {
    const Clock& c = TheClock();
    return c.source ? c.source() : static_cast<DWORD>(c.Real());
}

void SetClockSource(std::function<DWORD()> now) {
    Clock& c = TheClock();
    // With the source at 5000 and Real() at 1200, offset grows by 3800; a source behind Real()
    // changes nothing.
    if (c.source && !now) c.offset += std::max<qint64>(0, static_cast<qint64>(c.source()) - c.Real());
    c.source = std::move(now);
}

}  // namespace platform
