/*
 * Keeps the drawing state behind an HDC and answers the GDI calls that read or change it: mapping,
 * drawing modes, colours, clipping, selected objects, saving and restoring. RegisterDeviceContext
 * gives a new DC its default state and its handle, FindDC leads later calls back to it, and
 * DestroyDeviceContext ends it. Setters change the state and, on a DC that records, pass the call
 * on to the target as well. Drawing code gets the state in device terms through Render, Pen, Brush
 * and Font, of which Render and Font keep cached results. A change of the clip therefore has to
 * come with a change of its serial.
 */
#include "platform/gdi/device_context.h"
#include "platform/core/trace.h"

#include "platform/core/handles.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/font_service.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster_target.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <numeric>

namespace platform {
namespace {

// Capability bits (values of the Windows interface not needed elsewhere).
constexpr int kRasterCaps = RC_BITBLT | RC_BITMAP64 | 0x0800 /*RC_STRETCHBLT*/;
constexpr int kCurveCaps = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x80 | 0x100;  // all but wide styled
constexpr int kLineCaps = 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x80;
constexpr int kPolygonalCaps = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x80;
constexpr int kClipCaps = 0x01;  // CP_RECTANGLE
// Scalable fonts: any size, scaled independently in x and y.
constexpr int kScreenTextCaps =
    TC_SF_X_YINDEP | TC_SA_DOUBLE | TC_SA_INTEGER | TC_SA_CONTIN | TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE;
// Region complexity results of the clipping calls.
constexpr int kErrorRegion = 0, kNullRegion = 1, kSimpleRegion = 2, kComplexRegion = 3;

// The empty case is tested first: an empty region has no rectangles and would otherwise be called
// complex.
int RegionKind(const QRegion& r) {
    if (r.isEmpty()) return kNullRegion;
    return r.rectCount() == 1 ? kSimpleRegion : kComplexRegion;
}

// Selected objects are held twice, as a handle for SelectObject to return and as a copied
// description. Pen, Brush and Font work from the copies, so the two have to be set together.
DcState DefaultState() {
    DcState s;
    s.pen = GetStockObject(BLACK_PEN);
    GetObject(s.pen, sizeof(s.logPen), &s.logPen);
    s.brush = GetStockObject(WHITE_BRUSH);
    GetObject(s.brush, sizeof(s.logBrush), &s.logBrush);
    s.font = GetStockObject(SYSTEM_FONT);
    GetObject(s.font, sizeof(s.logFont), &s.logFont);
    s.fontStock = SYSTEM_FONT;
    return s;
}

}  // namespace

// Falls back to 1024 by 768 when there is no Qt application or no screen, so callers get a usable
// size in either case.
QSize ScreenPixels() {
    if (QGuiApplication::instance())
        if (QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().size();
    return QSize(1024, 768);
}

// Serials start at 1, which leaves 0 for a DC without a clip of its own, as SelectClipRgn sets it.
uint64_t NewClipSerial() {
    static uint64_t last = 0;
    return ++last;
}

// The kept region is used again while the device rectangle, the clip serial and the base clip are
// all unchanged. The serial stands in for comparing the clip itself, so code that changes
// state.clip without a new serial would go on drawing with the old region.
const QRegion& DeviceContext::CachedClip() const {
    // The device rectangle is read anew each time, so selecting a bitmap of another size makes the
    // clip again without any notice from SelectObject.
    const QImage* image = target->Pixels();
    const QRect device = image ? image->rect() : QRect(QPoint(0, 0), Info().pixels);
    if (m_clipResult && device == m_clipDevice && state.clipSerial == m_clipSerial && baseClip == m_clipBase)
        return *m_clipResult;
    QRegion clip(device);
    // An empty base clip means no restriction, not that nothing may be drawn.
    if (!baseClip.isEmpty()) clip &= baseClip;
    if (state.clip) clip &= *state.clip;
    m_clipDevice = device;
    m_clipBase = baseClip;
    m_clipSerial = state.clipSerial;
    m_clipResult = clip;
    m_clipFresh = true;
    return *m_clipResult;
}

// The result is a member that the next call fills again. A caller that needs it for longer has to
// copy it, as Blit does.
const RenderState& DeviceContext::Render() const {
    m_render.rop2 = state.rop2;
    m_render.bkColor = ToRgb(state.bkColor);
    m_render.bkMode = state.bkMode;
    // The clip is taken again only when it was made again: the usual case costs no comparison.
    const QRegion& clip = CachedClip();
    if (m_clipFresh) {
        m_render.clip = clip;
        m_clipFresh = false;
    }
    // The log stays owned by the DC; the render state merely points to it.
    m_render.log = log.get();
    return m_render;
}

// Built from the copied description and the current mapping, without looking at the pen's handle.
DevicePen DeviceContext::Pen() const {
    DevicePen pen;
    pen.style = state.logPen.lopnStyle;
    pen.color = ToRgb(state.logPen.lopnColor);
    // A width that maps to less than one pixel, such as the logical width 0, still draws one pixel
    // wide.
    pen.width = std::max(1, state.mapping.PenWidth(state.logPen.lopnWidth.x));
    // A pen wider than one pixel is drawn solid whatever its style.
    if (pen.width > 1 && pen.style != PS_NULL && pen.style != PS_INSIDEFRAME) pen.style = PS_SOLID;
    return pen;
}

DeviceBrush DeviceContext::Brush() const {
    DeviceBrush brush;
    brush.style = state.logBrush.lbStyle;
    brush.hatch = state.logBrush.lbHatch;
    brush.color = ToRgb(state.logBrush.lbColor);
    return brush;
}

// Realizes the font again only when the description, the stock id or the mapping's scale has
// changed. The reference is good until the next realization replaces the font.
const RealizedFont& DeviceContext::Font() {
    // Mapping a large extent shows the scale as two whole numbers with some precision: an axis
    // with half a pixel to the unit gives 5000.
    QSize scale(state.mapping.DeviceWidth(10000), state.mapping.DeviceHeight(10000));
    if (!m_font || std::memcmp(&m_fontKey, &state.logFont, sizeof(LOGFONT)) != 0 || m_fontStockKey != state.fontStock ||
        m_fontScaleKey != scale) {
        // A target may bring its own font service, for a device whose fonts differ from the
        // screen's; otherwise the common realization is used.
        const FontService* fonts = target->Fonts();
        m_font = fonts ? fonts->Realize(state.logFont, state.fontStock, state.mapping)
                       : RealizeFont(state.logFont, state.fontStock, state.mapping);
        m_fontKey = state.logFont;
        m_fontStockKey = state.fontStock;
        m_fontScaleKey = scale;
    }
    return *m_font;
}

bool DeviceContext::Note(const RecordedCall& call) { return target->Note(call); }

// Takes over the DC and returns its handle, or 0 when none could be allocated. The state is set
// afresh here, so a caller's own changes to it belong after this call; target and bitmap are set
// before it, as in CreateCompatibleDC.
HDC RegisterDeviceContext(std::unique_ptr<DeviceContext> dc) {
    dc->state = DefaultState();
    DeviceInfo info = dc->Info();
    dc->state.mapping.SetMode(MM_TEXT, info.dpiX, info.dpiY);
    HDC h = AllocateHandle(HandleKind::DeviceContext, dc.get());
    // Ownership passes to the handle only on success. Otherwise the unique_ptr still holds the DC
    // and deletes it on return.
    if (h) dc.release();
    return h;
}

// Callers take null to mean that the handle names no DC, and answer with their own failure value.
DeviceContext* FindDC(HDC hDC) { return Lookup<DeviceContext>(hDC, HandleKind::DeviceContext); }

void DestroyDeviceContext(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return;
    // Giving the selection back lets the bitmap be selected into another DC later. Pens, brushes
    // and fonts carry no such count.
    if (BitmapObject* b = FindBitmap(dc->bitmap)) --b->selections;
    // The handle goes before the object, so that no lookup can find a deleted DC.
    ReleaseHandle(hDC);
    delete dc;
}

}  // namespace platform

using namespace platform;

// Zero is accepted as a handle. Any other is checked for being a DC but gives nothing to the new
// one, which starts with the default state and the default bitmap.
HDC CreateCompatibleDC(HDC hDC) {
    if (hDC && !FindDC(hDC)) return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Memory;
    // The two functions below hold a plain pointer to the DC and look its bitmap up at every call,
    // so drawing follows a later SelectObject at once. The pointer stays right when the unique_ptr
    // is moved, since the DC itself stays in place, and the DC owns the target that holds them.
    DeviceContext* self = dc.get();
    auto surface = [self]() -> Surface* {
        BitmapObject* b = FindBitmap(self->bitmap);
        return b ? &b->surface : nullptr;
    };
    auto info = [self]() {
        DeviceInfo i;
        i.technology = DT_RASDISPLAY;
        BitmapObject* b = FindBitmap(self->bitmap);
        i.pixels = b ? b->surface.Size() : QSize(1, 1);
        i.textCaps = kScreenTextCaps;
        return i;
    };
    dc->target = std::make_unique<RasterTarget>(surface, info);
    dc->bitmap = DefaultBitmap();
    if (BitmapObject* b = FindBitmap(dc->bitmap)) ++b->selections;
    return trace::GdiReturns(0, "CreateCompatibleDC", RegisterDeviceContext(std::move(dc)), trace::Hex(hDC));
}

BOOL DeleteDC(HDC hDC) {
    if (!FindDC(hDC)) return FALSE;
    // Traced before the DC is destroyed, because the trace needs its window.
    trace::Gdi(FindDC(hDC)->hwnd, "DeleteDC", trace::Hex(hDC));
    DestroyDeviceContext(hDC);
    return TRUE;
}

// Returns the depth after saving, counted from 1, which RestoreDC takes as a level; 0 means
// failure.
int SaveDC(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SaveDC", trace::Hex(hDC));
    if (!dc) return 0;
    if (dc->kind == DeviceContext::Kind::MetaFile && !dc->Note({CallId::SaveDC, {}, {}})) return 0;
    // The copy covers DcState alone. The selected bitmap is a field of the DC itself, so saving
    // and restoring leave it as it is.
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hDC, int nSavedDC) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "RestoreDC", trace::Hex(hDC), nSavedDC);
    if (!dc) return FALSE;
    int depth = static_cast<int>(dc->saved.size());
    // Negative numbers count back from the newest level: at depth 3, -1 gives level 3 and -2 gives
    // level 2. Positive ones name the level directly, and whatever falls outside 1 to depth is
    // refused with the state unchanged.
    int index = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;  // 1-based
    if (index < 1 || index > depth) return FALSE;
    // The clip's serial comes back together with the clip, so the cached region is matched against
    // the right one.
    dc->state = dc->saved[static_cast<size_t>(index - 1)];
    // Drops the restored level and those saved after it: restoring level 2 of 3 leaves one.
    dc->saved.resize(static_cast<size_t>(index - 1));
    if (dc->Records() && !dc->Note({CallId::RestoreDC, {nSavedDC}, {}})) return FALSE;
    return TRUE;
}

