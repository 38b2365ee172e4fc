// The rectangle family: every type's drawing calls against its table, a few
// outlines worked out by hand, the plotter polylines, the shading bands and
// the dotted sides.
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/geometry.h"
#include "tests/render_shapes/shapes_fixture.h"

#include <functional>
#include <map>

using namespace shapestest;

namespace {

using Drawing = std::function<void(Expect&, const G&)>;

// Appends one horizontal line of length len per row, starting at yFrom and stopping before yTo, so
// the end row stays undrawn and equal bounds give no call at all. The step follows the sign of yTo
// - yFrom: from 15 to 10 it draws rows 15, 14, 13, 12 and 11; from 10 to 15 rows 10 to 14.
void Shade(Expect& e, int x, int yFrom, int yTo, int len) {
    int step = yTo > yFrom ? 1 : -1;
    for (int y = yFrom; y != yTo; y += step) e.M(x, y).L(x + len, y);
}

// The line lies 6 * c below T when there is text and nEmptyCells * c below it when there is none:
// with T 70 and c 10 that is y 10, or y 60 for one empty cell. Its ends sit half of w inside the
// box, 22 for L 20 and w 4. The doubling before the division matters for an odd w at negative
// coordinates, because integer division cuts toward zero.
void TitleBar(Expect& e, const G& g, int nEmptyCells) {
    int y = g.T - (g.empty ? nEmptyCells : 6) * g.c;
    e.M((2 * g.L + g.w) / 2, y).L((2 * g.R - g.w) / 2, y);
}

// Maps a byType value to a function that appends the calls expected for it. The tests compare
// whole lists, so the order of calls and the direction of every line count as much as the
// coordinates. The map is built at the first call and shared afterwards. The y axis points up
// here: T is above B, and moving inward from the top means subtracting.
const std::map<int, Drawing>& RectTable() {
    static const std::map<int, Drawing> table = {
        {10, [](Expect& e, const G& g) { e.Box(g.L, g.T, g.R, g.B, g.w); }},
        {11,
         [](Expect& e, const G& g) {
             // A quarter of the longer side serves for both corner diameters, so the corners stay
             // circular on a flat box: 120 by 60 gives 30 and 30.
             int k = std::max(g.W, g.H) / 4;
             e.RoundRect(g.L, g.T, g.R, g.B, k, k);
         }},
        {12,
         [](Expect& e, const G& g) {
             int r = g.H / 2;
             e.M(g.L + r, g.T).L(g.R - r, g.T).M(g.L + r, g.B).L(g.R - r, g.B);
             // Arc runs counterclockwise from its first radial point to its second. Top to bottom
             // therefore gives the left half of the curve, and the right end has to go from bottom
             // to top; swapping the points would draw the opposite half.
             e.Arc(g.L, g.T, g.L + g.H, g.B, g.L + r, g.T, g.L + r, g.B);
             e.Arc(g.R - g.H, g.T, g.R, g.B, g.R - r, g.B, g.R - r, g.T);
         }},
        {13,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Box(g.L + c, g.T - c, g.R - c, g.B + c, g.w);
             // The upper band covers rows T - c to T - 1, the right band runs from T - c down to B
             // + 2 * c + 1. Both include row T - c, so the corner where they meet has no gap.
             Shade(e, g.L + 2 * c, g.T - c, g.T, g.W - 2 * c);
             Shade(e, g.R - c, g.T - c, g.B + 2 * c, c);
         }},
        {14,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Box(g.L, g.T, g.R, g.B, g.w);
             // The inner bars stop half of w short of the outer edges: with T 70, B 10 and w 4
             // they run from 68 to 12.
             e.M(g.L + c, (2 * g.T - g.w) / 2).L(g.L + c, (2 * g.B + g.w) / 2);
             e.M(g.R - c, (2 * g.T - g.w) / 2).L(g.R - c, (2 * g.B + g.w) / 2);
         }},
        {15,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Path({{g.L + 2 * c, g.T}, {g.R, g.T}, {g.R - 2 * c, g.B}, {g.L, g.B}, {g.L + 2 * c, g.T}});
         }},
        {16,
         [](Expect& e, const G& g) {
             e.Box(g.L, g.T, g.R, g.B, g.w);
             TitleBar(e, g, 1);
         }},
        {17,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Path({{g.R, g.B + 2 * c}, {g.R, g.T}, {g.L, g.T}, {g.L, g.B}});
             // The wavy bottom is made of two quarter ellipses. The first box is centred on L and
             // contributes its lower right quarter, rising from (L, B) to (MX, B + c). The second
             // is centred on R and contributes its upper left quarter, which meets the first there
             // and ends at (R, B + 2 * c), where the path above began.
             e.Arc(g.L - (g.R - g.L) / 2, g.B + 2 * c, g.MX, g.B, g.L, g.B, g.MX, g.B + c);
             e.Arc(g.MX, g.B + 2 * c, g.R + (g.R - g.L) / 2, g.B, g.R, g.B + 2 * c, g.MX, g.B + c);
         }},
        {18,
         [](Expect& e, const G& g) {
             // Three sides, open on the right. The type after it is open on the left and starts at
             // the bottom left, so neither list can stand in for the other.
             e.Path({{g.R, g.B}, {g.L, g.B}, {g.L, g.T}, {g.R, g.T}});
         }},
        {19,
         [](Expect& e, const G& g) {
             e.Path({{g.L, g.B}, {g.R, g.B}, {g.R, g.T}, {g.L, g.T}});
         }},
        {20,
         [](Expect& e, const G& g) {
             // Top and bottom come first and the two sides last, so one change of pen is enough
             // for the dotted sides. The pens themselves are not in this list;
             // ShadowRowsUseTheFillPenAndDottedSidesTheirOwnPen checks them.
             e.M(g.L, g.T).L(g.R, g.T).M(g.L, g.B).L(g.R, g.B);
             e.M(g.L, g.T).L(g.L, g.B).M(g.R, g.T).L(g.R, g.B);
         }},
        {21, [](Expect& e, const G& g) { e.M(g.L, g.T).L(g.R, g.T).M(g.L, g.B).L(g.R, g.B); }},
        {22,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.M(g.L + 2 * c, g.T).L(g.R, g.T).M(g.L + 2 * c, g.B).L(g.R, g.B);
             // Both arcs go from top to bottom and so both bulge to the left. The left one reaches
             // out to L + c, while the right one, centred on R, bends into the shape as far as R -
             // c.
             e.Arc(g.L + c, g.T, g.L + 3 * c, g.B, g.L + 2 * c, g.T, g.L + 2 * c, g.B);
             e.Arc(g.R - c, g.T, g.R + c, g.B, g.R, g.T, g.R, g.B);
         }},
        {23,
         [](Expect& e, const G& g) {
             int c = g.c;
             // The top left corner is cut off by c in both directions. Path does not close an
             // outline by itself, so the first point is repeated at the end.
             e.Path({{g.L + c, g.T}, {g.R, g.T}, {g.R, g.B}, {g.L, g.B}, {g.L, g.T - c}, {g.L + c, g.T}});
         }},
        {24,
         [](Expect& e, const G& g) {
             int c = g.c, MX = g.MX;
             e.M(g.L, g.T - c).L(g.L, g.B + c).M(g.R, g.T - c).L(g.R, g.B + c);
             // Each wave is a lower half ellipse followed by an upper half: the first arc runs
             // from left to right through the bottom, the second from right to left over the top.
             // The boxes are 2 * c high, so the curves start and end on B + c and T - c, which is
             // where the straight sides stop.
             e.Arc(g.L, g.B + 2 * c, MX, g.B, g.L, g.B + c, MX, g.B + c);
             e.Arc(MX, g.B + 2 * c, g.R, g.B, g.R, g.B + c, MX, g.B + c);
             e.Arc(g.L, g.T, MX, g.T - 2 * c, g.L, g.T - c, MX, g.T - c);
             e.Arc(MX, g.T, g.R, g.T - 2 * c, g.R, g.T - c, MX, g.T - c);
         }},
        {25,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.M(g.L + c, g.T).L(g.R - c, g.T).M(g.L + c, g.B).L(g.R - c, g.B);
             e.Arc(g.L, g.T, g.L + 2 * c, g.B, g.L + c, g.T, g.L + c, g.B);
             e.Arc(g.R - 2 * c, g.T, g.R, g.B, g.R - c, g.B, g.R - c, g.T);
         }},
        {26,
         [](Expect& e, const G& g) {
             int c = g.c;
             // The top edge climbs by 2 * c from left to right. The bottom edge lies at B + 2 * c,
             // so the lowest strip of the rectangle stays empty.
             e.Path({{g.L, g.T - 2 * c}, {g.R, g.T}, {g.R, g.B + 2 * c}, {g.L, g.B + 2 * c}, {g.L, g.T - 2 * c}});
         }},
        {27,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Path({{g.R - 2 * c, g.B}, {g.L + 2 * c, g.B}, {g.L, g.MY}, {g.L + 2 * c, g.T}, {g.R - 2 * c, g.T}});
             // The arc's box is centred on R - 2 * c, where the path ends, and reaches no further
             // than R - c. With R 140 and c 10 the box spans 110 to 130, and the last 10 units
             // stay free.
             e.Arc(g.R - 3 * c, g.T, g.R - c, g.B, g.R - 2 * c, g.B, g.R - 2 * c, g.T);
         }},
        {28,
         [](Expect& e, const G& g) {
             int c = g.c;
             // The body lies between T - c and B + c, and at R - 2 * c the outline steps out to T
             // and B to form the head, whose tip is at (R, MY).
             e.Path({{g.L + c, g.T - c},
                     {g.R - 2 * c, g.T - c},
                     {g.R - 2 * c, g.T},
                     {g.R, g.MY},
                     {g.R - 2 * c, g.B},
                     {g.R - 2 * c, g.B + c},
                     {g.L + c, g.B + c},
                     {g.L + c, g.T - c}});
         }},
        {29,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Box(g.L + c, g.T - c, g.R - c, g.B + c, g.w);
             // The lower band holds rows B + c down to B + 1, and the right band stops at B + c +
             // 1, one row above it. Together they cover the corner without a missing or repeated
             // row.
             Shade(e, g.L + 2 * c, g.B + c, g.B, g.W - 2 * c);
             Shade(e, g.R - c, g.T - 2 * c, g.B + c, c);
         }},
        {30,
         [](Expect& e, const G& g) {
             int c = g.c;
             // One stroke draws the front face, returns to its top left corner and goes on around
             // the top and right faces. The edge from the back corner to the front one cannot be
             // part of that stroke and needs its own move.
             e.Path({{g.L + c, g.T - c},
                     {g.R - c, g.T - c},
                     {g.R - c, g.B + c},
                     {g.L + c, g.B + c},
                     {g.L + c, g.T - c},
                     {g.L + 2 * c, g.T},
                     {g.R, g.T},
                     {g.R, g.B + 2 * c},
                     {g.R - c, g.B + c}});
             e.M(g.R, g.T).L(g.R - c, g.T - c);
         }},
        {31,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Path(
                 {{g.L + c, g.T - c}, {g.R - c, g.T - c}, {g.R - c, g.B + c}, {g.L + c, g.B + c}, {g.L + c, g.T - c}});
             // Here the depth goes to the lower right, so this path starts at the front face's top
             // right corner and ends at its bottom left one. The remaining edge joins the two
             // lower right corners.
             e.Path({{g.R - c, g.T - c}, {g.R, g.T - 2 * c}, {g.R, g.B}, {g.L + 2 * c, g.B}, {g.L + c, g.B + c}});
             e.M(g.R, g.B).L(g.R - c, g.B + c);
         }},
        {32,
         [](Expect& e, const G& g) {
             // Half a cell, rounded down: a cell of 7 puts the second box 3 units inside the
             // first.
             int h = g.c / 2;
             e.Box(g.L, g.T, g.R, g.B, g.w);
             e.Box(g.L + h, g.T - h, g.R - h, g.B + h, g.w);
         }},
        {33,
         [](Expect& e, const G& g) {
             int k = std::max(g.W, g.H) / 4;
             e.RoundRect(g.L, g.T, g.R, g.B, k, k);
             // Without text the line sits two cells below the top here, against one cell for type
             // 16.
             TitleBar(e, g, 2);
         }},
    };
    return table;
}

