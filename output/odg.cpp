// The chart as an OpenDocument Drawing: every shape a draw shape of its own
// kind with its text in it, every line a connector glued to the shapes it
// touches (a glue point of the shape's own at the line's end), on one page
// as large as the chart's page grid. content.xml and styles.xml for the
// packaged .odg, both in one document for the flat .fodg.
#include "output/editable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

// Builds the chart's OpenDocument XML as strings. PageBody walks the shapes twice, first to give
// each glued line end a point on the shape it touches, then to write the elements, and it appends
// one graphic style per shape to a string of the caller's. CommonStyles supplies the markers,
// dashes and page set-up which those styles and the page refer to by name. The three public
// functions combine these parts: content and styles apart for the package, or both in one flat
// document. Styles, ids and glue references all derive from a shape's index in chart.shapes, so
// these numberings must change together.
#define ODG_NAMESPACES                                                          \
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""        \
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""          \
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""            \
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""         \
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\"" \
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""   \
    " office:version=\"1.2\""

// Hundredths of an inch as an OpenDocument length.
static std::string In(double d) { return Number(d / 100) + "in"; }

// The names must match the stroke-dash entries of CommonStyles letter for letter; "_20_" is how a
// style name encodes a space. NULL makes ShapeStyle draw a solid line.
static const char* DashName(int nPenStyle) {
    switch (nPenStyle) {
        case PS_DASH: return "Orvane_20_Dash";
        case PS_DOT: return "Orvane_20_Dot";
        case PS_DASHDOT: return "Orvane_20_Dash_20_Dot";
        case PS_DASHDOTDOT: return "Orvane_20_Dash_20_Dot_20_Dot";
        default: return NULL;
    }
}

// Filled and open heads share a marker, and so do stick and curved ones. The names must match the
// markers in CommonStyles; NULL means no head.
static const char* MarkerName(EDITHEAD head) {
    switch (head) {
        case EH_STICK:
        case EH_CURVED: return "Orvane_20_Stick";
        case EH_CLOSED:
        case EH_FILLED: return "Orvane_20_Triangle";
        case EH_NOTCHED:
        case EH_NOTCHEDFILLED: return "Orvane_20_Notched";
        default: return NULL;
    }
}

// The markers and dashes the shapes' styles name, and the page.
static std::string CommonStyles(const EditChart& chart) {
    std::string s;
    s += "<office:styles>\n";
    // Each marker has its tip at (10, 0), the top middle of its view box.
    s += " <draw:marker draw:name=\"Orvane_20_Stick\" draw:display-name=\"Orvane Stick\" svg:viewBox=\"0 0 20 30\""
         " svg:d=\"M10 0L0 28L2 30L10 7L18 30L20 28Z\"/>\n";
    s += " <draw:marker draw:name=\"Orvane_20_Triangle\" draw:display-name=\"Orvane Triangle\""
         " svg:viewBox=\"0 0 20 30\" svg:d=\"M10 0L0 30H20Z\"/>\n";
    s += " <draw:marker draw:name=\"Orvane_20_Notched\" draw:display-name=\"Orvane Notched\""
         " svg:viewBox=\"0 0 20 30\" svg:d=\"M10 0L0 30L10 22L20 30Z\"/>\n";
    // Dash lengths and gaps in percent are relative to the stroke width, so a thicker pen gets
    // longer dashes.
    s += " <draw:stroke-dash draw:name=\"Orvane_20_Dash\" draw:display-name=\"Orvane Dash\" draw:style=\"rect\""
         " draw:dots1=\"1\" draw:dots1-length=\"300%\" draw:distance=\"200%\"/>\n";
    s += " <draw:stroke-dash draw:name=\"Orvane_20_Dot\" draw:display-name=\"Orvane Dot\" draw:style=\"rect\""
         " draw:dots1=\"1\" draw:dots1-length=\"100%\" draw:distance=\"100%\"/>\n";
    s += " <draw:stroke-dash draw:name=\"Orvane_20_Dash_20_Dot\" draw:display-name=\"Orvane Dash Dot\""
         " draw:style=\"rect\" draw:dots1=\"1\" draw:dots1-length=\"300%\" draw:dots2=\"1\""
         " draw:dots2-length=\"100%\" draw:distance=\"150%\"/>\n";
    s += " <draw:stroke-dash draw:name=\"Orvane_20_Dash_20_Dot_20_Dot\" draw:display-name=\"Orvane Dash Dot Dot\""
         " draw:style=\"rect\" draw:dots1=\"1\" draw:dots1-length=\"300%\" draw:dots2=\"2\""
         " draw:dots2-length=\"100%\" draw:distance=\"150%\"/>\n";
    s += "</office:styles>\n";
    s += "<office:automatic-styles>\n";
    // One page takes in the whole grid without margins: pages 750 wide, two across, make 1500
    // hundredths, or 15 inches.
    s += " <style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:margin-top=\"0in\""
         " fo:margin-bottom=\"0in\" fo:margin-left=\"0in\" fo:margin-right=\"0in\" fo:page-width=\"" +
         In(chart.dPageWidth * chart.nAcross) + "\" fo:page-height=\"" + In(chart.dPageHeight * chart.nDown) +
         "\"/></style:page-layout>\n";
    s += " <style:style style:name=\"dp1\" style:family=\"drawing-page\"/>\n";
    s += "</office:automatic-styles>\n";
    s += "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\""
         " draw:style-name=\"dp1\"/></office:master-styles>\n";
    return s;
}