int GetDeviceCaps(HDC hDC, int nIndex) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return 0;
    DeviceInfo info = dc->Info();
    // Pixels to millimetres at 25.4 mm to the inch, with both sides multiplied by ten to stay in
    // integers: 1024 pixels at 96 dpi are 1024 * 254 / 960, about 271 mm.
    auto mm = [](int pixels, int dpi) { return MulDivRound(pixels, 254, dpi * 10); };
    switch (nIndex) {
        case DRIVERVERSION: return 0x300;
        case TECHNOLOGY: return info.technology;
        case HORZSIZE: return mm(info.pixels.width(), info.dpiX);
        case VERTSIZE: return mm(info.pixels.height(), info.dpiY);
        case HORZRES: return info.pixels.width();
        case VERTRES: return info.pixels.height();
        case BITSPIXEL: return info.bitsPerPixel;
        case PLANES: return 1;
        case NUMBRUSHES: return -1;
        case NUMPENS: return -1;
        case NUMMARKERS: return 0;
        case NUMFONTS: return 0;
        // Up to 8 bits the count is a power of two, 2 for one bit and 256 for eight; deeper
        // devices answer -1.
        case NUMCOLORS: return info.bitsPerPixel > 8 ? -1 : (1 << info.bitsPerPixel);
        case PDEVICESIZE: return 0;
        case CURVECAPS: return kCurveCaps;
        case LINECAPS: return kLineCaps;
        case POLYGONALCAPS: return kPolygonalCaps;
        // A negative value means that the target names no text abilities of its own, and the
        // screen's are reported.
        case TEXTCAPS: return info.textCaps >= 0 ? info.textCaps : kScreenTextCaps;
        case CLIPCAPS: return kClipCaps;
        case RASTERCAPS: return info.technology == DT_PLOTTER ? 0 : kRasterCaps;
        case ASPECTX: return 36;  // square pixels, as on VGA
        case ASPECTY: return 36;
        // The diagonal of a 36 by 36 pixel, 50.9 rounded up.
        case ASPECTXY: return 51;
        case LOGPIXELSX: return info.dpiX;
        case LOGPIXELSY: return info.dpiY;
        default: return 0;
    }
}

