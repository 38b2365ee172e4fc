// Lines, figures and pixels: the logical-coordinate calls of the program,
// mapped to device space and handed to the DC's target.
#include "platform/core/procs.h"
#include "platform/core/trace.h"
#include "platform/gdi/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing_calls.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/line_stepper.h"
#include "platform/gdi/pixel_writer.h"

#include <initializer_list>

using namespace platform;

namespace {

// Gives x0, y0, x1, y1, ... in the program's logical units, the order RecordedCall keeps. The
// points are not mapped here, so the recorded call does not depend on the mapping in force.
std::vector<int> Flatten(const POINT* pts, int n) {
    std::vector<int> v;
    v.reserve(static_cast<size_t>(n) * 2);
    for (int i = 0; i < n; ++i) {
        v.push_back(pts[i].x);
        v.push_back(pts[i].y);
    }
    return v;
}

// Maps every point with the DC's present mapping, keeping count and order. The two callers use it
// only after the call was traced and noted in logical units.
std::vector<QPoint> ToDevice(const DeviceContext& dc, const POINT* pts, int n) {
    std::vector<QPoint> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v.push_back(dc.ToDevice(pts[i].x, pts[i].y));
    return v;
}

// Traces of the calls whose arguments are lists or records.
void TracePoints(HWND hwnd, CallId call, HDC hDC, const POINT* pts, int n) {
    // The count goes ahead of the points, so a trace line reads handle, n, x0, y0, x1, y1 and so
    // on.
    std::vector<trace::Arg> args{trace::Hex(hDC), n};
    for (int i = 0; i < n; ++i) {
        args.emplace_back(pts[i].x);
        args.emplace_back(pts[i].y);
    }
    trace::WriteCall(trace::kGdi, hwnd, CallName(call), args.data(), args.size(), nullptr);
}

// Copies the list as it stands, so the number of traced values follows the figure: four for a
// rectangle, six for a rounded one, eight for an arc or pie.
void TraceShape(HWND hwnd, HDC hDC, CallId call, std::initializer_list<int> list) {
    std::vector<trace::Arg> args{trace::Hex(hDC)};
    for (int v : list) args.emplace_back(v);
    trace::WriteCall(trace::kGdi, hwnd, CallName(call), args.data(), args.size(), nullptr);
}

// A zero brush is left out of the trace line rather than written as a handle; InvertRect, which
// has no brush, passes 0 for this.
void TraceRect(HWND hwnd, CallId call, HDC hDC, const RECT& r, HBRUSH hBrush) {
    if (hBrush)
        trace::WriteCall(trace::kGdi, hwnd, CallName(call),
                         {trace::Hex(hDC), r.left, r.top, r.right, r.bottom, trace::Hex(hBrush)});
    else
        trace::WriteCall(trace::kGdi, hwnd, CallName(call), {trace::Hex(hDC), r.left, r.top, r.right, r.bottom});
}

// Common path of the five bounded figures. The list must start with left, top, right, bottom;
// RoundRect adds the corner width and height, Arc and Pie add the start and end points. The
// indexes below rely on that length and are not checked.
BOOL DrawShape(HDC hDC, CallId call, ShapeKind kind, std::initializer_list<int> list) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return FALSE;
    if (trace::GdiOn(dc->hwnd)) TraceShape(dc->hwnd, hDC, call, list);
    // The target gets the logical arguments before any mapping. If it cannot keep them the call
    // fails here and nothing is drawn; if it can, the figure still goes on to Shape below.
    if (dc->Records() && !dc->Note({call, std::vector<int>(list), {}})) return FALSE;
    const int* args = list.begin();
    ShapeRequest req;
    req.kind = kind;
    req.bounds = dc->state.mapping.ToDeviceRect(args[0], args[1], args[2], args[3]);
    // The corner is a size and not a place, so it goes through the width and height conversions
    // instead of ToDevice.
    if (kind == ShapeKind::RoundRect)
        req.corner = QSize(dc->state.mapping.DeviceWidth(args[4]), dc->state.mapping.DeviceHeight(args[5]));
    if (kind == ShapeKind::Arc || kind == ShapeKind::Pie) {
        req.start = dc->ToDevice(args[4], args[5]);
        req.end = dc->ToDevice(args[6], args[7]);
    }
    dc->target->Shape(req, dc->Pen(), dc->Brush(), dc->Render());
    return TRUE;
}

// The brush a FillRect-style call names: a brush handle or a system colour index + 1.
bool ResolveBrushHandle(HBRUSH hBrush, DeviceBrush& out) {
    // Tested before the object lookup because such a value is a colour index plus one and not a
    // brush object: 6 stands for index 5. The colour is read at each call, so a changed system
    // colour shows in the next fill.
    if (IsSystemColorBrush(hBrush)) {
        out.style = BS_SOLID;
        out.color = ToRgb(GetSysColor(hBrush - 1));
        return true;
    }
    BrushObject* b = FindBrush(hBrush);
    // On failure `out` is left as the caller made it, and both callers give up before tracing,
    // recording or drawing.
    if (!b) return false;
    out.style = b->log.lbStyle;
    out.hatch = b->log.lbHatch;
    out.color = ToRgb(b->log.lbColor);
    return true;
}

}  // namespace

