// Logical fonts realised for a device: a LOGFONT becomes a QFont on one of
// the DejaVu faces, with metrics computed from the face's design units so
// that they are the same on every machine.
#pragma once

#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/mapping.h"
#include "platform/win16.h"

#include <QFont>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Device-pixel metrics of a realised font.
struct RealizedFont {
    QFont font;
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE pitchAndFamily = 0;
    BYTE charSet = ANSI_CHARSET;
    std::string faceName;  // as GetTextFace reports it
    // Whole-pixel advance of every code page 1252 character, as the
    // system's fonts have: an extent is the sum of its characters' advances.
    std::array<int, 256> advances{};
    // The font's rendered glyphs, shared by every realisation of the same face and size.
    std::shared_ptr<GlyphCache> glyphs;
};

// `stockId` >= 0: a stock font, whose height is in device pixels whatever the mapping.
RealizedFont RealizeFont(const LOGFONT& lf, int stockId, const Mapping& mapping);

// Advance of a string in device pixels, and of each of its characters.
int TextWidth(const RealizedFont& font, QStringView text);
std::vector<int> CharAdvances(const RealizedFont& font, QStringView text);

// Loads the DejaVu faces into the application's font database (once).
// After UseOnlyProgramFonts (platform/win16/extensions.h) the font library
// starts from an empty configuration instead of reading the system's and its
// lists of every installed font, and each face comes in as an application
// font only when first realised.
void EnsureDejaVuLoaded();

}  // namespace platform