// Returns the previous mode, or 0 for a bad handle or mode. The mode is applied even when it is
// the one already set, and ScaleDC counts on that.
int SetMapMode(HDC hDC, int nMapMode) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetMapMode", trace::Hex(hDC), nMapMode);
    if (!dc || nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC) return 0;
    int old = dc->state.mapping.Mode();
    DeviceInfo info = dc->Info();
    dc->state.mapping.SetMode(nMapMode, info.dpiX, info.dpiY);
    if (dc->Records()) dc->Note({CallId::SetMapMode, {nMapMode}, {}});
    return old;
}

BOOL platform::ScaleDC(HDC hDC, int xNum, int xDen, int yNum, int yDen) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->kind != DeviceContext::Kind::Memory) return FALSE;
    // Positive terms also keep the divisors below from being zero.
    if (xNum <= 0 || xDen <= 0 || yNum <= 0 || yDen <= 0) return FALSE;
    constexpr int kLargestTerm = 100000;  // keeps every extent of every mode within an int
    // The limit is checked on the reduced fraction, so 200000/400000 passes as 1/2 while 100001/1
    // is refused.
    const int gx = std::gcd(xNum, xDen), gy = std::gcd(yNum, yDen);
    if (xNum / gx > kLargestTerm || xDen / gx > kLargestTerm || yNum / gy > kLargestTerm || yDen / gy > kLargestTerm)
        return FALSE;
    dc->state.mapping.SetScale(xNum, xDen, yNum, yDen);
    // Setting the current mode again makes the mapping take up the new scale.
    SetMapMode(hDC, dc->state.mapping.Mode());
    return TRUE;
}

