// The chart as shapes and lines for other editors: the mapping of every
// shape family and line type to each format, the walk of the chart store at
// the print scale, the outlines of shapes no format has as its own
// (recorded from the family drawers, as the metafile export records them),
// the glue of line ends to the shapes they touch, and the file written in
// one piece through the replacement mechanism.
#include "output/editable.h"
#include "output/export.h"
#include "output/output.h"

#include "model/chart.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "output/printparms.h"
#include "render/render.h"
#include "render/shapes.h"
#include "view/coords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// The mapping, shape family by family and line type by line type. The
// README shows the same table.
static const EDITMAP EditMaps[] = {
    // byClass, first, last, kind, head, what, OpenDocument, Dia, draw.io
    {RECTANGLE, 10, 10, EK_RECT, EH_NONE, "box", "draw:rect", "Flowchart - Box", "rounded=0"},
    {RECTANGLE, 11, 11, EK_ROUNDRECT, EH_NONE, "rounded box", "draw:rect (draw:corner-radius)",
     "Flowchart - Box (corner_radius)", "rounded=1"},
    {RECTANGLE, 15, 15, EK_PARALLELOGRAM, EH_NONE, "parallelogram", "draw:polygon", "Flowchart - Parallelogram",
     "shape=parallelogram"},
    {RECTANGLE, 12, 33, EK_PATH, EH_NONE, "other boxes", "draw:custom-shape", "Group of Standard - PolyLine",
     "shape=stencil(outline)"},
    {DECISION, 70, 72, EK_DIAMOND, EH_NONE, "diamond", "draw:polygon", "Flowchart - Diamond", "rhombus"},
    {DECISION, 93, 93, EK_HEXAGON, EH_NONE, "hexagon", "draw:polygon", "Standard - Polygon", "shape=hexagon"},
    {DECISION, 73, 92, EK_PATH, EH_NONE, "other decisions", "draw:custom-shape", "Group of Standard - PolyLine",
     "shape=stencil(outline)"},
    {CIRCLE, 40, 40, EK_ELLIPSE, EH_NONE, "ellipse", "draw:ellipse", "Flowchart - Ellipse", "ellipse"},
    {CIRCLE, 54, 54, EK_ELLIPSE, EH_NONE, "ellipse, wide margins", "draw:ellipse", "Flowchart - Ellipse", "ellipse"},
    {CIRCLE, 56, 56, EK_DOT, EH_NONE, "solid dot", "draw:ellipse (filled)", "Flowchart - Ellipse (filled)",
     "ellipse (filled)"},
    {CIRCLE, 41, 63, EK_PATH, EH_NONE, "other circles and arcs", "draw:custom-shape", "Group of Standard - PolyLine",
     "shape=stencil(outline)"},
    {MOREOBJECTS1, 160, 183, EK_PATH, EH_NONE, "arrow pieces, cards, boxes", "draw:custom-shape",
     "Group of Standard - PolyLine", "shape=stencil(outline)"},
    {MOREOBJECTS2, 160, 167, EK_PATH, EH_NONE, "documents, delays, gates, arcs", "draw:custom-shape",
     "Group of Standard - PolyLine", "shape=stencil(outline)"},
    {MOREOBJECTS2, 168, 183, EK_TEXT, EH_NONE, "text only", "draw:frame (draw:text-box)", "Standard - Text", "text"},
    {TEXT, 0, 255, EK_TEXT, EH_NONE, "text", "draw:frame (draw:text-box)", "Standard - Text", "text"},
    {LINE, 100, 100, EK_LINE, EH_STICK, "stick head", "draw:connector, marker Stick", "Standard - Line, arrow 1",
     "endArrow=open"},
    {LINE, 101, 101, EK_LINE, EH_NONE, "plain line", "draw:connector", "Standard - Line", "endArrow=none"},
    {LINE, 102, 104, EK_LINE, EH_STICK, "stick head", "draw:connector, marker Stick", "Standard - Line, arrow 1",
     "endArrow=open"},
    {LINE, 105, 105, EK_LINE, EH_CLOSED, "closed head", "draw:connector, marker Triangle", "Standard - Line, arrow 2",
     "endArrow=block;endFill=0"},
    {LINE, 106, 106, EK_LINE, EH_FILLED, "filled head", "draw:connector, marker Triangle", "Standard - Line, arrow 3",
     "endArrow=block;endFill=1"},
    {LINE, 107, 107, EK_LINE, EH_CLOSED, "closed head", "draw:connector, marker Triangle", "Standard - Line, arrow 2",
     "endArrow=block;endFill=0"},
    {LINE, 108, 108, EK_LINE, EH_FILLED, "filled head", "draw:connector, marker Triangle", "Standard - Line, arrow 3",
     "endArrow=block;endFill=1"},
    {LINE, 109, 109, EK_LINE, EH_CLOSED, "closed head", "draw:connector, marker Triangle", "Standard - Line, arrow 2",
     "endArrow=block;endFill=0"},
    {LINE, 110, 110, EK_LINE, EH_FILLED, "filled head", "draw:connector, marker Triangle", "Standard - Line, arrow 3",
     "endArrow=block;endFill=1"},
    {LINE, 111, 111, EK_LINE, EH_CLOSED, "closed head", "draw:connector, marker Triangle", "Standard - Line, arrow 2",
     "endArrow=block;endFill=0"},
    {LINE, 112, 112, EK_LINE, EH_FILLED, "filled head", "draw:connector, marker Triangle", "Standard - Line, arrow 3",
     "endArrow=block;endFill=1"},
    {LINE, 113, 113, EK_LINE, EH_NOTCHED, "notched head", "draw:connector, marker Notched", "Standard - Line, arrow 23",
     "endArrow=classic;endFill=0"},
    {LINE, 114, 114, EK_LINE, EH_NOTCHEDFILLED, "notched filled head", "draw:connector, marker Notched",
     "Standard - Line, arrow 22", "endArrow=classic;endFill=1"},
    {LINE, 115, 115, EK_LINE, EH_NOTCHED, "notched head", "draw:connector, marker Notched", "Standard - Line, arrow 23",
     "endArrow=classic;endFill=0"},
    {LINE, 116, 116, EK_LINE, EH_NOTCHEDFILLED, "notched filled head", "draw:connector, marker Notched",
     "Standard - Line, arrow 22", "endArrow=classic;endFill=1"},
    {LINE, 117, 117, EK_LINE, EH_CLOSED, "closed head", "draw:connector, marker Triangle", "Standard - Line, arrow 2",
     "endArrow=block;endFill=0"},
    {LINE, 118, 118, EK_LINE, EH_FILLED, "filled head", "draw:connector, marker Triangle", "Standard - Line, arrow 3",
     "endArrow=block;endFill=1"},
    {LINE, 119, 120, EK_LINE, EH_CURVED, "curved open head", "draw:connector, marker Stick", "Standard - Line, arrow 1",
     "endArrow=open"},
    {LINE, 121, 121, EK_LINE, EH_NONE, "double line", "draw:connector", "Standard - Line", "shape=link"},
    {LINE, 122, 123, EK_LINE, EH_NONE, "hump, jog (drawn straight)", "draw:connector", "Standard - Line",
     "endArrow=none"},
    // Anything else: the outline as drawn.
    {0, 0, 255, EK_PATH, EH_NONE, "unknown", "draw:custom-shape", "Group of Standard - PolyLine",
     "shape=stencil(outline)"},
};

