// A device context that draws into an SVG file: the painter target over a
// QSvgGenerator, at 96 pixels per inch like the screen. The document is
// made in memory and written through this layer's file functions when the
// DC is closed, into a new file that replaces the old one only once whole,
// so that a failing write is told and leaves the old file as it was.
#include "platform/core/codepage.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/painter_target.h"
#include "platform/win16.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>
#include <string>

namespace platform {

namespace {

// The generator and its painter, made before the painter target that draws
// with them and ended (the file completed) after it.
struct SvgCanvas {
    QByteArray document;
    QBuffer buffer{&document};
    QSvgGenerator generator;
    QPainter painter;
    std::string path;
    int hFile = HFILE_ERROR;

    // Ends the document and writes it into the new file, which takes the
    // old one's place only when written whole: otherwise the old file stays
    // as it was and the new one is gone.
    bool Finish() {
        if (hFile == HFILE_ERROR) return false;
        bool written = !painter.isActive() || painter.end();
        if (written)
            written = _lwrite(hFile, document.constData(), static_cast<UINT>(document.size())) ==
                          static_cast<UINT>(document.size()) &&
                      CommitFile(hFile);
        const int hWritten = hFile;
        hFile = HFILE_ERROR;
        if (!written) {
            DiscardReplacement(hWritten);
            return false;
        }
        if (!InstallReplacement(hWritten, path.c_str())) return false;
        return _lclose(hWritten) == 0;
    }
};

class SvgTarget : public DrawTarget {
public:
    SvgTarget(std::unique_ptr<SvgCanvas> canvas, DeviceInfo info)
        : m_canvas(std::move(canvas)), m_painter(m_canvas->painter, info) {}
    ~SvgTarget() override { m_canvas->Finish(); }
    bool Finish() { return m_canvas->Finish(); }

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
    canvas->path = lpszPath;
    canvas->generator.setOutputDevice(&canvas->buffer);
    canvas->generator.setSize(QSize(nWidth, nHeight));
    canvas->generator.setViewBox(QRect(0, 0, nWidth, nHeight));
    canvas->generator.setResolution(96);
    canvas->generator.setTitle(AnsiToQString(lpszPath));
    if (!canvas->painter.begin(&canvas->generator)) return 0;
    WORD nErrCode = 0;
    canvas->hFile = CreateReplacement(lpszPath, &nErrCode);
    if (canvas->hFile == HFILE_ERROR) return 0;

    DeviceInfo info;
    info.technology = DT_RASDISPLAY;
    info.pixels = QSize(nWidth, nHeight);
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->target = std::make_unique<SvgTarget>(std::move(canvas), info);
    return RegisterDeviceContext(std::move(dc));
}

BOOL CloseSvgDC(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    auto* target = dc ? dynamic_cast<SvgTarget*>(dc->target.get()) : nullptr;
    if (!target) return FALSE;
    const bool written = target->Finish();
    DeleteDC(hDC);
    return written ? TRUE : FALSE;
}

}  // namespace platform