// The graphic style of one shape or line.
static std::string ShapeStyle(const EditShape& s, int nStyle) {
    const EDITKIND kind = s.lpMap->kind;
    std::string g = " <style:style style:name=\"gr" + std::to_string(nStyle) +
                    "\" style:family=\"graphic\"><style:graphic-properties";
    // Plain text has no outline whatever its pen says. PS_NULL must be caught here, because
    // DashName has no name for it and it would otherwise come out solid.
    if (kind == EK_TEXT || s.nPenStyle == PS_NULL)
        g += " draw:stroke=\"none\"";
    else if (const char* lpszDash = DashName(s.nPenStyle))
        g += std::string(" draw:stroke=\"dash\" draw:stroke-dash=\"") + lpszDash + "\"";
    else
        g += " draw:stroke=\"solid\"";
    g += " svg:stroke-color=\"" + HexColor(s.crPen) + "\" svg:stroke-width=\"" + In(s.nPenWidth) + "\"";
    // A dot is filled with its pen colour. The other kinds stay unfilled, so what lies beneath
    // them shows through.
    if (kind == EK_DOT)
        g += " draw:fill=\"solid\" draw:fill-color=\"" + HexColor(s.crPen) + "\"";
    else
        g += " draw:fill=\"none\"";
    if (kind == EK_LINE) {
        const char* lpszMarker = MarkerName(s.lpMap->head);
        // nHeadAt is 0 for no head, 1 for the line's start and anything else for its end.
        if (lpszMarker && s.nHeadAt) {
            std::string which = s.nHeadAt == 1 ? "start" : "end";
            // dHeadHalf is half the head's width, hence the doubling. Uncentred, the marker has
            // its tip at the line's end rather than its middle.
            g += " draw:marker-" + which + "=\"" + lpszMarker + "\" draw:marker-" + which + "-width=\"" +
                 In(2 * s.dHeadHalf) + "\" draw:marker-" + which + "-center=\"false\"";
        }
        g += "/>";
    } else {
        // No growing and no wrapping: the shape keeps its size, and the text breaks only where it
        // has newlines.
        g += std::string(" draw:textarea-horizontal-align=\"") + (s.bLeft ? "left" : "center") +
             "\" draw:textarea-vertical-align=\"middle\" draw:auto-grow-width=\"false\""
             " draw:auto-grow-height=\"false\" fo:wrap-option=\"no-wrap\" fo:padding-top=\"0in\""
             " fo:padding-bottom=\"0in\" fo:padding-right=\"0in\" fo:padding-left=\"0in\"/>";
        g += std::string("<style:paragraph-properties fo:text-align=\"") + (s.bLeft ? "start" : "center") + "\"/>";
        g += "<style:text-properties fo:font-family=\"'Liberation Sans'\" fo:font-size=\"" + Number(s.dFontPoints) +
             "pt\" fo:color=\"#000000\"/>";
    }
    g += "</style:style>\n";
    return g;
}

