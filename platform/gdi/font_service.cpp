/*
 * Turns a realised font's device-pixel metrics into the TEXTMETRIC that programs read, narrowing
 * each int size to the structure's 16-bit fields.
 */
#include "platform/gdi/font_service.h"

namespace platform {

TEXTMETRIC DeviceTextMetrics(const RealizedFont& f, int dpiX, int dpiY) {
    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<INT16>(f.height);
    tm.tmAscent = static_cast<INT16>(f.ascent);
    // Taken from height and ascent, not from f.descent, so ascent plus descent always equals
    // tmHeight: height 16 with ascent 13 gives 3.
    tm.tmDescent = static_cast<INT16>(f.height - f.ascent);
    tm.tmInternalLeading = static_cast<INT16>(f.internalLeading);
    tm.tmExternalLeading = static_cast<INT16>(f.externalLeading);
    tm.tmAveCharWidth = static_cast<INT16>(f.aveCharWidth);
    tm.tmMaxCharWidth = static_cast<INT16>(f.maxCharWidth);
    tm.tmWeight = static_cast<INT16>(f.weight);
    // The style flags are stored as exactly 0 or 1.
    tm.tmItalic = f.italic ? 1 : 0;
    tm.tmUnderlined = f.underline ? 1 : 0;
    tm.tmStruckOut = f.strikeOut ? 1 : 0;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = 0x20;
    tm.tmPitchAndFamily = f.pitchAndFamily;
    tm.tmCharSet = f.charSet;
    tm.tmDigitizedAspectX = static_cast<INT16>(dpiX);
    tm.tmDigitizedAspectY = static_cast<INT16>(dpiY);
    return tm;
}

}  // namespace platform
