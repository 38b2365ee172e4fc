// Colour values: COLORREF (0x00BBGGRR) and the image's QRgb (0xFFRRGGBB),
// the system colour table, and the brush handles 1..31 that stand for a
// system colour (the `(HBRUSH)(COLOR_WINDOW + 1)` convention).
#pragma once

#include "platform/win16.h"

#include <QColor>

namespace platform {

constexpr COLORREF kInvalidColor = 0xFFFFFFFF;  // CLR_INVALID

inline QRgb ToRgb(COLORREF c) {
    return 0xFF000000u | (QRgb(GetRValue(c)) << 16) | (QRgb(GetGValue(c)) << 8) | QRgb(GetBValue(c));
}
inline COLORREF ToColorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// A brush handle below this value names system colour (handle - 1).
constexpr HBRUSH kSystemColorBrushLimit = 32;
inline bool IsSystemColorBrush(HBRUSH h) { return h >= 1 && h < kSystemColorBrushLimit; }

}  // namespace platform
