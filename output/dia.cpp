// The chart as a Dia diagram (uncompressed XML, centimetres): flowchart
// objects where Dia has the shape, with the text inside; a polygon or a
// group of polylines with a text object otherwise; lines as Dia lines with
// their arrows, connected to the shapes whose outline their ends touch.
#include "output/editable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Hundredths of an inch in centimetres.
static double Cm(double d) { return d * 0.0254; }

// Takes both coordinates in hundredths of an inch and converts them here, so callers must pass
// unconverted values: x = 100, y = 50 becomes 2.54 and 1.27.
static std::string Point(double x, double y) { return Number(Cm(x)) + "," + Number(Cm(y)); }

// The value goes in unescaped, so it must already be finished XML. It may hold several elements in
// a row, as conn_endpoints does with its two points.
static std::string Attr(const char* lpszName, const std::string& value) {
    return std::string("<dia:attribute name=\"") + lpszName + "\">" + value + "</dia:attribute>";
}
// Writes the number as it stands. Lengths must go through Cm first, while the shear angle is
// passed in degrees.
static std::string Real(double d) { return "<dia:real val=\"" + Number(d) + "\"/>"; }
static std::string Enum(int n) { return "<dia:enum val=\"" + std::to_string(n) + "\"/>"; }
static std::string Bool(bool b) { return std::string("<dia:boolean val=\"") + (b ? "true" : "false") + "\"/>"; }
static std::string Color(COLORREF cr) { return "<dia:color val=\"" + HexColor(cr) + "\"/>"; }

// Dia's line styles: solid, dashed, dash-dot, dash-dot-dot, dotted.
static int LineStyle(int nPenStyle) {
    // The Windows pen styles run dash, dot, dash-dot, dash-dot-dot, so their values cannot be
    // passed on directly: dotted comes last in Dia's order. Solid and any other style become 0.
    switch (nPenStyle) {
        case PS_DASH: return 1;
        case PS_DOT: return 4;
        case PS_DASHDOT: return 2;
        case PS_DASHDOTDOT: return 3;
        default: return 0;
    }
}

// A pen width of zero or less still needs a visible line. The 0.02 is already in centimetres and
// so bypasses Cm.
static double LineWidth(const EditShape& s) { return s.nPenWidth > 0 ? Cm(s.nPenWidth) : 0.02; }

// 72 points make an inch and an inch is 2.54 cm, so this result is in centimetres already and must
// not go through Cm again.
static double TextHeight(const EditShape& s) { return s.dFontPoints / 72 * 2.54; }

// The text composite, its first baseline placed so that the lines are
// centred on the shape (or start a cell in when left-aligned).
static std::string TextComposite(const EditShape& s, double dCell) {
    // Counting starts at 1 because the last line has no newline after it; empty text therefore
    // counts as one line too.
    int nLines = 1;
    for (char c : s.text) nLines += c == '\n';
    double h = TextHeight(s);
    double x = s.bLeft ? Cm(s.x + dCell) : Cm(s.x + s.w / 2);
    // Goes up from the middle by half the height of the text block, then down 0.8 of a line to the
    // first baseline. With the middle at 5 cm, h = 1 and two lines: 5 - 1 + 0.8 = 4.8.
    double y = Cm(s.y + s.h / 2) - nLines * h / 2 + h * 0.8;
    // Dia encloses string values in # signs, which are added outside the escaped text. The
    // position is written with Number rather than Point because x and y are already centimetres.
    return "<dia:composite type=\"text\">" + Attr("string", "<dia:string>#" + XmlEscape(s.text) + "#</dia:string>") +
           Attr("font", "<dia:font family=\"sans\" style=\"0\" name=\"Helvetica\"/>") + Attr("height", Real(h)) +
           Attr("pos", "<dia:point val=\"" + Number(x) + "," + Number(y) + "\"/>") +
           Attr("color", "<dia:color val=\"#000000\"/>") + Attr("alignment", Enum(s.bLeft ? 0 : 1)) +
           "</dia:composite>";
}

// The arrow number the mapping names ("..., arrow N").
static int DiaArrow(const EDITMAP* lpMap) {
    // The number is read directly after the first "arrow ", six characters long. A mapping without
    // that word gives 0, for which DiaXml writes no arrow.
    const char* p = strstr(lpMap->lpszDia, "arrow ");
    return p ? atoi(p + 6) : 0;
}

// The number is the shape's index in chart.shapes. Connections build their target from iGlue with
// this same function, so both sides must keep using that index.
static std::string Id(size_t i) { return "O" + std::to_string(i); }