// Returns the previous position with x in the low word and y in the high word: (3, 2) gives 2 *
// 65536 + 3 = 131075. A failure returns 0, which is also the answer for a previous position of (0,
// 0).
DWORD MoveTo(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "MoveTo", trace::Hex(hDC), x, y);
    if (!dc) return 0;
    // A call the target cannot keep leaves the position unchanged, so the DC's state and the
    // record stay in step.
    if (dc->Records() && !dc->Note({CallId::MoveTo, {x, y}, {}})) return 0;
    QPoint old = dc->state.position;
    dc->state.position = QPoint(x, y);
    return static_cast<DWORD>(MAKELONG(old.x(), old.y()));
}

// Packs the position as MoveTo does, but changes nothing and is neither traced nor recorded.
DWORD GetCurrentPosition(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return 0;
    return static_cast<DWORD>(MAKELONG(dc->state.position.x(), dc->state.position.y()));
}

BOOL LineTo(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "LineTo", trace::Hex(hDC), x, y);
    if (!dc) return FALSE;
    if (dc->Records() && !dc->Note({CallId::LineTo, {x, y}, {}})) return FALSE;
    // The position is stored in logical units and mapped only now, so a mapping changed since
    // MoveTo applies to both ends of the line. It must be read before the next statement replaces
    // it with the new end point.
    QPoint from = dc->ToDevice(dc->state.position.x(), dc->state.position.y());
    dc->state.position = QPoint(x, y);
    const QPoint line[2] = {from, dc->ToDevice(x, y)};
    dc->target->Polyline(line, dc->Pen(), dc->Render());
    return TRUE;
}

// Draws from its own points alone: the current position is neither the starting point nor moved
// afterwards.
BOOL Polyline(HDC hDC, const POINT* lpPoints, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    // Fewer than two points make no line. The test also keeps a negative count away from Flatten
    // and ToDevice, where the cast to size_t would ask for an enormous reserve.
    if (!dc || !lpPoints || nCount < 2) return FALSE;
    if (trace::GdiOn(dc->hwnd)) TracePoints(dc->hwnd, CallId::Polyline, hDC, lpPoints, nCount);
    if (dc->Records() && !dc->Note({CallId::Polyline, Flatten(lpPoints, nCount), {}})) return FALSE;
    dc->target->Polyline(ToDevice(*dc, lpPoints, nCount), dc->Pen(), dc->Render());
    return TRUE;
}

// Differs from Polyline in handing over the brush as well. The points are passed as given, with no
// closing point added here.
BOOL Polygon(HDC hDC, const POINT* lpPoints, int nCount) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !lpPoints || nCount < 2) return FALSE;
    if (trace::GdiOn(dc->hwnd)) TracePoints(dc->hwnd, CallId::Polygon, hDC, lpPoints, nCount);
    if (dc->Records() && !dc->Note({CallId::Polygon, Flatten(lpPoints, nCount), {}})) return FALSE;
    dc->target->Polygon(ToDevice(*dc, lpPoints, nCount), dc->Pen(), dc->Brush(), dc->Render());
    return TRUE;
}

BOOL Rectangle(HDC hDC, int left, int top, int right, int bottom) {
    return DrawShape(hDC, CallId::Rectangle, ShapeKind::Rectangle, {left, top, right, bottom});
}

BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int nWidth, int nHeight) {
    return DrawShape(hDC, CallId::RoundRect, ShapeKind::RoundRect, {left, top, right, bottom, nWidth, nHeight});
}

BOOL Ellipse(HDC hDC, int left, int top, int right, int bottom) {
    return DrawShape(hDC, CallId::Ellipse, ShapeKind::Ellipse, {left, top, right, bottom});
}

