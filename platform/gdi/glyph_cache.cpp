#include "platform/gdi/glyph_cache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

GlyphCache::GlyphCache(const QFont& font) : m_font(font) {
    QFontMetricsF fm(m_font);
    m_underlineOffset = std::max(1, static_cast<int>(std::lround(fm.underlinePos())));
}

char16_t DrawnCharacter(char16_t ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return u'\u0001';  // not in the font: its missing-character box
    if (ch == 0xAD) return u'-';
    return ch;
}

const Glyph& GlyphCache::Get(char16_t ch) {
    if (ch < m_latin.size()) {
        auto& slot = m_latin[ch];
        if (!slot) slot = std::make_unique<Glyph>(Render(DrawnCharacter(ch)));
        return *slot;
    }
    auto it = m_other.find(ch);
    if (it == m_other.end()) it = m_other.emplace(ch, Render(DrawnCharacter(ch))).first;
    return it->second;
}

Glyph GlyphCache::Render(char16_t ch) const {
    const QString text(QChar{ch});
    QFontMetricsF fm(m_font);
    // The box around the ink, the advance (underline, strike-out) and the
    // cell, with a margin for hinting, never beyond the glyph's cell (its
    // advance, at most the font's widest, by the font's height) widened by
    // half an em for overhangs. Qt's ink box for characters it lays out
    // specially holds sentinels 100,000 pixels away: it only counts inside.
    const double advance = std::clamp(fm.horizontalAdvance(text), 0.0, std::max(0.0, fm.maxWidth()));
    const int em = std::max(1, m_font.pixelSize());
    const int pad = 4 + em / 4, reach = 4 + em / 2;
    const QRect limit(
        QPoint(-reach, static_cast<int>(std::floor(-fm.ascent())) - reach),
        QPoint(static_cast<int>(std::ceil(advance)) + reach, static_cast<int>(std::ceil(fm.descent())) + reach));
    QRectF ink = fm.boundingRect(text);
    if (!ink.isValid() || !ink.intersects(QRectF(limit))) ink = QRectF(0, -fm.ascent(), 0, 0);
    const int left = std::max(limit.left(), static_cast<int>(std::floor(std::min(ink.left(), 0.0))) - pad);
    const int right = std::min(limit.right(), static_cast<int>(std::ceil(std::max(ink.right(), advance))) + pad);
    const int top = std::max(limit.top(), static_cast<int>(std::floor(std::min(ink.top(), -fm.ascent()))) - pad);
    const int bottom =
        std::min(limit.bottom(), static_cast<int>(std::ceil(std::max(ink.bottom(), fm.descent()))) + pad);
    QImage mask(right - left + 1, bottom - top + 1, QImage::Format_RGB32);
    mask.fill(0xFF000000u);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(m_font);
        p.setPen(QColor(255, 255, 255));
        p.drawText(QPointF(-left, -top), text);
    }
    Glyph g;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width();) {
            if ((row[x] & 0x00FFFFFFu) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end + 1 < mask.width() && (row[end + 1] & 0x00FFFFFFu) != 0) ++end;
            g.runs.push_back({y + top, x + left, end + left});
            g.bounds |= QRect(QPoint(x + left, y + top), QPoint(end + left, y + top));
            x = end + 1;
        }
    }
    return g;
}

std::shared_ptr<GlyphCache> GlyphCacheFor(const QFont& font) {
    // Few distinct fonts are in use at a time; the table is emptied when it
    // grows past that (caches in use stay alive through their owners).
    static std::map<QString, std::shared_ptr<GlyphCache>> caches;
    constexpr size_t kMaxFonts = 64;
    const QString key = font.key() + QString::number(font.hintingPreference()) + (font.kerning() ? "k" : "");
    auto it = caches.find(key);
    if (it != caches.end()) return it->second;
    if (caches.size() >= kMaxFonts) caches.clear();
    auto cache = std::make_shared<GlyphCache>(font);
    caches.emplace(key, cache);
    return cache;
}

}  // namespace platform
