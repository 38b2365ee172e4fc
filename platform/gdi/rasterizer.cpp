#include "platform/gdi/rasterizer.h"

#include "platform/gdi/line_stepper.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace platform {
namespace {

// One-pixel styled pens, in pixels on/off, as the display drivers of
// Windows 3.x draw them (a style step of three pixels).
constexpr unsigned char kDash[] = {18, 6};
constexpr unsigned char kDot[] = {3, 3};
constexpr unsigned char kDashDot[] = {9, 6, 3, 6};
constexpr unsigned char kDashDotDot[] = {9, 3, 3, 3, 3, 3};

constexpr double kPi = 3.14159265358979323846;

std::pair<int, int> RowOf(const SpanArea& a, int i) {
    if (i < 0 || i >= static_cast<int>(a.rows.size())) return {1, 0};
    return a.rows[static_cast<size_t>(i)];
}

// The run of row i whose pixels have all four neighbours inside.
std::pair<int, int> InnerRun(const SpanArea& a, int i) {
    auto [l, r] = RowOf(a, i);
    auto up = RowOf(a, i - 1), down = RowOf(a, i + 1);
    if (l > r || up.first > up.second || down.first > down.second) return {1, 0};
    return {std::max({l + 1, up.first, down.first}), std::min({r - 1, up.second, down.second})};
}

void AppendRunMinus(std::vector<QPoint>& out, int y, std::pair<int, int> run, std::pair<int, int> hole) {
    for (int x = run.first; x <= run.second; ++x)
        if (x < hole.first || x > hole.second) out.emplace_back(x, y);
}

// A mask for the pixels of a path, only as large as the part of its bounds
// that the clip lets through: a path reaching far off the surface costs what
// shows of it. Null when nothing shows.
QImage MaskFor(const QRectF& bounds, const ClipArea& clip, QPoint& origin) {
    const QRectF reach = bounds.adjusted(-2, -2, 2, 2).intersected(QRectF(clip.Bounds()).adjusted(-1, -1, 1, 1));
    if (reach.isEmpty()) return QImage();
    const QRect box = reach.toAlignedRect();
    origin = box.topLeft();
    QImage mask(box.size(), QImage::Format_Alpha8);
    mask.fill(0);
    return mask;
}

template <typename Fn>
void ForEachMaskPixel(const QImage& mask, QPoint origin, const ClipArea& clip, Fn&& fn) {
    QRect box(origin, mask.size());
    QRect area = box.intersected(clip.Bounds());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* row = mask.constScanLine(y - origin.y());
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x - origin.x()]) fn(x, y);
    }
}

}  // namespace

LineStyle::LineStyle(int penStyle) {
    switch (penStyle) {
        case PS_DASH:
            m_runs = kDash;
            m_count = 2;
            break;
        case PS_DOT:
            m_runs = kDot;
            m_count = 2;
            break;
        case PS_DASHDOT:
            m_runs = kDashDot;
            m_count = 4;
            break;
        case PS_DASHDOTDOT:
            m_runs = kDashDotDot;
            m_count = 6;
            break;
        default: break;
    }
    if (m_count) m_left = m_runs[0];
}

bool LineStyle::Next() {
    if (!m_count) return true;
    bool on = (m_index % 2) == 0;
    if (--m_left == 0) {
        m_index = (m_index + 1) % m_count;
        m_left = m_runs[m_index];
    }
    return on;
}

void LineStyle::Skip(int64_t count) {
    if (!m_count || count <= 0) return;
    int period = 0;
    for (int i = 0; i < m_count; ++i) period += m_runs[i];
    int pixels = static_cast<int>(count % period);
    while (pixels >= m_left) {
        pixels -= m_left;
        m_index = (m_index + 1) % m_count;
        m_left = m_runs[m_index];
    }
    m_left -= pixels;
}

