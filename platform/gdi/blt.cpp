// Block transfers: PatBlt, BitBlt and StretchBlt with ternary raster
// operations, and bitmaps compatible with a DC.
#include "platform/core/handles.h"
#include "platform/core/trace.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pixel_writer.h"
#include "platform/gdi/rasterizer.h"

#include <memory>

using namespace platform;

namespace {

// Whether a memory DC is monochrome follows the bitmap it has selected at the moment, so the
// answer can change with each SelectObject. Other kinds of DC, and a bitmap handle that no longer
// finds its object, count as colour.
bool IsMonochrome(const DeviceContext& dc) {
    if (dc.kind != DeviceContext::Kind::Memory) return false;
    BitmapObject* b = FindBitmap(dc.bitmap);
    return b && b->monochrome;
}

// Source pixels in the destination's terms: a monochrome source becomes the
// destination's text colour (black) and background colour (white); a colour
// source going to a monochrome destination becomes white where it has the
// source's background colour and black elsewhere.
QImage ConvertForDestination(QImage image, const DeviceContext& src, const DeviceContext& dest) {
    const bool srcMono = IsMonochrome(src), destMono = IsMonochrome(dest);
    if (srcMono == destMono) return image;
    const QRgb text = ToRgb(dest.state.textColor), back = ToRgb(dest.state.bkColor);
    // Both sides of the later comparison are cut to 24 bits, because ToRgb sets the top byte and
    // the image's top byte may differ.
    const QRgb srcBack = ToRgb(src.state.bkColor) & 0x00FFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (srcMono)
                row[x] = (row[x] & 0x00FFFFFF) ? back : text;
            else
                row[x] = (row[x] & 0x00FFFFFF) == srcBack ? 0xFFFFFFFF : 0xFF000000;
        }
    }
    return image;
}

// The pixels from corner p0 toward p1: p0 included, p1 left out, on each
// axis whichever way it runs (a negative extent mirrors).
QRect Covered(QPoint p0, QPoint p1) {
    // With p0.x = 10 and p1.x = 13 the columns are 10 to 12. With p1.x = 7 they are 8 to 10: the
    // left edge is 7 + 1 and the width is still 3.
    int l = p1.x() >= p0.x() ? p0.x() : p1.x() + 1;
    int t = p1.y() >= p0.y() ? p0.y() : p1.y() + 1;
    return QRect(l, t, std::abs(p1.x() - p0.x()), std::abs(p1.y() - p0.y()));
}

// All four points are device coordinates: d0 and s0 are the starting corners, d1 and s1 the far
// corners, left out by Covered. The source is brought to the size and direction of the destination
// first, so that the pixel loop can read both with one offset.
BOOL Blit(HDC hdcDest, QPoint d0, QPoint d1, HDC hdcSrc, QPoint s0, QPoint s1, DWORD rop) {
    DeviceContext* dest = FindDC(hdcDest);
    if (!dest) return FALSE;
    const uint8_t table = Rop3Table(rop);
    // The source handle is looked up only when the operation reads a source, so for the others any
    // handle will do, even 0.
    DeviceContext* src = nullptr;
    if (Rop3UsesSource(table)) {
        src = FindDC(hdcSrc);
        if (!src || !src->target->Pixels()) return FALSE;
    }
    QImage* image = dest->target->Pixels();
    if (!image) return TRUE;  // a device without pixels (a recorder) takes the call as it is

    const QRect destRect = Covered(d0, d1);
    if (destRect.isEmpty()) return TRUE;

    QImage source;
    if (src) {
        const QRect srcRect = Covered(s0, s1);
        if (srcRect.isEmpty()) return TRUE;
        // The copy gives the source its own pixels, so a transfer within one bitmap does not read
        // what it has just written.
        source = src->target->Pixels()->copy(srcRect);
        // Only a difference in direction mirrors. A destination width of -3 with a source width of
        // 3 flips the picture; -3 on both sides cancels out.
        const bool mirrorX = (d1.x() < d0.x()) != (s1.x() < s0.x());
        const bool mirrorY = (d1.y() < d0.y()) != (s1.y() < s0.y());
        if (mirrorX || mirrorY) source = source.mirrored(mirrorX, mirrorY);
        // Fast transformation picks existing pixels and blends none, so no new colours arise that
        // would upset the raster operation or the monochrome conversion.
        if (source.size() != destRect.size())
            source = source.scaled(destRect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The conversion to 32 bits has to come before ConvertForDestination, which reads and
        // writes whole 32-bit pixels, as the loop below does.
        source = ConvertForDestination(source.convertToFormat(QImage::Format_RGB32), *src, *dest);
    }

    RenderState state = dest->Render();
    ClipArea clip(state.clip, image->rect());
    QRect area = destRect.intersected(clip.Bounds());
    if (area.isEmpty()) return TRUE;
    DeviceBrush brush = dest->Brush();
    // The brush is painted as a plain opaque copy, whatever drawing mode the DC has, since the
    // pattern is an input of the ternary operation and must not be mixed with the destination
    // beforehand.
    RenderState patternState = state;
    patternState.rop2 = R2_COPYPEN;
    patternState.bkMode = OPAQUE;
    BrushPaint paint(brush, patternState);
    const uint32_t bk = 0xFF000000u | (state.bkColor & 0x00FFFFFF);
    // A block transfer reads what it writes over: a log cannot stand for it.
    if (state.log) state.log->Break();
    PixelWriter out(*image, clip);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Source rows and columns count from destRect and not from the clipped area, so clipping
        // cuts the picture without shifting it.
        const uint32_t* srow =
            src ? reinterpret_cast<const uint32_t*>(source.constScanLine(y - destRect.top())) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            // The area is the clip's bounding rectangle; a clip of several rectangles leaves gaps
            // in it that must stay untouched.
            if (!clip.Contains(x, y)) continue;
            uint32_t s = srow ? srow[x - destRect.left()] : 0;
            uint32_t p = bk;
            if (!brush.IsNull()) {
                const PixelOp* op = paint.At(x, y);
                p = op ? op->Apply(0) : bk;
            }
            // Table 0xCC yields the source alone, so the plain copy needs no look at the old
            // destination pixel.
            uint32_t result = table == 0xCC ? (s | 0xFF000000u) : ApplyRop3(table, p, s, out.Read(x, y));
            out.Plot(x, y, PixelOp::FromMasks(0, result));
        }
    }
    dest->target->Touched(out.Touched());
    return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hDC, int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "PatBlt", trace::Hex(hDC), x, y, nWidth, nHeight, trace::Hex(dwRop));
    if (!dc) return FALSE;
    // A recording DC that cannot take the call fails here, before anything is drawn.
    if (dc->Records() && !dc->Note({CallId::PatBlt, {x, y, nWidth, nHeight, static_cast<int>(dwRop)}, {}}))
        return FALSE;
    QRect r = dc->state.mapping.ToDeviceRect(x, y, x + nWidth, y + nHeight);
    dc->target->PatternBlt(r, dc->Brush(), dwRop, dc->Render());
    return TRUE;
}