// Writes one paragraph per line and keeps empty ones, so "A\n\nB" gives three. An empty text still
// gives one empty paragraph, which is why PageBody tests for it outside text boxes.
static std::string Paragraphs(const std::string& text) {
    std::string out;
    size_t at = 0;
    for (;;) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        out += "<text:p>" + XmlEscape(line) + "</text:p>";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// A width or height of zero or less becomes 1, a hundredth of an inch. The view boxes in PageBody
// use the same floor, which keeps their units equal to the frame's.
static std::string Frame(double x, double y, double w, double h) {
    return " svg:x=\"" + In(x) + "\" svg:y=\"" + In(y) + "\" svg:width=\"" + In(w > 0 ? w : 1) + "\" svg:height=\"" +
           In(h > 0 ? h : 1) + "\"";
}

// The corners of the native polygons, relative to the shape's corner.
static std::vector<EditPoint> PolygonPoints(const EditShape& s, double dCell) {
    double w = s.w, h = s.h;
    switch (s.lpMap->kind) {
        case EK_DIAMOND: return {{0, h / 2}, {w / 2, 0}, {w, h / 2}, {w / 2, h}};
        // The top edge is shifted two cells to the right. With w 80, h 40 and a cell of 8, the
        // corners are (16, 0), (80, 0), (64, 40) and (0, 40).
        case EK_PARALLELOGRAM: return {{2 * dCell, 0}, {w, 0}, {w - 2 * dCell, h}, {0, h}};
        case EK_HEXAGON: {
            // The slanted ends take a quarter of the width, rounded down: 12 for a width of 50.
            double q = std::floor(w / 4);
            return {{q, 0}, {w - q, 0}, {w, h / 2}, {w - q, h}, {q, h}, {0, h / 2}};
        }
        default: return {};
    }
}

// The glue points each shape gets: the ends of lines that touch it.
struct GluePoint {
    // Unique within its shape only; a connector names the shape and the id together.
    int nId;
    // In page coordinates; PageBody turns it into an offset from the shape when writing it.
    EditPoint pt;
};

// The glue points need a pass of their own, because a shape may come before the lines that touch
// it, yet its element must already list their points.
static std::string PageBody(const EditChart& chart, std::string* lpStyles) {
    std::map<int, std::vector<GluePoint>> glue;
    // For each shape, the glue ids of its two ends; -1 stays where an end is not glued.
    std::vector<std::array<int, 2>> glueIds(chart.shapes.size(), {-1, -1});
    for (size_t i = 0; i < chart.shapes.size(); i++) {
        const EditShape& s = chart.shapes[i];
        if (s.lpMap->kind != EK_LINE) continue;
        for (int e = 0; e < 2; e++) {
            if (s.iGlue[e] < 0) continue;
            std::vector<GluePoint>& points = glue[s.iGlue[e]];
            // Ids 0 to 3 are the shape's own four.
            int nId = 4 + (int)points.size();
            // Every glued end gets its own point, even where two lines meet: the first on a shape
            // is 4, the next 5.
            points.push_back(GluePoint{nId, s.pt[e]});
            glueIds[i][e] = nId;
        }
    }
    std::string body;
    for (size_t i = 0; i < chart.shapes.size(); i++) {
        const EditShape& s = chart.shapes[i];
        // Names count from 1: shape 0 has style "gr1" and id "s1". The connectors below add 1 to
        // iGlue for the same reason.
        const int nStyle = (int)i + 1;
        *lpStyles += ShapeStyle(s, nStyle);
        const std::string style = " draw:style-name=\"gr" + std::to_string(nStyle) + "\"";
        const std::string id = "s" + std::to_string(i + 1);
        const std::string ids = " draw:id=\"" + id + "\" xml:id=\"" + id + "\"";
        if (s.lpMap->kind == EK_LINE) {
            // The end coordinates are written for glued ends too. A connector is complete in
            // itself, so the loop goes on without the frame and text steps.
            body += "<draw:connector" + style + ids + " draw:type=\"line\" svg:x1=\"" + In(s.pt[0].x) + "\" svg:y1=\"" +
                    In(s.pt[0].y) + "\" svg:x2=\"" + In(s.pt[1].x) + "\" svg:y2=\"" + In(s.pt[1].y) + "\"";
            if (s.iGlue[0] >= 0)
                body += " draw:start-shape=\"s" + std::to_string(s.iGlue[0] + 1) + "\" draw:start-glue-point=\"" +
                        std::to_string(glueIds[i][0]) + "\"";
            if (s.iGlue[1] >= 0)
                body += " draw:end-shape=\"s" + std::to_string(s.iGlue[1] + 1) + "\" draw:end-glue-point=\"" +
                        std::to_string(glueIds[i][1]) + "\"";
            body += "/>\n";
            continue;
        }
        std::string element, attributes, inner;
        double x = s.x, y = s.y, w = s.w, h = s.h;
        switch (s.lpMap->kind) {
            case EK_RECT: element = "draw:rect"; break;
            case EK_ROUNDRECT:
                element = "draw:rect";
                // An eighth of the longer side: a box of 160 by 80 gets a radius of 20, or 0.2
                // inches.
                attributes = " draw:corner-radius=\"" + In(std::max(w, h) / 8) + "\"";
                break;
            case EK_ELLIPSE:
            case EK_DOT: element = "draw:ellipse"; break;
            case EK_DIAMOND:
            case EK_PARALLELOGRAM:
            case EK_HEXAGON: {
                element = "draw:polygon";
                std::string points;
                for (const EditPoint& pt : PolygonPoints(s, chart.dCell))
                    points += (points.empty() ? "" : " ") + Number(pt.x) + "," + Number(pt.y);
                // The view box is as large as the frame, so the points can stay in hundredths of
                // an inch without being scaled.
                attributes = " svg:viewBox=\"0 0 " + Number(w > 0 ? w : 1) + " " + Number(h > 0 ? h : 1) +
                             "\" draw:points=\"" + points + "\"";
                break;
            }
            case EK_PATH: {
                // A custom shape: its path may reach past the shape's bounds
                // while the text keeps to them.
                element = "draw:custom-shape";
                std::string d;
                for (const auto& stroke : s.strokes) {
                    // A single point has no segment to draw.
                    if (stroke.size() < 2) continue;
                    for (size_t k = 0; k < stroke.size(); k++)
                        d += std::string(k == 0 ? "M " : " L ") + Number(stroke[k].x - x) + " " +
                             Number(stroke[k].y - y);
                    // F leaves the subpath unfilled and N ends it, so each stroke stands alone. A
                    // stroke from (0, 0) to (10, 5) becomes "M 0 0 L 10 5 F N ".
                    d += " F N ";
                }
                const std::string box = Number(w > 0 ? w : 1) + " " + Number(h > 0 ? h : 1);
                inner = "<draw:enhanced-geometry svg:viewBox=\"0 0 " + box + "\" draw:text-areas=\"0 0 " + box +
                        "\" draw:enhanced-path=\"" + d + "\"/>";
                break;
            }
            // The kinds not named above, such as plain text, become a frame, which holds its text
            // in a text box.
            default: element = "draw:frame"; break;
        }
        body += "<" + element + style + ids + Frame(x, y, w, h) + attributes + ">";
        auto it = glue.find((int)i);
        if (it != glue.end())
            for (const GluePoint& gp : it->second) {
                // Aligned to the edge the end touches, offset along it from
                // the edge's middle.
                const double dLeft = std::fabs(gp.pt.x - x), dRight = std::fabs(gp.pt.x - x - w);
                const double dTop = std::fabs(gp.pt.y - y), dBottom = std::fabs(gp.pt.y - y - h);
                // The minimum is one of the four values themselves, so the exact comparisons below
                // are sure to find an edge. On a tie the order decides: an end at the top left
                // corner counts as top.
                const double dNearest = std::min(std::min(dLeft, dRight), std::min(dTop, dBottom));
                const char* lpszAlign = dNearest == dTop      ? "top"
                                        : dNearest == dBottom ? "bottom"
                                        : dNearest == dLeft   ? "left"
                                                              : "right";
                const char* lpszEscape = dNearest == dTop ? "up" : dNearest == dBottom ? "down" : lpszAlign;
                const BOOL bAcross = dNearest == dTop || dNearest == dBottom;
                // Only the offset along the edge is kept. For a shape at x 100 with width 80, an
                // end at x 120 on the top edge gives dx = 120 - 140 = -20 and dy = 0.
                const double dx = bAcross ? gp.pt.x - (x + w / 2) : 0, dy = bAcross ? 0 : gp.pt.y - (y + h / 2);
                body += "<draw:glue-point draw:id=\"" + std::to_string(gp.nId) + "\" svg:x=\"" + In(dx) +
                        "\" svg:y=\"" + In(dy) + "\" draw:align=\"" + lpszAlign + "\" draw:escape-direction=\"" +
                        lpszEscape + "\"/>";
            }
        // A frame gets its text box even when the text is empty; other elements get paragraphs
        // only if there is text.
        if (element == "draw:frame")
            body += "<draw:text-box>" + Paragraphs(s.text) + "</draw:text-box>";
        else if (!s.text.empty())
            body += Paragraphs(s.text);
        // The geometry of a custom shape follows its paragraphs; for the other kinds inner is
        // empty.
        body += inner;
        body += "</" + element + ">\n";
    }
    return body;
}

// Appends the shapes' styles to lpStyles while building the body, so the caller can use them only
// after this returns.
static std::string Content(const EditChart& chart, std::string* lpStyles) {
    std::string body = PageBody(chart, lpStyles);
    return "<office:body><office:drawing><draw:page draw:name=\"page1\" draw:master-page-name=\"Default\""
           " draw:style-name=\"dp1\">\n" +
           body + "</draw:page></office:drawing></office:body>\n";
}

std::string OdgContentXml(const EditChart& chart) {
    std::string styles;
    // Has to run before the document is put together, since it fills styles, which stand ahead of
    // the content in the text.
    std::string content = Content(chart, &styles);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" ODG_NAMESPACES
           ">\n"
           "<office:automatic-styles>\n" +
           styles + "</office:automatic-styles>\n" + content + "</office:document-content>\n";
}

// Apart from the page size nothing here depends on the chart; the shapes' own styles go into the
// content document.
std::string OdgStylesXml(const EditChart& chart) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles" ODG_NAMESPACES ">\n" +
           CommonStyles(chart) + "</office:document-styles>\n";
}

std::string OdgFlatXml(const EditChart& chart) {
    std::string styles;
    std::string content = Content(chart, &styles);
    std::string common = CommonStyles(chart);
    // One set of automatic styles: the page's and the shapes'.
    const std::string autoEnd = "</office:automatic-styles>";
    size_t at = common.find(autoEnd);
    // The shapes' styles go in just before the closing tag which CommonStyles writes once. Without
    // that exact tag, find would return npos and insert would throw.
    common.insert(at, styles);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document" ODG_NAMESPACES
           " office:mimetype=\"application/vnd.oasis.opendocument.graphics\">\n" +
           common + content + "</office:document>\n";
}
