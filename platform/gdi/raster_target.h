// The raster target: draws into a Surface (a window's backing image or a
// memory bitmap) pixel by pixel, and tells the surface what changed.
#pragma once

#include "platform/gdi/pixel_writer.h"
#include "platform/gdi/rasterizer.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/target.h"

#include <functional>
#include <span>

namespace platform {

class RasterTarget : public DrawTarget {
public:
    // `surface` is asked on every call (a window may have gone, a memory DC
    // may have another bitmap selected); `info` describes the device.
    RasterTarget(std::function<Surface*()> surface, std::function<DeviceInfo()> info)
        : m_surface(std::move(surface)), m_info(std::move(info)) {}

    DeviceInfo Info() const override { return m_info(); }
    void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) override;
    void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                 const RenderState& state) override;
    void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
               const RenderState& state) override;
    void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) override;
    void Text(const TextRequest& text, const RenderState& state) override;
    QImage* Pixels() override;
    void Touched(const QRect& rect) override;

private:
    // The clip as rectangles inside the image; kept while the region and
    // the image size stay the same.
    const ClipArea& ClipFor(const QRegion& region, const QImage& image);

    std::function<Surface*()> m_surface;
    QRegion m_clipRegion;
    QRect m_clipImageRect;
    ClipArea m_clip;
    bool m_clipValid = false;
    std::function<DeviceInfo()> m_info;
    // Room for the rows of a figure, kept from call to call.
    SpanArea m_outer, m_inner;
};

}  // namespace platform