// Each DC maps its own two corners, so a BitBlt can stretch as well: 10 units that are 10 pixels
// in the source and 20 in the destination are scaled by two in Blit.
BOOL BitBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, HDC hdcSrc, int xSrc, int ySrc, DWORD dwRop) {
    DeviceContext* dest = FindDC(hdcDest);
    if (dest)
        trace::Gdi(dest->hwnd, "BitBlt", trace::Hex(hdcDest), xDest, yDest, nWidth, nHeight, trace::Hex(hdcSrc), xSrc,
                   ySrc, trace::Hex(dwRop));
    if (!dest) return FALSE;
    if (dest->Records() &&
        !dest->Note({CallId::BitBlt, {xDest, yDest, nWidth, nHeight, xSrc, ySrc, static_cast<int>(dwRop)}, {}}))
        return FALSE;
    DeviceContext* src = FindDC(hdcSrc);
    // Without a source DC both corners stay at (0, 0). Blit decides whether that is a failure, by
    // whether the operation needs a source.
    QPoint s0, s1;
    if (src) {
        s0 = src->ToDevice(xSrc, ySrc);
        s1 = src->ToDevice(xSrc + nWidth, ySrc + nHeight);
    }
    return Blit(hdcDest, dest->ToDevice(xDest, yDest), dest->ToDevice(xDest + nWidth, yDest + nHeight), hdcSrc, s0, s1,
                dwRop);
}

// Works like BitBlt, except that the source has an extent of its own. A negative extent on one
// side only mirrors the picture on that axis.
BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int nWidthDest, int nHeightDest, HDC hdcSrc, int xSrc, int ySrc,
                int nWidthSrc, int nHeightSrc, DWORD dwRop) {
    DeviceContext* dest = FindDC(hdcDest);
    if (dest)
        trace::Gdi(dest->hwnd, "StretchBlt", trace::Hex(hdcDest), xDest, yDest, nWidthDest, nHeightDest,
                   trace::Hex(hdcSrc), xSrc, ySrc, nWidthSrc, nHeightSrc, trace::Hex(dwRop));
    if (!dest) return FALSE;
    if (dest->Records() && !dest->Note({CallId::StretchBlt,
                                        {xDest, yDest, nWidthDest, nHeightDest, xSrc, ySrc, nWidthSrc, nHeightSrc,
                                         static_cast<int>(dwRop)},
                                        {}}))
        return FALSE;
    DeviceContext* src = FindDC(hdcSrc);
    QPoint s0, s1;
    if (src) {
        s0 = src->ToDevice(xSrc, ySrc);
        s1 = src->ToDevice(xSrc + nWidthSrc, ySrc + nHeightSrc);
    }
    return Blit(hdcDest, dest->ToDevice(xDest, yDest), dest->ToDevice(xDest + nWidthDest, yDest + nHeightDest), hdcSrc,
                s0, s1, dwRop);
}

HBITMAP CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || nWidth < 0 || nHeight < 0) return 0;
    // Compatible with what the DC draws on: a memory DC that still has its
    // monochrome bitmap makes monochrome bitmaps.
    if (nWidth == 0 || nHeight == 0 || IsMonochrome(*dc)) {
        // A zero extent is raised to 1, so 0 by 20 makes a monochrome bitmap of 1 by 20 and not a
        // failure. Negative extents were refused above.
        return CreateBitmap(std::max(1, nWidth), std::max(1, nHeight), 1, 1, nullptr);
    }
    HBITMAP h = CreateBitmap(nWidth, nHeight, 1, 24, nullptr);
    return h;
}
