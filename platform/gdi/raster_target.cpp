#include "platform/gdi/raster_target.h"

#include "platform/gdi/cached_call.h"
#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/line_stepper.h"
#include "platform/gdi/rasterizer.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace platform {
namespace {

// The DC's log, when it can stand for this call's runs: a call with another
// clip or on another image spoils it.
inline PixelLog* LogFor(const RenderState& state, const QImage& image) {
    if (!state.log || state.log->Broken()) return nullptr;
    if (!state.log->Fits(state.clip, image.size(), image.constBits())) {
        state.log->Break();
        return nullptr;
    }
    return state.log;
}

QPainterPath PathThroughCenters(std::span<const QPoint> pts, bool close) {
    QPainterPath path;
    path.moveTo(pts[0].x() + 0.5, pts[0].y() + 0.5);
    for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i].x() + 0.5, pts[i].y() + 0.5);
    if (close) path.closeSubpath();
    return path;
}

bool AllSame(std::span<const QPoint> pts) {
    return std::all_of(pts.begin(), pts.end(), [&](QPoint p) { return p == pts[0]; });
}

SpanArea AreaOf(ShapeKind kind, const QRect& r, QSize corner) {
    switch (kind) {
        case ShapeKind::Rectangle: return RectArea(r);
        case ShapeKind::RoundRect: return RoundRectArea(r, corner);
        default: return EllipseArea(r);
    }
}

// The same into `a`, reusing its room.
void AreaInto(ShapeKind kind, const QRect& r, QSize corner, SpanArea& a) {
    switch (kind) {
        case ShapeKind::Rectangle: RectArea(r, a); break;
        case ShapeKind::RoundRect: a = RoundRectArea(r, corner); break;
        default: EllipseArea(r, a); break;
    }
}

// The outer and inner areas of a wide pen's outline around the figure box:
// centred on the edge, or inside the box for PS_INSIDEFRAME.
struct WideBand {
    SpanArea outer;
    SpanArea inner;
};

void WidePenBand(const ShapeRequest& req, const QRect& b, const DevicePen& pen, SpanArea& outer, SpanArea& inner) {
    const int w = pen.width, h1 = w / 2, h2 = w - 1 - h1;
    QRect outerBox = b, innerBox = b.adjusted(w, w, -w, -w);
    QSize outerCorner = req.corner, innerCorner = req.corner - QSize(2 * w, 2 * w);
    if (pen.style != PS_INSIDEFRAME) {
        outerBox = b.adjusted(-h1, -h1, h2, h2);
        innerBox = b.adjusted(h2 + 1, h2 + 1, -h1 - 1, -h1 - 1);
        outerCorner = req.corner + QSize(w - 1, w - 1);
        innerCorner = req.corner - QSize(w + 1, w + 1);
    }
    AreaInto(req.kind, outerBox, outerCorner, outer);
    AreaInto(req.kind, innerBox, innerCorner.expandedTo(QSize(0, 0)), inner);
}

WideBand WidePenBand(const ShapeRequest& req, const QRect& b, const DevicePen& pen) {
    WideBand band;
    WidePenBand(req, b, pen, band.outer, band.inner);
    return band;
}

bool LessPoint(QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); }

