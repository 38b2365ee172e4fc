// EnumFonts: the fonts of the device behind a DC, in the DC's logical units.
#include "platform/core/procs.h"
#include "platform/gdi/device_context.h"
#include "platform/print/device_fonts.h"

using namespace platform;

// The result is that of the last callback, and 0 from the callback ends the listing. It is also 0
// when no font matches or the DC or callback cannot be resolved.
int EnumFonts(HDC hDC, LPCSTR lpFaceName, FARPROC lpFontFunc, LPSTR lpData) {
    DeviceContext* dc = FindDC(hDC);
    auto callback = platform::ResolveAs<FONTENUMPROC>(lpFontFunc);
    if (!dc || !callback) return 0;
    const DeviceInfo info = dc->Info();
    // Owns the fallback service for the whole call, because fonts is only a borrowed pointer into
    // it.
    std::shared_ptr<const FontService> screen;
    const FontService* fonts = dc->target->Fonts();
    if (!fonts) {
        screen = print::ScalableFonts(info.dpiX, info.dpiY);
        fonts = screen.get();
    }
    const Mapping& m = dc->state.mapping;
    auto h = [&](int v) { return static_cast<INT16>(m.LogicalHeight(v)); };
    auto w = [&](int v) { return static_cast<INT16>(m.LogicalWidth(v)); };
    int result = 0;
    for (const EnumeratedFont& font : fonts->Enumerate(lpFaceName && *lpFaceName ? lpFaceName : nullptr)) {
        // The callback gets fresh copies, so what it writes into them cannot affect the next font.
        LOGFONT lf = font.logFont;
        lf.lfHeight = h(lf.lfHeight);
        lf.lfWidth = w(lf.lfWidth);
        TEXTMETRIC tm = font.metrics;
        tm.tmHeight = h(tm.tmHeight);
        tm.tmAscent = h(tm.tmAscent);
        // Subtracting the converted values keeps ascent plus descent equal to height; converting
        // the descent by itself could round differently.
        tm.tmDescent = static_cast<INT16>(tm.tmHeight - tm.tmAscent);
        tm.tmInternalLeading = h(tm.tmInternalLeading);
        tm.tmExternalLeading = h(tm.tmExternalLeading);
        tm.tmAveCharWidth = w(tm.tmAveCharWidth);
        tm.tmMaxCharWidth = w(tm.tmMaxCharWidth);
        result = callback(&lf, &tm, font.fontType, lpData);
        if (result == 0) break;
    }
    return result;
}
