// Fonts whose every character has the same advance: the plotter's stroke
// fonts (any size) and the draft printer's raster fonts (fixed sizes).
#include "platform/print/device_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::print {
namespace {

// The name is borrowed, so it must outlive the service, and it must fit lfFaceName because
// Enumerate copies it there unbounded.
struct Face {
    const char* name;
    std::vector<QSize> cells;  // raster sizes (width, height) in device pixels; empty: any size
    bool bold;                 // a raster face also enumerated in bold
};

// Halves round away from zero, so 2.5 gives 3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// An empty cells list is what marks a stroke face in every method here. The face list itself must
// not be empty, since Realize falls back to its first entry.
class FixedCellFonts : public FontService {
public:
    FixedCellFonts(std::vector<Face> faces, int fontType, int dpiX, int dpiY)
        : m_faces(std::move(faces)), m_type(fontType), m_dpiX(dpiX), m_dpiY(dpiY) {}

    // Without a name each face is listed once, in its first size and normal weight. With a name
    // all its sizes are listed, and bold too where the face has it: "Draft" gives 3 sizes times 2
    // weights, 6 entries.
    std::vector<EnumeratedFont> Enumerate(const char* faceName) const override {
        std::vector<EnumeratedFont> out;
        for (const Face& face : m_faces) {
            if (faceName && strcasecmp(faceName, face.name) != 0) continue;
            std::vector<QSize> cells = face.cells;
            if (cells.empty()) cells.push_back(QSize(m_dpiX / 12, m_dpiY / 6));  // a stroke font's usual size
            if (!faceName) cells.resize(1);
            for (QSize cell : cells) {
                for (int bold = 0; bold <= (faceName && face.bold ? 1 : 0); ++bold) {
                    EnumeratedFont e;
                    std::strcpy(e.logFont.lfFaceName, face.name);
                    e.logFont.lfHeight = static_cast<INT16>(cell.height());
                    e.logFont.lfWidth = static_cast<INT16>(cell.width());
                    e.logFont.lfWeight = static_cast<INT16>(bold ? FW_BOLD : FW_NORMAL);
                    e.logFont.lfCharSet = ANSI_CHARSET;
                    e.logFont.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
                    // Make takes the weight from the LOGFONT, so the fields above must be filled
                    // in first for the bold entry to get bold metrics.
                    e.metrics = DeviceTextMetrics(Make(face, cell, e.logFont), m_dpiX, m_dpiY);
                    e.fontType = m_type;
                    out.push_back(e);
                }
            }
        }
        return out;
    }

    // An unknown face name is not an error: the first face is used. Sizes pass from logical to
    // device units here, except for stock fonts.
    RealizedFont Realize(const LOGFONT& lf, int stockId, const Mapping& mapping) const override {
        const Face* face = &m_faces.front();
        for (const Face& f : m_faces)
            if (strcasecmp(f.name, lf.lfFaceName) == 0) face = &f;
        int height = stockId >= 0 ? lf.lfHeight : mapping.DeviceHeight(lf.lfHeight);
        // Stock fonts and a height of 0 get six lines per inch, which is 30 pixels at 180 dpi.
        if (lf.lfHeight == 0 || stockId >= 0) height = m_dpiY / 6;
        // A width of 0 means no preference, and CellFor then chooses one.
        int width = lf.lfWidth != 0 && stockId < 0 ? mapping.DeviceWidth(lf.lfWidth) : 0;
        return Make(*face, CellFor(*face, std::max(1, height), width), lf);
    }

private:
    // A stroke font meets the request; a raster face gives its tallest cell
    // no taller than asked (else its smallest), then the nearest width.
    static QSize CellFor(const Face& face, int height, int width) {
        // Without a requested width the cell is 0.6 of its height, so a height of 100 gives 60.
        if (face.cells.empty()) return QSize(width > 0 ? width : std::max(1, Round(height * 0.6)), height);
        // The value -1 means that no cell fits. With heights 30 and 60, asking for 45 gives 30,
        // while asking for 20 finds none and falls back to the smallest, 30.
        int best = -1;
        for (const QSize& c : face.cells)
            if (c.height() <= height) best = std::max(best, c.height());
        if (best < 0) {
            best = face.cells.front().height();
            for (const QSize& c : face.cells) best = std::min(best, c.height());
        }
        QSize chosen;
        for (const QSize& c : face.cells) {
            if (c.height() != best) continue;
            // The first cell of the right height is taken because a default QSize is empty; a
            // later one must be strictly nearer, so ties and a width of 0 keep the earlier cell.
            // With widths 12, 10 and 7, asking for 9 gives 10.
            if (chosen.isEmpty() || (width > 0 && std::abs(c.width() - width) < std::abs(chosen.width() - width)))
                chosen = c;
        }
        return chosen;
    }

    static RealizedFont Make(const Face& face, QSize cell, const LOGFONT& lf) {
        RealizedFont r;
        r.height = cell.height();
        r.ascent = Round(cell.height() * 0.8);
        // Taken as the remainder so that ascent and descent add up to the height: 30 gives 24 and
        // 6.
        r.descent = r.height - r.ascent;
        r.aveCharWidth = cell.width();
        r.maxCharWidth = cell.width();
        r.advances.fill(cell.width());
        // The limit lies midway between FW_NORMAL (400) and FW_BOLD (700), so a weight of 600
        // becomes bold.
        r.weight = lf.lfWeight >= 550 ? FW_BOLD : FW_NORMAL;
        r.italic = lf.lfItalic;
        r.underline = lf.lfUnderline;
        r.strikeOut = lf.lfStrikeOut;
        r.charSet = ANSI_CHARSET;
        // In text metrics the pitch bit is set for variable pitch, the reverse of what its name
        // suggests, so leaving it out is what says fixed.
        r.pitchAndFamily = FF_MODERN;  // fixed pitch
        r.faceName = face.name;
        r.font = QFont(QStringLiteral("DejaVu Sans Mono"));
        // QFont needs a pixel size above zero, hence the lower limit.
        r.font.setPixelSize(std::max(1, r.ascent));
        r.font.setItalic(r.italic);
        r.font.setBold(r.weight == FW_BOLD);
        return r;
    }

    std::vector<Face> m_faces;
    int m_type, m_dpiX, m_dpiY;
};

}  // namespace

// Stick comes first and so also serves requests for unknown faces.
std::shared_ptr<const FontService> StrokeFonts(int dpiX, int dpiY) {
    return std::make_shared<FixedCellFonts>(std::vector<Face>{{"Stick", {}, false}, {"Arc", {}, false}},
                                            DEVICE_FONTTYPE, dpiX, dpiY);
}

std::shared_ptr<const FontService> DraftFonts(int dpiX, int dpiY) {
    // Pica (10 characters per inch), elite (12) and condensed (17) on six
    // lines per inch; wide (5) also in double height.
    const int line = dpiY / 6;
    // Divisions drop the fraction: at 120 by 72 dpi the Draft cells are 12, 10 and 7 wide and 12
    // high, and Draft Wide is 24 wide and 12 or 24 high. Draft is first, so it is the fallback
    // face.
    std::vector<Face> faces = {
        {"Draft", {QSize(dpiX / 10, line), QSize(dpiX / 12, line), QSize(dpiX / 17, line)}, true},
        {"Draft Wide", {QSize(dpiX / 5, line), QSize(dpiX / 5, 2 * line)}, false},
    };
    return std::make_shared<FixedCellFonts>(std::move(faces), RASTER_FONTTYPE | DEVICE_FONTTYPE, dpiX, dpiY);
}

}  // namespace platform::print
