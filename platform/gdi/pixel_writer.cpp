#include "platform/gdi/pixel_writer.h"

#include <algorithm>

namespace platform {

ClipArea::ClipArea(const QRegion& region, QRect imageRect) {
    for (const QRect& r : region) {
        QRect c = r.intersected(imageRect);
        if (c.isEmpty()) continue;
        m_rects.push_back(c);
        m_bounds = m_bounds.united(c);
    }
}

QRegion ClipArea::Region() const {
    QRegion region;
    for (const QRect& r : m_rects) region += r;
    return region;
}

void PixelWriter::Span(int y, int x0, int x1, const PixelOp& op) {
    if (x0 > x1) return;
    if (y < m_clip.Bounds().top() || y > m_clip.Bounds().bottom()) return;
    uint32_t* row = Row(y);
    for (const QRect& r : m_clip.Rects()) {
        if (y < r.top() || y > r.bottom()) continue;
        int a = std::max(x0, r.left()), b = std::min(x1, r.right());
        if (a > b) continue;
        for (int x = a; x <= b; ++x) row[x] = op.Apply(row[x]);
        Touch(a, y, b, y);
    }
}

}  // namespace platform