int GetMapMode(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.mapping.Mode() : 0;
}

namespace {
// Puts x or the width in the low word and y or the height in the high word, 16 bits apiece, so the
// point (3, -1) becomes 0xFFFF0003. Callers have to read the halves as signed.
DWORD Pack(QPoint p) { return static_cast<DWORD>(MAKELONG(p.x(), p.y())); }
DWORD Pack(QSize s) { return static_cast<DWORD>(MAKELONG(s.width(), s.height())); }
}  // namespace

// Returns the previous origin packed. The result 0 is ambiguous: it stands for a bad handle as
// well as for an old origin of (0, 0).
DWORD SetWindowOrg(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetWindowOrg", trace::Hex(hDC), x, y);
    if (!dc) return 0;
    DWORD old = Pack(dc->state.mapping.WindowOrg());
    dc->state.mapping.SetWindowOrg(QPoint(x, y));
    if (dc->Records()) dc->Note({CallId::SetWindowOrg, {x, y}, {}});
    return old;
}

DWORD GetWindowOrg(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? Pack(dc->state.mapping.WindowOrg()) : 0;
}

DWORD SetViewportOrg(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetViewportOrg", trace::Hex(hDC), x, y);
    if (!dc) return 0;
    DWORD old = Pack(dc->state.mapping.ViewportOrg());
    dc->state.mapping.SetViewportOrg(QPoint(x, y));
    if (dc->Records()) dc->Note({CallId::SetViewportOrg, {x, y}, {}});
    return old;
}