class RectShapes : public ShapesTest {};

TEST_F(RectShapes, EveryTypeDrawsItsTableInEveryConfiguration) {
    // A map ignores a second entry with the same key, so a mistyped type number would silently
    // drop a shape. The count of 24, for types 10 to 33, catches that.
    ASSERT_EQ(RectTable().size(), 24u);
    HDC hDC = NewRecordingDC();
    for (const Config& k : Configs()) {
        for (const auto& [nType, drawing] : RectTable()) {
            OBJECT o = MakeShape(RECTANGLE, (BYTE)nType, k.rc);
            o.byPenWidth = (BYTE)k.w;
            char szText[] = "Hi";
            char szEmpty[] = "";
            // One DC serves the whole loop, so without this the list would still hold the calls of
            // the previous shapes.
            platform::ClearRecordedCalls(hDC);
            DrawAllRects(0, hDC, &o, k.empty ? szEmpty : szText, k.xOrg, k.yOrg, k.c);
            Expect e;
            drawing(e, MakeG(k));
            EXPECT_EQ(Recorded(hDC), e.Calls()) << Describe(k, nType) << "\n" << Joined(Recorded(hDC));
        }
    }
    // An unhandled type is reported through a message box, which the fixture stores here; an empty
    // list means no type fell through to the default branch.
    EXPECT_TRUE(diagnostics.empty());
    DeleteDC(hDC);
}

