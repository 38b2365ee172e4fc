// The fonts a device offers: what EnumFonts lists and how a LOGFONT is
// realised on it. Screens and bitmaps use the shared DejaVu stand-ins
// (RealizeFont); printers and plotters bring their own service.
#pragma once

#include "platform/gdi/fonts.h"
#include "platform/gdi/mapping.h"
#include "platform/win16.h"

#include <vector>

namespace platform {

struct EnumeratedFont {
    LOGFONT logFont{};  // sizes in device pixels
    TEXTMETRIC metrics{};
    int fontType = 0;  // RASTER_FONTTYPE, DEVICE_FONTTYPE
};

class FontService {
public:
    virtual ~FontService() = default;
    // faceName null: one font of every typeface; otherwise every font of that typeface.
    virtual std::vector<EnumeratedFont> Enumerate(const char* faceName) const = 0;
    virtual RealizedFont Realize(const LOGFONT& lf, int stockId, const Mapping& mapping) const = 0;
};

// The TEXTMETRIC of a realised font, in device pixels.
TEXTMETRIC DeviceTextMetrics(const RealizedFont& font, int dpiX, int dpiY);

}  // namespace platform
