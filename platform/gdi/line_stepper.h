// The points of a line segment as the system steps it: one point per unit
// of the major axis, from the first end, the last end left out. The minor
// coordinate of point i is start + MulDiv(i, delta, steps): rounded to the
// nearest, halves away from the start. LineTo and LineDDA share this rule.
#pragma once

#include <cstdlib>

namespace platform {

template <typename Fn>
void StepLine(int x0, int y0, int x1, int y1, Fn&& fn) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int steps = adx > ady ? adx : ady;
    if (steps == 0) return;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int minorDelta = xMajor ? ady : adx;
    // rem tracks (2*i*minorDelta + steps) mod (2*steps); a carry moves the minor axis.
    const long long twoSteps = 2LL * steps;
    long long rem = steps;
    int x = x0, y = y0;
    for (int i = 0; i < steps; ++i) {
        fn(x, y);
        rem += 2LL * minorDelta;
        if (xMajor) {
            x += sx;
            if (rem >= twoSteps) {
                rem -= twoSteps;
                y += sy;
            }
        } else {
            y += sy;
            if (rem >= twoSteps) {
                rem -= twoSteps;
                x += sx;
            }
        }
    }
}

}  // namespace platform
