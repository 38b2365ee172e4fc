/*
 * Offers the scalable Latin families of Qt's font database as printer fonts, sized for one device
 * resolution. Enumeration sends every listed style through the same realization that serves a font
 * request, so the metrics a program reads in a list come from the same calculation as those of the
 * font it gets. Stock fonts and names outside the family list go to the shared RealizeFont
 * instead. The family list is built once and shared by all services; an object itself holds only
 * its resolution.
 */
#include "platform/print/device_fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/codepage.h"

namespace platform::print {
namespace {

// Pixel size at which a face is measured. Metrics divided by it are fractions of the em, so any
// size can be computed from them with a single rounding at the end.
constexpr double kReference = 1000.0;

int Round(double v) { return static_cast<int>(std::lround(v)); }

// Qt names a family that fontconfig has from several foundries "Name
// [foundry]" (URW's fonts come as "[urw]", "[URW ]" and "[UKWN]"); the
// user sees one typeface of the name.
QString WithoutFoundry(const QString& family) {
    const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
    // Covers both no bracket (-1) and a name that is nothing but a bracket (0), which would
    // otherwise become empty.
    if (open <= 0 || !family.endsWith(QLatin1Char(']'))) return family;
    return family.left(open);
}

// fontconfig's aliases for whatever face it prefers: not typefaces of their own.
bool GenericAlias(const QString& family) {
    for (const char* alias : {"Sans Serif", "Sans", "Serif", "Monospace", "Mono", "Cursive", "Fantasy", "System-ui"})
        if (family.compare(QLatin1String(alias), Qt::CaseInsensitive) == 0) return true;
    return false;
}

class ScalableFontService : public FontService {
public:
    ScalableFontService(int dpiX, int dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}

    std::vector<EnumeratedFont> Enumerate(const char* faceName) const override {
        EnsureDejaVuLoaded();
        std::vector<EnumeratedFont> out;
        Mapping device;
        // In MM_TEXT a logical unit is a device pixel, so the height set below is already in
        // pixels: 50 at 300 dpi.
        device.SetMode(MM_TEXT, m_dpiX, m_dpiY);
        LOGFONT lf{};
        lf.lfHeight = static_cast<INT16>(m_dpiY / 6);  // a 12-point line
        for (const QString& family : Families()) {
            if (faceName && family.compare(AnsiToQString(faceName), Qt::CaseInsensitive) != 0) continue;
            // Cut to leave room for the terminating null, which keeps the strcpy below inside
            // lfFaceName.
            std::string ansi = QStringToAnsi(family).substr(0, LF_FACESIZE - 1);
            std::strcpy(lf.lfFaceName, ansi.c_str());
            const int styles = faceName ? 4 : 1;  // one of each typeface, or all its styles
            for (int style = 0; style < styles; ++style) {
                LOGFONT variant = lf;
                // Bit 0 of `style` is bold and bit 1 italic: 0 regular, 1 bold, 2 italic, 3 both.
                // A list of all typefaces stops after 0.
                variant.lfWeight = static_cast<INT16>(style & 1 ? FW_BOLD : FW_NORMAL);
                variant.lfItalic = static_cast<BYTE>(style & 2 ? 1 : 0);
                RealizedFont r = Realize(variant, -1, device);
                EnumeratedFont e;
                e.logFont = variant;
                e.logFont.lfHeight = static_cast<INT16>(r.height);
                e.logFont.lfWidth = static_cast<INT16>(r.aveCharWidth);
                e.logFont.lfPitchAndFamily = r.pitchAndFamily;
                e.metrics = DeviceTextMetrics(r, m_dpiX, m_dpiY);
                e.fontType = 0;  // outlines the system supplies
                out.push_back(e);
            }
        }
        return out;
    }

    RealizedFont Realize(const LOGFONT& lf, int stockId, const Mapping& mapping) const override {
        if (stockId >= 0) return RealizeFont(lf, stockId, mapping);
        QString family;
        // A name with its foundry, as lists showed before, is the same typeface.
        const QString wanted = WithoutFoundry(AnsiToQString(lf.lfFaceName));
        // Families() holds no two names that differ only in case, so at most one entry matches.
        for (const QString& f : Families())
            if (f.compare(wanted, Qt::CaseInsensitive) == 0) family = f;
        // Windows names (Helv, Tms Rmn, Courier, ...) get the shared stand-ins.
        if (family.isEmpty()) return RealizeFont(lf, stockId, mapping);
        return RealizeFamily(lf, family, mapping);
    }

private:
    static const QStringList& Families() {
        // Initialized on the first call and never rebuilt, so families installed later do not
        // appear while the program runs. The DejaVu fonts are therefore loaded before the database
        // is read.
        static const QStringList families = [] {
            EnsureDejaVuLoaded();
            QStringList out;
            for (const QString& f : QFontDatabase::families(QFontDatabase::Latin)) {
                if (!QFontDatabase::isSmoothlyScalable(f) || QFontDatabase::isPrivateFamily(f)) continue;
                const QString name = WithoutFoundry(f);
                // Compared after the foundry is removed, so "Name [urw]" and "Name [UKWN]" leave
                // one entry.
                if (!GenericAlias(name) && !out.contains(name, Qt::CaseInsensitive)) out << name;
            }
            return out;
        }();
        return families;
    }

