// HP-GL/2 commands for a pen plotter: lines and outlines as pen strokes,
// fills as polygon fills, text as labels in the plotter's stroke font.
// Plotter units are device pixels (1016 per inch) with y upward.
#include "platform/gdi/painter_target.h"
#include "platform/print/text_file_output.h"

#include <array>
#include <cmath>
#include <string>

namespace platform::print {
namespace {

// The plotter's carousel: pen 1 black, 2 red, 3 green, 4 yellow, 5 blue,
// 6 magenta, 7 cyan. White is the paper: nothing is drawn.
constexpr std::array<QRgb, 7> kPens = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

// Returns 0 for white, otherwise the pen with the smallest squared RGB distance; ties go to the
// lower number. Dark red 0x800000 is 16129 from red and 16384 from black, so it gets pen 2. Only
// exact white is skipped: 0xFEFEFE is drawn with pen 4.
int PenFor(QRgb color) {
    color &= 0xFFFFFF;
    if (color == 0xFFFFFF) return 0;
    int best = 1;
    long bestDistance = -1;
    for (size_t i = 0; i < kPens.size(); ++i) {
        long dr = qRed(color) - qRed(kPens[i]), dg = qGreen(color) - qGreen(kPens[i]),
             db = qBlue(color) - qBlue(kPens[i]);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

// StartPage must run before any drawing call, since it sets the string that they append to, and
// that string must outlive the page. m_pen mirrors the pen the plotter holds, so that SP is
// written only on a change.
class HpglCanvas : public StreamCanvas {
public:
    explicit HpglCanvas(DeviceInfo info) : m_info(info) {}

    DeviceInfo Info() const override { return m_info; }
    // DT makes the character 3 the label terminator, which Text relies on to end each LB.
    void StartDocument(std::string& out) override { out += "IN;DT\x03;"; }
    void StartPage(std::string& out) override {
        m_out = &out;
        m_pen = -1;
        // Written without comparing pens, so that m_pen and the plotter agree at the start of
        // every page.
        out += "SP1;";
        m_pen = 1;
    }
    void FinishPage(std::string& out) override { out += "PU;PG;\n"; }
    void FinishDocument(std::string& out) override { out += "SP0;\n"; }

    void Polyline(std::span<const QPoint> points, const DevicePen& pen, const RenderState&) override {
        if (points.size() < 2 || pen.IsNull() || !SelectPen(pen.color)) return;
        Stroke(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    }
    void Polygon(std::span<const QPoint> points, const DevicePen& pen, const DeviceBrush& brush,
                 const RenderState&) override {
        QPolygonF poly(QPolygon(QList<QPoint>(points.begin(), points.end())));
        // The fill goes first so that the outline is drawn over its edge.
        Fill(poly, brush);
        if (!pen.IsNull() && SelectPen(pen.color)) {
            if (!poly.isClosed()) poly << poly.front();
            Stroke(poly);
        }
    }
    void Shape(const ShapeRequest& shape, const DevicePen& pen, const DeviceBrush& brush, const RenderState&) override {
        QPainterPath path = ShapePath(shape);
        // An arc encloses no area, so it only gets its outline.
        if (shape.kind != ShapeKind::Arc)
            for (const QPolygonF& poly : path.toFillPolygons()) Fill(poly, brush);
        if (!pen.IsNull() && SelectPen(pen.color))
            for (const QPolygonF& poly : path.toSubpathPolygons()) Stroke(poly);
    }
    void PatternBlt(const QRect& rect, const DeviceBrush& brush, DWORD rop, const RenderState&) override {
        // Other raster operations would have to combine with what is already on the paper, which a
        // pen cannot do, so they draw nothing.
        if (rop == PATCOPY) Fill(QPolygonF(QRectF(rect)), brush);
    }
    void Text(const TextRequest& text, const RenderState&) override {
        if (text.text.isEmpty() || !SelectPen(text.color)) return;
        // Label size in centimetres: the character cell less its spacing.
        const double cm = 2.54 / m_info.dpiX;
        // One advance stands for all because the plotter's fonts have fixed cells. At 1016 dpi cm
        // is 0.0025, so an advance of 84 and an ascent of 135 give SI0.139,0.270.
        const int advance = text.advances.empty() ? text.width : text.advances.front();
        *m_out += "SI" + Number(advance * cm * 0.66, 3) + "," + Number(text.ascent * cm * 0.8, 3) + ";";
        *m_out += "SL" + std::string(text.font.italic() ? "0.3" : "0") + ";";
        *m_out += "PU" + Point(QPointF(text.origin.x(), text.origin.y() + text.ascent)) + ";LB";
        // Besides characters the label cannot show, this replaces control characters, so a 3 in
        // the text cannot end the label early.
        for (QChar c : text.text)
            *m_out += c.unicode() >= 0x20 && c.unicode() < 0x7F ? static_cast<char>(c.unicode()) : '?';
        *m_out += "\x03;";
    }

private:
    static std::string Number(double v, int decimals = 0) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
        return buffer;
    }
    // Flips y from downward to upward: on a page 1000 units high, y 100 becomes 900.
    std::string Point(QPointF p) const {
        return Number(std::round(p.x())) + "," + Number(std::round(m_info.pixels.height() - p.y()));
    }
    // False means white, with nothing to draw. It may write an SP command, so callers test it
    // last, once the other reasons to skip are ruled out.
    bool SelectPen(QRgb color) {
        const int pen = PenFor(color);
        if (pen == 0) return false;
        if (pen != m_pen) *m_out += "SP" + std::to_string(pen) + ";";
        m_pen = pen;
        return true;
    }
    // Moves to the first point with the pen up, then draws to the rest with it down. On a page 100
    // high, (0,0), (10,0), (10,5) becomes PU0,100;PD10,100,10,95;
    void Stroke(const QPolygonF& poly) {
        if (poly.size() < 2) return;
        *m_out += "PU" + Point(poly.front()) + ";PD";
        for (qsizetype i = 1; i < poly.size(); ++i) *m_out += (i > 1 ? "," : "") + Point(poly[i]);
        *m_out += ";";
    }
    void Fill(const QPolygonF& poly, const DeviceBrush& brush) {
        if (brush.IsNull() || poly.size() < 3 || !SelectPen(brush.color)) return;
        *m_out += "PU" + Point(poly.front()) + ";PM0;PD";
        for (qsizetype i = 1; i < poly.size(); ++i) *m_out += (i > 1 ? "," : "") + Point(poly[i]);
        *m_out += ";PM2;FT" + std::string(brush.style == BS_HATCHED ? "3,40,45" : "1") + ";FP;";
    }

    DeviceInfo m_info;
    std::string* m_out = nullptr;
    int m_pen = -1;
};

}  // namespace

std::unique_ptr<StreamCanvas> NewHpglCanvas(DeviceInfo info) { return std::make_unique<HpglCanvas>(info); }

}  // namespace platform::print
