/*
 * Turns a stored metafile into an image, an SVG document or placeable metafile bytes. The
 * renderers take their pixel size from PictureSize, map a DC to it with MapPicture and play the
 * records, either onto a memory bitmap or through PlayOnPainter and a QPainter. PlaceableMetaFile
 * plays nothing: it parses the records and, for a fixed mapping mode, rewrites them with y
 * downward before the header is added. The functions that take a handle give an empty result when
 * it has no metafile bytes.
 */
#include "platform/gdi/metafile_render.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"
#include "platform/gdi/painter_target.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <memory>

namespace platform {
namespace {

constexpr int kSvgDpi = 100;

// Sets up the DC so that the picture's origin is the device's top-left
// corner and its extent fills `pixels`.
void MapPicture(HDC hDC, const MetaPicture& picture, QSize pixels) {
    // MM_TEXT and the fixed modes bring their own scale, so setting the mode is enough.
    // UnitsPerInch gives 0 for MM_TEXT, hence the separate test.
    if (UnitsPerInch(picture.mm) > 0 || picture.mm == MM_TEXT) {
        SetMapMode(hDC, picture.mm);
        return;
    }
    // The mode has to come first: a viewport extent has no effect while a fixed mode is set.
    SetMapMode(hDC, picture.mm);
    SetViewportExt(hDC, pixels.width(), pixels.height());
}

}  // namespace

int UnitsPerInch(int mm) {
    switch (mm) {
        case MM_LOENGLISH: return 100;
        case MM_HIENGLISH: return 1000;
        case MM_LOMETRIC: return 254;
        case MM_HIMETRIC: return 2540;
        case MM_TWIPS: return 1440;
        default: return 0;
    }
}

QSize PictureSize(const MetaPicture& p, int dpi, QSize fallback) {
    const int x = std::abs(p.xExt), y = std::abs(p.yExt);
    // Units of MM_TEXT are pixels, so the dpi plays no part.
    if (p.mm == MM_TEXT) return x && y ? QSize(x, y) : fallback;
    // Scalable modes give their extent in HIMETRIC: 2540 units at 96 dpi make 96 pixels.
    const int per = UnitsPerInch(p.mm) ? UnitsPerInch(p.mm) : UnitsPerInch(MM_HIMETRIC);
    if (!x || !y) return fallback;
    // At least one pixel each way, so that a tiny extent does not round to an empty size.
    return QSize(std::max(1, MulDivRound(x, dpi, per)), std::max(1, MulDivRound(y, dpi, per)));
}

QImage RenderMetaFileImage(HMETAFILE hMF, const MetaPicture& picture, int dpi) {
    if (!MetaFileBytes(hMF)) return {};
    const QSize size = PictureSize(picture, dpi);
    // At the limit the image already takes 16384 x 16384 x 4 bytes, which is 1 GiB.
    if (size.width() > 16384 || size.height() > 16384) return {};
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    HBITMAP bitmap = CreateBitmapFromImage(white);
    HDC hDC = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(hDC, bitmap);
    MapPicture(hDC, picture, size);
    const BOOL played = PlayMetaFile(hDC, hMF);
    // The bitmap leaves the DC before either is deleted, as GDI does not delete a bitmap that is
    // still selected.
    SelectObject(hDC, old);
    DeleteDC(hDC);
    // A deep copy, because the bitmap that owns the pixels is deleted next.
    QImage out = played ? BitmapImage(bitmap)->copy() : QImage();
    DeleteObject(bitmap);
    return out;
}

// Plays the picture through `painter` onto a device of `size` pixels at
// `dpi`, its origin at the top-left corner.
static bool PlayOnPainter(QPainter& painter, QSize size, int dpi, HMETAFILE hMF, const MetaPicture& picture) {
    DeviceInfo info;
    info.technology = DT_RASDISPLAY;
    info.pixels = size;
    info.dpiX = info.dpiY = dpi;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    dc->target = std::make_unique<PainterTarget>(painter, info);
    HDC hDC = RegisterDeviceContext(std::move(dc));
    if (!hDC) return false;
    MapPicture(hDC, picture, size);
    const bool played = PlayMetaFile(hDC, hMF);
    // The DC goes before returning, since its target holds a reference to the caller's painter.
    DestroyDeviceContext(hDC);
    return played;
}

QImage RenderMetaFilePainted(HMETAFILE hMF, const MetaPicture& picture, int dpi) {
    if (!MetaFileBytes(hMF)) return {};
    const QSize size = PictureSize(picture, dpi);
    if (size.isEmpty() || size.width() > 16384 || size.height() > 16384) return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool played = PlayOnPainter(painter, size, dpi, hMF, picture);
    painter.end();
    return played ? image : QImage();
}

QByteArray RenderMetaFileSvg(HMETAFILE hMF, const MetaPicture& picture) {
    if (!MetaFileBytes(hMF)) return {};
    const QSize size = PictureSize(picture, kSvgDpi);
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so one SVG unit is one device pixel at kSvgDpi; the same
    // resolution below keeps the physical size right.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kSvgDpi);
    QPainter painter;
    if (!painter.begin(&generator)) return {};
    const bool played = PlayOnPainter(painter, size, kSvgDpi, hMF, picture);
    // The generator writes the document out when painting ends, so `svg` is complete only after
    // this.
    painter.end();
    return played ? svg : QByteArray();
}

namespace {

// Parameter indexes of the y coordinates (and heights) of each record that
// this layer writes.
std::vector<size_t> YParams(const MetaRecord& r) {
    switch (r.function) {
        case META_MOVETO:
        case META_LINETO:
        case META_SETWINDOWORG: return {0};
        case META_RECTANGLE:
        case META_ELLIPSE:
        case META_INTERSECTCLIPRECT: return {0, 2};
        // The corner ellipse's height and width come first, at 0 and 1; they are lengths and keep
        // their sign.
        case META_ROUNDRECT: return {2, 4};
        case META_ARC:
        case META_PIE:
        case META_CHORD: return {0, 2, 4, 6};
        case META_SETPIXEL: return {2};
        case META_PATBLT: return {3, 4};
        // The string sits between its length and y, padded to whole words: 5 characters take 3
        // words, so y is at index 4.
        case META_TEXTOUT: return {1 + (static_cast<size_t>(r.Param(0)) + 1) / 2};
        case META_POLYLINE:
        case META_POLYGON: {
            std::vector<size_t> ys;
            // The point count is at 0, then x and y alternate, which puts y at 2, 4, 6 and so on.
            for (size_t i = 2; i < r.params.size(); i += 2) ys.push_back(i);
            return ys;
        }
        default: return {};
    }
}

}  // namespace

std::vector<BYTE> PlaceableMetaFile(HMETAFILE hMF, const MetaPicture& picture) {
    const std::vector<BYTE>* bytes = MetaFileBytes(hMF);
    if (!bytes) return {};
    std::vector<WORD> storage;
    auto records = ParseMetaFile(*bytes, storage);
    if (!records) return {};
    const int per = UnitsPerInch(picture.mm);
    const INT16 w = static_cast<INT16>(std::abs(picture.xExt)), h = static_cast<INT16>(std::abs(picture.yExt));
    if (per == 0 || picture.mm == MM_TEXT) {
        // The records set their own window: they go out as they are, the
        // extent (HIMETRIC for the scalable modes) gives the size.
        return WithPlaceableHeader(*bytes, RECT{0, 0, w, h}, per ? per : UnitsPerInch(MM_HIMETRIC));
    }
    // A fixed mode has y growing upward, which readers of placeable files
    // do not all follow: the picture is written in the usual form instead,
    // y downward in a window of the picture's extent, in the same units.
    MetaRecordWriter out;
    // Bytes 10 and 11 of the metafile header hold the object table's size. It is carried over
    // because the copied records keep their slot numbers.
    out.NoteObjectSlots((*bytes)[10] | ((*bytes)[11] << 8));
    auto mapping = [&] {
        out.Begin(META_SETMAPMODE).Word(MM_ANISOTROPIC);
        out.Begin(META_SETWINDOWORG).Word(0).Word(0);
        out.Begin(META_SETWINDOWEXT).Word(h).Word(w);
    };
    bool mapped = false;
    // The new mapping is written once, ahead of the other records: here, or in place of a leading
    // SETMAPMODE. Later SETMAPMODE records are dropped, or they would bring back the upward y.
    if (records->empty() || records->front().function != META_SETMAPMODE) {
        mapping();
        mapped = true;
    }
    for (const MetaRecord& r : *records) {
        if (r.function == META_SETMAPMODE) {
            if (!mapped) mapping();
            mapped = true;
            continue;
        }
        if (r.function == META_SETWINDOWEXT || r.function == META_SETVIEWPORTEXT || r.function == META_SETVIEWPORTORG)
            continue;  // without effect in a fixed mode
        std::vector<WORD> params(r.params.begin(), r.params.end());
        // A point 300 units below the origin has y -300 in a fixed mode and becomes 300, inside
        // the new window. The index check covers records shorter than expected.
        for (size_t i : YParams(r))
            if (i < params.size()) params[i] = static_cast<WORD>(-static_cast<INT16>(params[i]));
        out.Begin(r.function);
        for (WORD v : params) out.Word(v);
    }
    return WithPlaceableHeader(out.Finish(1), RECT{0, 0, w, h}, per);
}

}  // namespace platform
