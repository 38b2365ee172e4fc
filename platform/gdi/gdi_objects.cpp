/*
 * Creates, finds, describes and deletes the pens, brushes, fonts and bitmaps that programs know
 * only by handle. A creation call fills a record, asks the handle table for a handle and gives up
 * ownership of the record only once it has one; later calls go back from handle to record through
 * the Find functions. The stock objects are built together on first use and kept in a table by id,
 * with a bit set by handle value that makes DeleteObject leave them alone. Deleted pens and
 * brushes go to a pool that the next creations draw from, while fonts and bitmaps are freed.
 */
#include "platform/gdi/gdi_objects.h"
#include "platform/core/trace.h"

#include "platform/core/handles.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/metafile_target.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Sized by the highest stock id used here: SYSTEM_FIXED_FONT is 16, so ids 0 to 16 index the table
// directly. A stock object with a higher id would need this raised.
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

// Since lf starts zeroed and the copy stops at LF_FACESIZE - 1, the face name always ends in a
// null. Heights are positive, which in a LOGFONT means the cell height rather than the character
// height.
LOGFONT StockFontDescription(int id) {
    LOGFONT lf{};
    lf.lfCharSet = ANSI_CHARSET;
    auto face = [&](const char* name) { std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1); };
    switch (id) {
        case OEM_FIXED_FONT:
            lf.lfHeight = 12;
            lf.lfWidth = 8;
            lf.lfWeight = FW_NORMAL;
            lf.lfCharSet = OEM_CHARSET;
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            face("Terminal");
            break;
        case ANSI_FIXED_FONT:
            lf.lfHeight = 13;
            lf.lfWidth = 8;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            face("Courier");
            break;
        case ANSI_VAR_FONT:
            lf.lfHeight = 13;
            lf.lfWidth = 6;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
            face("Helv");
            break;
        case SYSTEM_FIXED_FONT:
            lf.lfHeight = 16;
            lf.lfWidth = 8;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            face("Fixedsys");
            break;
        default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
            lf.lfHeight = 16;
            lf.lfWidth = 7;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
            face("System");
            break;
    }
    return lf;
}

