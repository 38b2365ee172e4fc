// Device contexts on a window's backing image (GetDC and BeginPaint).
#include "platform/window/window_dc.h"

#include "platform/core/trace.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/raster_target.h"
#include "platform/window/window_record.h"

#include <memory>

namespace platform {

HDC CreateWindowDC(HWND hWnd, const QRegion& clip) {
    // Window 0 is the screen: a DC that measures (fonts, device caps) but keeps no pixels.
    if (hWnd && !FindWindowRecord(hWnd)) return 0;
    auto dc = std::make_unique<DeviceContext>();
    dc->kind = DeviceContext::Kind::Window;
    dc->hwnd = hWnd;
    dc->baseClip = clip;
    // The window is looked up on every call: a DC kept past DestroyWindow draws nothing.
    auto surface = [hWnd]() -> Surface* {
        Window* w = hWnd ? FindWindowRecord(hWnd) : nullptr;
        return w ? &w->surface : nullptr;
    };
    auto info = []() {
        DeviceInfo i;
        i.technology = DT_RASDISPLAY;
        i.pixels = ScreenPixels();
        return i;
    };
    dc->target = std::make_unique<RasterTarget>(surface, info);
    return RegisterDeviceContext(std::move(dc));
}

void FreeWindowDC(HDC hDC) {
    // Every drawing call has marked what it touched; the window is told now.
    DeviceContext* dc = FindDC(hDC);
    if (!dc || dc->kind != DeviceContext::Kind::Window) return;
    if (Window* w = dc->hwnd ? FindWindowRecord(dc->hwnd) : nullptr) w->surface.FlushDirty();
    DestroyDeviceContext(hDC);
}

}  // namespace platform

HDC GetDC(HWND hWnd) {
    return platform::trace::GdiReturns(hWnd, "GetDC", platform::CreateWindowDC(hWnd, QRegion()),
                                       platform::trace::Hex(hWnd));
}

int ReleaseDC(HWND hWnd, HDC hDC) {
    platform::DeviceContext* dc = platform::FindDC(hDC);
    if (!dc || dc->kind != platform::DeviceContext::Kind::Window || (hWnd && dc->hwnd != hWnd)) return 0;
    platform::trace::Gdi(dc->hwnd, "ReleaseDC", platform::trace::Hex(hWnd), platform::trace::Hex(hDC));
    platform::FreeWindowDC(hDC);
    return 1;
}
