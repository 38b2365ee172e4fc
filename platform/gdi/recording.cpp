/*
 * Gives out a device context whose target keeps a list of the calls made on it, and turns such
 * lists into text or plays them onto a DC. Drawing reaches the target in two ways: Note appends
 * the call itself to the list, while the drawing overrides pass device-level work to a raster
 * target, if there is one. The free functions get from an HDC to its target through RecorderOf and
 * share the one list held there. Filtering, formatting and replay work on plain vectors of calls,
 * so they need no recording DC.
 */
#include "platform/gdi/recording.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster_target.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>

namespace platform {
namespace {

// Keeps every call; draws through a raster target when it has an image.
class RecordingTarget : public DrawTarget {
public:
    explicit RecordingTarget(const RecordingOptions& options) : m_options(options) {
        if (options.renderImage) {
            m_surface.Resize(options.size);
            // The raster target reaches the surface and device info through this object's address,
            // so a RecordingTarget must stay where it was built; CreateRecordingDC constructs it
            // straight on the heap.
            m_raster = std::make_unique<RasterTarget>([this]() { return &m_surface; }, [this]() { return Info(); });
        }
    }

    // Reads m_options alone, so it can already answer while the constructor is still making
    // m_raster.
    DeviceInfo Info() const override {
        DeviceInfo i;
        i.technology = m_options.technology;
        i.pixels = m_options.size;
        i.dpiX = i.dpiY = m_options.pixelsPerInch;
        i.textCaps = m_options.textCaps;
        return i;
    }
    void Polyline(std::span<const QPoint> p, const DevicePen& pen, const RenderState& s) override {
        if (m_raster) m_raster->Polyline(p, pen, s);
    }
    void Polygon(std::span<const QPoint> p, const DevicePen& pen, const DeviceBrush& b, const RenderState& s) override {
        if (m_raster) m_raster->Polygon(p, pen, b, s);
    }
    void Shape(const ShapeRequest& r, const DevicePen& pen, const DeviceBrush& b, const RenderState& s) override {
        if (m_raster) m_raster->Shape(r, pen, b, s);
    }
    void PatternBlt(const QRect& r, const DeviceBrush& b, DWORD rop, const RenderState& s) override {
        if (m_raster) m_raster->PatternBlt(r, b, rop, s);
    }
    void Text(const TextRequest& t, const RenderState& s) override {
        if (m_raster) m_raster->Text(t, s);
    }
    // Null without a raster target, although m_surface exists in either case; RecordingImage
    // relies on this.
    QImage* Pixels() override { return m_raster ? &m_surface.Image() : nullptr; }
    bool Records() const override { return true; }
    bool Note(const RecordedCall& call) override {
        m_calls.push_back(call);
        return true;
    }

    std::vector<RecordedCall>& Calls() { return m_calls; }

private:
    RecordingOptions m_options;
    // Declared before m_raster so that it is destroyed after it: the raster target's callback
    // hands out this surface's address.
    Surface m_surface;
    std::unique_ptr<RasterTarget> m_raster;
    std::vector<RecordedCall> m_calls;
};

// The kind check is what makes the static_cast valid, so a DC marked Recording must hold a
// RecordingTarget. An unknown handle or another kind of DC gives null, which the callers turn into
// an empty result.
RecordingTarget* RecorderOf(HDC hDC) {
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->kind != DeviceContext::Kind::Recording) return nullptr;
    return static_cast<RecordingTarget*>(dc->target.get());
}

// A missing argument reads as 0, so a call with a short list can still be replayed.
int Arg(const RecordedCall& c, size_t i) { return i < c.args.size() ? c.args[i] : 0; }

std::vector<POINT> Points(const RecordedCall& c) {
    std::vector<POINT> pts;
    // Arguments are taken in x, y pairs and an odd last one is dropped: {1, 2, 3} gives the single
    // point (1, 2). Testing i + 1 rather than size() - 1 keeps an empty list from wrapping round.
    for (size_t i = 0; i + 1 < c.args.size(); i += 2)
        pts.push_back(POINT{static_cast<INT16>(c.args[i]), static_cast<INT16>(c.args[i + 1])});
    return pts;
}

}  // namespace

