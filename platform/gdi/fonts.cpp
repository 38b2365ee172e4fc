#include "platform/gdi/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/core/codepage.h"

namespace platform {
namespace {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kMono = "DejaVu Sans Mono";
constexpr int kDefaultCellHeight = 16;  // lfHeight 0
constexpr double kReferencePixels = 1000.0;

std::string Lower(const char* s) {
    std::string out;
    for (; *s; ++s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*s))));
    return out;
}

struct FaceChoice {
    const char* family;
    bool italic;  // "Script" has no face of its own: the serif italic stands in
};

// Windows 3 face names and their stand-ins; an empty result means "not known".
FaceChoice FaceForName(const std::string& name) {
    static const std::map<std::string, FaceChoice> faces = {
        {"helv", {kSans, false}},
        {"helvetica", {kSans, false}},
        {"arial", {kSans, false}},
        {"ms sans serif", {kSans, false}},
        {"swiss", {kSans, false}},
        {"system", {kSans, false}},
        {"dejavu sans", {kSans, false}},
        {"tms rmn", {kSerif, false}},
        {"times new roman", {kSerif, false}},
        {"times", {kSerif, false}},
        {"roman", {kSerif, false}},
        {"ms serif", {kSerif, false}},
        {"dejavu serif", {kSerif, false}},
        {"courier", {kMono, false}},
        {"courier new", {kMono, false}},
        {"modern", {kMono, false}},
        {"terminal", {kMono, false}},
        {"fixedsys", {kMono, false}},
        {"dejavu sans mono", {kMono, false}},
        {"script", {kSerif, true}},
    };
    auto it = faces.find(name);
    return it == faces.end() ? FaceChoice{nullptr, false} : it->second;
}

FaceChoice ChooseFace(const LOGFONT& lf) {
    const int pitch = lf.lfPitchAndFamily & 0x03;
    const int family = lf.lfPitchAndFamily & 0xF0;
    if (pitch == FIXED_PITCH || family == FF_MODERN) return {kMono, false};
    FaceChoice byName = FaceForName(Lower(lf.lfFaceName));
    if (byName.family) return byName;
    switch (family) {
        case FF_ROMAN: return {kSerif, false};
        case FF_SCRIPT: return {kSerif, true};
        default: return {kSans, false};
    }
}

// Design metrics of a face, per pixel of em size.
struct FaceMetrics {
    double ascent = 0, descent = 0, leading = 0, aveWidth = 0, maxWidth = 0;
    std::array<double, 256> advance{};  // per code page 1252 character
};

const FaceMetrics& MetricsOf(const QFont& base) {
    static std::map<QString, FaceMetrics> cache;
    QString key = base.family() + QString::number(base.weight()) + (base.italic() ? "i" : "");
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont ref = base;
    ref.setPixelSize(static_cast<int>(kReferencePixels));
    ref.setStretch(QFont::Unstretched);
    QFontMetricsF fm(ref);
    FaceMetrics m;
    m.ascent = fm.ascent() / kReferencePixels;
    m.descent = fm.descent() / kReferencePixels;
    m.leading = std::max(0.0, fm.leading()) / kReferencePixels;
    m.aveWidth = fm.averageCharWidth() / kReferencePixels;
    double widest = 0;
    for (int c = 0; c <= 0xFF; ++c) {
        // Each character advances by the glyph drawn for it (asked of the
        // face directly: a string would be laid out and shaped first).
        char ch = static_cast<char>(c);
        const QChar drawn(DrawnCharacter(AnsiToQString(std::string_view(&ch, 1)).at(0).unicode()));
        double advance = fm.horizontalAdvance(drawn);
        m.advance[static_cast<size_t>(c)] = advance / kReferencePixels;
        if (c >= 0x20) widest = std::max(widest, advance);
    }
    m.maxWidth = widest / kReferencePixels;
    return cache.emplace(key, m).first->second;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The file of each stand-in face: family, then bold, italic.
const char* DejaVuFile(const char* family, bool bold, bool italic) {
    static const char* const sans[] = {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};
    static const char* const serif[] = {"DejaVuSerif.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-Bold.ttf",
                                        "DejaVuSerif-BoldItalic.ttf"};
    static const char* const mono[] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-Bold.ttf",
                                       "DejaVuSansMono-BoldOblique.ttf"};
    const char* const* files = std::strcmp(family, kSerif) == 0 ? serif : std::strcmp(family, kMono) == 0 ? mono : sans;
    return files[(bold ? 2 : 0) + (italic ? 1 : 0)];
}