// Owns the stock objects; made on first use, never freed.
class StockObjects {
public:
    // Allocates its handles directly instead of calling CreatePenIndirect and the like: those call
    // Stock(), which would enter the initialisation of its static again while this constructor is
    // still running. Ids that nothing below fills keep handle 0.
    StockObjects() {
        m_handles.fill(0);
        auto brush = [&](int id, UINT style, COLORREF c) {
            auto* b = new BrushObject;
            b->log.lbStyle = static_cast<WORD>(style);
            b->log.lbColor = c;
            m_handles[id] = AllocateHandle(HandleKind::Brush, b);
        };
        auto pen = [&](int id, UINT style, COLORREF c) {
            auto* p = new PenObject;
            p->log.lopnStyle = static_cast<WORD>(style);
            // Width 0 is GDI's thinnest pen, one device pixel wide whatever the mapping mode.
            p->log.lopnWidth = POINT{0, 0};
            p->log.lopnColor = c;
            m_handles[id] = AllocateHandle(HandleKind::Pen, p);
        };
        brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
        brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
        brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
        brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
        brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
        brush(NULL_BRUSH, BS_NULL, 0);
        pen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
        pen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
        pen(NULL_PEN, PS_NULL, 0);
        for (int id :
             {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
            auto* f = new FontObject;
            f->log = StockFontDescription(id);
            // RealizeFont takes an id of 0 or more as a sign that the height is already in device
            // pixels; fonts made by a program keep -1 and go through the mapping.
            f->stockId = id;
            m_handles[id] = AllocateHandle(HandleKind::Font, f);
        }
        // Has no stock id, so it lives outside the table and is reached through DefaultBitmap().
        // It still gets its stock bit below, which keeps DeleteObject from freeing it.
        auto* bitmap = new BitmapObject;
        bitmap->surface.Resize(QSize(1, 1));
        bitmap->surface.Image().fill(Qt::black);
        bitmap->planes = 1;
        bitmap->bitsPixel = 1;
        bitmap->monochrome = true;
        m_defaultBitmap = AllocateHandle(HandleKind::Bitmap, bitmap);
        // Gaps in the table are skipped, because marking handle 0 as stock would make
        // DeleteObject(0) report success.
        for (HGDIOBJ h : m_handles)
            if (h) m_isStock.set(h);
        if (m_defaultBitmap) m_isStock.set(m_defaultBitmap);
    }

    // An id out of range and an id nobody filled both give 0.
    HGDIOBJ Get(int id) const { return id >= 0 && id < kStockCount ? m_handles[id] : 0; }
    // The index is not range-checked; the set has a bit for each 16-bit handle value, 0 to 65535.
    bool Contains(HGDIOBJ h) const { return m_isStock[h]; }
    HBITMAP DefaultBitmap() const { return m_defaultBitmap; }

private:
    std::array<HGDIOBJ, kStockCount> m_handles;
    HBITMAP m_defaultBitmap = 0;
    std::bitset<65536> m_isStock;  // by handle value: no search on every DeleteObject
};

StockObjects& Stock() {
    static StockObjects stock;
    return stock;
}

template <typename T>
T* Find(HANDLE h, HandleKind kind) {
    Stock();  // stock handles exist before any lookup
    return Lookup<T>(h, kind);
}

// Pens and brushes of deleted handles are kept for the next ones made: a
// paint that creates, selects and deletes a pen for every figure takes the
// same few records again instead of allocating and freeing each time.
template <typename T>
class Recycled {
public:
    // The record used last is handed out first. It is reset here rather than in Give, so a new pen
    // or brush never shows the fields of the deleted one.
    std::unique_ptr<T> Take() {
        if (m_free.empty()) return std::make_unique<T>();
        std::unique_ptr<T> object = std::move(m_free.back());
        m_free.pop_back();
        *object = T{};
        return object;
    }
    // Takes ownership: beyond 64 kept records the object is freed at once, so the caller must not
    // touch the pointer afterwards.
    void Give(T* object) {
        if (m_free.size() < kKept)
            m_free.emplace_back(object);
        else
            delete object;
    }

private:
    static constexpr size_t kKept = 64;
    std::vector<std::unique_ptr<T>> m_free;
};

// One pool for each record type, living as long as the program.
template <typename T>
Recycled<T>& Pool() {
    static Recycled<T> pool;
    return pool;
}

// Follows GetObject's contract: a null buffer asks for the size needed, a short buffer receives
// only the leading bytes, and a size of zero or less copies nothing and returns 0.
template <typename T>
int CopyOut(const T& value, int cbBuffer, LPVOID out) {
    if (!out) return static_cast<int>(sizeof(T));
    int n = std::min(cbBuffer, static_cast<int>(sizeof(T)));
    if (n <= 0) return 0;
    std::memcpy(out, &value, static_cast<size_t>(n));
    return n;
}

}  // namespace

PenObject* FindPen(HPEN h) { return Find<PenObject>(h, HandleKind::Pen); }
BrushObject* FindBrush(HBRUSH h) { return Find<BrushObject>(h, HandleKind::Brush); }
FontObject* FindFont(HFONT h) { return Find<FontObject>(h, HandleKind::Font); }
BitmapObject* FindBitmap(HBITMAP h) { return Find<BitmapObject>(h, HandleKind::Bitmap); }
bool IsStockObject(HGDIOBJ h) { return Stock().Contains(h); }
HBITMAP DefaultBitmap() { return Stock().DefaultBitmap(); }

// Points into the bitmap's own surface, so drawing through it changes the bitmap, and it is valid
// only while the bitmap exists. Null when the handle is not a bitmap.
QImage* BitmapImage(HBITMAP hBitmap) {
    BitmapObject* b = FindBitmap(hBitmap);
    return b ? &b->surface.Image() : nullptr;
}

HBITMAP CreateBitmapFromImage(const QImage& image) {
    if (image.isNull()) return 0;
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface.Resize(image.size());
    // The pixels are held as 32-bit RGB like those of other bitmaps, although the depth reported
    // to programs is 24.
    bitmap->surface.Image() = image.convertToFormat(QImage::Format_RGB32);
    bitmap->bitsPixel = 24;
    HBITMAP h = AllocateHandle(HandleKind::Bitmap, bitmap.get());
    if (h) bitmap.release();
    return h;
}

}  // namespace platform

using namespace platform;

HPEN CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    LOGPEN lp{};
    lp.lopnStyle = static_cast<WORD>(nPenStyle);
    lp.lopnWidth.x = static_cast<INT16>(nWidth);
    lp.lopnColor = crColor;
    return CreatePenIndirect(&lp);
}