// A few shapes worked out by hand on one rectangle, so that a formula the
// table above shares with the drawing code still fails when it is wrong: a
// box 120 wide and 60 high with its corner at (20, 10) from the origin, the
// cell 10 units.
TEST_F(RectShapes, HandWorkedOutlines) {
    // Left, top, right, bottom, with the top above the bottom because y grows upward. MakeShape
    // sets pen width 0, which is why the boxes below are four lines and not one Rectangle call.
    const RECT rc = {20, 70, 140, 10};
    struct Case {
        int nType;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // The plain box, closed where it started.
        {10, {"MoveTo(20, 70)", "LineTo(140, 70)", "LineTo(140, 10)", "LineTo(20, 10)", "LineTo(20, 70)"}},
        // Rounded corners a quarter of the longer side (120 / 4).
        {11, {"RoundRect(20, 70, 140, 10, 30, 30)"}},
        // Straight top and bottom between two half circles of the height.
        {12,
         {"MoveTo(50, 70)", "LineTo(110, 70)", "MoveTo(50, 10)", "LineTo(110, 10)",
          "Arc(20, 70, 80, 10, 50, 70, 50, 10)", "Arc(80, 70, 140, 10, 110, 10, 110, 70)"}},
        // Slanted two cells: the top runs from 40 to the right, the bottom to 120.
        {15, {"MoveTo(40, 70)", "LineTo(140, 70)", "LineTo(120, 10)", "LineTo(20, 10)", "LineTo(40, 70)"}},
        // The box with a second one half a cell inside.
        {32,
         {"MoveTo(20, 70)", "LineTo(140, 70)", "LineTo(140, 10)", "LineTo(20, 10)", "LineTo(20, 70)", "MoveTo(25, 65)",
          "LineTo(135, 65)", "LineTo(135, 15)", "LineTo(25, 15)", "LineTo(25, 65)"}},
    };
    HDC hDC = NewRecordingDC();
    for (const Case& c : cases) {
        OBJECT o = MakeShape(RECTANGLE, (BYTE)c.nType, rc);
        platform::ClearRecordedCalls(hDC);
        DrawAllRects(0, hDC, &o, (LPSTR) "", 0, 0, 10);
        EXPECT_EQ(Recorded(hDC), c.calls) << "type " << c.nType << "\n" << Joined(Recorded(hDC));
    }
    // The same box seen from an origin at (30, -20): every point moves by it.
    OBJECT o = MakeShape(RECTANGLE, 10, rc);
    platform::ClearRecordedCalls(hDC);
    DrawAllRects(0, hDC, &o, (LPSTR) "", 30, -20, 10);
    // The origin is subtracted: x 20 - 30 gives -10, and y 70 - (-20) gives 90.
    EXPECT_EQ(Recorded(hDC), (std::vector<std::string>{"MoveTo(-10, 90)", "LineTo(110, 90)", "LineTo(110, 30)",
                                                       "LineTo(-10, 30)", "LineTo(-10, 90)"}));
    DeleteDC(hDC);
}

