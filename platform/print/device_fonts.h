// The font services of the built-in devices.
#pragma once

#include "platform/gdi/font_service.h"

#include <memory>

namespace platform::print {

// The machine's scalable typefaces (Qt's font database), for PDF and CUPS
// printers: any size, realised in the typeface asked for.
std::shared_ptr<const FontService> ScalableFonts(int dpiX, int dpiY);

// A plotter's stroke fonts ("Stick", "Arc"): vector fonts of any size.
std::shared_ptr<const FontService> StrokeFonts(int dpiX, int dpiY);

// A draft printer's raster fonts: a few fixed cell sizes that the device
// cannot scale; a request gets the largest that fits it.
std::shared_ptr<const FontService> DraftFonts(int dpiX, int dpiY);

}  // namespace platform::print