BOOL Arc(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return DrawShape(hDC, CallId::Arc, ShapeKind::Arc, {left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}

BOOL Pie(HDC hDC, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return DrawShape(hDC, CallId::Pie, ShapeKind::Pie, {left, top, right, bottom, xStart, yStart, xEnd, yEnd});
}

// Writes straight into the target's image instead of asking the target to draw. The result is the
// colour without its top byte, so 0x02FF8040 comes back as 0x00FF8040, or kInvalidColor when there
// is no DC, the call cannot be kept or the point is clipped.
DWORD SetPixel(HDC hDC, int x, int y, COLORREF crColor) {
    DeviceContext* dc = FindDC(hDC);
    if (dc) trace::Gdi(dc->hwnd, "SetPixel", trace::Hex(hDC), x, y, trace::Hex(crColor));
    if (!dc) return kInvalidColor;
    if (dc->Records() && !dc->Note({CallId::SetPixel, {x, y, static_cast<int>(crColor)}, {}})) return kInvalidColor;
    QImage* image = dc->target->Pixels();
    // A target without an image has nothing to write to or clip against, so the call counts as
    // done and returns the colour.
    if (!image) return crColor & 0x00FFFFFF;
    QPoint p = dc->ToDevice(x, y);
    ClipArea clip(dc->EffectiveClip(), image->rect());
    // The image's own rectangle went into the clip area too, since setPixel needs a point within
    // the image. On a recording DC the call has already been noted by now, even if the point is
    // clipped.
    if (!clip.Contains(p.x(), p.y())) return kInvalidColor;
    if (dc->log) {
        // The log can take the pixel only while it matches the present clip, image size and pixel
        // buffer; otherwise it is broken off. constBits is used because bits() would detach a
        // shared image and change the address being compared.
        if (dc->log->Fits(dc->EffectiveClip(), image->size(), image->constBits()))
            dc->log->Add(p.y(), p.x(), p.x(), PixelOp::FromMasks(0, ToRgb(crColor)));
        else
            dc->log->Break();
    }
    image->setPixel(p, ToRgb(crColor));
    // The image was changed behind the target's back, so the target is told which single pixel is
    // new.
    dc->target->Touched(QRect(p, QSize(1, 1)));
    return crColor & 0x00FFFFFF;
}

// Reads through the same mapping and clip as SetPixel, but a target without an image gives
// kInvalidColor here. Reading is not noted, as it leaves nothing to replay.
DWORD GetPixel(HDC hDC, int x, int y) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc) return kInvalidColor;
    QImage* image = dc->target->Pixels();
    if (!image) return kInvalidColor;
    QPoint p = dc->ToDevice(x, y);
    ClipArea clip(dc->EffectiveClip(), image->rect());
    if (!clip.Contains(p.x(), p.y())) return kInvalidColor;
    return ToColorRef(image->pixel(p));
}

// Needs no DC: the coordinates are stepped as given, without mapping, and the callback gets each
// point along with lpData unchanged. A procedure that does not resolve means no calls at all.
void LineDDA(int xStart, int yStart, int xEnd, int yEnd, FARPROC lpLineFunc, LPSTR lpData) {
    auto fn = ResolveAs<LINEDDAPROC>(lpLineFunc);
    if (!fn) return;
    StepLine(xStart, yStart, xEnd, yEnd, [&](int x, int y) { fn(x, y, lpData); });
}

int FillRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush) {
    DeviceContext* dc = FindDC(hDC);
    DeviceBrush brush;
    // The brush comes from the argument, not from the DC's selected one, and must resolve before
    // the call is traced or recorded.
    if (!dc || !lpRect || !ResolveBrushHandle(hBrush, brush)) return 0;
    if (trace::GdiOn(dc->hwnd)) TraceRect(dc->hwnd, CallId::FillRect, hDC, *lpRect, hBrush);
    if (dc->Records() && !dc->Note({CallId::FillRect, {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom}, {}}))
        return 0;
    QRect r = dc->state.mapping.ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    dc->target->PatternBlt(r, brush, PATCOPY, dc->Render());
    return 1;
}

int FrameRect(HDC hDC, const RECT* lpRect, HBRUSH hBrush) {
    DeviceContext* dc = FindDC(hDC);
    DeviceBrush brush;
    if (!dc || !lpRect || !ResolveBrushHandle(hBrush, brush)) return 0;
    if (trace::GdiOn(dc->hwnd)) TraceRect(dc->hwnd, CallId::FrameRect, hDC, *lpRect, hBrush);
    if (dc->Records() && !dc->Note({CallId::FrameRect, {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom}, {}}))
        return 0;
    QRect r = dc->state.mapping.ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // An empty rectangle is a success with nothing to draw, though it has been recorded by this
    // point.
    if (r.isEmpty()) return 1;
    // The border is one logical unit wide and high.
    const int bw = std::max(1, dc->state.mapping.DeviceWidth(1)), bh = std::max(1, dc->state.mapping.DeviceHeight(1));
    // Render() returns a reference that holds only until the DC changes, so one copy serves all
    // the strips.
    RenderState state = dc->Render();
    // The border is the rectangle less its shrunken inside: 10 by 6 pixels with a border of 1
    // leaves out 8 by 4, so 60 - 32 = 28 pixels are painted. When the rectangle is too small to
    // have an inside, the whole of it is filled.
    QRegion frame = QRegion(r) - QRegion(r.adjusted(bw, bh, -bw, -bh));
    // The rectangles of a QRegion do not overlap, so no border pixel is painted twice.
    for (const QRect& part : frame) dc->target->PatternBlt(part, brush, PATCOPY, state);
    return 1;
}

void InvertRect(HDC hDC, const RECT* lpRect) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || !lpRect) return;
    if (trace::GdiOn(dc->hwnd)) TraceRect(dc->hwnd, CallId::InvertRect, hDC, *lpRect, 0);
    if (dc->Records() &&
        !dc->Note({CallId::InvertRect, {lpRect->left, lpRect->top, lpRect->right, lpRect->bottom}, {}}))
        return;
    QRect r = dc->state.mapping.ToDeviceRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    // DSTINVERT works on the destination alone, so a default brush is enough, and inverting the
    // same pixels a second time restores them.
    dc->target->PatternBlt(r, DeviceBrush{}, DSTINVERT, dc->Render());
}
