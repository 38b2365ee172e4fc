/*
 * Draws GDI-style requests, already in device coordinates, with a QPainter that the target does
 * not own. The drawing methods first bring the painter's clip in line through Apply, then set the
 * pen, brush or font they need, so none relies on what an earlier call left behind. Shapes become
 * painter paths in ShapePath, and hatched brushes get their opaque background through
 * FillBackground before the hatch goes on top.
 */
#include "platform/gdi/painter_target.h"

#include <QtMath>
#include <cmath>

namespace platform {
namespace {

QColor Color(QRgb rgb) { return QColor::fromRgb(rgb | 0xFF000000u); }

// The parametric angle (degrees, counter-clockwise, y up) at which the ray
// from the centre through `p` meets the ellipse of `r`.
double EllipseAngle(const QRectF& r, QPoint p) {
    const double a = r.width() / 2, b = r.height() / 2;
    // Device y grows downward, so the difference is taken the other way round to make angles run
    // counter-clockwise.
    const double dx = p.x() - r.center().x(), dy = r.center().y() - p.y();
    // A flat rectangle has no usable radius and would divide by zero below.
    if (a <= 0 || b <= 0) return 0;
    // Dividing by the radii gives the angle that arcTo expects. With radii 100 and 50, a point 100
    // right and 50 up gives 45 degrees, not the 26.6 seen on the screen.
    return qRadiansToDegrees(std::atan2(dy / b, dx / a));
}

Qt::BrushStyle HatchStyle(int hatch) {
    // Horizontal, vertical, forward and backward diagonal, cross, diagonal cross.
    switch (hatch) {
        case 0: return Qt::HorPattern;
        case 1: return Qt::VerPattern;
        case 2: return Qt::FDiagPattern;
        case 3: return Qt::BDiagPattern;
        case 4: return Qt::CrossPattern;
        default: return Qt::DiagCrossPattern;
    }
}

QBrush ToBrush(const DeviceBrush& brush) {
    if (brush.IsNull()) return Qt::NoBrush;
    return QBrush(Color(brush.color), brush.style == BS_HATCHED ? HatchStyle(brush.hatch) : Qt::SolidPattern);
}

}  // namespace

QPainterPath ShapePath(const ShapeRequest& shape) {
    // The outline runs through the last pixel inside the bounds: left 10 and width 20 give a path
    // from 10 to 29.
    const QRectF r(shape.bounds.left(), shape.bounds.top(), shape.bounds.width() - 1, shape.bounds.height() - 1);
    QPainterPath path;
    switch (shape.kind) {
        case ShapeKind::Rectangle: path.addRect(r); break;
        case ShapeKind::RoundRect:
            // The corner is the full width and height of the rounding ellipse, while Qt takes
            // radii.
            path.addRoundedRect(r, shape.corner.width() / 2.0, shape.corner.height() / 2.0);
            break;
        case ShapeKind::Ellipse: path.addEllipse(r); break;
        case ShapeKind::Arc:
        case ShapeKind::Pie: {
            const double from = EllipseAngle(r, shape.start);
            // The arc runs counter-clockwise from start to end. From 90 to 45 degrees the
            // difference is -45, which becomes a sweep of 315.
            double sweep = EllipseAngle(r, shape.end) - from;
            while (sweep <= 0) sweep += 360;  // equal rays: the whole ellipse
            if (shape.kind == ShapeKind::Pie) {
                // arcTo draws a line from the current point to the start of the arc, which makes
                // the first radius; closing the path makes the second.
                path.moveTo(r.center());
                path.arcTo(r, from, sweep);
                path.closeSubpath();
            } else {
                // Moves to the start of the arc first, or arcTo would join it to the path's origin
                // with a line.
                path.arcMoveTo(r, from);
                path.arcTo(r, from, sweep);
            }
            break;
        }
    }
    return path;
}

// m_clip and m_clipSet mirror the painter's clip so that an unchanged region is not set again.
// This holds only while the clip is changed nowhere else. A region covering the whole device turns
// clipping off.
void PainterTarget::Apply(const RenderState& state) {
    const QRect device(QPoint(0, 0), m_info.pixels);
    const bool whole = state.clip.rectCount() == 1 && state.clip.boundingRect() == device;
    if (whole) {
        if (m_clipSet) m_painter.setClipping(false);
        m_clipSet = false;
    } else if (!m_clipSet || m_clip != state.clip) {
        m_painter.setClipRegion(state.clip);
        m_clip = state.clip;
        m_clipSet = true;
    }
}

void PainterTarget::SetPen(const DevicePen& pen) {
    if (pen.IsNull()) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen p(Color(pen.color));
    p.setWidth(pen.width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    switch (pen.style) {
        // Qt measures dash patterns in pen widths: at width 2 this is 36 pixels on and 12 off.
        case PS_DASH: p.setDashPattern({18, 6}); break;
        case PS_DOT: p.setDashPattern({3, 3}); break;
        case PS_DASHDOT: p.setDashPattern({9, 6, 3, 6}); break;
        case PS_DASHDOTDOT: p.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        default: break;
    }
    // Round caps would lengthen each dash by half a pen width at both ends and eat into the gaps,
    // so broken lines get flat ones.
    if (pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT) p.setCapStyle(Qt::FlatCap);
    m_painter.setPen(p);
}

// A hatch brush paints only its lines. In OPAQUE mode the gaps take the background colour, so this
// has to run before the hatch is drawn.
void PainterTarget::FillBackground(const QPainterPath& path, const DeviceBrush& brush, const RenderState& state) {
    if (brush.style == BS_HATCHED && state.bkMode == OPAQUE) m_painter.fillPath(path, Color(state.bkColor));
}

void PainterTarget::Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) {
    if (points.size() < 2 || pen.IsNull() || state.rop2 == R2_NOP) return;
    Apply(state);
    SetPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterTarget::Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                            const RenderState& state) {
    if (points.size() < 2 || state.rop2 == R2_NOP) return;
    Apply(state);
    QPainterPath path;
    // A painter path fills by the odd-even rule unless told otherwise, the same rule as
    // drawPolygon below, so background and hatch cover the same area.
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    path.closeSubpath();
    FillBackground(path, brush, state);
    SetPen(pen);
    m_painter.setBrush(ToBrush(brush));
    m_painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void PainterTarget::Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
                          const RenderState& state) {
    if (state.rop2 == R2_NOP) return;
    Apply(state);
    QPainterPath path = ShapePath(shape);
    SetPen(pen);
    // An arc is an open line. With a brush set, drawPath would fill the area between the curve and
    // its chord.
    if (shape.kind == ShapeKind::Arc) {
        m_painter.setBrush(Qt::NoBrush);
    } else {
        FillBackground(path, brush, state);
        m_painter.setBrush(ToBrush(brush));
    }
    m_painter.drawPath(path);
}

void PainterTarget::PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) {
    Apply(state);
    switch (rop) {
        case WHITENESS: m_painter.fillRect(rect, Qt::white); break;
        case BLACKNESS: m_painter.fillRect(rect, Qt::black); break;
        case PATCOPY: {
            // A null brush leaves the rectangle as it was.
            if (brush.IsNull()) break;
            QPainterPath path;
            path.addRect(rect);
            FillBackground(path, brush, state);
            m_painter.fillRect(rect, ToBrush(brush));
            break;
        }
        default: break;  // the page cannot be read back
    }
}

void PainterTarget::Text(const TextRequest& text, const RenderState& state) {
    if (text.text.isEmpty()) return;
    Apply(state);
    // The cell is filled before the glyphs are drawn, or it would cover them.
    if (state.bkMode == OPAQUE)
        m_painter.fillRect(QRect(text.origin, QSize(text.width, text.cellHeight)), Color(state.bkColor));
    QFont font = text.font;
    font.setStyleStrategy(QFont::PreferDefault);
    m_painter.setFont(font);
    m_painter.setPen(Color(text.color));
    // The origin is the top of the text cell, but drawText wants the baseline: y 100 with an
    // ascent of 12 draws at 112.
    m_painter.drawText(QPoint(text.origin.x(), text.origin.y() + text.ascent), text.text);
}

}  // namespace platform