void SortUnique(std::vector<QPoint>& v) {
    std::sort(v.begin(), v.end(), LessPoint);
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The order in which a styled pen walks an outline: counter-clockwise (on
// the screen) around the centre of `box`, from the ray towards `start`.
// Angles are compared exactly, in doubled integer coordinates: pixels on one
// ray keep their row-major order, and the centre pixel counts as lying to the
// right of the centre.
class AngleOrder {
public:
    struct Key {
        int half;  // 0: on the start ray, 1: up to a half turn, 2: beyond
        int64_t x, y;
    };

    AngleOrder(const QRect& box, QPoint start)
        : m_cx2(int64_t{box.left()} + box.right()), m_cy2(int64_t{box.top()} + box.bottom()) {
        m_s = VectorTo(start);
    }

    Key KeyOf(QPoint p) const {
        const auto [x, y] = VectorTo(p);
        const int64_t cross = m_s.first * y - m_s.second * x, dot = m_s.first * x + m_s.second * y;
        const int half = cross == 0 && dot > 0 ? 0 : (cross > 0 || (cross == 0 && dot < 0)) ? 1 : 2;
        return {half, x, y};
    }
    // Within one half turn, b lies counter-clockwise of a when their cross product is positive.
    static bool Less(const Key& a, const Key& b) {
        if (a.half != b.half) return a.half < b.half;
        return a.half != 0 && a.x * b.y - a.y * b.x > 0;
    }
    // Whether a comes before b when a row-major list holding both is sorted
    // stably by Less.
    bool Before(QPoint a, QPoint b) const {
        const Key ka = KeyOf(a), kb = KeyOf(b);
        if (Less(ka, kb)) return true;
        if (Less(kb, ka)) return false;
        return LessPoint(a, b);
    }

    // Splits x0..x1 of row y into runs along which Before is monotonic in x:
    // each within one side of the start ray's line and, on the centre's row,
    // one side of the centre.
    template <typename Fn>
    void ForEachMonotoneRun(int y, int x0, int x1, Fn&& fn) const {
        const int64_t vy = m_cy2 - 2 * int64_t{y};
        // Monotonic in x, so a change is found by bisection.
        auto side = [&](int x) -> int {
            const int64_t vx = 2 * int64_t{x} - m_cx2;
            if (vy == 0) return vx >= 0;
            const int64_t cross = m_s.first * vy - m_s.second * vx;
            return (cross > 0) - (cross < 0);
        };
        while (x0 <= x1) {
            const int k = side(x0);
            int lo = x0 + 1, hi = x1 + 1;  // the first x whose side differs, or x1 + 1
            while (lo < hi) {
                const int mid = lo + (hi - lo) / 2;
                if (side(mid) != k)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            fn(x0, lo - 1);
            x0 = lo;
        }
    }

private:
    std::pair<int64_t, int64_t> VectorTo(QPoint p) const {
        int64_t x = 2 * int64_t{p.x()} - m_cx2, y = m_cy2 - 2 * int64_t{p.y()};
        if (x == 0 && y == 0) x = 1;
        return {x, y};
    }

    int64_t m_cx2, m_cy2;
    std::pair<int64_t, int64_t> m_s;
};

// Orders outline pixels (given row-major) as a styled pen walks them.
void SortByAngle(std::vector<QPoint>& v, const QRect& box, QPoint start) {
    const AngleOrder order(box, start);
    struct Keyed {
        AngleOrder::Key key;
        QPoint p;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(v.size());
    for (QPoint p : v) keyed.push_back({order.KeyOf(p), p});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return AngleOrder::Less(a.key, b.key); });
    for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].p;
}

// Only a styled one-pixel pen cares in which order the outline is drawn.
bool PatternFollowsOrder(const DevicePen& pen) {
    return pen.IsCosmetic() && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME;
}

// The pixels x0..x1 of row y that are not in `hole`: up to two runs.
template <typename Fn>
void ForEachRunMinus(int x0, int x1, std::pair<int, int> hole, Fn&& fn) {
    if (x0 > x1) return;
    if (hole.first > hole.second) {
        fn(x0, x1);
        return;
    }
    const int leftEnd = std::min(x1, hole.first - 1), rightStart = std::max(x0, hole.second + 1);
    if (x0 <= leftEnd) fn(x0, leftEnd);
    if (rightStart <= x1) fn(rightStart, x1);
}

std::pair<int, int> RowAt(const SpanArea& a, int y) {
    const int i = y - a.top;
    if (i < 0 || i >= static_cast<int>(a.rows.size())) return {1, 0};
    return a.rows[static_cast<size_t>(i)];
}

// The run of row i (a valid index) whose pixels have all four neighbours in the rows.
inline std::pair<int, int> InnerRunOfRow(const std::vector<std::pair<int, int>>& rows, size_t i) {
    if (i == 0 || i + 1 >= rows.size()) return {1, 0};
    auto [l, r] = rows[i];
    auto up = rows[i - 1], down = rows[i + 1];
    if (l > r || up.first > up.second || down.first > down.second) return {1, 0};
    return {std::max({l + 1, up.first, down.first}), std::min({r - 1, up.second, down.second})};
}

void FillRun(PixelWriter& out, int y, int x0, int x1, const BrushPaint& paint) {
    if (paint.IsSolid()) {
        out.Span(y, x0, x1, paint.Fore());
        return;
    }
    for (int x = x0; x <= x1; ++x)
        if (const PixelOp* op = paint.At(x, y)) out.Plot(x, y, *op);
}

void FillRun(RunWriter& out, int y, int x0, int x1, const BrushPaint& paint) {
    if (paint.IsSolid()) {
        out.Span(y, x0, x1, paint.Fore());
        return;
    }
    for (int x = x0; x <= x1; ++x)
        if (const PixelOp* op = paint.At(x, y)) out.Out().Plot(x, y, *op);
}

// Narrows the clip's columns left..right and the rows top..bottom to where
// the sweep of an arc in box b can reach its pen's pixels.
void NarrowToSweep(const AngleRange& range, const QRect& b, const DevicePen& pen, int& left, int& right, int& top,
                   int& bottom) {
    int l = b.left() - pen.width, r = b.right() + pen.width;
    range.NarrowBox(l, r, top, bottom);
    left = std::max(left, l);
    right = std::min(right, r);
}

// A rectangle, round rectangle, ellipse or arc whose pen pattern does not
// depend on the order of its pixels: for every row of the clip, the interior
// run is filled and the outline runs (the area's row minus its interior, or
// the band between the outer and inner areas of a wide pen) are drawn.
// `outer` and `inner` are room for the rows.
void DrawShapeRows(PixelWriter& pixels, const ShapeRequest& req, const DevicePen& pen, const DeviceBrush& brush,
                   const RenderState& state, SpanArea& outer, SpanArea& inner) {
    RunWriter out(pixels);
    const QRect b = req.bounds;
    const bool isArc = req.kind == ShapeKind::Arc;
    const BrushPaint paint(brush, state);
    const PixelOp penOp(state.rop2, pen.color);
    const QRect clip = pixels.Clip().Bounds();
    // The outline runs of a row, and the interior run.
    bool band = false;  // a wide pen: the outline is outer minus inner
    const QPointF center((b.left() + b.right()) / 2.0, (b.top() + b.bottom()) / 2.0);
    std::optional<AngleRange> range;  // an arc's sweep
    if (isArc) range.emplace(center, req.start, req.end);
    int top = 0, bottom = -1;
    // The columns an arc's sweep can reach; only their part of each run is tested against it.
    int left = clip.left(), right = clip.right();
    if (pen.IsCosmetic() && !pen.IsNull() && (isArc || req.kind == ShapeKind::Ellipse)) {
        // A one-pixel outline of an ellipse: its rows are those of the box,
        // and only the ones drawn and their neighbours are worked out.
        top = std::max(b.top(), clip.top());
        bottom = std::min(b.bottom(), clip.bottom());
        if (isArc) NarrowToSweep(*range, b, pen, left, right, top, bottom);
        EllipseArea(b, outer, top - b.top() - 1, bottom - b.top() + 1);
    } else {
        if (pen.IsNull()) {
            // Without a pen the filled area is one pixel smaller on the right and at the bottom.
            AreaInto(req.kind, b.adjusted(0, 0, -1, -1), req.corner, inner);
        } else if (pen.IsCosmetic()) {
            AreaInto(req.kind, b, req.corner, outer);
        } else {
            WidePenBand(req, b, pen, outer, inner);
            band = true;
        }
        const SpanArea& rows = pen.IsNull() ? inner : outer;
        top = std::max(rows.top, clip.top());
        bottom = std::min(rows.top + static_cast<int>(rows.rows.size()) - 1, clip.bottom());
        if (isArc) NarrowToSweep(*range, b, pen, left, right, top, bottom);
    }
    const bool hasOutline = !pen.IsNull();
    for (int y = top; y <= bottom; ++y) {
        if (!hasOutline) {
            auto [l, r] = RowAt(inner, y);
            if (!isArc && l <= r && !paint.IsNull())
                FillRun(out, y, std::max(l, clip.left()), std::min(r, clip.right()), paint);
            continue;
        }
        // top..bottom lies within the outer rows, so they are read without a range check.
        const size_t i = static_cast<size_t>(y - outer.top);
        const auto hole = band ? RowAt(inner, y) : InnerRunOfRow(outer.rows, i);
        if (!isArc && !paint.IsNull() && hole.first <= hole.second)
            FillRun(out, y, std::max(hole.first, clip.left()), std::min(hole.second, clip.right()), paint);
        auto [l, r] = outer.rows[i];
        ForEachRunMinus(std::max(l, left), std::min(r, right), hole, [&](int x0, int x1) {
            if (!isArc) {
                out.Span(y, x0, x1, penOp);
                return;
            }
            range->ForEachRunInside(y, x0, x1, [&](int from, int to) { out.Span(y, from, to, penOp); });
        });
    }
}

// The one-pixel outline of `area` (within an arc's sweep) with a styled
// pen, its pattern running in `order`. Only the outline pixels within the
// clip's bounds are listed and sorted; each one's place in the pattern adds
// the pixels outside that come before it, counted run by run from the rows
// without listing them, so that the cost follows what shows of the figure.
void PlotStyledOutline(PixelWriter& out, const SpanArea& area, const AngleOrder& order, const AngleRange* range,
                       const DevicePen& pen, const RenderState& state) {
    const QRect clip = out.Clip().Bounds();
    // The outline runs of row i.
    auto forEachRun = [&](size_t i, auto&& fn) {
        auto [l, r] = area.rows[i];
        if (l > r) return;
        const int y = area.top + static_cast<int>(i);
        ForEachRunMinus(l, r, InnerRunOfRow(area.rows, i), [&](int x0, int x1) {
            if (range)
                range->ForEachRunInside(y, x0, x1, [&](int a, int b) { fn(y, a, b); });
            else
                fn(y, x0, x1);
        });
    };
    const int rowCount = static_cast<int>(area.rows.size());
    const int top = std::max(0, clip.top() - area.top), bottom = std::min(rowCount - 1, clip.bottom() - area.top);
    std::vector<QPoint> shown;
    for (int i = top; i <= bottom; ++i)
        forEachRun(static_cast<size_t>(i), [&](int y, int x0, int x1) {
            for (int x = std::max(x0, clip.left()); x <= std::min(x1, clip.right()); ++x) shown.emplace_back(x, y);
        });
    if (shown.empty()) return;
    std::stable_sort(shown.begin(), shown.end(),
                     [&](QPoint a, QPoint b) { return AngleOrder::Less(order.KeyOf(a), order.KeyOf(b)); });

    // after[k]: the hidden runs wholly before shown[k] add their length from
    // index k on; within[k]: hidden pixels of runs that shown[k] splits.
    const size_t n = shown.size();
    std::vector<int64_t> after(n + 1, 0), within(n, 0);
    auto countHidden = [&](int y, int x0, int x1) {
        order.ForEachMonotoneRun(y, x0, x1, [&](int a, int b) {
            const bool rising = a == b || order.Before(QPoint(a, y), QPoint(b, y));
            const QPoint first(rising ? a : b, y), last(rising ? b : a, y);
            if (order.Before(last, shown.front())) {  // before everything that shows
                after[0] += b - a + 1;
                return;
            }
            if (order.Before(shown.back(), first)) return;  // after it
            const auto begin = shown.begin();
            const size_t lo = static_cast<size_t>(
                std::partition_point(begin, shown.end(), [&](QPoint q) { return order.Before(q, first); }) - begin);
            const size_t hi = static_cast<size_t>(
                std::partition_point(begin, shown.end(), [&](QPoint q) { return !order.Before(last, q); }) - begin);
            for (size_t k = lo; k < hi; ++k) {
                // The run's pixels before shown[k]: a prefix when rising, else a suffix.
                int from = a, to = b + 1;  // the first x where the answer turns
                while (from < to) {
                    const int mid = from + (to - from) / 2;
                    if (order.Before(QPoint(mid, y), shown[k]) == rising)
                        from = mid + 1;
                    else
                        to = mid;
                }
                within[k] += rising ? from - a : b + 1 - from;
            }
            after[hi] += b - a + 1;
        });
    };
    for (int i = 0; i < rowCount; ++i)
        forEachRun(static_cast<size_t>(i), [&](int y, int x0, int x1) {
            if (y < clip.top() || y > clip.bottom()) {
                countHidden(y, x0, x1);
                return;
            }
            if (x0 < clip.left()) countHidden(y, x0, std::min(x1, clip.left() - 1));
            if (x1 > clip.right()) countHidden(y, std::max(x0, clip.right() + 1), x1);
        });

    const PixelOp penOp(state.rop2, pen.color);
    const PixelOp gapOp(state.rop2, state.bkColor);
    const bool opaqueGaps = state.bkMode == OPAQUE;
    LineStyle style(pen.style);
    int64_t hiddenBefore = 0, next = 0;  // the pattern position the style stands at
    for (size_t k = 0; k < n; ++k) {
        hiddenBefore += after[k];
        const int64_t place = static_cast<int64_t>(k) + hiddenBefore + within[k];
        style.Skip(place - next);
        next = place + 1;
        const QPoint p = shown[k];
        if (style.Next())
            out.Plot(p.x(), p.y(), penOp);
        else if (opaqueGaps)
            out.Plot(p.x(), p.y(), gapOp);
    }
}

}  // namespace

