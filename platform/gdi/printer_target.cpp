/*
 * Turns drawing calls into closures that repeat them later on another target, in the order they
 * were made. Arguments are captured by value, because replay happens after the caller has
 * returned. Keep drops a call while recording is off.
 */
#include "platform/gdi/printer_target.h"

namespace platform {

void PrinterTarget::Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) {
    if (!m_recording) return;
    // A span does not own its points, so they are copied into a vector that lives as long as the
    // closure.
    Keep([p = std::vector<QPoint>(points.begin(), points.end()), pen, state](DrawTarget& t) {
        t.Polyline(p, pen, state);
    });
}

void PrinterTarget::Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                            const RenderState& state) {
    if (!m_recording) return;
    Keep([p = std::vector<QPoint>(points.begin(), points.end()), pen, brush, state](DrawTarget& t) {
        t.Polygon(p, pen, brush, state);
    });
}

void PrinterTarget::Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
                          const RenderState& state) {
    // Keep alone tests m_recording here, as there is no point list to copy beforehand.
    Keep([shape, pen, brush, state](DrawTarget& t) { t.Shape(shape, pen, brush, state); });
}

void PrinterTarget::PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) {
    Keep([rect, brush, rop, state](DrawTarget& t) { t.PatternBlt(rect, brush, rop, state); });
}

void PrinterTarget::Text(const TextRequest& text, const RenderState& state) {
    if (!m_recording) return;
    TextRequest copy = text;
    copy.glyphs.reset();  // the page's own font, not the screen's glyphs
    Keep([copy = std::move(copy), state](DrawTarget& t) { t.Text(copy, state); });
}

}  // namespace platform