BrushPaint::BrushPaint(const DeviceBrush& brush, const RenderState& state)
    : m_null(brush.IsNull()),
      m_hatched(brush.style == BS_HATCHED),
      m_opaque(state.bkMode == OPAQUE),
      m_hatch(brush.hatch),
      m_fore(state.rop2, brush.color),
      m_back(state.rop2, state.bkColor) {}

const PixelOp* BrushPaint::At(int x, int y) const {
    if (!m_hatched) return &m_fore;
    int hx = x & 7, hy = y & 7;
    bool h = hy == 0, v = hx == 0, f = hx == hy, b = hx == 7 - hy;
    bool on = false;
    switch (m_hatch) {
        case 0: on = h; break;        // HS_HORIZONTAL
        case 1: on = v; break;        // HS_VERTICAL
        case 2: on = f; break;        // HS_FDIAGONAL
        case 3: on = b; break;        // HS_BDIAGONAL
        case 4: on = h || v; break;   // HS_CROSS
        default: on = f || b; break;  // HS_DIAGCROSS
    }
    if (on) return &m_fore;
    return m_opaque ? &m_back : nullptr;
}

SpanArea RectArea(const QRect& r) {
    SpanArea a;
    RectArea(r, a);
    return a;
}

void RectArea(const QRect& r, SpanArea& a) {
    a.top = r.top();
    a.rows.clear();
    if (r.width() <= 0 || r.height() <= 0) return;
    a.rows.assign(static_cast<size_t>(r.height()), {r.left(), r.right()});
}

namespace {

// std::floor for values well inside the int range, without the library call:
// truncation, then one down for negative fractions.
int FloorToInt(double v) {
    const int t = static_cast<int>(v);
    return t > v ? t - 1 : t;
}

}  // namespace

SpanArea EllipseArea(const QRect& r) {
    SpanArea a;
    EllipseArea(r, a);
    return a;
}

void EllipseArea(const QRect& r, SpanArea& a, int firstRow, int lastRow) {
    a.top = r.top();
    const int w = r.width(), h = r.height();
    if (w <= 0 || h <= 0) {
        a.rows.clear();
        return;
    }
    a.rows.resize(static_cast<size_t>(h));
    // Worked out relative to the box, so that a box moved by whole pixels
    // gets the same rows moved (cached figures rely on it).
    const double rx = w / 2.0, ry = h / 2.0;
    const int mirror = 2 * r.left() + w - 1;  // x -> mirror - x
    // Row h-1-i has exactly the opposite dy of row i, hence the same run:
    // the upper half is computed and mirrored.
    for (int i = 0; i <= (h - 1) / 2; ++i) {
        if ((i < firstRow || i > lastRow) && (h - 1 - i < firstRow || h - 1 - i > lastRow)) continue;
        double dy = (i + 0.5 - ry) / ry;
        double s = 1.0 - dy * dy;
        int right = 0;
        if (s >= 0) right = r.left() + FloorToInt(rx + rx * std::sqrt(s) - 0.5 + 1e-9);
        int left = mirror - right;
        if (s < 0 || left > right) {  // very thin: keep the middle pixels so that every row is touched
            left = r.left() + (w - 1) / 2;
            right = r.left() + w / 2;
        }
        a.rows[static_cast<size_t>(i)] = {left, right};
        a.rows[static_cast<size_t>(h - 1 - i)] = {left, right};
    }
    // The middle rows reach both sides, so that every column is touched too.
    for (int i = (h - 1) / 2; i <= h / 2; ++i) a.rows[static_cast<size_t>(i)] = {r.left(), r.right()};
}

SpanArea RoundRectArea(const QRect& r, QSize corner) {
    const int ew = std::min(corner.width(), r.width()), eh = std::min(corner.height(), r.height());
    SpanArea a = RectArea(r);
    if (ew <= 1 || eh <= 1 || a.rows.empty()) return a;
    SpanArea e = EllipseArea(QRect(r.left(), r.top(), ew, eh));
    const int h = r.height();
    for (int i = 0; i < h; ++i) {
        int j = -1;
        if (i < eh / 2)
            j = i;
        else if (i >= h - eh / 2)
            j = eh - (h - i);
        if (j < 0) continue;
        int inset = e.rows[static_cast<size_t>(j)].first - r.left();
        a.rows[static_cast<size_t>(i)] = {r.left() + inset, r.right() - inset};
    }
    return a;
}