const ClipArea& RasterTarget::ClipFor(const QRegion& region, const QImage& image) {
    if (!m_clipValid || image.rect() != m_clipImageRect || region != m_clipRegion) {
        m_clip = ClipArea(region, image.rect());
        m_clipRegion = region;
        m_clipImageRect = image.rect();
        m_clipValid = true;
    }
    return m_clip;
}

QImage* RasterTarget::Pixels() {
    Surface* s = m_surface();
    return s ? &s->Image() : nullptr;
}

void RasterTarget::Touched(const QRect& rect) {
    if (Surface* s = m_surface()) s->MarkDirty(rect);
}

void RasterTarget::Polyline(std::span<const QPoint> pts, const DevicePen& pen, const RenderState& state) {
    Surface* s = m_surface();
    CachedCall cached(s, state, [&] { return CallKey::Lines(false, pts, pen, nullptr, state); });
    if (cached.Drawn()) return;
    if (!s || pen.IsNull() || pts.size() < 2) return;
    const ClipArea& clip = ClipFor(state.clip, s->Image());
    if (clip.IsEmpty()) return;
    if (!clip.Intersects(BoundsOf(pts).adjusted(-pen.width, -pen.width, pen.width, pen.width))) return;
    PixelWriter out(s->Image(), clip, LogFor(state, s->Image()));
    if (pen.IsCosmetic())
        DrawThinPolyline(out, pts, pen, state);
    else if (!AllSame(pts))
        DrawWideStroke(out, PathThroughCenters(pts, false), pen.width, PixelOp(state.rop2, pen.color));
    s->MarkDirty(out.Touched());
}

