#include "platform/gdi/painter_target.h"

#include <QPainterPath>
#include <QPolygon>
#include <cmath>

namespace platform {
namespace {

Qt::PenStyle QtPenStyle(int style) {
    switch (style) {
        case PS_DASH: return Qt::DashLine;
        case PS_DOT: return Qt::DotLine;
        case PS_DASHDOT: return Qt::DashDotLine;
        case PS_DASHDOTDOT: return Qt::DashDotDotLine;
        case PS_NULL: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

// The angle of a radial point seen from the centre of the rectangle, in
// degrees counter-clockwise on the screen, on the ellipse's own parameter.
double ArcAngle(const QRectF& r, QPointF p) {
    const QPointF c = r.center();
    const double rx = std::max(r.width() / 2, 1e-9), ry = std::max(r.height() / 2, 1e-9);
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180.0 / M_PI;
}

}  // namespace

void PainterTarget::Use(const DevicePen& pen, const DeviceBrush& brush) {
    if (pen.IsNull()) {
        m_painter.setPen(Qt::NoPen);
    } else {
        QPen p(QColor::fromRgb(pen.color), pen.width, QtPenStyle(pen.style), Qt::RoundCap, Qt::RoundJoin);
        m_painter.setPen(p);
    }
    if (brush.IsNull())
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(QColor::fromRgb(brush.color));
}

void PainterTarget::Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState&) {
    Use(pen, DeviceBrush{BS_NULL});
    m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterTarget::Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                            const RenderState&) {
    Use(pen, brush);
    m_painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void PainterTarget::Shape(const ShapeRequest& s, const DevicePen& pen, const DeviceBrush& brush, const RenderState&) {
    // Windows' right and bottom edges are outside the figure.
    const QRectF r(s.bounds.left(), s.bounds.top(), std::max(0, s.bounds.width() - 1),
                   std::max(0, s.bounds.height() - 1));
    switch (s.kind) {
        case ShapeKind::Rectangle:
            Use(pen, brush);
            m_painter.drawRect(r);
            break;
        case ShapeKind::RoundRect:
            Use(pen, brush);
            m_painter.drawRoundedRect(r, s.corner.width() / 2.0, s.corner.height() / 2.0);
            break;
        case ShapeKind::Ellipse:
            Use(pen, brush);
            m_painter.drawEllipse(r);
            break;
        case ShapeKind::Arc:
        case ShapeKind::Pie: {
            const double a0 = ArcAngle(r, s.start);
            double span = ArcAngle(r, s.end) - a0;
            while (span <= 0) span += 360;  // counter-clockwise from start to end; equal points: a whole ellipse
            QPainterPath path;
            if (s.kind == ShapeKind::Pie) {
                path.moveTo(r.center());
                path.arcTo(r, a0, span);
                path.closeSubpath();
                Use(pen, brush);
            } else {
                path.arcMoveTo(r, a0);
                path.arcTo(r, a0, span);
                Use(pen, DeviceBrush{BS_NULL});
            }
            m_painter.drawPath(path);
            break;
        }
    }
}

void PainterTarget::PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState&) {
    QColor color;
    if (rop == WHITENESS)
        color = Qt::white;
    else if (rop == BLACKNESS)
        color = Qt::black;
    else if (rop == PATCOPY && !brush.IsNull())
        color = QColor::fromRgb(brush.color);
    else
        return;  // raster operations on what is below have no vector form
    m_painter.fillRect(rect, color);
}

void PainterTarget::Text(const TextRequest& t, const RenderState& state) {
    if (state.bkMode == OPAQUE)
        m_painter.fillRect(QRect(t.origin, QSize(t.width, t.cellHeight)), QColor::fromRgb(state.bkColor));
    m_painter.setFont(t.font);
    m_painter.setPen(QColor::fromRgb(t.color));
    m_painter.drawText(QPoint(t.origin.x(), t.origin.y() + t.ascent), t.text);
}

}  // namespace platform