std::vector<QPoint> OutlinePixels(const SpanArea& area) {
    std::vector<QPoint> out;
    for (int i = 0; i < static_cast<int>(area.rows.size()); ++i) {
        auto run = area.rows[static_cast<size_t>(i)];
        if (run.first > run.second) continue;
        AppendRunMinus(out, area.top + i, run, InnerRun(area, i));
    }
    return out;
}

std::vector<QPoint> BandPixels(const SpanArea& outer, const SpanArea& inner) {
    std::vector<QPoint> out;
    for (int i = 0; i < static_cast<int>(outer.rows.size()); ++i) {
        auto run = outer.rows[static_cast<size_t>(i)];
        if (run.first > run.second) continue;
        int y = outer.top + i;
        AppendRunMinus(out, y, run, RowOf(inner, y - inner.top));
    }
    return out;
}

SpanArea InteriorOf(const SpanArea& area) {
    SpanArea in;
    in.top = area.top;
    in.rows.resize(area.rows.size());
    for (int i = 0; i < static_cast<int>(area.rows.size()); ++i) in.rows[static_cast<size_t>(i)] = InnerRun(area, i);
    return in;
}

AngleRange::AngleRange(QPointF center, QPoint start, QPoint end) : m_center(center) {
    m_sx = start.x() - center.x();
    m_sy = -(start.y() - center.y());
    m_ex = end.x() - center.x();
    m_ey = -(end.y() - center.y());
    m_cross = m_sx * m_ey - m_sy * m_ex;
    m_dot = m_sx * m_ex + m_sy * m_ey;
    if ((m_sx != 0 || m_sy != 0) && (m_ex != 0 || m_ey != 0)) {
        // Both rays have a direction: the sweep is empty (the full figure)
        // exactly when they are one ray.
        m_full = m_cross == 0 && m_dot > 0;
        m_whole = m_full || (m_cross == 0 && m_dot >= 0);
        return;
    }
    // A ray from the centre to itself: its direction is what atan2 makes of (0, 0).
    auto angle = [&](QPointF p) { return std::atan2(-(p.y() - center.y()), p.x() - center.x()); };
    const double sweep = std::fmod(angle(end) - angle(start) + 4 * kPi, 2 * kPi);
    m_full = sweep < 1e-12;
    m_whole = m_full || (m_cross == 0 && m_dot >= 0);
}

void DrawThinPolyline(PixelWriter& out, std::span<const QPoint> pts, const DevicePen& pen, const RenderState& state) {
    if (pen.IsNull() || pts.size() < 2) return;
    const PixelOp penOp(state.rop2, pen.color);
    const PixelOp gapOp(state.rop2, state.bkColor);
    const bool opaqueGaps = state.bkMode == OPAQUE;
    LineStyle style(pen.style);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        QPoint a = pts[i], b = pts[i + 1];
        if (style.IsSolid()) {
            if (a.y() == b.y() && a.x() != b.x()) {  // horizontal: one span, the last pixel left out
                if (b.x() > a.x())
                    out.Span(a.y(), a.x(), b.x() - 1, penOp);
                else
                    out.Span(a.y(), b.x() + 1, a.x(), penOp);
                continue;
            }
            if (a.x() == b.x() && a.y() != b.y()) {  // vertical: one column, the last pixel left out
                if (b.y() > a.y())
                    out.Column(a.x(), a.y(), b.y() - 1, penOp);
                else
                    out.Column(a.x(), b.y() + 1, a.y(), penOp);
                continue;
            }
            out.Line(a.x(), a.y(), b.x(), b.y(), penOp);
            continue;
        }
        StepLine(a.x(), a.y(), b.x(), b.y(), [&](int x, int y) {
            if (style.Next())
                out.Plot(x, y, penOp);
            else if (opaqueGaps)
                out.Plot(x, y, gapOp);
        });
    }
}