void RasterTarget::Polygon(std::span<const QPoint> pts, const DevicePen& pen, const DeviceBrush& brush,
                           const RenderState& state) {
    Surface* s = m_surface();
    CachedCall cached(s, state, [&] { return CallKey::Lines(true, pts, pen, &brush, state); });
    if (cached.Drawn()) return;
    if (!s || pts.size() < 2) return;
    const ClipArea& clip = ClipFor(state.clip, s->Image());
    if (clip.IsEmpty()) return;
    // Nothing of the polygon or of its outline (half a pen out) is on the clip.
    QRect box = BoundsOf(pts);
    if (!pen.IsNull()) box.adjust(-pen.width, -pen.width, pen.width, pen.width);
    if (!clip.Intersects(box)) return;
    PixelWriter out(s->Image(), clip, LogFor(state, s->Image()));
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    area.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i) area.lineTo(pts[i]);
    area.closeSubpath();
    FillPath(out, area, BrushPaint(brush, state));
    if (!pen.IsNull()) {
        std::vector<QPoint> closed(pts.begin(), pts.end());
        if (closed.back() != closed.front()) closed.push_back(closed.front());
        if (pen.IsCosmetic())
            DrawThinPolyline(out, closed, pen, state);
        else
            DrawWideStroke(out, PathThroughCenters(pts, true), pen.width, PixelOp(state.rop2, pen.color));
    }
    s->MarkDirty(out.Touched());
}

