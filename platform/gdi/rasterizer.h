// Pixel-exact drawing of lines, outlines and interiors into an image through
// a raster operation. Each pixel of one primitive is written once, so that
// drawing it twice with R2_NOTXORPEN or R2_XORPEN restores the image.
#pragma once

#include "platform/gdi/pixel_writer.h"
#include "platform/gdi/target.h"

#include <QPainterPath>
#include <vector>

namespace platform {

// Dash pattern of a one-pixel styled pen; the position carries on from
// segment to segment of one polyline.
class LineStyle {
public:
    explicit LineStyle(int penStyle);
    bool IsSolid() const { return m_count == 0; }
    bool Next();  // whether the next pixel is "on"

private:
    const unsigned char* m_runs = nullptr;
    int m_count = 0;
    int m_index = 0;
    int m_left = 0;
};

// How to paint the pixels of an area with a brush under a ROP2.
class BrushPaint {
public:
    BrushPaint(const DeviceBrush& brush, const RenderState& state);
    bool IsNull() const { return m_null; }
    bool IsSolid() const { return !m_null && !m_hatched; }
    const PixelOp& Fore() const { return m_fore; }
    // nullptr: leave the pixel.
    const PixelOp* At(int x, int y) const;

private:
    bool m_null = false;
    bool m_hatched = false;
    bool m_opaque = false;
    int m_hatch = 0;
    PixelOp m_fore;
    PixelOp m_back;
};

// Rows of an area: for each row from `top`, the inclusive pixel run (empty
// when first > last).
struct SpanArea {
    int top = 0;
    std::vector<std::pair<int, int>> rows;
    bool Contains(int x, int y) const {
        int i = y - top;
        if (i < 0 || i >= static_cast<int>(rows.size())) return false;
        return x >= rows[i].first && x <= rows[i].second;
    }
};

SpanArea RectArea(const QRect& r);
SpanArea EllipseArea(const QRect& r);
SpanArea RoundRectArea(const QRect& r, QSize corner);

// The pixels of `outer` that have a 4-neighbour outside it (the one-pixel
// outline), or, with `inner`, the pixels of `outer` not in `inner` (a band).
std::vector<QPoint> OutlinePixels(const SpanArea& outer);
std::vector<QPoint> BandPixels(const SpanArea& outer, const SpanArea& inner);
// The pixels of the area that are not on its outline.
SpanArea InteriorOf(const SpanArea& area);

// Device-space angle test for arcs: counter-clockwise on the screen.
class AngleRange {
public:
    AngleRange(QPointF center, QPoint start, QPoint end);
    bool Contains(QPoint p) const;
    double From(QPoint p) const;  // 0..2pi counter-clockwise from the start ray
    bool IsFull() const { return m_full; }

private:
    QPointF m_center;
    double m_start = 0;
    double m_sweep = 0;
    bool m_full = false;
    // The start and end rays as vectors with y upward, and their cross and
    // dot products: Contains decides by signs, without trigonometry.
    double m_sx = 0, m_sy = 0, m_ex = 0, m_ey = 0;
    double m_cross = 0, m_dot = 0;
};

void DrawThinPolyline(PixelWriter& out, const std::vector<QPoint>& pts, const DevicePen& pen,
                      const RenderState& state);
// A wide pen's stroke (round caps and joins), each pixel once.
void DrawWideStroke(PixelWriter& out, const QPainterPath& path, int width, const PixelOp& op);
void FillPath(PixelWriter& out, const QPainterPath& path, const BrushPaint& paint);
void FillArea(PixelWriter& out, const SpanArea& area, const BrushPaint& paint);
// Outline pixels with the pen; styled pens follow the order given.
void PlotOutline(PixelWriter& out, const std::vector<QPoint>& pixels, const DevicePen& pen, const RenderState& state);

}  // namespace platform