DWORD GetViewportOrg(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? Pack(dc->state.mapping.ViewportOrg()) : 0;
}

// The previous extent comes back whether or not the mapping took the new one, so the result does
// not show a refusal.
DWORD SetWindowExt(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetWindowExt", trace::Hex(hDC), x, y);
    if (!dc) return 0;
    DWORD old = Pack(dc->state.mapping.WindowExt());
    const bool set = dc->state.mapping.SetWindowExt(QSize(x, y));
    // A metafile keeps the extent whatever its own mapping mode: the player's may differ.
    if (dc->Records() && (set || dc->kind == DeviceContext::Kind::MetaFile))
        dc->Note({CallId::SetWindowExt, {x, y}, {}});
    if (!set) return old;
    return old;
}

DWORD SetViewportExt(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetViewportExt", trace::Hex(hDC), x, y);
    if (!dc) return 0;
    DWORD old = Pack(dc->state.mapping.ViewportExt());
    const bool set = dc->state.mapping.SetViewportExt(QSize(x, y));
    // A metafile keeps the extent whatever its own mapping mode: the player's may differ.
    if (dc->Records() && (set || dc->kind == DeviceContext::Kind::MetaFile))
        dc->Note({CallId::SetViewportExt, {x, y}, {}});
    if (!set) return old;
    return old;
}

// Converts the points in place. A null array is accepted when the count is zero.
BOOL DPtoLP(HDC hDC, LPPOINT lpPoints, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || (!lpPoints && nCount > 0)) return FALSE;
    for (int i = 0; i < nCount; ++i) {
        QPoint p = dc->state.mapping.ToLogical(QPoint(lpPoints[i].x, lpPoints[i].y));
        // Points hold 16-bit coordinates, so a result outside that range wraps: 40000 becomes
        // -25536.
        lpPoints[i].x = static_cast<INT16>(p.x());
        lpPoints[i].y = static_cast<INT16>(p.y());
    }
    return TRUE;
}

BOOL LPtoDP(HDC hDC, LPPOINT lpPoints, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || (!lpPoints && nCount > 0)) return FALSE;
    for (int i = 0; i < nCount; ++i) {
        QPoint p = dc->state.mapping.ToDevice(QPoint(lpPoints[i].x, lpPoints[i].y));
        lpPoints[i].x = static_cast<INT16>(p.x());
        lpPoints[i].y = static_cast<INT16>(p.y());
    }
    return TRUE;
}

int SetROP2(HDC hDC, int nDrawMode) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetROP2", trace::Hex(hDC), nDrawMode);
    // An invalid mode leaves the state as it was. The answer 0 is no drawing mode, so it cannot be
    // mistaken for an old one.
    if (!dc || nDrawMode < R2_BLACK || nDrawMode > R2_WHITE) return 0;
    int old = dc->state.rop2;
    dc->state.rop2 = nDrawMode;
    if (dc->Records()) dc->Note({CallId::SetROP2, {nDrawMode}, {}});
    return old;
}