// Stores a normalised copy: a style past PS_INSIDEFRAME becomes solid, a width of -3 becomes 3,
// and the unused y width is cleared. GetObject therefore returns these values, while the trace
// shows what the caller passed.
HPEN CreatePenIndirect(const LOGPEN* lpLogPen) {
    if (!lpLogPen) return 0;
    Stock();
    std::unique_ptr<PenObject> pen = Pool<PenObject>().Take();
    pen->log = *lpLogPen;
    if (pen->log.lopnStyle > PS_INSIDEFRAME) pen->log.lopnStyle = PS_SOLID;
    if (pen->log.lopnWidth.x < 0) pen->log.lopnWidth.x = static_cast<INT16>(-pen->log.lopnWidth.x);
    pen->log.lopnWidth.y = 0;
    HPEN h = AllocateHandle(HandleKind::Pen, pen.get());
    // Ownership passes to the handle only on success; with no handle left, the unique_ptr frees
    // the record and the caller gets 0.
    if (h) {
        pen.release();
        NoteObjectCreatedForMetaFiles(h);
    }
    return trace::GdiReturns(0, "CreatePenIndirect", h, lpLogPen->lopnStyle, lpLogPen->lopnWidth.x,
                             trace::Hex(lpLogPen->lopnColor));
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    LOGBRUSH lb{};
    lb.lbStyle = BS_SOLID;
    lb.lbColor = crColor;
    return CreateBrushIndirect(&lb);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
    // An unsupported style is refused, unlike in CreatePenIndirect, which substitutes a solid pen.
    if (!lpLogBrush || lpLogBrush->lbStyle > BS_HATCHED) return 0;
    Stock();
    std::unique_ptr<BrushObject> brush = Pool<BrushObject>().Take();
    brush->log = *lpLogBrush;
    HBRUSH h = AllocateHandle(HandleKind::Brush, brush.get());
    if (h) {
        brush.release();
        NoteObjectCreatedForMetaFiles(h);
    }
    return trace::GdiReturns(0, "CreateBrushIndirect", h, lpLogBrush->lbStyle, trace::Hex(lpLogBrush->lbColor),
                             lpLogBrush->lbHatch);
}

HFONT CreateFontIndirect(const LOGFONT* lpLogFont) {
    if (!lpLogFont) return 0;
    Stock();
    auto font = std::make_unique<FontObject>();
    font->log = *lpLogFont;
    // The caller's name may fill the whole array without a terminator; cutting it to LF_FACESIZE -
    // 1 characters lets later code read it as a string.
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    HFONT h = AllocateHandle(HandleKind::Font, font.get());
    if (h) {
        font.release();
        NoteObjectCreatedForMetaFiles(h);
    }
    return trace::GdiReturns(0, "CreateFontIndirect", h, lpLogFont->lfHeight, lpLogFont->lfWidth, lpLogFont->lfWeight,
                             lpLogFont->lfItalic, trace::Hex(lpLogFont->lfPitchAndFamily),
                             trace::TextUpTo(lpLogFont->lfFaceName, LF_FACESIZE));
}

HFONT CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int fnWeight, BYTE fbItalic,
                 BYTE fbUnderline, BYTE fbStrikeOut, BYTE fbCharSet, BYTE fbOutputPrecision, BYTE fbClipPrecision,
                 BYTE fbQuality, BYTE fbPitchAndFamily, LPCSTR lpszFace) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT16>(nHeight);
    lf.lfWidth = static_cast<INT16>(nWidth);
    lf.lfEscapement = static_cast<INT16>(nEscapement);
    lf.lfOrientation = static_cast<INT16>(nOrientation);
    lf.lfWeight = static_cast<INT16>(fnWeight);
    lf.lfItalic = fbItalic;
    lf.lfUnderline = fbUnderline;
    lf.lfStrikeOut = fbStrikeOut;
    lf.lfCharSet = fbCharSet;
    lf.lfOutPrecision = fbOutputPrecision;
    lf.lfClipPrecision = fbClipPrecision;
    lf.lfQuality = fbQuality;
    lf.lfPitchAndFamily = fbPitchAndFamily;
    // A null face leaves the name empty; a long one is cut, and the zeroed structure supplies the
    // terminator.
    if (lpszFace) std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT cPlanes, UINT cBitsPerPel, const void* lpvBits) {
    // GetObject reports both dimensions as 16-bit signed numbers, hence the upper limit.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 32767 || nHeight > 32767) return 0;
    Stock();
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->surface.Resize(QSize(nWidth, nHeight));
    QImage& image = bitmap->surface.Image();
    bitmap->planes = static_cast<int>(cPlanes);
    bitmap->bitsPixel = static_cast<int>(cBitsPerPel);
    bitmap->monochrome = cPlanes == 1 && cBitsPerPel == 1;
    // A bitmap created without bits starts out black.
    image.fill(Qt::black);
    if (lpvBits) {
        const auto* bytes = static_cast<const BYTE*>(lpvBits);
        if (bitmap->monochrome) {
            // Rows of bits padded to 16 bits; a set bit is white.
            const int stride = ((nWidth + 15) / 16) * 2;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x) {
                    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 with
                    // mask 0x20. A row 17 pixels wide takes 4 bytes.
                    bool white = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
                    image.setPixel(x, y, white ? 0xFFFFFFFF : 0xFF000000);
                }
        } else if (cPlanes == 1 && (cBitsPerPel == 24 || cBitsPerPel == 32)) {
            const int bpp = static_cast<int>(cBitsPerPel) / 8;
            // Rows are padded to an even number of bytes: 3 pixels of 24 bits make 9 bytes, so the
            // stride is 10.
            const int stride = ((nWidth * bpp + 1) / 2) * 2;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x) {
                    const BYTE* p = bytes + y * stride + x * bpp;
                    // Bytes come in the order blue, green, red; the fourth byte of a 32-bit pixel
                    // is ignored.
                    image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
                }
        }
    }
    HBITMAP h = AllocateHandle(HandleKind::Bitmap, bitmap.get());
    if (h) bitmap.release();
    return trace::GdiReturns(0, "CreateBitmap", h, nWidth, nHeight, cPlanes, cBitsPerPel);
}

