// Pixel-exact drawing of lines, outlines and interiors into an image through
// a raster operation. Each pixel of one primitive is written once, so that
// drawing it twice with R2_NOTXORPEN or R2_XORPEN restores the image.
#pragma once

#include "platform/gdi/pixel_writer.h"
#include "platform/gdi/target.h"

#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// The smallest rectangle holding every point (at least one).
inline QRect BoundsOf(std::span<const QPoint> pts) {
    if (pts.size() == 2) {  // a line: most calls
        const QPoint p = pts[0], q = pts[1];
        return QRect(QPoint(std::min(p.x(), q.x()), std::min(p.y(), q.y())),
                     QPoint(std::max(p.x(), q.x()), std::max(p.y(), q.y())));
    }
    int l = pts[0].x(), r = l, t = pts[0].y(), b = t;
    for (QPoint p : pts) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Dash pattern of a one-pixel styled pen; the position carries on from
// segment to segment of one polyline.
class LineStyle {
public:
    explicit LineStyle(int penStyle);
    bool IsSolid() const { return m_count == 0; }
    bool Next();                // whether the next pixel is "on"
    void Skip(int64_t pixels);  // as many calls of Next
    // Of a styled pen: whether the pixel Next would give is "on", and how many
    // pixels from it on are the same.
    bool On() const { return (m_index & 1) == 0; }
    int RunLeft() const { return m_left; }
    // As many calls of Next as `pixels`, at most RunLeft().
    void Take(int pixels) {
        m_left -= pixels;
        if (m_left == 0) {
            m_index = m_index + 1 == m_count ? 0 : m_index + 1;
            m_left = m_runs[m_index];
        }
    }

private:
    const unsigned char* m_runs = nullptr;
    int m_count = 0;
    int m_index = 0;
    int m_left = 0;
};

// How to paint the pixels of an area with a brush under a ROP2.
class BrushPaint {
public:
    BrushPaint(const DeviceBrush& brush, const RenderState& state);
    bool IsNull() const { return m_null; }
    bool IsSolid() const { return !m_null && !m_hatched; }
    const PixelOp& Fore() const { return m_fore; }
    // nullptr: leave the pixel.
    const PixelOp* At(int x, int y) const;

private:
    bool m_null = false;
    bool m_hatched = false;
    bool m_opaque = false;
    int m_hatch = 0;
    PixelOp m_fore;
    PixelOp m_back;
};

// Rows of an area: for each row from `top`, the inclusive pixel run (empty
// when first > last).
struct SpanArea {
    int top = 0;
    std::vector<std::pair<int, int>> rows;
    bool Contains(int x, int y) const {
        int i = y - top;
        if (i < 0 || i >= static_cast<int>(rows.size())) return false;
        return x >= rows[i].first && x <= rows[i].second;
    }
};

SpanArea RectArea(const QRect& r);
SpanArea EllipseArea(const QRect& r);
// The same into `a`, reusing the room its rows already have. The ellipse's
// rows are worked out only from index firstRow to lastRow (the others hold
// whatever they held).
void RectArea(const QRect& r, SpanArea& a);
void EllipseArea(const QRect& r, SpanArea& a, int firstRow = 0, int lastRow = INT_MAX);
SpanArea RoundRectArea(const QRect& r, QSize corner);

// The pixels of `outer` that have a 4-neighbour outside it (the one-pixel
// outline), or, with `inner`, the pixels of `outer` not in `inner` (a band).
std::vector<QPoint> OutlinePixels(const SpanArea& outer);
std::vector<QPoint> BandPixels(const SpanArea& outer, const SpanArea& inner);
// The pixels of the area that are not on its outline.
SpanArea InteriorOf(const SpanArea& area);

// Device-space angle test for arcs: counter-clockwise on the screen.
class AngleRange {
public:
    AngleRange(QPointF center, QPoint start, QPoint end);
    bool Contains(QPoint p) const {
        if (m_full) return true;
        const double px = p.x() - m_center.x(), py = -(p.y() - m_center.y());
        if (px == 0 && py == 0) return true;
        const double fromStart = m_sx * py - m_sy * px;        // > 0: p lies counter-clockwise of the start ray
        const double toEnd = px * m_ey - py * m_ex;            // > 0: the end ray lies counter-clockwise of p
        if (m_cross > 0) return fromStart >= 0 && toEnd >= 0;  // a sweep below a half turn
        if (m_cross < 0) {
            // More than a half turn: everything but the open sweep from the end back to the start.
            const double fromEnd = m_ex * py - m_ey * px;
            const double toStart = px * m_sy - py * m_sx;
            return !(fromEnd > 0 && toStart > 0);
        }
        if (m_dot < 0) return fromStart >= 0;  // exactly a half turn
        return true;                           // start and end on one ray: the full figure
    }
    bool IsFull() const { return m_full; }

    // The pixels x0..x1 of row y that Contains accepts, as runs. Each sign
    // test of Contains is linear in x along a row, so where it holds is
    // found from its root and checked by the test itself; half-pixel
    // coordinates multiply without rounding, so the answers are Contains' own.
    template <typename Fn>
    void ForEachRunInside(int y, int x0, int x1, Fn&& fn) const {
        if (x0 > x1) return;
        if (m_whole) {
            fn(x0, x1);
            return;
        }
        const double py = -(y - m_center.y());
        // Each test holds on a prefix or a suffix of the row, so its values at
        // the two ends of the run often settle it without looking for where it
        // changes: both true, all of the run; both false, none of it.
        if (m_cross < 0) {
            // Everything but the open sweep from the end back to the start.
            const bool e0 = Holds(x0, m_ex * py, -m_ey, true), e1 = Holds(x1, m_ex * py, -m_ey, true);
            const bool s0 = Holds(x0, -py * m_sx, m_sy, true), s1 = Holds(x1, -py * m_sx, m_sy, true);
            if ((!e0 && !e1) || (!s0 && !s1)) {
                fn(x0, x1);
                return;
            }
            if (e0 && e1 && s0 && s1) return;
            auto [a1, b1] = Where(x0, x1, m_ex * py, -m_ey, true);  // fromEnd > 0
            auto [a2, b2] = Where(x0, x1, -py * m_sx, m_sy, true);  // toStart > 0
            const int a = std::max(a1, a2), b = std::min(b1, b2);
            if (a > b) {
                fn(x0, x1);
                return;
            }
            if (x0 < a) fn(x0, a - 1);
            if (b < x1) fn(b + 1, x1);
            return;
        }
        const bool f0 = Holds(x0, m_sx * py, -m_sy, false), f1 = Holds(x1, m_sx * py, -m_sy, false);
        if (!f0 && !f1) return;
        if (m_cross > 0) {
            const bool t0 = Holds(x0, -py * m_ex, m_ey, false), t1 = Holds(x1, -py * m_ex, m_ey, false);
            if (!t0 && !t1) return;
            if (f0 && f1 && t0 && t1) {
                fn(x0, x1);
                return;
            }
        } else if (f0 && f1) {
            fn(x0, x1);
            return;
        }
        auto [a, b] = Where(x0, x1, m_sx * py, -m_sy, false);  // fromStart >= 0
        if (m_cross > 0) {
            auto [a2, b2] = Where(x0, x1, -py * m_ex, m_ey, false);  // toEnd >= 0
            a = std::max(a, a2);
            b = std::min(b, b2);
        }
        if (a <= b) fn(a, b);
    }

    // Narrows left..right and top..bottom to the columns and rows on which
    // the sweep can reach the box left..right x top..bottom (pixel centres),
    // with one to spare on each side: the part of the box in the sweep is
    // bounded by the box's corners inside it, the centre and where the two
    // rays cross the box's edges.
    void NarrowBox(int& left, int& right, int& top, int& bottom) const {
        if (m_full || (m_sx == 0 && m_sy == 0) || (m_ex == 0 && m_ey == 0)) return;
        const double x0 = left - m_center.x(), x1 = right - m_center.x();
        const double y0 = -(bottom - m_center.y()), y1 = -(top - m_center.y());  // y upward
        double xlo = 0, xhi = 0, ylo = 0, yhi = 0;                               // the centre
        auto take = [&](double x, double y) {
            xlo = std::min(xlo, x);
            xhi = std::max(xhi, x);
            ylo = std::min(ylo, y);
            yhi = std::max(yhi, y);
        };
        for (int x : {left, right})
            for (int y : {top, bottom})
                if (Contains(QPoint(x, y))) take(x - m_center.x(), -(y - m_center.y()));
        for (auto [dx, dy] : {std::pair(m_sx, m_sy), std::pair(m_ex, m_ey)}) {
            for (double x : {x0, x1})
                if (dx != 0 && SameSide(x, dx)) {
                    const double y = x / dx * dy;
                    if (y >= y0 && y <= y1) take(x, y);
                }
            for (double y : {y0, y1})
                if (dy != 0 && SameSide(y, dy)) {
                    const double x = y / dy * dx;
                    if (x >= x0 && x <= x1) take(x, y);
                }
        }
        left = std::max(left, Floor(m_center.x() + xlo) - 1);
        right = std::min(right, Ceil(m_center.x() + xhi) + 1);
        top = std::max(top, Floor(m_center.y() - yhi) - 1);
        bottom = std::min(bottom, Ceil(m_center.y() - ylo) + 1);
    }

private:
    // Whether v / d >= 0 for d != 0, without the division: v is zero or has d's sign.
    static bool SameSide(double v, double d) { return v == 0 || (v > 0) == (d > 0); }
    // std::floor and std::ceil to int for values well inside its range, without the library calls.
    static int Floor(double v) {
        const int t = static_cast<int>(v);
        return t > v ? t - 1 : t;
    }
    static int Ceil(double v) {
        const int t = static_cast<int>(v);
        return t < v ? t + 1 : t;
    }
    // Whether c0 + c1 * (x - centre) is >= 0 (> 0 when strict).
    bool Holds(int x, double c0, double c1, bool strict) const {
        const double v = c0 + c1 * (x - m_center.x());
        return strict ? v > 0 : v >= 0;
    }
    // The run of x0..x1 where Holds; empty as first > last.
    std::pair<int, int> Where(int x0, int x1, double c0, double c1, bool strict) const {
        auto holds = [&](int x) { return Holds(x, c0, c1, strict); };
        if (c1 == 0) return holds(x0) ? std::pair(x0, x1) : std::pair(1, 0);
        // The test is monotonic in x (each step rounds monotonically), so
        // the boundary is guessed from the root of the linear function and
        // moved pixel by pixel until the test itself confirms it.
        const double root = m_center.x() - c0 / c1;
        // Within one pixel of the boundary is enough: the loops below settle it.
        auto guess = [&](double t) {
            if (!(t > x0)) return x0;  // also a NaN root
            if (t >= x1) return x1;
            return static_cast<int>(t);
        };
        if (c1 > 0) {  // rising: a suffix
            if (!holds(x1)) return {1, 0};
            int first = guess(root);  // the first x that holds
            while (first > x0 && holds(first - 1)) --first;
            while (first < x1 && !holds(first)) ++first;
            return {first, x1};
        }
        if (!holds(x0)) return {1, 0};  // falling: a prefix
        int last = guess(root);         // the last x that holds
        while (last < x1 && holds(last + 1)) ++last;
        while (last > x0 && !holds(last)) --last;
        return {x0, last};
    }

    QPointF m_center;
    bool m_full = false;
    bool m_whole = false;  // every pixel: the full figure, or both rays along one direction
    // The start and end rays as vectors with y upward, and their cross and
    // dot products: Contains decides by signs, without trigonometry.
    double m_sx = 0, m_sy = 0, m_ex = 0, m_ey = 0;
    double m_cross = 0, m_dot = 0;
};

void DrawThinPolyline(PixelWriter& out, std::span<const QPoint> pts, const DevicePen& pen, const RenderState& state);
// A wide pen's stroke (round caps and joins), each pixel once.
void DrawWideStroke(PixelWriter& out, const QPainterPath& path, int width, const PixelOp& op);
void FillPath(PixelWriter& out, const QPainterPath& path, const BrushPaint& paint);
// The one-pixel outline of the rectangle `r` (at least 2 x 2) with a styled
// pen, its pattern running counter-clockwise on the screen from the top-left
// corner: the order in which the pixels of the outline lie by angle around
// the centre, walked edge by edge.
void PlotRectangleRing(PixelWriter& out, const QRect& r, const DevicePen& pen, const RenderState& state);
// Outline pixels with the pen; styled pens follow the order given.
void PlotOutline(PixelWriter& out, std::span<const QPoint> pixels, const DevicePen& pen, const RenderState& state);

}  // namespace platform
