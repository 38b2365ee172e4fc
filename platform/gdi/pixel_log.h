// The runs of pixels a device context's drawing changed, each with the
// operation it had, in the order they were written: applying them again to
// the same pixels is drawing the same figures again, without drawing them.
#pragma once

#include "platform/gdi/raster_ops.h"

#include <QRect>
#include <QRegion>
#include <QSize>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace platform {

struct LoggedRun {
    int y, x0, x1;  // pixels x0..x1 of row y, inside the clip they were drawn with
    PixelOp op;
};

class PixelLog {
public:
    // A log of more runs than this is given up (about 50 MB).
    static constexpr size_t kMaxRuns = size_t{2} << 20;

    PixelLog(const QRegion& clip, QSize size, const void* bits) : m_clip(clip), m_size(size), m_bits(bits) {}

    void Add(int y, int x0, int x1, const PixelOp& op) {
        if (m_broken) return;
        if (m_runs.size() >= kMaxRuns) {
            Break();
            return;
        }
        m_runs.push_back({y, x0, x1, op});
    }
    // Room for this many runs (a log of the same figures before held as many).
    void Reserve(size_t runs) { m_runs.reserve(std::min(runs, kMaxRuns)); }
    // Pixels were written that the log does not hold: it is no use.
    void Break() {
        m_broken = true;
        m_runs.clear();
        m_runs.shrink_to_fit();
    }
    bool Broken() const { return m_broken; }
    // Whether drawing with this clip on this image gives runs the log can stand for.
    bool Fits(const QRegion& clip, QSize size, const void* bits) const {
        return !m_broken && size == m_size && bits == m_bits && clip == m_clip;
    }
    const std::vector<LoggedRun>& Runs() const { return m_runs; }
    // The bounds of every run.
    QRect Touched() const {
        if (m_runs.empty()) return QRect();
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const LoggedRun& r : m_runs) {
            left = std::min(left, r.x0);
            right = std::max(right, r.x1);
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y);
        }
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

private:
    QRegion m_clip;
    QSize m_size;
    const void* m_bits;
    std::vector<LoggedRun> m_runs;
    bool m_broken = false;
};

}  // namespace platform