int GetROP2(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.rop2 : 0;
}

int SetBkMode(HDC hDC, int nBkMode) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetBkMode", trace::Hex(hDC), nBkMode);
    if (!dc || (nBkMode != TRANSPARENT && nBkMode != OPAQUE)) return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = nBkMode;
    if (dc->Records()) dc->Note({CallId::SetBkMode, {nBkMode}, {}});
    return old;
}

int GetBkMode(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.bkMode : 0;
}

COLORREF SetBkColor(HDC hDC, COLORREF crColor) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetBkColor", trace::Hex(hDC), trace::Hex(crColor));
    if (!dc) return kInvalidColor;
    COLORREF old = dc->state.bkColor;
    // The state keeps the three colour bytes alone, so a stored colour can never equal
    // kInvalidColor and that result always means failure. The recording below gets the value as
    // passed.
    dc->state.bkColor = crColor & 0x00FFFFFF;
    if (dc->Records()) dc->Note({CallId::SetBkColor, {static_cast<int>(crColor)}, {}});
    return old;
}

COLORREF GetBkColor(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.bkColor : kInvalidColor;
}

// Besides text, this colour is used by block transfers: the black pixels of a monochrome source
// take it on a colour destination.
COLORREF SetTextColor(HDC hDC, COLORREF crColor) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetTextColor", trace::Hex(hDC), trace::Hex(crColor));
    if (!dc) return kInvalidColor;
    COLORREF old = dc->state.textColor;
    dc->state.textColor = crColor & 0x00FFFFFF;
    if (dc->Records()) dc->Note({CallId::SetTextColor, {static_cast<int>(crColor)}, {}});
    return old;
}

COLORREF GetTextColor(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.textColor : kInvalidColor;
}

// The flags are stored unchecked. As 0 is itself a valid alignment, the result does not tell a bad
// handle from an old value of 0.
UINT SetTextAlign(HDC hDC, UINT uFlags) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetTextAlign", trace::Hex(hDC), trace::Hex(uFlags));
    if (!dc) return 0;
    UINT old = dc->state.textAlign;
    dc->state.textAlign = uFlags;
    if (dc->Records()) dc->Note({CallId::SetTextAlign, {static_cast<int>(uFlags)}, {}});
    return old;
}

UINT GetTextAlign(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    return dc ? dc->state.textAlign : 0;
}

COLORREF GetNearestColor(HDC hDC, COLORREF crColor) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return kInvalidColor;
    if (dc->Info().bitsPerPixel <= 1) {  // monochrome: black or white
        // The weights add up to 100, so white gives 25500 and the threshold 12750 is half of it:
        // grey 127 gives 12700 and turns black, grey 128 gives 12800 and turns white.
        int lum = GetRValue(crColor) * 30 + GetGValue(crColor) * 59 + GetBValue(crColor) * 11;
        return lum >= 12750 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return crColor & 0x00FFFFFF;
}

int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "IntersectClipRect", trace::Hex(hDC), left, top, right, bottom);
    if (!dc) return kErrorRegion;
    // The clip is kept in device coordinates, so a later change of the mapping does not move it.
    QRect r = dc->state.mapping.ToDeviceRect(left, top, right, bottom);
    // With no clip set yet, the whole range of 16-bit coordinates is the starting region.
    QRegion current = dc->state.clip ? *dc->state.clip : QRegion(QRect(-32768, -32768, 65536, 65536));
    dc->state.clip = current & QRegion(r);
    // Without a new serial CachedClip would keep handing out the region from before.
    dc->state.clipSerial = NewClipSerial();
    if (dc->Records()) dc->Note({CallId::IntersectClipRect, {left, top, right, bottom}, {}});
    return RegionKind(dc->EffectiveClip());
}