    // Measures the face once at the reference size, settles the em and cell height from lfHeight,
    // then scales every width from the reference fractions.
    static RealizedFont RealizeFamily(const LOGFONT& lf, const QString& family, const Mapping& mapping) {
        RealizedFont r;
        QFont f(family);
        // Advances are kept per character; kerning would make a drawn pair differ from the sum of
        // its two advances.
        f.setKerning(false);
        // Weight 0 means "don't care" and counts as normal. Only two weights are produced: 500
        // becomes normal, 600 bold.
        const int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
        f.setWeight(weight >= 550 ? QFont::Bold : QFont::Normal);
        f.setItalic(lf.lfItalic);
        f.setUnderline(lf.lfUnderline);
        f.setStrikeOut(lf.lfStrikeOut);
        QFont ref = f;
        ref.setPixelSize(static_cast<int>(kReference));
        QFontMetricsF fm(ref);
        const double ascent = fm.ascent() / kReference, descent = fm.descent() / kReference;
        const double cellPerEm = ascent + descent;
        const int requested = mapping.DeviceHeight(lf.lfHeight);
        int em = 0;
        // A negative lfHeight asks for the em height, a positive one for the whole cell. With
        // ascent 0.9 and descent 0.3, an em of 100 gives ascent 90 and height 120; a cell of 120
        // leads back to em 100 and ascent 90.
        if (lf.lfHeight < 0) {
            em = std::max(1, requested);
            r.ascent = Round(em * ascent);
            r.height = r.ascent + Round(em * descent);
        } else {
            // Height 0 selects a default of 12 logical units; no request yields a cell below one
            // pixel.
            r.height = lf.lfHeight > 0 ? std::max(1, requested) : std::max(1, mapping.DeviceHeight(12));
            em = std::max(1, Round(r.height / cellPerEm));
            r.ascent = Round(r.height * ascent / cellPerEm);
        }
        // Taken as the remainder, so ascent and descent add up to the height exactly despite
        // rounding.
        r.descent = r.height - r.ascent;
        f.setPixelSize(em);
        r.internalLeading = std::max(0, r.height - em);
        r.externalLeading = Round(em * std::max(0.0, fm.leading()) / kReference);
        const double ave = fm.averageCharWidth() / kReference;
        double factor = 1.0;
        if (lf.lfWidth != 0) {
            // Requested average width over the natural one: at em 100 and an average of 0.5 the
            // natural width is 50, so a request for 25 pixels gives 0.5, a stretch of 50 percent.
            factor = std::max(1, mapping.DeviceWidth(lf.lfWidth)) / (em * ave);
            f.setStretch(std::clamp(Round(factor * 100), 1, 4000));
        }
        const double scale = em * factor;
        r.aveCharWidth = std::max(1, Round(scale * ave));
        double widest = 0;
        for (int c = 0; c <= 0xFF; ++c) {
            char ch = static_cast<char>(c);
            // Each byte is converted through the ANSI code page first, so the table is indexed by
            // the program's character codes, not by Unicode.
            const double advance = fm.horizontalAdvance(AnsiToQString(std::string_view(&ch, 1))) / kReference;
            r.advances[static_cast<size_t>(c)] = Round(scale * advance);
            // Control codes get an advance but do not count towards the widest character.
            if (c >= 0x20) widest = std::max(widest, advance);
        }
        r.maxCharWidth = Round(scale * widest);
        r.font = f;
        r.weight = f.bold() ? FW_BOLD : FW_NORMAL;
        r.italic = lf.lfItalic;
        r.underline = lf.lfUnderline;
        r.strikeOut = lf.lfStrikeOut;
        r.charSet = lf.lfCharSet;
        const bool fixed = QFontDatabase::isFixedPitch(family);
        // The low bit follows TEXTMETRIC, where set means variable pitch, not fixed.
        r.pitchAndFamily = static_cast<BYTE>((fixed ? 0 : 1) | (fixed ? FF_MODERN : FF_SWISS));
        r.faceName = QStringToAnsi(family);
        return r;
    }

    int m_dpiX, m_dpiY;
};

}  // namespace

std::shared_ptr<const FontService> ScalableFonts(int dpiX, int dpiY) {
    return std::make_shared<ScalableFontService>(dpiX, dpiY);
}

}  // namespace platform::print