// A wide stroke is drawn band by band of rows, each band's mask only as
// wide as the stroke reaches in it and only within the clip, so that a long
// wide line costs the pixels it covers, not its bounding box.
void DrawWideStroke(PixelWriter& out, const QPainterPath& path, int width, const PixelOp& op) {
    constexpr int kBandRows = 32;
    const QRect clip = out.Clip().Bounds();
    const double reach = width / 2.0 + 2;  // round caps and joins reach half the pen out
    const QRectF whole = path.boundingRect().adjusted(-reach, -reach, reach, reach);
    // The bands of rows lie on a grid from the figure's own top, whatever the
    // clip: a figure cut by the clip has the pixels it has drawn whole, and
    // one moved by whole pixels moves its pixels with it.
    const int first = static_cast<int>(std::floor(whole.top()));
    const int top = first + std::max(0, clip.top() - first) / kBandRows * kBandRows;
    const int bottom = std::min(static_cast<int>(std::ceil(whole.bottom())), clip.bottom());
    if (top > bottom || whole.right() < clip.left() || whole.left() > clip.right() + 1) return;

    std::vector<QLineF> segments;
    QPointF last;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            last = p;
            segments.emplace_back(p, p);  // a lone point still has its cap
            continue;
        }
        segments.emplace_back(last, p);
        last = p;
    }

    const QPen pen(QColor(0, 0, 0, 255), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int y0 = top; y0 <= bottom; y0 += kBandRows) {
        const int y1 = std::min(y0 + kBandRows - 1, bottom);
        // The x range of every segment within the rows the band's pixels
        // can be reached from.
        const double lo = y0 - reach, hi = y1 + 1 + reach;
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (const QLineF& s : segments) {
            const double ya = s.y1(), yb = s.y2();
            if (std::max(ya, yb) < lo || std::min(ya, yb) > hi) continue;
            double xa = s.x1(), xb = s.x2();
            if (ya != yb) {
                const double ta = std::clamp((lo - ya) / (yb - ya), 0.0, 1.0);
                const double tb = std::clamp((hi - ya) / (yb - ya), 0.0, 1.0);
                const double x0 = s.x1() + (s.x2() - s.x1()) * ta, x1 = s.x1() + (s.x2() - s.x1()) * tb;
                xa = std::min(x0, x1);
                xb = std::max(x0, x1);
            } else if (xa > xb) {
                std::swap(xa, xb);
            }
            left = std::min(left, xa);
            right = std::max(right, xb);
        }
        if (left > right) continue;
        const int l = std::max(static_cast<int>(std::floor(left - reach)), clip.left());
        const int r = std::min(static_cast<int>(std::ceil(right + reach)), clip.right());
        if (l > r) continue;
        const QRect band(QPoint(l, y0), QPoint(r, y1));
        QImage mask(band.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            // Stroked in the band's own coordinates (the path moved by whole
            // pixels, exactly), so that the stroke does not depend on where
            // on the device the figure is.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path.translated(-band.topLeft()));
        }
        // The mask's runs as spans: a wide pen is mostly long runs.
        for (int y = band.top(); y <= band.bottom(); ++y) {
            const uchar* row = mask.constScanLine(y - band.top());
            const int width = band.width();
            for (int i = 0; i < width;) {
                if (!row[i]) {
                    ++i;
                    continue;
                }
                const int first = i;
                while (i < width && row[i]) ++i;
                out.Span(y, band.left() + first, band.left() + i - 1, op);
            }
        }
    }
}