int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "ExcludeClipRect", trace::Hex(hDC), left, top, right, bottom);
    if (!dc) return kErrorRegion;
    QRect r = dc->state.mapping.ToDeviceRect(left, top, right, bottom);
    QRegion current = dc->state.clip ? *dc->state.clip : QRegion(QRect(-32768, -32768, 65536, 65536));
    // Cutting a hole out of the middle of a rectangle leaves several rectangles, which RegionKind
    // reports as complex.
    dc->state.clip = current.subtracted(QRegion(r));
    dc->state.clipSerial = NewClipSerial();
    if (dc->Records()) dc->Note({CallId::ExcludeClipRect, {left, top, right, bottom}, {}});
    return RegionKind(dc->EffectiveClip());
}

// Can only remove the DC's own clip, with a region handle of 0. The base clip is a separate field
// and still limits the drawing.
int SelectClipRgn(HDC hDC, HRGN hRgn) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SelectClipRgn", trace::Hex(hDC), trace::Hex(hRgn));
    if (!dc) return kErrorRegion;
    if (hRgn != 0) return kErrorRegion;  // no region objects are made by this system
    dc->state.clip.reset();
    dc->state.clipSerial = 0;
    return RegionKind(dc->EffectiveClip());
}

// Finds out the kind of the object by trying pen, brush, font and bitmap in turn, and returns the
// handle of that kind selected before, for the caller to put back later. The result 0 means that
// nothing was selected.
HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SelectObject", trace::Hex(hDC), trace::Hex(hObject));
    if (!dc) return 0;
    DcState& s = dc->state;
    if (PenObject* pen = FindPen(hObject)) {
        // Matching handles are not enough to skip the work below: the description is compared too,
        // since a handle may name a pen with other contents than those copied here.
        HGDIOBJ old = s.pen;
        // The pen already selected: nothing changes (a recording keeps every selection).
        if (old == hObject && !dc->Records() && std::memcmp(&s.logPen, &pen->log, sizeof(LOGPEN)) == 0) return old;
        s.pen = hObject;
        s.logPen = pen->log;
        if (dc->Records())
            dc->Note({CallId::SelectPen,
                      {pen->log.lopnStyle, pen->log.lopnWidth.x, static_cast<int>(pen->log.lopnColor)},
                      {}});
        return old;
    }
    if (BrushObject* brush = FindBrush(hObject)) {
        HGDIOBJ old = s.brush;
        s.brush = hObject;
        s.logBrush = brush->log;
        if (dc->Records())
            dc->Note({CallId::SelectBrush, {brush->log.lbStyle, static_cast<int>(brush->log.lbColor)}, {}});
        return old;
    }
    if (FontObject* font = FindFont(hObject)) {
        HGDIOBJ old = s.font;
        s.font = hObject;
        s.logFont = font->log;
        // The stock id belongs to the font's identity in Font, so it has to change together with
        // the description.
        s.fontStock = font->stockId;
        if (dc->Records())
            dc->Note({CallId::SelectFont,
                      {font->log.lfHeight, font->log.lfWidth, font->log.lfWeight, font->log.lfPitchAndFamily},
                      {}});
        return old;
    }
    if (BitmapObject* bitmap = FindBitmap(hObject)) {
        if (dc->kind != DeviceContext::Kind::Memory) return 0;
        // Selecting the same bitmap again returns before the counts are touched; it must not count
        // twice.
        if (dc->bitmap == hObject) return hObject;
        // A bitmap can be in one DC at a time. The default bitmap is the exception, because every
        // new memory DC starts with it.
        if (bitmap->selections > 0 && hObject != DefaultBitmap()) return 0;  // selected elsewhere
        HGDIOBJ old = dc->bitmap;
        // One selection is taken from the old bitmap and one added to the new, which keeps the
        // counts in step with the DCs that hold them. DestroyDeviceContext takes off the last one.
        if (BitmapObject* previous = FindBitmap(old)) --previous->selections;
        dc->bitmap = hObject;
        ++bitmap->selections;
        return old;
    }
    return 0;
}