// Set for a run whose fonts are the DejaVu files alone (a thumbnail): each
// face goes into the font database when it is first realised, since reading
// a face costs the font library a pass over all its characters and such a
// picture uses two of the twelve. Otherwise all twelve go in at the first
// realisation, before any device asks for a face by name.
bool bFacesOnDemand = false;
// Set at the first realisation: the font configuration can no longer change.
bool bFaceRealised = false;

// Puts one face file into the application's font database (once).
void LoadDejaVuFile(const char* file) {
    static std::set<std::string> loaded;
    if (!QGuiApplication::instance() || !loaded.insert(file).second) return;
    const QString path = QString::fromLatin1(kDejaVuFolder) + QString::fromLatin1(file);
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
}

}  // namespace

void EnsureDejaVuLoaded() {
    for (const char* family : {kSans, kSerif, kMono})
        for (int style = 0; style < 4; ++style) LoadDejaVuFile(DejaVuFile(family, style & 1, style & 2));
}

bool UseOnlyProgramFonts() {
    if (bFaceRealised) return false;
    for (const char* family : {kSans, kSerif, kMono})
        for (int style = 0; style < 4; ++style) {
            const std::string path = std::string(kDejaVuFolder) + DejaVuFile(family, style & 1, style & 2);
            if (::access(path.c_str(), R_OK) != 0) return false;
        }
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    const bool bSet = FcConfigSetCurrent(config);  // takes its own reference
    FcConfigDestroy(config);
    bFacesOnDemand = bSet;
    return bSet;
}