HDC CreateRecordingDC(const RecordingOptions& options) {
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Recording;
    dc->target = std::make_unique<RecordingTarget>(options);
    return RegisterDeviceContext(std::move(dc));
}

// Returns a copy, so the result outlives ClearRecordedCalls and can be replayed even onto the DC
// it came from. Another DC gives the same empty list as a recorder with no calls.
std::vector<RecordedCall> RecordedCalls(HDC hDC) {
    RecordingTarget* r = RecorderOf(hDC);
    return r ? r->Calls() : std::vector<RecordedCall>{};
}

// Empties the list only; the rendered image keeps its pixels.
void ClearRecordedCalls(HDC hDC) {
    if (RecordingTarget* r = RecorderOf(hDC)) r->Calls().clear();
}

QImage* RecordingImage(HDC hDC) {
    RecordingTarget* r = RecorderOf(hDC);
    return r ? r->Pixels() : nullptr;
}

std::vector<RecordedCall> GeometryCalls(const std::vector<RecordedCall>& calls) {
    std::vector<RecordedCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [](const RecordedCall& c) { return IsGeometric(c.id); });
    return out;
}

std::string FormatCall(const RecordedCall& call) {
    std::ostringstream s;
    s << CallName(call.id) << '(';
    // The separator goes before each argument but the first, so a call without arguments prints
    // empty brackets.
    for (size_t i = 0; i < call.args.size(); ++i) s << (i ? ", " : "") << call.args[i];
    // Text calls show their string even when it is empty, so arguments 5, 5 with no text end in 5,
    // 5, "" and not in 5, 5.
    if (!call.text.empty() || call.id == CallId::TextOut || call.id == CallId::DrawText)
        s << (call.args.empty() ? "" : ", ") << '"' << call.text << '"';
    s << ')';
    return s.str();
}

// The last call gets a newline too; an empty list gives an empty string.
std::string FormatCalls(const std::vector<RecordedCall>& calls) {
    std::string out;
    for (const RecordedCall& c : calls) out += FormatCall(c) + "\n";
    return out;
}

