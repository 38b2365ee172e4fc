// A device context that draws into an SVG file: the painter target over a
// QSvgGenerator, at 96 pixels per inch like the screen.
#include "platform/core/codepage.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/painter_target.h"
#include "platform/win16.h"

#include <QPainter>
#include <QSvgGenerator>
#include <memory>

namespace platform {

namespace {

// The generator and its painter, made before the painter target that draws
// with them and ended (the file completed) after it.
struct SvgCanvas {
    QSvgGenerator generator;
    QPainter painter;
};

class SvgTarget : public DrawTarget {
public:
    SvgTarget(std::unique_ptr<SvgCanvas> canvas, DeviceInfo info)
        : m_canvas(std::move(canvas)), m_painter(m_canvas->painter, info) {}
    ~SvgTarget() override { m_canvas->painter.end(); }

    DeviceInfo Info() const override { return m_painter.Info(); }
    void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) override {
        m_painter.Polyline(points, pen, state);
    }
    void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                 const RenderState& state) override {
        m_painter.Polygon(points, pen, brush, state);
    }
    void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
               const RenderState& state) override {
        m_painter.Shape(shape, pen, brush, state);
    }
    void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) override {
        m_painter.PatternBlt(rect, brush, rop, state);
    }
    void Text(const TextRequest& text, const RenderState& state) override { m_painter.Text(text, state); }

private:
    std::unique_ptr<SvgCanvas> m_canvas;
    PainterTarget m_painter;
};

}  // namespace

HDC CreateSvgDC(const char* lpszPath, int nWidth, int nHeight) {
    if (!lpszPath || nWidth <= 0 || nHeight <= 0) return 0;
    auto canvas = std::make_unique<SvgCanvas>();
    canvas->generator.setFileName(AnsiToQString(lpszPath));
    canvas->generator.setSize(QSize(nWidth, nHeight));
    canvas->generator.setViewBox(QRect(0, 0, nWidth, nHeight));
    canvas->generator.setResolution(96);
    canvas->generator.setTitle(AnsiToQString(lpszPath));
    if (!canvas->painter.begin(&canvas->generator)) return 0;

    DeviceInfo info;
    info.technology = DT_RASDISPLAY;
    info.pixels = QSize(nWidth, nHeight);
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->target = std::make_unique<SvgTarget>(std::move(canvas), info);
    return RegisterDeviceContext(std::move(dc));
}

}  // namespace platform
