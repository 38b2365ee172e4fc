// A target that draws through a QPainter: vector output for printers and
// PDF files. Shapes stay shapes and text stays text in the painter's font;
// raster operations other than plain copies are drawn as copies, since a
// page cannot be read back.
#pragma once

#include "platform/gdi/target.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

// The outline of a shape as Windows draws it: arcs and pies run
// counter-clockwise from the ray through `start` to the ray through `end`.
QPainterPath ShapePath(const ShapeRequest& shape);

class PainterTarget : public DrawTarget {
public:
    // `painter` must outlive the target; `info` describes the device.
    PainterTarget(QPainter& painter, DeviceInfo info) : m_painter(painter), m_info(info) {}

    DeviceInfo Info() const override { return m_info; }
    void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) override;
    void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                 const RenderState& state) override;
    void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
               const RenderState& state) override;
    void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) override;
    void Text(const TextRequest& text, const RenderState& state) override;

private:
    void Apply(const RenderState& state);
    void SetPen(const DevicePen& pen);
    // Hatched brushes with an opaque background fill the background first.
    void FillBackground(const QPainterPath& path, const DeviceBrush& brush, const RenderState& state);

    QPainter& m_painter;
    DeviceInfo m_info;
    QRegion m_clip;
    bool m_clipSet = false;
};

}  // namespace platform