// The connection point lines meet: the centre of flowchart objects (the
// last of 17) and of polygons; none on groups.
static int CentreConnection(const EditShape& s, int nPolygonPoints) {
    switch (s.lpMap->kind) {
        case EK_RECT:
        case EK_ROUNDRECT:
        case EK_ELLIPSE:
        case EK_DOT:
        case EK_DIAMOND:
        case EK_PARALLELOGRAM: return 16;
        // A polygon has a connection point at each corner and each edge middle, then the centre.
        // Six corners take 0 to 11, which leaves 12 for the centre.
        case EK_HEXAGON: return 2 * nPolygonPoints;
        default: return -1;
    }
}

static std::string PolyPoints(const std::vector<EditPoint>& pts) {
    std::string s;
    for (const EditPoint& pt : pts) s += "<dia:point val=\"" + Point(pt.x, pt.y) + "\"/>";
    return s;
}

// Makes one pass over the shapes and picks the Dia object by the kind in the shape's mapping.
// Shapes go straight to out, separate text objects are gathered in texts, and an object's id comes
// from its index, so a line can name a shape that is written after it.
std::string DiaXml(const EditChart& chart) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<dia:diagram xmlns:dia=\"http://www.lysator.liu.se/~alla/dia/\">\n"
        "<dia:layer name=\"Background\" visible=\"true\" active=\"true\">\n";
    // Held back until the loop ends, so that the separate text objects follow all shapes in the
    // layer.
    std::string texts;
    for (size_t i = 0; i < chart.shapes.size(); i++) {
        const EditShape& s = chart.shapes[i];
        const std::string style = Attr("line_style", Enum(LineStyle(s.nPenStyle)));
        switch (s.lpMap->kind) {
            case EK_RECT:
            case EK_ROUNDRECT:
            case EK_ELLIPSE:
            case EK_DOT:
            case EK_DIAMOND:
            case EK_PARALLELOGRAM: {
                const char* lpszType = s.lpMap->kind == EK_DIAMOND         ? "Flowchart - Diamond"
                                       : s.lpMap->kind == EK_PARALLELOGRAM ? "Flowchart - Parallelogram"
                                       : s.lpMap->kind == EK_RECT || s.lpMap->kind == EK_ROUNDRECT
                                           ? "Flowchart - Box"
                                           : "Flowchart - Ellipse";
                out += std::string("<dia:object type=\"") + lpszType + "\" version=\"0\" id=\"" + Id(i) + "\">";
                out += Attr("obj_pos", "<dia:point val=\"" + Point(s.x, s.y) + "\"/>");
                out += Attr("elem_corner", "<dia:point val=\"" + Point(s.x, s.y) + "\"/>");
                out += Attr("elem_width", Real(Cm(s.w))) + Attr("elem_height", Real(Cm(s.h)));
                out += Attr("border_width", Real(LineWidth(s))) + Attr("border_color", Color(s.crPen));
                // Only a dot is filled, in its pen colour; the other kinds get no background, so
                // what lies behind them stays visible.
                if (s.lpMap->kind == EK_DOT)
                    out += Attr("inner_color", Color(s.crPen)) + Attr("show_background", Bool(true));
                else
                    out += Attr("show_background", Bool(false));
                out += style + Attr("padding", Real(0));
                // The radius is an eighth of the longer side: a 200 by 80 box gets 25 hundredths,
                // 0.635 cm.
                if (s.lpMap->kind == EK_ROUNDRECT) out += Attr("corner_radius", Real(Cm(std::max(s.w, s.h) / 8)));
                // The slanted side runs two cells across over the full height. A height of 100
                // with cells of 25 gives atan2(100, 50), about 63.4 degrees. Without a cell size
                // the attribute is left out.
                if (s.lpMap->kind == EK_PARALLELOGRAM && chart.dCell > 0)
                    out += Attr("shear_angle", Real(std::atan2(s.h, 2 * chart.dCell) * 180 / M_PI));
                out += Attr("text", TextComposite(s, chart.dCell));
                out += "</dia:object>\n";
                break;
            }
            case EK_HEXAGON: {
                // The slanted ends take a quarter of the width, rounded down: a width of 150 gives
                // 37, so the top edge runs from x + 37 to x + 113.
                double q = std::floor(s.w / 4);
                // The corners go round from the upper left. Their number must agree with the 6
                // handed to CentreConnection below, or glued lines would meet the wrong point.
                std::vector<EditPoint> pts = {
                    {s.x + q, s.y},       {s.x + s.w - q, s.y}, {s.x + s.w, s.y + s.h / 2}, {s.x + s.w - q, s.y + s.h},
                    {s.x + q, s.y + s.h}, {s.x, s.y + s.h / 2}};
                out += "<dia:object type=\"Standard - Polygon\" version=\"0\" id=\"" + Id(i) + "\">";
                out += Attr("obj_pos", "<dia:point val=\"" + Point(pts[0].x, pts[0].y) + "\"/>");
                out += Attr("poly_points", PolyPoints(pts));
                out += Attr("line_color", Color(s.crPen)) + Attr("line_width", Real(LineWidth(s))) + style +
                       Attr("show_background", Bool(false));
                out += "</dia:object>\n";
                break;
            }
            case EK_PATH: {
                out += "<dia:group>";
                // Counts only the strokes written, so the ids O3_0, O3_1 and so on have no gaps
                // and stay distinct within the group.
                int k = 0;
                for (const auto& stroke : s.strokes) {
                    // A stroke needs two points to make a polyline, and the use of stroke[0] below
                    // relies on this check as well.
                    if (stroke.size() < 2) continue;
                    out += "<dia:object type=\"Standard - PolyLine\" version=\"0\" id=\"" + Id(i) + "_" +
                           std::to_string(k++) + "\">";
                    out += Attr("obj_pos", "<dia:point val=\"" + Point(stroke[0].x, stroke[0].y) + "\"/>");
                    out += Attr("poly_points", PolyPoints(stroke));
                    out += Attr("line_color", Color(s.crPen)) + Attr("line_width", Real(LineWidth(s))) + style;
                    out += "</dia:object>";
                }
                out += "</dia:group>\n";
                break;
            }
            case EK_LINE: {
                out += "<dia:object type=\"Standard - Line\" version=\"0\" id=\"" + Id(i) + "\">";
                out += Attr("obj_pos", "<dia:point val=\"" + Point(s.pt[0].x, s.pt[0].y) + "\"/>");
                out += Attr("conn_endpoints", "<dia:point val=\"" + Point(s.pt[0].x, s.pt[0].y) +
                                                  "\"/><dia:point val=\"" + Point(s.pt[1].x, s.pt[1].y) + "\"/>");
                out += Attr("line_color", Color(s.crPen)) + Attr("line_width", Real(LineWidth(s))) + style;
                int nArrow = DiaArrow(s.lpMap);
                // Both must be set: the mapping names an arrow and the line has a head. A head at
                // 1 belongs to the first point, any other nonzero value to the second.
                if (nArrow && s.nHeadAt) {
                    const char* lpszEnd = s.nHeadAt == 1 ? "start_arrow" : "end_arrow";
                    out += Attr(lpszEnd, Enum(nArrow));
                    out += Attr(s.nHeadAt == 1 ? "start_arrow_length" : "end_arrow_length", Real(Cm(s.dHeadLength)));
                    // dHeadHalf is half the head's width, hence the doubling: 5 gives 10
                    // hundredths, 0.254 cm.
                    out += Attr(s.nHeadAt == 1 ? "start_arrow_width" : "end_arrow_width", Real(Cm(2 * s.dHeadHalf)));
                }
                std::string connections;
                // e serves as the index into iGlue and as Dia's handle number, 0 for the line's
                // start and 1 for its end.
                for (int e = 0; e < 2; e++) {
                    // A negative index marks an end that touches no shape. Any other value is used
                    // directly as an index into chart.shapes.
                    if (s.iGlue[e] < 0) continue;
                    int nPoint = CentreConnection(chart.shapes[(size_t)s.iGlue[e]], 6);
                    // The line touches a kind without a usable centre point, such as a group; the
                    // end keeps its coordinates but is not attached.
                    if (nPoint < 0) continue;
                    connections += "<dia:connection handle=\"" + std::to_string(e) + "\" to=\"" +
                                   Id((size_t)s.iGlue[e]) + "\" connection=\"" + std::to_string(nPoint) + "\"/>";
                }
                if (!connections.empty()) out += "<dia:connections>" + connections + "</dia:connections>";
                out += "</dia:object>\n";
                break;
            }
            // Text objects get nothing here and are written by the block below.
            default: break;
        }
        // Text of shapes that cannot hold it, and text objects.
        BOOL bOwnText = s.lpMap->kind == EK_HEXAGON || s.lpMap->kind == EK_PATH || s.lpMap->kind == EK_TEXT;
        // The box-like kinds already carry their text inside the object, so writing it here too
        // would show it twice.
        if (bOwnText && !s.text.empty()) {
            // The suffix keeps this id apart from the shape's own, which a hexagon has already
            // used.
            texts += "<dia:object type=\"Standard - Text\" version=\"1\" id=\"" + Id(i) + "_text\">";
            texts += Attr("obj_pos", "<dia:point val=\"" + Point(s.x + s.w / 2, s.y + s.h / 2) + "\"/>");
            texts += Attr("text", TextComposite(s, chart.dCell));
            texts += "</dia:object>\n";
        }
    }
    out += texts;
    out += "</dia:layer>\n</dia:diagram>\n";
    return out;
}