HGDIOBJ GetStockObject(int fnObject) { return Stock().Get(fnObject); }

BOOL DeleteObject(HGDIOBJ hObject) {
    trace::Gdi(0, "DeleteObject", trace::Hex(hObject));
    // Deleting a stock object succeeds without doing anything, so programs may delete whatever
    // they selected without checking where it came from.
    if (IsStockObject(hObject)) return TRUE;
    NoteObjectDeletedForMetaFiles(hObject);  // open metafiles record the deletion of what they hold
    // The stock objects exist (IsStockObject made them): plain lookups.
    switch (KindOfHandle(hObject)) {
        case HandleKind::Pen: Pool<PenObject>().Give(Lookup<PenObject>(hObject, HandleKind::Pen)); break;
        case HandleKind::Brush: Pool<BrushObject>().Give(Lookup<BrushObject>(hObject, HandleKind::Brush)); break;
        case HandleKind::Font: delete FindFont(hObject); break;
        case HandleKind::Bitmap: {
            BitmapObject* b = FindBitmap(hObject);
            // A bitmap still selected into a memory DC keeps its record and its handle, since that
            // DC is drawing on its surface.
            if (b->selections > 0) return FALSE;
            delete b;
            break;
        }
        default: return FALSE;
    }
    // Comes last because the lookups above need the handle to be still valid.
    ReleaseHandle(hObject);
    return TRUE;
}

// Tries each kind in turn, relying on the Find functions to give null for a handle of another
// kind. An unknown handle returns 0.
int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID lpvObject) {
    if (PenObject* p = FindPen(hObject)) return CopyOut(p->log, cbBuffer, lpvObject);
    if (BrushObject* b = FindBrush(hObject)) return CopyOut(b->log, cbBuffer, lpvObject);
    if (FontObject* f = FindFont(hObject)) return CopyOut(f->log, cbBuffer, lpvObject);
    if (BitmapObject* bm = FindBitmap(hObject)) {
        BITMAP info{};
        info.bmType = 0;
        info.bmWidth = static_cast<INT16>(bm->surface.Size().width());
        info.bmHeight = static_cast<INT16>(bm->surface.Size().height());
        info.bmPlanes = static_cast<BYTE>(bm->planes);
        info.bmBitsPixel = static_cast<BYTE>(bm->bitsPixel);
        // Bytes in a row, rounded up to 16 bits: 5 pixels of 24 bits are 120 bits, giving 16
        // bytes.
        info.bmWidthBytes = static_cast<INT16>(((info.bmWidth * bm->bitsPixel + 15) / 16) * 2);
        info.bmBits = nullptr;
        return CopyOut(info, cbBuffer, lpvObject);
    }
    return 0;
}

BOOL UnrealizeObject(HGDIOBJ hObject) {
    // Brushes realise their pattern at the device origin on every use, so
    // there is nothing to reset; any other live object is accepted too.
    return KindOfHandle(hObject) != HandleKind::None ? TRUE : FALSE;
}