TEST_F(RectShapes, ArcsWithEnlargementGrowRightAndDown) {
    HDC hDC = NewRecordingDC();
    // A global of the drawing code. ShapesTest::SetUp puts it back to 0 before the next test.
    iArcEnlarge = 1;
    Config k = Configs()[1];
    G g = MakeG(k);
    OBJECT o = MakeShape(RECTANGLE, 25, k.rc);
    DrawAllRects(0, hDC, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
    int c = g.c;
    Expect e;
    e.M(g.L + c, g.T).L(g.R - c, g.T).M(g.L + c, g.B).L(g.R - c, g.B);
    // The enlargement moves the box's right edge by +1 and its bottom edge by -1, which is
    // downward here. The radial points keep their places, as do the straight lines.
    e.Arc(g.L, g.T, g.L + 2 * c + 1, g.B - 1, g.L + c, g.T, g.L + c, g.B);
    e.Arc(g.R - 2 * c, g.T, g.R + 1, g.B - 1, g.R - c, g.B, g.R - c, g.T);
    EXPECT_EQ(Recorded(hDC), e.Calls());

    // Types c and i take no enlargement: their curves are not "Arc+".
    platform::ClearRecordedCalls(hDC);
    o.byType = 12;
    DrawAllRects(0, hDC, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
    Expect plain;
    RectTable().at(12)(plain, g);
    EXPECT_EQ(Recorded(hDC), plain.Calls());
    DeleteDC(hDC);
}

// Returns 15 points as x, y pairs, from (x0, y0) down to (x0, y0 - 2 * r), bulging right for gs 1
// and left for gs -1. X and Y are hundredths of r. The centre is scaled up too and the sum divided
// once, so rounding acts on the final coordinate: x0 10, r 3, X 20 and gs -1 give 940 / 100 = 9,
// while dividing the offset alone would give 10.
std::vector<int> Semicircle(int x0, int y0, int r, int gs) {
    static const int X[15] = {0, 20, 40, 60, 80, 92, 98, 100, 98, 92, 80, 60, 40, 20, 0};
    static const int Y[15] = {0, 2, 8, 20, 40, 60, 80, 100, 120, 140, 160, 180, 192, 198, 200};
    std::vector<int> v;
    for (int k = 0; k < 15; k++) {
        v.push_back((100 * x0 + gs * r * X[k]) / 100);
        v.push_back((100 * y0 - r * Y[k]) / 100);
    }
    return v;
}

// Returns 13 points from (x0, y0) to (x1, y1). X is in hundredths of the width and Y in hundredths
// of h, which is half the total rise, so the callers pass y1 = y0 + 2 * h. The table stops at 90
// and 196, and the end point is appended as given, free of rounding.
std::vector<int> Wave(int x0, int y0, int x1, int y1, int h) {
    static const int X[12] = {0, 10, 20, 30, 40, 45, 50, 55, 60, 70, 80, 90};
    static const int Y[12] = {0, 4, 12, 24, 48, 68, 100, 132, 152, 176, 188, 196};
    std::vector<int> v;
    for (int k = 0; k < 12; k++) {
        v.push_back((100 * x0 + (x1 - x0) * X[k]) / 100);
        v.push_back((100 * y0 + h * Y[k]) / 100);
    }
    v.push_back(x1);
    v.push_back(y1);
    return v;
}

TEST_F(RectShapes, PlottersGetPolylinesAndMetafilesKeepArcs) {
    HDC hPlotter = NewRecordingDC(DT_PLOTTER);
    for (const Config& k : Configs()) {
        G g = MakeG(k);
        OBJECT o = MakeShape(RECTANGLE, 12, k.rc);
        platform::ClearRecordedCalls(hPlotter);
        DrawAllRects(0, hPlotter, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
        int r = g.H / 2;
        Expect e;
        e.M(g.L + r, g.T).L(g.R - r, g.T).M(g.L + r, g.B).L(g.R - r, g.B);
        // Both polylines start at the top, whereas the right-hand Arc starts at the bottom. With
        // an odd height r is rounded down, so they end at T - 2 * r: for a height of 61 that is 60
        // below T.
        e.Poly(Semicircle(g.L + r, g.T, r, -1)).Poly(Semicircle(g.R - r, g.T, r, 1));
        EXPECT_EQ(Recorded(hPlotter), e.Calls()) << Describe(k, 12);

        o.byType = 17;
        platform::ClearRecordedCalls(hPlotter);
        DrawAllRects(0, hPlotter, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
        Expect w;
        w.Path({{g.R, g.B + 2 * g.c}, {g.R, g.T}, {g.L, g.T}, {g.L, g.B}});
        // A single polyline replaces both arcs of the screen version, running from (L, B) to (R, B
        // + 2 * c).
        w.Poly(Wave(g.L, g.B, g.R, g.B + 2 * g.c, g.c));
        EXPECT_EQ(Recorded(hPlotter), w.Calls()) << Describe(k, 17);
    }

    // The polylines reach their ends exactly and pass the curve's middle.
    std::vector<int> s = Semicircle(100, 50, 40, 1);
    // Elements 14 and 15 are the eighth point, the middle of the bulge: 100 + 40 and 50 - 40.
    // Elements 28 and 29 are the last point, 2 * 40 below the start.
    EXPECT_EQ(s[14], 140);
    EXPECT_EQ(s[15], 10);
    EXPECT_EQ(s[28], 100);
    EXPECT_EQ(s[29], -30);
    std::vector<int> v = Wave(-10, 0, 30, 20, 10);
    EXPECT_EQ(v[12], 10);
    EXPECT_EQ(v[13], 10);

    // The same plotter while a metafile is recorded draws arcs.
    bMetaFile = TRUE;
    // With the metafile flag set, the plotter has to produce the same calls as the table for the
    // screen.
    for (int nType : {12, 17}) {
        Config k = Configs()[3];
        OBJECT o = MakeShape(RECTANGLE, (BYTE)nType, k.rc);
        platform::ClearRecordedCalls(hPlotter);
        DrawAllRects(0, hPlotter, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
        Expect e;
        RectTable().at(nType)(e, MakeG(k));
        EXPECT_EQ(Recorded(hPlotter), e.Calls()) << Describe(k, nType);
    }
    DeleteDC(hPlotter);
}

TEST_F(RectShapes, ShadowRowsUseTheFillPenAndDottedSidesTheirOwnPen) {
    HDC hDC = NewRecordingDC();
    Config k = Configs()[1];
    struct Case {
        BYTE byFillPenWidth;
        int nFillPens;  // pens created for the shading
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}};
    for (const Case& tc : cases) {
        // The shape's own pen is dashed, so a solid red pen among the recorded calls can be told
        // apart as the one for the shading rows.
        OBJECT o = MakeShape(RECTANGLE, 29, k.rc);
        o.byPenStyle = PS_DASH;
        o.byPenWidth = 1;
        o.byPenColor = 21;
        o.byFillPenWidth = tc.byFillPenWidth;
        platform::ClearRecordedCalls(hDC);
        DrawAllRects(0, hDC, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
        int nSolidRed = 0;
        for (const auto& call : platform::RecordedCalls(hDC))
            if (call.id == platform::CallId::SelectPen && call.args[0] == PS_SOLID &&
                call.args[2] == (int)RGB(255, 0, 0)) {
                // The recorded arguments are style, width and colour. The shading pen takes the
                // shape's colour but the fill pen's width.
                EXPECT_EQ(call.args[1], tc.byFillPenWidth);
                nSolidRed++;
            }
        EXPECT_EQ(nSolidRed, tc.nFillPens) << "fill pen width " << (int)tc.byFillPenWidth;
    }

    // Type l: a dotted pen of width 0 in the shape's colour for the sides,
    // then the shape's pen back.
    OBJECT o = MakeShape(RECTANGLE, 20, k.rc);
    o.byPenColor = 26;
    o.byPenWidth = 3;
    platform::ClearRecordedCalls(hDC);
    DrawAllRects(0, hDC, &o, (LPSTR) "", k.xOrg, k.yOrg, k.c);
    std::vector<platform::RecordedCall> pens;
    for (const auto& call : platform::RecordedCalls(hDC))
        if (call.id == platform::CallId::SelectPen) pens.push_back(call);
    // One selection for the dotted pen and one to return to the shape's pen. A fatal check,
    // because the first element is read next.
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].args, (std::vector<int>{PS_DOT, 0, (int)RGB(0, 0, 255)}));
    DeleteDC(hDC);
}

TEST_F(RectShapes, SizingMarginsAndTheUnknownType) {
    struct Case {
        int nType, mx, my;
    } cases[] = {{10, 1, 1}, {12, 3, 1}, {27, 3, 1}, {13, 2, 2}, {32, 2, 2}, {14, 2, 1},
                 {22, 2, 1}, {17, 1, 3}, {26, 1, 3}, {33, 1, 1}, {21, 1, 1}};
    // (nChars, nHalfLines): empty text, three and five characters on two
    // lines, and a line of 31 characters.
    int texts[][2] = {{0, 2}, {6, 4}, {32, 2}};
    for (const Case& tc : cases) {
        for (auto& t : texts) {
            OBJECT o = MakeShape(RECTANGLE, (BYTE)tc.nType, {0, 0, 0, 0});
            o.pt1 = {100, -50};
            SetUpBoundingRect(0, &o, t[0], t[1], 12);
            // A line of more than 30 counted characters gets two extra cells: 32 becomes 34.
            int w = t[0] > 30 ? t[0] + 2 : t[0];
            // Half extents around pt1. For type 12 with 6 characters and 4 half lines, hw is 12 *
            // (6 + 6) / 2 = 72 and hh is 12 * (4 + 2) / 2 = 36, giving 28 to 172 across and -14 to
            // -86 down.
            int hw = 12 * (w + 2 * tc.mx) / 2, hh = 12 * (t[1] + 2 * tc.my) / 2;
            EXPECT_EQ(o.rcBound.left, 100 - hw) << tc.nType << " chars " << t[0];
            EXPECT_EQ(o.rcBound.right, 100 + hw);
            EXPECT_EQ(o.rcBound.top, -50 + hh);
            EXPECT_EQ(o.rcBound.bottom, -50 - hh);
        }
    }
    EXPECT_TRUE(diagnostics.empty());

    OBJECT o = MakeShape(RECTANGLE, 34, {0, 0, 0, 0});
    SetUpBoundingRect(0, &o, 4, 2, 10);
    // The unknown type is still sized, with a margin of one on every side: 10 * (4 + 2) / 2 = 30
    // and 10 * (2 + 2) / 2 = 20 around the origin.
    EXPECT_EQ(o.rcBound.left, -30);
    EXPECT_EQ(o.rcBound.top, 20);
    HDC hDC = NewRecordingDC();
    DrawAllRects(0, hDC, &o, (LPSTR) "", 0, 0, 10);
    EXPECT_TRUE(Recorded(hDC).empty());
    // Sizing and drawing report separately and in that order, while drawing leaves no geometry
    // behind.
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[0], "Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllRects");
    EXPECT_EQ(diagnostics[1], "Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllRects");
    DeleteDC(hDC);
}

}  // namespace
