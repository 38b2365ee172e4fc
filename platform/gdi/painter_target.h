// A target that draws with a QPainter on any paint device (an SVG
// generator, a vector picture): the calls as they arrive, in device units,
// with Qt's own pens, brushes and text.
#pragma once

#include "platform/gdi/target.h"

#include <QPainter>

namespace platform {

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
    void Use(const DevicePen& pen, const DeviceBrush& brush);

    QPainter& m_painter;
    DeviceInfo m_info;
};

}  // namespace platform
