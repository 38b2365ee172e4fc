// Writes pixels into an image through a raster operation, honouring the
// clip, and remembers the bounding box of what it touched.
#pragma once

#include "platform/gdi/pixel_log.h"
#include "platform/gdi/raster_ops.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <vector>

namespace platform {

// The clip in device pixels as a list of rectangles inside the image.
class ClipArea {
public:
    ClipArea() = default;
    ClipArea(const QRegion& region, QRect imageRect);

    bool IsEmpty() const { return m_rects.empty(); }
    const QRect& Bounds() const { return m_bounds; }
    const std::vector<QRect>& Rects() const { return m_rects; }
    QRegion Region() const;
    bool Contains(int x, int y) const {
        if (x < m_left || x > m_right || y < m_top || y > m_bottom) return false;
        if (m_rects.size() == 1) return true;
        for (const QRect& r : m_rects)
            if (x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom()) return true;
        return false;
    }
    // Whether any of the rectangle is inside the clip.
    bool Intersects(const QRect& r) const {
        if (r.left() <= r.right() && r.top() <= r.bottom()) {
            if (r.right() < m_left || r.left() > m_right || r.bottom() < m_top || r.top() > m_bottom) return false;
        } else if (!r.intersects(m_bounds)) {
            return false;
        }
        if (m_rects.size() == 1) return true;
        for (const QRect& c : m_rects)
            if (c.intersects(r)) return true;
        return false;
    }
    // Whether the whole rectangle is inside one clip rectangle (nothing of it is clipped).
    bool Covers(const QRect& r) const {
        if (r.left() < m_left || r.right() > m_right || r.top() < m_top || r.bottom() > m_bottom) return false;
        if (m_rects.size() == 1) return true;
        for (const QRect& c : m_rects)
            if (c.contains(r)) return true;
        return false;
    }
    bool IsSingleRect() const { return m_rects.size() == 1; }
    // For a clip of one rectangle: narrows x0..x1 of row y to it; false when
    // nothing of the run is inside.
    bool ClampToSingle(int y, int& x0, int& x1) const {
        if (y < m_top || y > m_bottom || x1 < m_left || x0 > m_right) return false;
        x0 = std::max(x0, m_left);
        x1 = std::min(x1, m_right);
        return true;
    }

private:
    std::vector<QRect> m_rects;
    QRect m_bounds;
    // m_bounds as plain numbers, for the per-pixel test (empty: left > right).
    int m_left = 0, m_top = 0, m_right = -1, m_bottom = -1;
};

class PixelWriter {
public:
    // With a log, every run written is also added to it.
    PixelWriter(QImage& image, const ClipArea& clip, PixelLog* log = nullptr)
        : m_image(image), m_clip(clip), m_bits(image.bits()), m_stride(image.bytesPerLine()), m_log(log) {}

    void Plot(int x, int y, const PixelOp& op) {
        if (!m_clip.Contains(x, y)) return;
        if (m_log) m_log->Add(y, x, x, op);
        uint32_t* p = Row(y) + x;
        *p = op.Apply(*p);
        Touch(x, y, x, y);
    }
    // Pixels x0..x1 inclusive of row y (nothing when x0 > x1). A clip of
    // one rectangle, the usual case, is handled here without a call.
    void Span(int y, int x0, int x1, const PixelOp& op) {
        if (x0 > x1) return;
        if (!m_clip.IsSingleRect()) {
            SpanClipped(y, x0, x1, op);
            return;
        }
        if (!m_clip.ClampToSingle(y, x0, x1)) return;
        if (m_log) m_log->Add(y, x0, x1, op);
        op.ApplyTo(Row(y) + x0, x1 - x0 + 1);
        Touch(x0, y, x1, y);
    }
    // A solid line by the system's stepping, the last point left out.
    void Line(int x0, int y0, int x1, int y1, const PixelOp& op);
    // Pixels y0..y1 inclusive of column x (nothing when y0 > y1).
    void Column(int x, int y0, int y1, const PixelOp& op);
    uint32_t Read(int x, int y) const { return Row(y)[x]; }
    // The address of pixel (x, y) and the distance between rows, in pixels,
    // for callers that write runs they know are inside the clip (which a
    // log does not see).
    uint32_t* PixelAt(int x, int y) const {
        if (m_log) m_log->Break();
        return Row(y) + x;
    }
    qsizetype PixelsPerRow() const { return m_stride / 4; }
    const ClipArea& Clip() const { return m_clip; }
    bool Logs() const { return m_log != nullptr; }
    QRect Touched() const { return m_touchedValid ? QRect(QPoint(m_minX, m_minY), QPoint(m_maxX, m_maxY)) : QRect(); }