// The first matching row wins, so a row for a single type must stand before the range around it:
// rectangle type 15 is a parallelogram although the row 12 to 33 covers it too. The result is
// never NULL, and callers use it without a check.
const EDITMAP* FindEditMap(BYTE byClass, BYTE byType) {
    const int nMaps = (int)(sizeof(EditMaps) / sizeof(EditMaps[0]));
    // The last row is left out of the search and serves as the answer when nothing matches; it
    // must stay last in the table.
    for (int i = 0; i < nMaps - 1; i++)
        if (EditMaps[i].byClass == byClass && byType >= EditMaps[i].byFirst && byType <= EditMaps[i].byLast)
            return &EditMaps[i];
    return &EditMaps[nMaps - 1];
}

// --- shared by the writers -------------------------------------------------

std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not fall under the
    // control character test below.
    for (unsigned char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            // As a reference the line break survives in an attribute value, where an XML parser
            // would turn a plain newline into a space.
            case '\n': out += "&#10;"; break;
            default:
                // XML 1.0 has no other control characters.
                if (c < 0x20 && c != '\n' && c != '\t') continue;
                out += (char)c;
        }
    }
    return out;
}

// A COLORREF has red in its lowest byte, so the parts are taken out one by one: RGB(255, 128, 0)
// gives "#ff8000". The buffer holds exactly these seven characters and the zero.
std::string HexColor(COLORREF cr) {
    char sz[8];
    snprintf(sz, sizeof(sz), "#%02x%02x%02x", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return sz;
}

// Coordinates with at most four decimals: 12.5 prints as "12.5000" and ends as "12.5", 100 as
// "100.0000" and ends as "100". The point is always printed, and it stops the loop before the
// zeros of the whole part.
std::string Number(double d) {
    char sz[32];
    snprintf(sz, sizeof(sz), "%.4f", d);
    // Trailing zeros say nothing.
    char* p = sz + strlen(sz) - 1;
    while (p > sz && *p == '0') *p-- = '\0';
    if (*p == '.') *p = '\0';
    // A tiny negative value such as -0.00001 rounds to "-0.0000" and is left as "-0" by the
    // trimming.
    if (strcmp(sz, "-0") == 0) return "0";
    return sz;
}

// The characters 0x80..0x9F of code page 1252 (0: not assigned).
static const unsigned short CP1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A chart's text in UTF-8: CR LF (and the soft break CR CR LF) as '\n'.
static std::string ChartTextToUtf8(LPCSTR lpText, size_t nMax) {
    std::string out;
    const unsigned char* lpEnd = (const unsigned char*)lpText + nMax;
    // The text ends at its zero byte or after nMax bytes, whichever comes first, so a text without
    // a terminator does not run past its block.
    for (const unsigned char* p = (const unsigned char*)lpText; p < lpEnd && *p; p++) {
        unsigned c = *p;
        // Dropping each CR leaves just the LF of both kinds of break, so CR LF and CR CR LF come
        // out as a single '\n'.
        if (c == '\r') continue;
        // Only 0x80 to 0x9F needs the table; from 0xA0 up the code page and Unicode have the same
        // numbers. An unassigned code becomes U+FFFD, the replacement character.
        if (c >= 0x80 && c < 0xA0) c = CP1252High[c - 0x80] ? CP1252High[c - 0x80] : 0xFFFD;
        if (c < 0x80)
            out += (char)c;
        else if (c < 0x800) {
            // Two bytes: 0xE9 is split into 3 and 0x29 and becomes C3 A9.
            out += (char)(0xC0 | (c >> 6));
            out += (char)(0x80 | (c & 0x3F));
        } else {
            // Three bytes are enough for the largest value in the table: 0x80 maps to 0x20AC and
            // becomes E2 82 AC.
            out += (char)(0xE0 | (c >> 12));
            out += (char)(0x80 | ((c >> 6) & 0x3F));
            out += (char)(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// --- outlines from the family drawers --------------------------------------

#define ARCSTEPS 32
// The most points kept of one figure (the shaded bands are a line per
// unit) and of all figures of a chart, so that memory stays bounded.
#define MAXFIGUREPOINTS 20000
#define MAXCHARTPOINTS 2000000

// Turns drawing calls into strokes, each a list of points joined by straight lines. Input has y
// upward, as the drawers use it, and the stored points have y downward. One collector serves one
// figure and counts its points; the budget behind the pointer is shared by the figures of a chart
// and only goes down.
class StrokeCollector {
public:
    StrokeCollector(std::vector<std::vector<EditPoint>>* lpStrokes, long* lplBudget)
        : m_strokes(lpStrokes), m_lplBudget(lplBudget) {}

    // A move only notes the position; the stroke is made by the first LineTo, so moves without a
    // line leave no empty strokes behind.
    void MoveTo(int x, int y) {
        m_x = x;
        m_y = y;
        m_bOpen = FALSE;
    }
    void LineTo(int x, int y) {
        // Lines that follow each other extend one stroke. After a move, or after an arc, rectangle
        // or polyline, the next line starts a new stroke from the remembered position, which those
        // figures do not change.
        if (!m_bOpen) {
            NewStroke();
            Add(m_x, m_y);
            m_bOpen = TRUE;
        }
        Add(x, y);
        m_x = x;
        m_y = y;
    }
    // Part of the ellipse in (l, t)-(r, b), counter-clockwise from the ray
    // toward (x3, y3) to the ray toward (x4, y4), y upward.
    void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4, BOOL bWhole) {
        // The absolute values allow the corners in either order; with y upward the top is the
        // larger number.
        double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = std::fabs(r - l) / 2.0, ry = std::fabs(t - b) / 2.0;
        // The two points give only directions from the centre, so their distance from the ellipse
        // has no effect.
        double a1 = std::atan2(y3 - cy, x3 - cx), a2 = std::atan2(y4 - cy, x4 - cx);
        // The end angle must lie beyond the start, or the sweep would run clockwise. From 90 to 0
        // degrees the end becomes 360, a sweep of 270. Equal angles give a full turn, as bWhole
        // does.
        if (bWhole) a2 = a1 + 2 * M_PI;
        while (a2 <= a1) a2 += 2 * M_PI;
        NewStroke();
        // The loop includes both ends, so 32 steps make 33 points, and a whole ellipse comes back
        // to its starting point. On a full turn a step is 11.25 degrees.
        for (int i = 0; i <= ARCSTEPS; i++) {
            double a = a1 + (a2 - a1) * i / ARCSTEPS;
            AddExact(cx + rx * std::cos(a), cy + ry * std::sin(a));
        }
        m_bOpen = FALSE;
    }
    void Rectangle(int l, int t, int r, int b) {
        NewStroke();
        // The first corner is added again at the end, since a stroke is not closed by itself.
        Add(l, t);
        Add(r, t);
        Add(r, b);
        Add(l, b);
        Add(l, t);
        m_bOpen = FALSE;
    }
    void Polyline(const std::vector<POINT>& pts, BOOL bClose) {
        if (pts.empty()) return;
        NewStroke();
        for (const POINT& pt : pts) Add(pt.x, pt.y);
        if (bClose) Add(pts[0].x, pts[0].y);
        m_bOpen = FALSE;
    }

private:
    void NewStroke() { m_strokes->emplace_back(); }
    void Add(int x, int y) { AddExact(x, y); }
    void AddExact(double x, double y) {
        // Once either limit is reached further points are dropped without an error, which can
        // leave a stroke cut short or empty; writers have to cope with strokes of fewer than two
        // points. NewStroke must have been called before, as the point goes to the last stroke.
        if (m_nPoints >= MAXFIGUREPOINTS || *m_lplBudget <= 0) return;
        m_nPoints++;
        (*m_lplBudget)--;
        // y downward from here on.
        m_strokes->back().push_back(EditPoint{x, -y});
    }

    std::vector<std::vector<EditPoint>>* m_strokes;
    long* m_lplBudget;
    int m_x = 0, m_y = 0;
    // TRUE while the last stroke may be continued by LineTo.
    BOOL m_bOpen = FALSE;
    int m_nPoints = 0;
};

// The strokes of a metafile's records: lines, arcs, ellipses, rectangles
// and polylines; everything else is not part of an outline.
static void StrokesFromMetaFile(HGLOBAL hBits, std::vector<std::vector<EditPoint>>* lpStrokes, long* lplBudget) {
    // The size of the memory block is the limit for reading. The records are walked by their own
    // sizes, and a record that does not fit ends the walk with the strokes found so far.
    DWORD dwSize = GlobalSize(hBits);
    const BYTE* lpBytes = (const BYTE*)GlobalLock(hBits);
    if (lpBytes == NULL) return;
    StrokeCollector collect(lpStrokes, lplBudget);
    // Values are 16-bit, low byte first, and signed because coordinates can be negative; the parts
    // of sizes and function codes are cast back to WORD.
    auto word = [&](DWORD at) -> int { return (INT16)(lpBytes[at] | (lpBytes[at + 1] << 8)); };
    // The records begin after the metafile header of nine words.
    DWORD at = 18;
    while (at + 6 <= dwSize) {
        // A record is its size in words as a 32-bit value, then the function code, then the
        // parameters. The size counts these three leading words too.
        DWORD dwWords = (DWORD)(WORD)word(at) | ((DWORD)(WORD)word(at + 2) << 16);
        WORD wFunction = (WORD)word(at + 4);
        // A size below 3 would make nParams wrap around and could stop the walk from advancing;
        // one above the remaining words would read past the block. Function 0 is the record that
        // ends a metafile.
        if (dwWords < 3 || dwWords > (dwSize - at) / 2 || wFunction == 0) break;
        DWORD nParams = dwWords - 3;
        // Parameters are stored in the reverse order of the GDI call, the last argument first, so
        // LineTo(x, y) is read as p(1), p(0). A parameter that the record does not have reads as
        // 0.
        auto p = [&](DWORD i) -> int { return i < nParams ? word(at + 6 + 2 * i) : 0; };
        switch (wFunction) {
            case META_MOVETO: collect.MoveTo(p(1), p(0)); break;
            case META_LINETO: collect.LineTo(p(1), p(0)); break;
            case META_RECTANGLE: collect.Rectangle(p(3), p(2), p(1), p(0)); break;
            // A whole ellipse starts from the middle of its right side, at angle 0; the end point
            // given here is replaced because bWhole is TRUE.
            case META_ELLIPSE: collect.Arc(p(3), p(2), p(1), p(0), p(1), (p(2) + p(0)) / 2, 0, 0, TRUE); break;
            case META_ARC: collect.Arc(p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0), FALSE); break;
            // The corner size in p(1) and p(0) is not used, so the outline has square corners.
            case META_ROUNDRECT: collect.Rectangle(p(5), p(4), p(3), p(2)); break;
            case META_POLYLINE:
            case META_POLYGON: {
                // Here the count comes first and the points follow in their natural order, x
                // before y.
                int n = p(0);
                // The count must fit the record: 3 points need 7 parameters. A record that fails
                // the test is passed over and the walk goes on with the next.
                if (n < 0 || (DWORD)(1 + 2 * n) > nParams) break;
                std::vector<POINT> pts((size_t)n);
                for (int i = 0; i < n; i++) pts[(size_t)i] = POINT{(INT16)p(1 + 2 * i), (INT16)p(2 + 2 * i)};
                collect.Polyline(pts, wFunction == META_POLYGON);
                break;
            }
        }
        // The size is in words, the position in bytes.
        at += dwWords * 2;
    }
    GlobalUnlock(hBits);
}

// The outline of one shape as its family drawer makes it, recorded in a
// metafile at the print scale with the chart's top-left corner at (x0, y0).
static void RecordOutline(LPOBJECT lpObject, LPSTR lpText, int x0, int y0, int nCell, EditShape* lpShape,
                          long* lplBudget) {
    // A metafile without a name is kept in memory. The drawer plays into it as if it were a
    // screen, then the records are read back as strokes. If a step fails, the shape simply keeps
    // no strokes and the export goes on.
    HDC hDC = CreateMetaFile(NULL);
    if (hDC == NULL) return;
    // A global flag, raised only while the drawer runs; it has to be lowered again before the
    // returns further down.
    bMetaFile = TRUE;
    // Any solid pen will do: only the geometry is read back, while colour, width and dash come
    // from the EditShape when the file is written.
    HPEN hPen = CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    HGDIOBJ hOldPen = SelectObject(hDC, hPen);
    switch (lpObject->byClass) {
        // A class without a case here draws nothing and ends with an empty outline.
        case RECTANGLE: DrawAllRects(0, hDC, lpObject, lpText, x0, y0, nCell); break;
        case DECISION: DrawAllDecs(0, hDC, lpObject, x0, y0, nCell); break;
        case CIRCLE: DrawAllCircles(0, hDC, lpObject, x0, y0, nCell); break;
        case MOREOBJECTS1: DrawAllObj1(0, hDC, lpObject, x0, y0, nCell); break;
        case MOREOBJECTS2: DrawAllObj2(0, hDC, lpObject, x0, y0, nCell); break;
    }
    // The pen must be out of the device context before it is deleted.
    if (hOldPen) SelectObject(hDC, hOldPen);
    if (hPen) DeleteObject(hPen);
    bMetaFile = FALSE;
    HMETAFILE hMF = CloseMetaFile(hDC);
    if (hMF == NULL) return;
    HGLOBAL hBits = GetMetaFileBits(hMF);
    if (hBits == 0) return;
    StrokesFromMetaFile(hBits, &lpShape->strokes, lplBudget);
    GlobalFree(hBits);
}

// --- the walk ----------------------------------------------------------------

// The head's half-width and length in cells, as the line drawer sizes them.
static void HeadSize(BYTE byType, double* lpdHalf, double* lpdLength) {
    // The values for types without a case, among them 100, 105, 106, 113 and 114. Results are in
    // cells and the caller scales them: type 102 at 10 units a cell has a half-width of 7.5 and a
    // length of 30. A new head size in the line drawer has to be repeated here.
    double hw = 3.0 / 8, len = 1.5;
    switch (byType) {
        case 102:
        case 107:
        case 108:
            hw = 0.75;
            len = 3;
            break;
        case 103:
        case 109:
        case 110:
            hw = 0.5;
            len = 1;
            break;
        case 104:
        case 117:
        case 118:
            hw = 1;
            len = 2;
            break;
        case 111:
        case 112:
            hw = 0.25;
            len = 0.5;
            break;
        case 115:
        case 116:
            hw = 0.75;
            len = 3;
            break;
        case 119:
            hw = 0.7;
            len = 2;
            break;
        case 120:
            hw = 1.0;
            len = 20.0 / 7;
            break;
    }
    *lpdHalf = hw;
    *lpdLength = len;
}

// The shape a line's end touches: the end on the outline of its bounds,
// within a grid unit; the smallest such shape, -1 for none.
static int GlueTarget(const EditChart& chart, EditPoint pt, double dTolerance) {
    int iBest = -1;
    double dBestArea = 0;
    for (size_t i = 0; i < chart.shapes.size(); i++) {
        const EditShape& s = chart.shapes[i];
        // Lines and texts are not targets, so a line never glues to another line or to itself.
        if (s.lpMap->kind == EK_LINE || s.lpMap->kind == EK_TEXT) continue;
        // The box widened by the tolerance is tested first because the distances below are taken
        // to the endless lines through the four sides; without it a point far off along such a
        // line would count as touching.
        if (pt.x < s.x - dTolerance || pt.x > s.x + s.w + dTolerance || pt.y < s.y - dTolerance ||
            pt.y > s.y + s.h + dTolerance)
            continue;
        // The distance to the nearest side also refuses ends well inside. With a box of 100 by 50
        // at the origin and a tolerance of 10, the end (105, 20) is 5 away and touches, while (50,
        // 25) is 25 away and does not.
        double d = std::min(std::min(std::fabs(pt.x - s.x), std::fabs(pt.x - s.x - s.w)),
                            std::min(std::fabs(pt.y - s.y), std::fabs(pt.y - s.y - s.h)));
        if (d > dTolerance) continue;
        double dArea = s.w * s.h;
        // The smaller area wins, so a shape set inside or against a larger one gets the line; on
        // equal areas the first in the chart stays.
        if (iBest < 0 || dArea < dBestArea) {
            iBest = (int)i;
            dBestArea = dArea;
        }
    }
    return iBest;
}

// Fills the chart in a fixed order: page grid, font size, origin, shapes, then glue. A FALSE comes
// after the message has been shown, so callers only return. From the creation of the printer
// context on, each way out must pass DeletePrinterDC.
BOOL BuildEditChart(LPCSTR lpszOut, EditChart* lpChart) {
    INT16 nAcross, nDown, nCell;
    POINT ptPage;
    hPrinterDC = CreatePageGridDC("FILE:", &nAcross, &nDown, &nCell, &ptPage);
    if (hPrinterDC == 0) {
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    // Values the grid did not give are replaced, so that the page size is never zero: one page
    // each way, 8.5 by 11 inches in hundredths. The page height arrives negative because y points
    // upward, and its sign is turned here.
    lpChart->nAcross = nAcross > 0 ? nAcross : 1;
    lpChart->nDown = nDown > 0 ? nDown : 1;
    lpChart->dPageWidth = ptPage.x > 0 ? ptPage.x : 850;
    lpChart->dPageHeight = ptPage.y < 0 ? -ptPage.y : 1100;
    lpChart->dCell = nCell;

    // The text size of the printout's 1X font.
    double dPoints1X = 10;
    GetNewFontHandle(0, &lf1XFont);
    if (hNewPrinterFont) {
        HGDIOBJ hOldFont = SelectObject(hPrinterDC, hNewPrinterFont);
        TEXTMETRIC tm;
        // Height without internal leading is the font's nominal size in hundredths of an inch, and
        // a point is 1/72 inch, hence 0.72: a height of 16 with a leading of 2 gives 10.08 points.
        // The test keeps the size above zero; otherwise the default of 10 stays.
        if (GetTextMetrics(hPrinterDC, &tm) && tm.tmHeight > tm.tmInternalLeading)
            dPoints1X = (tm.tmHeight - tm.tmInternalLeading) * 0.72;
        SelectObject(hPrinterDC, hOldFont);
    }

    RECT rcExtent;
    GetChartExtent(&rcExtent);
    // The chart's top-left corner in print units. Taking it off below puts the chart at (0, 0)
    // whatever its place on the grid.
    int x0 = rcExtent.left * nCell, y0 = rcExtent.top * nCell;

    // The data is locked only when the objects are, so one test of lpData covers both failures,
    // and just the lock that succeeded is released.
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    LPSTR lpData = lpObjects ? (LPSTR)GlobalLock(hData) : NULL;
    if (lpData == NULL) {
        if (lpObjects) GlobalUnlock(hObjects);
        DeletePrinterDC(0);
        ShowFileNoMemory(0);
        return FALSE;
    }
    long lBudget = MAXCHARTPOINTS;
    // Slot 0 is not exported, and a slot whose bounds are all zero is passed over as empty.
    for (int i = 1; i < CurHeader.NumberOfObjects; i++) {
        const RECT& rcSlot = lpObjects[i].rcBound;
        if (rcSlot.left == 0 && rcSlot.top == 0 && rcSlot.right == 0 && rcSlot.bottom == 0) continue;
        // A copy, because ObjectFromGrid changes it in place from cells to print units; the chart
        // store must stay in cells.
        OBJECT Object = lpObjects[i];
        LPSTR lpText = ObjectText(lpData, CurHeader.dwDataSize, &Object);
        ObjectFromGrid(&Object, nCell);
        RECT rc = Object.rcBound;
        NormalizeRect(&rc);
        EditShape s;
        s.lpMap = FindEditMap(Object.byClass, Object.byType);
        // The slot in the chart store differs from the index in chart.shapes as soon as a slot was
        // skipped. iGlue holds indexes, not slots.
        s.nSlot = i;
        s.x = rc.left - x0;
        // The store has y upward, so the distance down from the chart's top is y0 minus the
        // shape's top: with y0 = -20 and a top of -70 the shape lies at 50. The height below is
        // top minus bottom for the same reason.
        s.y = y0 - rc.top;
        s.w = rc.right - rc.left;
        s.h = rc.top - rc.bottom;
        s.crPen = UnPackPenColor(0, hPrinterDC, Object.byPenColor);
        s.nPenWidth = Object.byPenWidth;
        s.nPenStyle = Object.byPenStyle <= PS_NULL ? Object.byPenStyle : PS_SOLID;
        if (s.lpMap->kind == EK_LINE) {
            // The ends come from the object's own points and not from the normalized rectangle,
            // which has lost the line's direction.
            s.pt[0] = EditPoint{(double)Object.pt1.x - x0, (double)y0 - Object.pt1.y};
            s.pt[1] = EditPoint{(double)Object.pt2.x - x0, (double)y0 - Object.pt2.y};
            // Index 0 of pt is called end 1 here and index 1 end 2. A type mapped without a head
            // keeps the initial nHeadAt even if its style names a direction.
            if (s.lpMap->head != EH_NONE) {
                if (Object.byStyle == ARROWUP || Object.byStyle == ARROWLEFT) s.nHeadAt = 1;
                if (Object.byStyle == ARROWDOWN || Object.byStyle == ARROWRIGHT) s.nHeadAt = 2;
            }
            HeadSize(Object.byType, &s.dHeadHalf, &s.dHeadLength);
            s.dHeadHalf *= nCell;
            s.dHeadLength *= nCell;
        } else {
            // The limit is what remains of the data block from the start of this text.
            s.text = ChartTextToUtf8(lpText, CurHeader.dwDataSize - (DWORD)(lpText - lpData));
            s.bLeft = Object.byStyle == TEXT_LEFT;
            // Magnification 5 stands for half size, the others from 1 to 6 are plain factors, and
            // a value outside that range counts as 1. On a base of 10 points, 5 gives 5 points and
            // 6 gives 60.
            double dMag = Object.byTextMag == 5                            ? 0.5
                          : Object.byTextMag >= 1 && Object.byTextMag <= 6 ? Object.byTextMag
                                                                           : 1;
            s.dFontPoints = dPoints1X * dMag;
            // Only shapes without a form of their own need their strokes. The converted object and
            // the same origin are passed on, so the strokes share the coordinates of s.x and s.y.
            if (s.lpMap->kind == EK_PATH) RecordOutline(&Object, lpText, x0, y0, nCell, &s, &lBudget);
            if (s.lpMap->kind == EK_DOT) {
                // The dot is half a cell across at the rectangle's centre.
                double r = nCell / 2;
                // The bounds are replaced by those of the dot itself, so line ends are later
                // measured against the dot and not against the object's larger rectangle.
                s.x = (rc.left + rc.right) / 2 - x0 - r;
                s.y = y0 - (rc.top + rc.bottom) / 2 - r;
                s.w = s.h = 2 * r;
            }
        }
        lpChart->shapes.push_back(std::move(s));
    }
    GlobalUnlock(hObjects);
    GlobalUnlock(hData);
    DeletePrinterDC(0);

    // A second pass, because a line can stand before the shape it touches in the store, and the
    // indexes are final only when the list is complete. An end may be up to one cell away from a
    // shape's side.
    for (EditShape& s : lpChart->shapes) {
        if (s.lpMap->kind != EK_LINE) continue;
        for (int e = 0; e < 2; e++) s.iGlue[e] = GlueTarget(*lpChart, s.pt[e], nCell);
    }
    return TRUE;
}

// --- writing -------------------------------------------------------------------

// The file written beside its target and put in its place once complete.
static BOOL WriteWholeFile(LPCSTR lpszOut, const std::string& bytes) {
    WORD nErr = 0;
    int iFile = platform::CreateReplacement(lpszOut, &nErr);
    if (iFile == HFILE_ERROR || iFile < 0) {
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    BOOL bWritten = TRUE;
    for (size_t at = 0; bWritten && at < bytes.size();) {
        // Written in pieces of at most 32768 bytes. A piece written short counts as a failure and
        // ends the loop.
        UINT n = (UINT)std::min<size_t>(bytes.size() - at, 32768);
        if (_lwrite(iFile, (LPCSTR)bytes.data() + at, n) != n) bWritten = FALSE;
        at += n;
    }
    // The commit comes before the installation, so the target is replaced only after all bytes
    // were written and the commit succeeded.
    if (bWritten) bWritten = platform::CommitFile(iFile);
    // The installation is tried only if bWritten is still TRUE. Inside this branch TRUE therefore
    // means that the installation failed, and FALSE that the writing or the commit did and the
    // replacement still has to be discarded.
    if (!bWritten || !platform::InstallReplacement(iFile, lpszOut)) {
        if (bWritten) {
            // A failed install has closed and removed the file.
            ShowWriteError(0, lpszOut);
            return FALSE;
        }
        platform::DiscardReplacement(iFile);
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    if (_lclose(iFile) != 0) {
        ShowWriteError(0, lpszOut);
        return FALSE;
    }
    return TRUE;
}

// Either one flat XML file or the zip package with its separate parts, both from the same chart.
// The content is built in memory before the output file is touched, so a failed build leaves an
// existing file as it was.
BOOL ExportChartOdg(LPCSTR lpszOut, BOOL bFlat) {
    EditChart chart;
    if (!BuildEditChart(lpszOut, &chart)) return FALSE;
    if (bFlat) return WriteWholeFile(lpszOut, OdgFlatXml(chart));
    static const char szManifest[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.2\">\n"
        " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.graphics\"/>\n"
        " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
        " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n";
    // The order matters: an OpenDocument package is recognised by its mimetype entry, which has to
    // come first. The names of the two XML parts must agree with the manifest above.
    std::vector<std::pair<std::string, std::string>> files = {
        {"mimetype", "application/vnd.oasis.opendocument.graphics"},
        {"META-INF/manifest.xml", szManifest},
        {"styles.xml", OdgStylesXml(chart)},
        {"content.xml", OdgContentXml(chart)},
    };
    return WriteWholeFile(lpszOut, ZipArchive(files, TRUE));
}

BOOL ExportChartDia(LPCSTR lpszOut) {
    EditChart chart;
    if (!BuildEditChart(lpszOut, &chart)) return FALSE;
    return WriteWholeFile(lpszOut, DiaXml(chart));
}

BOOL ExportChartDrawio(LPCSTR lpszOut) {
    EditChart chart;
    if (!BuildEditChart(lpszOut, &chart)) return FALSE;
    return WriteWholeFile(lpszOut, DrawioXml(chart));
}
