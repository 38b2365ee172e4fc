// One-bit glyph images of a font, rendered once and kept: text is then
// drawn by copying the runs of each character's pixels, without building
// a painter, shaping the string or rasterising outlines on every call.
#pragma once

#include <QFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

// A horizontal run of set pixels, relative to the pen position on the baseline.
struct GlyphRun {
    int dy = 0;
    int x0 = 0;
    int x1 = 0;  // inclusive
};

struct Glyph {
    std::vector<GlyphRun> runs;
    QRect bounds;  // of the set pixels, relative like the runs; empty when none
};

// The glyphs of one font, exactly as QPainter::drawText draws each character
// alone at a whole-pixel position without antialiasing.
class GlyphCache {
public:
    explicit GlyphCache(const QFont& font);
    const Glyph& Get(char16_t ch);
    // Where DrawText's prefix underline goes: pixels below the baseline.
    int UnderlineOffset() const { return m_underlineOffset; }

private:
    Glyph Render(char16_t ch) const;

    QFont m_font;
    int m_underlineOffset = 1;
    std::array<std::unique_ptr<Glyph>, 256> m_latin;
    std::unordered_map<char16_t, Glyph> m_other;  // nodes keep their address
};

// The character whose glyph stands for `ch`. Qt lays out control
// characters its own way (tab stops, line breaks, invisible soft hyphens,
// sentinel metrics of 100,000 pixels); the system's text draws every one of
// them as the font's missing-character box, and the soft hyphen as a hyphen.
char16_t DrawnCharacter(char16_t ch);

// The shared cache of a font (one per distinct QFont description).
std::shared_ptr<GlyphCache> GlyphCacheFor(const QFont& font);

}  // namespace platform