    // Adds a rectangle to what has been touched.
    void Touch(const QRect& r) {
        if (!r.isEmpty()) Touch(r.left(), r.top(), r.right(), r.bottom());
    }

private:
    // Span through a clip of several rectangles (or none).
    void SpanClipped(int y, int x0, int x1, const PixelOp& op);
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_bits + static_cast<qsizetype>(y) * m_stride); }
    void Touch(int x0, int y0, int x1, int y1) {
        if (!m_touchedValid) {
            m_minX = x0;
            m_minY = y0;
            m_maxX = x1;
            m_maxY = y1;
            m_touchedValid = true;
            return;
        }
        if (x0 < m_minX) m_minX = x0;
        if (y0 < m_minY) m_minY = y0;
        if (x1 > m_maxX) m_maxX = x1;
        if (y1 > m_maxY) m_maxY = y1;
    }

    QImage& m_image;
    const ClipArea& m_clip;
    uchar* m_bits;
    qsizetype m_stride;
    PixelLog* m_log;
    bool m_touchedValid = false;
    int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

// Writes runs (of a row or a column) that already lie within the clip's
// bounds, for a figure drawn run by run. With a clip of one
// rectangle and no log, they go straight into the pixels and the box they
// touch is handed to the writer once, at the end.
class RunWriter {
public:
    explicit RunWriter(PixelWriter& out) : m_out(out), m_direct(out.Clip().IsSingleRect() && !out.Logs()) {
        if (m_direct) {
            m_base = out.PixelAt(0, 0);
            m_step = out.PixelsPerRow();
        }
    }
    ~RunWriter() {
        if (m_minX <= m_maxX) m_out.Touch(QRect(QPoint(m_minX, m_minY), QPoint(m_maxX, m_maxY)));
    }
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;

    PixelWriter& Out() { return m_out; }
    void Span(int y, int x0, int x1, const PixelOp& op) {
        if (x0 > x1) return;
        if (!m_direct) {
            m_out.Span(y, x0, x1, op);
            return;
        }
        op.ApplyTo(m_base + static_cast<qsizetype>(y) * m_step + x0, x1 - x0 + 1);
        m_minX = std::min(m_minX, x0);
        m_maxX = std::max(m_maxX, x1);
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    // Pixels y0..y1 of column x.
    void Column(int x, int y0, int y1, const PixelOp& op) {
        if (y0 > y1) return;
        if (!m_direct) {
            m_out.Column(x, y0, y1, op);
            return;
        }
        uint32_t* p = m_base + static_cast<qsizetype>(y0) * m_step + x;
        for (int y = y0; y <= y1; ++y, p += m_step) *p = op.Apply(*p);
        m_minX = std::min(m_minX, x);
        m_maxX = std::max(m_maxX, x);
        m_minY = std::min(m_minY, y0);
        m_maxY = std::max(m_maxY, y1);
    }

private:
    PixelWriter& m_out;
    const bool m_direct;
    uint32_t* m_base = nullptr;
    qsizetype m_step = 0;
    int m_minX = INT_MAX, m_minY = INT_MAX, m_maxX = INT_MIN, m_maxY = INT_MIN;
};


}  // namespace platform