void FillPath(PixelWriter& out, const QPainterPath& path, const BrushPaint& paint) {
    if (paint.IsNull()) return;
    QPoint origin;
    QImage mask = MaskFor(path.boundingRect(), out.Clip(), origin);
    if (mask.isNull()) return;
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(-origin);
        p.fillPath(path, QColor(0, 0, 0, 255));
    }
    ForEachMaskPixel(mask, origin, out.Clip(), [&](int x, int y) {
        if (const PixelOp* op = paint.At(x, y)) out.Plot(x, y, *op);
    });
}

void PlotRectangleRing(PixelWriter& out, const QRect& r, const DevicePen& pen, const RenderState& state) {
    const PixelOp penOp(state.rop2, pen.color);
    const PixelOp gapOp(state.rop2, state.bkColor);
    const bool opaqueGaps = state.bkMode == OPAQUE;
    const QRect clip = out.Clip().Bounds();
    RunWriter runs(out);
    LineStyle style(pen.style);
    // One edge: `n` pixels from (x, y) in steps of (dx, dy); the pixels
    // outside the clip only move the pattern on.
    auto edge = [&](int x, int y, int dx, int dy, int n) {
        if (n <= 0) return;
        // The steps i in [first, last] that lie within the clip.
        int64_t first = 0, last = n - 1;
        auto within = [&](int from, int step, int lo, int hi) {
            if (step == 0) {
                if (from < lo || from > hi) last = -1;
                return;
            }
            // from + step * i in [lo, hi], step = +-1
            const int64_t a = step > 0 ? int64_t{lo} - from : int64_t{from} - hi;
            const int64_t b = step > 0 ? int64_t{hi} - from : int64_t{from} - lo;
            first = std::max(first, a);
            last = std::min(last, b);
        };
        within(x, dx, clip.left(), clip.right());
        within(y, dy, clip.top(), clip.bottom());
        if (first > last) {
            style.Skip(n);
            return;
        }
        style.Skip(first);
        // The pixels go run by run of the pattern, each run as one span or column.
        for (int64_t i = first; i <= last;) {
            int64_t k = last - i + 1;
            bool on = true;
            if (!style.IsSolid()) {
                k = std::min<int64_t>(k, style.RunLeft());
                on = style.On();
                style.Take(static_cast<int>(k));
            }
            if (on || opaqueGaps) {
                const PixelOp& op = on ? penOp : gapOp;
                const int ax = static_cast<int>(x + dx * i), ay = static_cast<int>(y + dy * i);
                const int bx = static_cast<int>(x + dx * (i + k - 1)), by = static_cast<int>(y + dy * (i + k - 1));
                if (dy == 0)
                    runs.Span(ay, std::min(ax, bx), std::max(ax, bx), op);
                else
                    runs.Column(ax, std::min(ay, by), std::max(ay, by), op);
            }
            i += k;
        }
        style.Skip(n - 1 - last);
    };
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    edge(l, t, 0, 1, b - t);     // down the left edge, from the top-left corner
    edge(l, b, 1, 0, rt - l);    // along the bottom
    edge(rt, b, 0, -1, b - t);   // up the right edge
    edge(rt, t, -1, 0, rt - l);  // back along the top
}

void PlotOutline(PixelWriter& out, std::span<const QPoint> pixels, const DevicePen& pen, const RenderState& state) {
    if (pen.IsNull()) return;
    const PixelOp penOp(state.rop2, pen.color);
    LineStyle style(pen.IsCosmetic() ? pen.style : PS_SOLID);
    if (style.IsSolid()) {
        for (QPoint p : pixels) out.Plot(p.x(), p.y(), penOp);
        return;
    }
    const PixelOp gapOp(state.rop2, state.bkColor);
    const bool opaqueGaps = state.bkMode == OPAQUE;
    for (QPoint p : pixels) {
        if (style.Next())
            out.Plot(p.x(), p.y(), penOp);
        else if (opaqueGaps)
            out.Plot(p.x(), p.y(), gapOp);
    }
}

}  // namespace platform