void RasterTarget::Shape(const ShapeRequest& req, const DevicePen& pen, const DeviceBrush& brush,
                         const RenderState& state) {
    Surface* s = m_surface();
    CachedCall cached(s, state, [&] { return CallKey::Shape(req, pen, brush, state); });
    if (cached.Drawn()) return;
    const QRect b = req.bounds;
    if (!s || b.width() <= 0 || b.height() <= 0) return;
    const ClipArea& clip = ClipFor(state.clip, s->Image());
    if (clip.IsEmpty()) return;
    // Nothing of the figure (its pen reaching at most one width out) is on the clip.
    const int reach = pen.IsNull() ? 0 : pen.width;
    if (!clip.Intersects(b.adjusted(-reach, -reach, reach, reach))) return;
    PixelWriter out(s->Image(), clip, LogFor(state, s->Image()));
    if (req.kind != ShapeKind::Pie && (pen.IsNull() || !PatternFollowsOrder(pen))) {
        // Order-free: every pixel is painted once, so the figure goes row by row.
        DrawShapeRows(out, req, pen, brush, state, m_outer, m_inner);
        s->MarkDirty(out.Touched());
        return;
    }
    if (req.kind == ShapeKind::Rectangle && pen.IsCosmetic() && b.width() >= 2 && b.height() >= 2) {
        // A styled one-pixel frame: the interior, then the ring edge by edge.
        const BrushPaint paint(brush, state);
        if (!paint.IsNull()) {
            const QRect clipBox = clip.Bounds();
            const int top = std::max(b.top() + 1, clipBox.top()), bottom = std::min(b.bottom() - 1, clipBox.bottom());
            const int left = std::max(b.left() + 1, clipBox.left()), right = std::min(b.right() - 1, clipBox.right());
            if (left <= right)
                for (int y = top; y <= bottom; ++y) FillRun(out, y, left, right, paint);
        }
        PlotRectangleRing(out, b, pen, state);
        s->MarkDirty(out.Touched());
        return;
    }
    const bool isArc = req.kind == ShapeKind::Arc;
    const bool isPie = req.kind == ShapeKind::Pie;
    const QPointF center((b.left() + b.right()) / 2.0, (b.top() + b.bottom()) / 2.0);
    if (!isPie) {
        // A styled one-pixel outline: the interior rows the clip shows, then
        // the outline in the pen's order.
        const SpanArea area = AreaOf(req.kind, b, req.corner);
        std::optional<AngleRange> range;
        if (isArc) {
            range.emplace(center, req.start, req.end);
        } else if (const BrushPaint paint(brush, state); !paint.IsNull()) {
            const QRect clipBox = clip.Bounds();
            const int rowCount = static_cast<int>(area.rows.size());
            const int top = std::max(0, clipBox.top() - area.top);
            const int bottom = std::min(rowCount - 1, clipBox.bottom() - area.top);
            for (int i = top; i <= bottom; ++i) {
                const auto hole = InnerRunOfRow(area.rows, static_cast<size_t>(i));
                const int x0 = std::max(hole.first, clipBox.left()), x1 = std::min(hole.second, clipBox.right());
                if (x0 <= x1) FillRun(out, area.top + i, x0, x1, paint);
            }
        }
        PlotStyledOutline(out, area, AngleOrder(b, isArc ? req.start : b.topLeft()), range ? &*range : nullptr, pen,
                          state);
        s->MarkDirty(out.Touched());
        return;
    }

    // A pie: its outline, its radii and the fill inside them.
    std::vector<QPoint> outline;
    SpanArea interior;
    if (pen.IsNull()) {
        // Without a pen the filled area is one pixel smaller on the right and at the bottom.
        interior = AreaOf(req.kind, b.adjusted(0, 0, -1, -1), req.corner);
    } else if (pen.IsCosmetic()) {
        SpanArea area = AreaOf(req.kind, b, req.corner);
        outline = OutlinePixels(area);
        interior = InteriorOf(area);
    } else {
        WideBand wide = WidePenBand(req, b, pen);
        outline = BandPixels(wide.outer, wide.inner);
        interior = std::move(wide.inner);
    }

    if (isArc || isPie) {
        AngleRange range(center, req.start, req.end);
        std::erase_if(outline, [&](QPoint p) { return !range.Contains(p); });
        // A pie's radii are drawn from the arc's first and last pixels.
        if (isPie || PatternFollowsOrder(pen)) SortByAngle(outline, b, req.start);
        std::vector<QPoint> fill;
        if (isPie) {
            for (int i = 0; i < static_cast<int>(interior.rows.size()); ++i) {
                auto [l, r] = interior.rows[static_cast<size_t>(i)];
                for (int x = l; x <= r; ++x)
                    if (range.Contains(QPoint(x, interior.top + i))) fill.emplace_back(x, interior.top + i);
            }
            if (!pen.IsNull() && !outline.empty()) {
                // The two radii, from the centre to the ends of the arc.
                QPoint c(static_cast<int>(std::floor(center.x())), static_cast<int>(std::floor(center.y())));
                std::vector<QPoint> radii;
                for (QPoint end : {outline.front(), outline.back()}) {
                    if (pen.IsCosmetic()) {
                        StepLine(c.x(), c.y(), end.x(), end.y(), [&](int x, int y) { radii.emplace_back(x, y); });
                    } else {
                        // Only the part of the radius that the clip lets through.
                        QRect box = QRect(c, end)
                                        .normalized()
                                        .adjusted(-pen.width, -pen.width, pen.width, pen.width)
                                        .intersected(clip.Bounds());
                        if (box.isEmpty()) continue;
                        QImage mask(box.size(), QImage::Format_Alpha8);
                        mask.fill(0);
                        QPainter p(&mask);
                        p.translate(-box.topLeft());
                        p.setPen(QPen(QColor(0, 0, 0, 255), pen.width, Qt::SolidLine, Qt::RoundCap));
                        p.drawLine(QPointF(c) + QPointF(0.5, 0.5), QPointF(end) + QPointF(0.5, 0.5));
                        p.end();
                        for (int y = 0; y < mask.height(); ++y) {
                            const uchar* row = mask.constScanLine(y);
                            for (int x = 0; x < mask.width(); ++x)
                                if (row[x]) radii.emplace_back(box.left() + x, box.top() + y);
                        }
                    }
                }
                std::vector<QPoint> arcPart = outline;
                outline.insert(outline.end(), radii.begin(), radii.end());
                SortUnique(outline);
                SortUnique(fill);
                std::vector<QPoint> rest;
                std::set_difference(fill.begin(), fill.end(), outline.begin(), outline.end(), std::back_inserter(rest),
                                    LessPoint);
                fill.swap(rest);
                // Keep the arc's own order for the pen's pattern, radii after it.
                std::vector<QPoint> ordered = arcPart;
                SortUnique(arcPart);
                std::vector<QPoint> extra;
                std::set_difference(outline.begin(), outline.end(), arcPart.begin(), arcPart.end(),
                                    std::back_inserter(extra), LessPoint);
                ordered.insert(ordered.end(), extra.begin(), extra.end());
                outline.swap(ordered);
            }
            BrushPaint paint(brush, state);
            if (!paint.IsNull())
                for (QPoint p : fill)
                    if (const PixelOp* op = paint.At(p.x(), p.y())) out.Plot(p.x(), p.y(), *op);
        }
    }
    PlotOutline(out, outline, pen, state);
    s->MarkDirty(out.Touched());
}