// Calls run in list order, since each depends on the pens, colours and mapping set before it.
// Those settings stay on the DC afterwards, and its pen, brush and font end up as stock objects,
// so a caller with its own selected must select them again.
void PlayRecordedCalls(HDC hDC, const std::vector<RecordedCall>& calls) {
    std::vector<HGDIOBJ> created;
    // Objects are gathered rather than deleted on the next selection, as one must not be deleted
    // while the DC still uses it. A failed creation leaves the previous object selected.
    auto select = [&](HGDIOBJ obj) {
        if (!obj) return;
        created.push_back(obj);
        SelectObject(hDC, obj);
    };
    for (const RecordedCall& c : calls) {
        auto a = [&](size_t i) { return Arg(c, i); };
        // Cuts coordinates to signed 16 bits as Points does: 65535 becomes -1.
        auto rect = [&]() {
            return RECT{static_cast<INT16>(a(0)), static_cast<INT16>(a(1)), static_cast<INT16>(a(2)),
                        static_cast<INT16>(a(3))};
        };
        // There is no default, so a new CallId is passed over in silence until it gets a case
        // here.
        switch (c.id) {
            case CallId::MoveTo: MoveTo(hDC, a(0), a(1)); break;
            case CallId::LineTo: LineTo(hDC, a(0), a(1)); break;
            case CallId::Polyline:
            case CallId::Polygon: {
                auto p = Points(c);
                if (c.id == CallId::Polyline)
                    Polyline(hDC, p.data(), static_cast<int>(p.size()));
                else
                    Polygon(hDC, p.data(), static_cast<int>(p.size()));
                break;
            }
            case CallId::Rectangle: Rectangle(hDC, a(0), a(1), a(2), a(3)); break;
            case CallId::RoundRect: RoundRect(hDC, a(0), a(1), a(2), a(3), a(4), a(5)); break;
            case CallId::Ellipse: Ellipse(hDC, a(0), a(1), a(2), a(3)); break;
            case CallId::Arc: Arc(hDC, a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7)); break;
            case CallId::Pie: Pie(hDC, a(0), a(1), a(2), a(3), a(4), a(5), a(6), a(7)); break;
            case CallId::SetPixel: SetPixel(hDC, a(0), a(1), static_cast<COLORREF>(a(2))); break;
            case CallId::TextOut: TextOut(hDC, a(0), a(1), c.text.c_str(), static_cast<int>(c.text.size())); break;
            case CallId::DrawText: {
                // A local copy, because DrawText takes a pointer to the rectangle and can write to
                // it.
                RECT r = rect();
                DrawText(hDC, c.text.c_str(), static_cast<int>(c.text.size()), &r, static_cast<UINT>(a(4)));
                break;
            }
            case CallId::PatBlt: PatBlt(hDC, a(0), a(1), a(2), a(3), static_cast<DWORD>(a(4))); break;
            case CallId::InvertRect:
            case CallId::FillRect:
            case CallId::FrameRect: {
                RECT r = rect();
                // The brush of a recorded FillRect is not kept: the DC's brush stands in.
                HBRUSH brush = static_cast<HBRUSH>(SelectObject(hDC, GetStockObject(NULL_BRUSH)));
                // SelectObject returns the object it replaces, so the null brush was selected only
                // to learn the current one, which goes back before anything is drawn.
                SelectObject(hDC, brush);
                if (c.id == CallId::InvertRect)
                    InvertRect(hDC, &r);
                else if (c.id == CallId::FillRect)
                    FillRect(hDC, &r, brush);
                else
                    FrameRect(hDC, &r, brush);
                break;
            }
            // A blit's source DC is not kept, nor the saves a restore goes back to.
            case CallId::BitBlt:
            case CallId::StretchBlt:
            case CallId::SaveDC:
            case CallId::RestoreDC: break;
            case CallId::SetROP2: SetROP2(hDC, a(0)); break;
            case CallId::SetBkMode: SetBkMode(hDC, a(0)); break;
            case CallId::SetBkColor: SetBkColor(hDC, static_cast<COLORREF>(a(0))); break;
            case CallId::SetTextColor: SetTextColor(hDC, static_cast<COLORREF>(a(0))); break;
            case CallId::SetTextAlign: SetTextAlign(hDC, static_cast<UINT>(a(0))); break;
            case CallId::SetMapMode: SetMapMode(hDC, a(0)); break;
            case CallId::SetWindowOrg: SetWindowOrg(hDC, a(0), a(1)); break;
            case CallId::SetViewportOrg: SetViewportOrg(hDC, a(0), a(1)); break;
            case CallId::SetWindowExt: SetWindowExt(hDC, a(0), a(1)); break;
            case CallId::SetViewportExt: SetViewportExt(hDC, a(0), a(1)); break;
            case CallId::IntersectClipRect: IntersectClipRect(hDC, a(0), a(1), a(2), a(3)); break;
            case CallId::ExcludeClipRect: ExcludeClipRect(hDC, a(0), a(1), a(2), a(3)); break;
            case CallId::SelectPen: select(CreatePen(a(0), a(1), static_cast<COLORREF>(a(2)))); break;
            case CallId::SelectBrush: {
                LOGBRUSH lb{static_cast<WORD>(a(0)), static_cast<COLORREF>(a(1)), 0};
                select(CreateBrushIndirect(&lb));
                break;
            }
            case CallId::SelectFont: {
                // Zeroed first, since only height, width, weight and pitch come from the call.
                LOGFONT lf{};
                // The cast restores the sign of a height kept as an unsigned 16-bit value: 65524
                // becomes -12.
                lf.lfHeight = static_cast<INT16>(a(0));
                lf.lfWidth = static_cast<INT16>(a(1));
                lf.lfWeight = static_cast<INT16>(a(2));
                lf.lfPitchAndFamily = static_cast<BYTE>(a(3));
                select(CreateFontIndirect(&lf));
                break;
            }
        }
    }
    // Leave the DC with stock objects so that the created ones can go.
    SelectObject(hDC, GetStockObject(BLACK_PEN));
    SelectObject(hDC, GetStockObject(WHITE_BRUSH));
    SelectObject(hDC, GetStockObject(SYSTEM_FONT));
    // Must follow the three stock selections above, which free the last created pen, brush and
    // font from the DC.
    for (HGDIOBJ obj : created) DeleteObject(obj);
}

}  // namespace platform
