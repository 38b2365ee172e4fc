// What a device context draws on. Calls arrive in device coordinates with
// the pen, brush and font already resolved for the device; the raster
// target puts pixels into an image, the recording target also keeps the
// program's own calls. A printer or metafile target implements the same
// interface.
#pragma once

#include "platform/win16.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct RecordedCall;
class GlyphCache;
class FontService;

// What GetDeviceCaps reports about the device behind a DC.
struct DeviceInfo {
    int technology = DT_RASDISPLAY;
    QSize pixels{640, 480};
    int dpiX = 96;
    int dpiY = 96;
    int bitsPerPixel = 24;
    int textCaps = -1;  // -1: what a screen reports
};

struct DevicePen {
    int style = PS_SOLID;  // PS_SOLID..PS_INSIDEFRAME
    int width = 1;         // device pixels, at least 1
    QRgb color = 0xFF000000;
    bool IsNull() const { return style == PS_NULL; }
    bool IsCosmetic() const { return width <= 1; }
};

struct DeviceBrush {
    int style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED
    int hatch = 0;
    QRgb color = 0xFFFFFFFF;
    bool IsNull() const { return style == BS_NULL; }
};

// Drawing state that applies to every primitive.
class PixelLog;

struct RenderState {
    int rop2 = R2_COPYPEN;
    QRgb bkColor = 0xFFFFFFFF;
    int bkMode = OPAQUE;
    QRegion clip;             // device pixels; always set by the DC
    PixelLog* log = nullptr;  // raster targets add the runs they write to it
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse, Arc, Pie };

struct ShapeRequest {
    ShapeKind kind = ShapeKind::Rectangle;
    QRect bounds;       // normalised device rectangle (right/bottom exclusive in Windows terms)
    QSize corner;       // RoundRect: the corner ellipse
    QPoint start, end;  // Arc and Pie: radial points in device space
};

struct TextRequest {
    QPoint origin;  // top-left of the text cell, device pixels
    QString text;
    QFont font;
    std::shared_ptr<GlyphCache> glyphs;  // the font's glyphs; found from `font` when null
    int ascent = 0;                      // device pixels, from the realised font
    int cellHeight = 0;
    int width = 0;              // advance of the whole string
    std::vector<int> advances;  // per character: each is drawn at its whole-pixel position
    QRgb color = 0xFF000000;
    int underlineIndex = -1;  // DrawText's '&' prefix: the character to underline
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    virtual DeviceInfo Info() const = 0;

    // A chain of thin or wide lines; thin lines leave out the last point.
    virtual void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState& state) = 0;
    virtual void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                         const RenderState& state) = 0;
    virtual void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush,
                       const RenderState& state) = 0;
    // PatBlt and friends: the rectangle under a ROP3 with the brush as pattern.
    virtual void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState& state) = 0;
    virtual void Text(const TextRequest& text, const RenderState& state) = 0;

    // The pixels, for targets that have them (blits, SetPixel, GetPixel).
    virtual QImage* Pixels() { return nullptr; }
    // Called after direct pixel access with the device rectangle changed.
    virtual void Touched(const QRect&) {}

    // The program's call as it made it (logical units); kept by recorders.
    // False: the target cannot keep this call (it says so in the trace),
    // and the call fails.
    virtual bool Records() const { return false; }
    virtual bool Note(const RecordedCall&) { return true; }

    // The device's own fonts; null: the shared screen stand-ins.
    virtual const FontService* Fonts() const { return nullptr; }
};

}  // namespace platform