void RasterTarget::PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) {
    Surface* s = m_surface();
    if (!s) return;
    const ClipArea& clip = ClipFor(state.clip, s->Image());
    if (rect.intersected(clip.Bounds()).isEmpty()) return;
    PixelWriter out(s->Image(), clip, LogFor(state, s->Image()));
    const uint8_t table = Rop3Table(rop);
    // The pattern is the brush (hatch gaps in the background colour); with
    // a fixed pattern pixel the operation reduces to a PixelOp per pixel kind.
    const uint32_t bk = 0xFF000000u | (state.bkColor & 0x00FFFFFFu);
    const uint32_t fore = brush.IsNull() ? bk : (0xFF000000u | (brush.color & 0x00FFFFFFu));
    const PixelOp foreOp = PixelOp::FromRop3(table, fore);
    const PixelOp backOp = PixelOp::FromRop3(table, bk);
    RenderState opaque = state;
    opaque.rop2 = R2_COPYPEN;
    opaque.bkMode = OPAQUE;
    BrushPaint paint(brush, opaque);
    const bool hatched = brush.style == BS_HATCHED && Rop3UsesPattern(table);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (!hatched) {
            out.Span(y, rect.left(), rect.right(), foreOp);
            continue;
        }
        for (int x = rect.left(); x <= rect.right(); ++x)
            out.Plot(x, y, paint.At(x, y) == &paint.Fore() ? foreOp : backOp);
    }
    s->MarkDirty(out.Touched());
}