namespace {

// What a realisation depends on: the description and the two device sizes
// the mapping gives for it.
struct RealizeKey {
    LOGFONT lf;
    int stockId;
    int deviceHeight;
    int deviceWidth;
    bool operator<(const RealizeKey& o) const {
        if (stockId != o.stockId) return stockId < o.stockId;
        if (deviceHeight != o.deviceHeight) return deviceHeight < o.deviceHeight;
        if (deviceWidth != o.deviceWidth) return deviceWidth < o.deviceWidth;
        return std::memcmp(&lf, &o.lf, sizeof(LOGFONT)) < 0;
    }
};

RealizedFont RealizeUncached(const LOGFONT& lf, int stockId, const Mapping& mapping) {
    RealizedFont r;
    FaceChoice face = ChooseFace(lf);
    QFont f(QString::fromLatin1(face.family));
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Metrics and advances come from the design units below; hinting only
    // shapes the glyphs, which keeps one-bit text crisp as on Windows.
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight >= 550 ? QFont::Bold : QFont::Normal));
    f.setItalic(lf.lfItalic || face.italic);
    f.setUnderline(lf.lfUnderline);
    f.setStrikeOut(lf.lfStrikeOut);
    LoadDejaVuFile(DejaVuFile(face.family, f.bold(), f.italic()));
    const FaceMetrics& m = MetricsOf(f);

    // Height: positive is the cell (ascent + descent), met exactly as a
    // scalable font meets it; negative is the em size; 0 a default cell.
    const double cellPerEm = m.ascent + m.descent;
    const int requested = stockId >= 0 ? lf.lfHeight : mapping.DeviceHeight(lf.lfHeight);
    int emPixels = 0;
    if (lf.lfHeight < 0) {
        emPixels = std::max(1, requested);
        r.ascent = Round(emPixels * m.ascent);
        r.height = r.ascent + Round(emPixels * m.descent);
    } else {
        r.height = lf.lfHeight > 0 ? std::max(1, requested) : kDefaultCellHeight;
        emPixels = std::max(1, Round(r.height / cellPerEm));
        r.ascent = Round(r.height * m.ascent / cellPerEm);
    }
    r.descent = r.height - r.ascent;
    f.setPixelSize(emPixels);
    r.internalLeading = std::max(0, r.height - emPixels);
    r.externalLeading = Round(emPixels * m.leading);
    double factor = 1.0;
    if (lf.lfWidth != 0 && stockId < 0) {
        // A requested width is met by stretching the face horizontally.
        int wanted = std::max(1, mapping.DeviceWidth(lf.lfWidth));
        factor = static_cast<double>(wanted) / (emPixels * m.aveWidth);
        f.setStretch(std::clamp(Round(factor * 100), 1, 4000));
    }
    const double scale = emPixels * factor;
    r.aveCharWidth = std::max(1, Round(scale * m.aveWidth));
    r.maxCharWidth = Round(scale * m.maxWidth);
    for (size_t c = 0; c < r.advances.size(); ++c) r.advances[c] = Round(scale * m.advance[c]);
    r.font = f;
    r.weight = f.bold() ? FW_BOLD : FW_NORMAL;
    if (lf.lfWeight != 0 && lf.lfWeight != FW_NORMAL && lf.lfWeight != FW_BOLD) r.weight = lf.lfWeight;
    r.italic = f.italic();
    r.underline = lf.lfUnderline;
    r.strikeOut = lf.lfStrikeOut;
    r.charSet = lf.lfCharSet;
    const bool mono = face.family == kMono;
    // TMPF_FIXED_PITCH is set for variable pitch (a historic inversion in the
    // TEXTMETRIC definition); the family bits follow the face.
    r.pitchAndFamily = static_cast<BYTE>((mono ? 0 : 1) | (mono                    ? FF_MODERN
                                                           : face.family == kSerif ? FF_ROMAN
                                                                                   : FF_SWISS));
    r.faceName =
        stockId == SYSTEM_FONT || stockId == DEVICE_DEFAULT_FONT ? std::string("System") : std::string(face.family);
    r.glyphs = GlyphCacheFor(f);
    return r;
}

}  // namespace

RealizedFont RealizeFont(const LOGFONT& lf, int stockId, const Mapping& mapping) {
    bFaceRealised = true;
    if (!bFacesOnDemand) EnsureDejaVuLoaded();
    // The program selects the same few fonts over and over: each description
    // is realised once per device size (the table is emptied if it grows large).
    static std::map<RealizeKey, RealizedFont> realised;
    constexpr size_t kMaxEntries = 256;
    RealizeKey key{};
    std::memcpy(&key.lf, &lf, sizeof(LOGFONT));
    key.stockId = stockId;
    key.deviceHeight = stockId >= 0 ? lf.lfHeight : mapping.DeviceHeight(lf.lfHeight);
    key.deviceWidth = lf.lfWidth != 0 && stockId < 0 ? mapping.DeviceWidth(lf.lfWidth) : 0;
    auto it = realised.find(key);
    if (it != realised.end()) return it->second;
    if (realised.size() >= kMaxEntries) realised.clear();
    return realised.emplace(key, RealizeUncached(lf, stockId, mapping)).first->second;
}

namespace {
// Code page 1252 is Latin-1 outside 0x80..0x9F: there the byte is the
// character itself and needs no look-up.
int AdvanceOf(const RealizedFont& font, QChar ch) {
    const char16_t u = ch.unicode();
    const bool bLatin1 = u < 0x80 || (u >= 0xA0 && u <= 0xFF);
    return font.advances[bLatin1 ? static_cast<unsigned char>(u) : static_cast<unsigned char>(UnicodeToAnsi(u))];
}
}  // namespace

std::vector<int> CharAdvances(const RealizedFont& font, QStringView text) {
    std::vector<int> out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) out.push_back(AdvanceOf(font, ch));
    return out;
}

int TextWidth(const RealizedFont& font, QStringView text) {
    int width = 0;
    for (QChar ch : text) width += AdvanceOf(font, ch);
    return width;
}

}  // namespace platform
