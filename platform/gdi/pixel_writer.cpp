/*
 * Cuts a caller's region down to rectangles inside the image, then writes row runs, lines and
 * columns through a raster operation, pixel by pixel where the clip lets them. Each write goes the
 * same way: clip, add to the log if there is one, change the pixels, widen the touched box.
 * Coordinates are inclusive at both ends, except that a line leaves out its last point.
 */
#include "platform/gdi/pixel_writer.h"

#include "platform/gdi/line_stepper.h"

#include <algorithm>

namespace platform {

ClipArea::ClipArea(const QRegion& region, QRect imageRect) {
    for (const QRect& r : region) {
        QRect c = r.intersected(imageRect);
        if (c.isEmpty()) continue;
        m_rects.push_back(c);
        m_bounds = m_bounds.united(c);
    }
    // With nothing left of the region, the plain edges keep their defaults (right -1 is less than
    // left 0), so the tests against them reject every point.
    if (!m_rects.empty()) {
        m_left = m_bounds.left();
        m_top = m_bounds.top();
        m_right = m_bounds.right();
        m_bottom = m_bounds.bottom();
    }
}

QRegion ClipArea::Region() const {
    QRegion region;
    for (const QRect& r : m_rects) region += r;
    return region;
}

void PixelWriter::SpanClipped(int y, int x0, int x1, const PixelOp& op) {
    const QRect& bounds = m_clip.Bounds();
    if (y < bounds.top() || y > bounds.bottom() || x1 < bounds.left() || x0 > bounds.right()) return;
    uint32_t* row = Row(y);
    // A region's rectangles do not overlap, so no pixel gets the operation twice; with XOR, a
    // second pass would undo the first.
    for (const QRect& r : m_clip.Rects()) {
        if (y < r.top() || y > r.bottom()) continue;
        int a = std::max(x0, r.left()), b = std::min(x1, r.right());
        if (a > b) continue;
        if (m_log) m_log->Add(y, a, b, op);
        op.ApplyTo(row + a, b - a + 1);
        Touch(a, y, b, y);
    }
}

namespace {

// The pixels StepLine visits from p over (dx, dy), the pointer moved along
// the major axis at every step and along the minor one at every carry.
void StepPointer(uint32_t* p, int dx, int dy, qsizetype rowStep, const PixelOp& op) {
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int steps = adx > ady ? adx : ady;
    if (steps == 0) return;
    const qsizetype xs = dx < 0 ? -1 : 1, ys = dy < 0 ? -rowStep : rowStep;
    const bool xMajor = adx >= ady;
    const qsizetype major = xMajor ? xs : ys, minor = xMajor ? ys : xs;
    const long long twoSteps = 2LL * steps, twoMinor = 2LL * (xMajor ? ady : adx);
    // Starting at half of twoSteps rounds the minor axis to the nearest pixel. For (4, 2), rem
    // goes 4, 8 (carry, 0), 4, 8 (carry, 0), 4: the pixels are (0,0), (1,1), (2,1), (3,2). As
    // twoMinor never exceeds twoSteps, one subtraction a step is enough.
    long long rem = steps;
    for (int i = 0; i < steps; ++i) {
        *p = op.Apply(*p);
        p += major;
        rem += twoMinor;
        if (rem >= twoSteps) {
            rem -= twoSteps;
            p += minor;
        }
    }
}

}  // namespace

void PixelWriter::Line(int x0, int y0, int x1, int y1, const PixelOp& op) {
    const QRect box = QRect(QPoint(std::min(x0, x1), std::min(y0, y1)), QPoint(std::max(x0, x1), std::max(y0, y1)));
    if (!m_clip.Covers(box)) {
        if (!m_clip.Intersects(box)) return;  // no pixel of it is inside
        StepLine(x0, y0, x1, y1, [&](int x, int y) { Plot(x, y, op); });
        return;
    }
    // The whole segment is inside one clip rectangle: step a pointer.
    const qsizetype step = m_stride / 4;
    // The log needs each pixel's coordinates, which a bare pointer does not carry.
    if (m_log) {
        uint32_t* base = Row(0);
        StepLine(x0, y0, x1, y1, [&](int x, int y) {
            m_log->Add(y, x, x, op);
            uint32_t* p = base + static_cast<qsizetype>(y) * step + x;
            *p = op.Apply(*p);
        });
    } else {
        StepPointer(Row(y0) + x0, x1 - x0, y1 - y0, step, op);
    }
    Touch(box.left(), box.top(), box.right(), box.bottom());
}

}  // namespace platform

namespace platform {

void PixelWriter::Column(int x, int y0, int y1, const PixelOp& op) {
    if (y0 > y1 || x < m_clip.Bounds().left() || x > m_clip.Bounds().right()) return;
    for (const QRect& r : m_clip.Rects()) {
        if (x < r.left() || x > r.right()) continue;
        int a = std::max(y0, r.top()), b = std::min(y1, r.bottom());
        if (a > b) continue;
        // The log takes runs along a row, so a column goes in as one-pixel runs.
        if (m_log)
            for (int y = a; y <= b; ++y) m_log->Add(y, x, x, op);
        uint32_t* p = Row(a) + x;
        const qsizetype step = m_stride / 4;
        for (int y = a; y <= b; ++y, p += step) *p = op.Apply(*p);
        Touch(x, a, x, b);
    }
}

}  // namespace platform