void RasterTarget::Text(const TextRequest& t, const RenderState& state) {
    Surface* s = m_surface();
    if (!s) return;
    const ClipArea& clip = ClipFor(state.clip, s->Image());
    if (clip.IsEmpty()) return;
    const QRect cell(t.origin, QSize(std::max(t.width, 0), t.cellHeight));
    PixelWriter out(s->Image(), clip, LogFor(state, s->Image()));
    // Text is painted whatever the ROP2, as a painter would fill it.
    if (state.bkMode == OPAQUE && !cell.isEmpty()) {
        const PixelOp fill(R2_COPYPEN, state.bkColor);
        const int top = std::max(cell.top(), clip.Bounds().top());
        const int bottom = std::min(cell.bottom(), clip.Bounds().bottom());
        for (int y = top; y <= bottom; ++y) out.Span(y, cell.left(), cell.right(), fill);
    }
    std::shared_ptr<GlyphCache> glyphs = t.glyphs ? t.glyphs : GlyphCacheFor(t.font);
    const PixelOp ink(R2_COPYPEN, t.color);
    const uint32_t inkValue = ink.FillValue();  // R2_COPYPEN never reads the destination
    const qsizetype rowPixels = out.PixelsPerRow();
    const QRect clipBox = clip.Bounds();
    const int baseline = t.origin.y() + t.ascent;
    QRect inked;
    int x = t.origin.x();
    for (qsizetype i = 0; i < t.text.size(); ++i) {
        const Glyph& g = glyphs->Get(t.text.at(i).unicode());
        const QRect box = g.bounds.translated(x, baseline);
        inked |= box;
        if (clip.Covers(box)) {
            // The ink is a plain fill: each run is stored straight from the pen position.
            uint32_t* const pen = out.PixelAt(x, baseline);
            for (const GlyphRun& run : g.runs)
                FillPixels(pen + run.dy * rowPixels + run.x0, run.x1 - run.x0 + 1, inkValue);
            out.Touch(box);
        } else if (clip.Intersects(box)) {
            for (const GlyphRun& run : g.runs) out.Span(baseline + run.dy, x + run.x0, x + run.x1, ink);
        }
        const int advance = i < static_cast<qsizetype>(t.advances.size()) ? t.advances[static_cast<size_t>(i)] : 0;
        if (i == t.underlineIndex) out.Span(baseline + glyphs->UnderlineOffset(), x, x + std::max(1, advance) - 1, ink);
        x += advance;
    }
    s->MarkDirty(cell.united(inked).adjusted(-2, -2, 2, 2).intersected(clipBox));
}

}  // namespace platform
