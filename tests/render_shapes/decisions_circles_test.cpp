// The decision and circle families: every type's drawing calls against its
// table, the sizing rules and the reports of unknown types.
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/geometry.h"
#include "tests/render_shapes/shapes_fixture.h"

#include <functional>
#include <map>

using namespace shapestest;

namespace {

using Drawing = std::function<void(Expect&, const G&)>;

// Expected and recorded calls are compared in sequence, so the starting corner and the direction
// matter as much as the outline. The first point is repeated to close it.
void Diamond(Expect& e, const G& g) { e.Path({{g.L, g.MY}, {g.MX, g.T}, {g.R, g.MY}, {g.MX, g.B}, {g.L, g.MY}}); }

// The part shared by types 82 to 84: a line at g.T - 2c and a lower edge at g.B + 2c with a notch
// that dips to g.B. Type 83 is just this, while 82 adds the upright at g.L and 84 the one at g.R.
void Selector(Expect& e, const G& g) {
    int c = g.c;
    e.M(g.L, g.T - 2 * c).L(g.R, g.T - 2 * c);
    e.Path({{g.L, g.B + 2 * c}, {g.MX - c, g.B + 2 * c}, {g.MX, g.B}, {g.MX + c, g.B + 2 * c}, {g.R, g.B + 2 * c}});
}

const std::map<int, Drawing>& DecTable() {
    // The keys run from 70 to 93 without a gap, the 24 entries CheckTable insists on. A new type
    // needs an entry here and a new count there.
    static const std::map<int, Drawing> table = {
        {70, Diamond},
        {71, Diamond},
        {72, Diamond},
        {73,
         [](Expect& e, const G& g) {
             int d = 2 * g.c;
             // Offsets are taken off g.T and added to g.B because y grows upward. Pulling the four
             // diagonal corners in by 2c both ways gives eight vertices.
             e.Path({{g.L, g.MY},
                     {g.L + d, g.T - d},
                     {g.MX, g.T},
                     {g.R - d, g.T - d},
                     {g.R, g.MY},
                     {g.R - d, g.B + d},
                     {g.MX, g.B},
                     {g.L + d, g.B + d},
                     {g.L, g.MY}});
         }},
        {74,
         [](Expect& e, const G& g) {
             int y = g.T - 3 * g.c;
             // The flat edge lies 3c inside and the tip points down. Type 75 is the mirrored
             // shape, but its path begins at the tip, so the two point lists are not simple copies
             // of each other.
             e.Path({{g.L, y}, {g.R, y}, {g.MX, g.B}, {g.L, y}});
         }},
        {75,
         [](Expect& e, const G& g) {
             int y = g.B + 3 * g.c;
             e.Path({{g.MX, g.T}, {g.R, y}, {g.L, y}, {g.MX, g.T}});
         }},
        {76,
         [](Expect& e, const G& g) {
             // Types 76 to 79 share the measure 3c. The point is on the right in 76 and 77 and on
             // the left in 78 and 79, and the blunt side also stays 3c inside the rectangle. The
             // odd types repeat the outline of the one before and add the upright that cuts the
             // point off.
             int c3 = 3 * g.c;
             e.Path({{g.L + c3, g.T}, {g.R - c3, g.T}, {g.R, g.MY}, {g.R - c3, g.B}, {g.L + c3, g.B}, {g.L + c3, g.T}});
         }},
        {77,
         [](Expect& e, const G& g) {
             int c3 = 3 * g.c;
             e.Path({{g.L + c3, g.T}, {g.R - c3, g.T}, {g.R, g.MY}, {g.R - c3, g.B}, {g.L + c3, g.B}, {g.L + c3, g.T}});
             e.M(g.R - c3, g.T).L(g.R - c3, g.B);
         }},
        {78,
         [](Expect& e, const G& g) {
             int c3 = 3 * g.c;
             e.Path({{g.L + c3, g.T}, {g.R - c3, g.T}, {g.R - c3, g.B}, {g.L + c3, g.B}, {g.L, g.MY}, {g.L + c3, g.T}});
         }},
        {79,
         [](Expect& e, const G& g) {
             int c3 = 3 * g.c;
             e.Path({{g.L + c3, g.T}, {g.R - c3, g.T}, {g.R - c3, g.B}, {g.L + c3, g.B}, {g.L, g.MY}, {g.L + c3, g.T}});
             e.M(g.L + c3, g.T).L(g.L + c3, g.B);
         }},
        {80,
         [](Expect& e, const G& g) {
             // A triangle pointing right whose upright side stands 3c inside; type 81 is its
             // mirror image.
             int c3 = 3 * g.c;
             e.Path({{g.L + c3, g.T}, {g.R, g.MY}, {g.L + c3, g.B}, {g.L + c3, g.T}});
         }},
        {81,
         [](Expect& e, const G& g) {
             int c3 = 3 * g.c;
             e.Path({{g.R - c3, g.T}, {g.L, g.MY}, {g.R - c3, g.B}, {g.R - c3, g.T}});
         }},
        {82,
         [](Expect& e, const G& g) {
             Selector(e, g);
             e.M(g.L, g.T - 2 * g.c).L(g.L, g.B + 2 * g.c);
         }},
        {83, Selector},
        {84,
         [](Expect& e, const G& g) {
             Selector(e, g);
             e.M(g.R, g.T - 2 * g.c).L(g.R, g.B + 2 * g.c);
         }},
        {85, [](Expect& e, const G& g) { e.M(g.L, g.T).L(g.R, g.T).M(g.L, g.B).L(g.R, g.B); }},
        {86,
         [](Expect& e, const G& g) {
             // Going from a corner to the opposite one makes the two long strokes cross, so a
             // single closed path draws an hourglass.
             e.Path({{g.L, g.T}, {g.R, g.B}, {g.L, g.B}, {g.R, g.T}, {g.L, g.T}});
         }},
        {87,
         [](Expect& e, const G& g) {
             Diamond(e, g);
             // This relies on Diamond finishing at {g.L, g.MY}, as there is no M call in between.
             // Starting Diamond at another corner would break type 87 as well.
             e.L(g.R, g.MY);
         }},
        {88,
         [](Expect& e, const G& g) {
             int c = g.c;
             // The first five points are a closed diamond inset by c. The rest repeats its lower
             // corners shifted by (c, -c), which gives it depth: {g.MX, g.B + c} becomes {g.MX +
             // c, g.B}, and {g.R - c, g.MY} becomes {g.R, g.MY - c}. Type 89 shifts the upper
             // corners by (c, c) instead.
             e.Path({{g.L + c, g.MY},
                     {g.MX, g.T - c},
                     {g.R - c, g.MY},
                     {g.MX, g.B + c},
                     {g.L + c, g.MY},
                     {g.L + 2 * c, g.MY - c},
                     {g.MX + c, g.B},
                     {g.MX, g.B + c}});
             e.M(g.MX + c, g.B).L(g.R, g.MY - c).L(g.R - c, g.MY);
         }},
        {89,
         [](Expect& e, const G& g) {
             int c = g.c;
             e.Path({{g.L + c, g.MY},
                     {g.MX, g.T - c},
                     {g.R - c, g.MY},
                     {g.MX, g.B + c},
                     {g.L + c, g.MY},
                     {g.L + 2 * c, g.MY + c},
                     {g.MX + c, g.T},
                     {g.MX, g.T - c}});
             e.M(g.MX + c, g.T).L(g.R, g.MY + c).L(g.R - c, g.MY);
         }},
        {90,
         [](Expect& e, const G& g) {
             int c2 = 2 * g.c;
             e.Path({{g.L, g.T}, {g.R, g.T}, {g.R - c2, g.B}, {g.L + c2, g.B}, {g.L, g.T}});
         }},
        {91,
         [](Expect& e, const G& g) {
             e.Path({{g.L, g.T - g.c}, {g.R, g.T - g.c}, {g.R, g.MY}, {g.MX, g.B}, {g.L, g.MY}, {g.L, g.T - g.c}});
         }},
        {92,
         [](Expect& e, const G& g) {
             // This small diamond depends on c and the two middle coordinates alone, so it keeps
             // its size however large the rectangle is. The halving drops a remainder: c = 9 gives
             // h = 4.
             int h = g.c / 2, c = g.c;
             e.Path({{g.MX, g.MY + c}, {g.MX + h, g.MY}, {g.MX, g.MY - c}, {g.MX - h, g.MY}, {g.MX, g.MY + c}});
         }},
        {93,
         [](Expect& e, const G& g) {
             // The slant follows g.W here, unlike the fixed 3c of types 76 to 81, so it grows with
             // the shape.
             int q = g.W / 4;
             e.Path({{g.L + q, g.T},
                     {g.R - q, g.T},
                     {g.R, g.MY},
                     {g.R - q, g.B},
                     {g.L + q, g.B},
                     {g.L, g.MY},
                     {g.L + q, g.T}});
         }},
    };
    return table;
}

const std::map<int, Drawing>& CircleTable() {
    // Types 40 to 63, again 24 entries without a gap.
    static const std::map<int, Drawing> table = {
        {40, [](Expect& e, const G& g) { e.Ellipse(g.L, g.T, g.R, g.B); }},
        {41,
         [](Expect& e, const G& g) {
             // As in the GDI call, the last two points are where the arc starts and ends, and it
             // runs counterclockwise. Right to left is therefore the upper half, which the path
             // below completes, and type 42 swaps the points to get the lower half. Types 47 to 53
             // read the same way: 52 goes from right to top, a quarter, while 47 goes from left to
             // top the long way round, three quarters.
             e.Arc(g.L, g.T, g.R, g.B, g.R, g.MY, g.L, g.MY);
             e.Path({{g.L, g.MY}, {g.L, g.B}, {g.R, g.B}, {g.R, g.MY}});
         }},
        {42,
         [](Expect& e, const G& g) {
             e.Arc(g.L, g.T, g.R, g.B, g.L, g.MY, g.R, g.MY);
             e.Path({{g.L, g.MY}, {g.L, g.T}, {g.R, g.T}, {g.R, g.MY}});
         }},
        {43, [](Expect& e,
                const G& g) { e.Ellipse(g.L, g.T, g.R, g.B).Ellipse(g.L + g.c, g.T - g.c, g.R - g.c, g.B + g.c); }},
        {44,
         [](Expect& e, const G& g) {
             // Unlike type 43, the outer ellipse is pulled in by c above and below too, so the two
             // ellipses touch there and differ just in width.
             e.Ellipse(g.L, g.T - g.c, g.R, g.B + g.c).Ellipse(g.L + g.c, g.T - g.c, g.R - g.c, g.B + g.c);
         }},
        {45,
         [](Expect& e, const G& g) {
             // The arc starts at the point 0.6h right of the centre and 0.8h below it, which lies
             // on a circle of radius h. Scaling by 10 keeps the fractions in integers until one
             // final division. With g.R = 50, g.MY = 0 and h = 50 the point is (30, -40), and 30²
             // + 40² = 50².
             int h = g.W / 2, px = (10 * g.R - 4 * h) / 10, py = (10 * g.MY - 8 * h) / 10;
             e.Arc(g.L, g.T, g.R, g.B, px, py, g.MX, g.B);
             e.Path({{px, py}, {g.R, py}, {g.R, g.B}, {g.MX, g.B}});
         }},
        {46,
         [](Expect& e, const G& g) {
             int c = g.c;
             // An upright cylinder: the sides start halfway down the top ellipse, at g.T - c, and
             // end at g.B + c, where the lower half arc begins and ends.
             e.Ellipse(g.L, g.T, g.R, g.T - 2 * c);
             e.M(g.L, g.T - c).L(g.L, g.B + c).M(g.R, g.T - c).L(g.R, g.B + c);
             e.Arc(g.L, g.B + 2 * c, g.R, g.B, g.L, g.B + c, g.R, g.B + c);
         }},
        {47, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.L, g.MY, g.MX, g.T); }},
        {48, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.MX, g.B, g.MX, g.T); }},
        {49, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.MX, g.T, g.MX, g.B); }},
        {50, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.R, g.MY, g.L, g.MY); }},
        {51, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.L, g.MY, g.R, g.MY); }},
        {52, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.R, g.MY, g.MX, g.T); }},
        {53, [](Expect& e, const G& g) { e.Arc(g.L, g.T, g.R, g.B, g.MX, g.T, g.L, g.MY); }},
        {54, [](Expect& e, const G& g) { e.Ellipse(g.L, g.T, g.R, g.B); }},
        {55,
         [](Expect& e, const G& g) {
             int h = g.c / 2;
             e.Ellipse(g.SX - h, g.SY + h, g.SX + h, g.SY - h);
         }},
        {56,
         [](Expect& e, const G& g) {
             // Shrinking ellipses fill the dot from the outside in; c = 8 gives radii 4, 3, 2 and
             // 1. If c is below 2 the loop does not run and the pixel is all that is drawn.
             for (int n = g.c / 2; n >= 1; n--) e.Ellipse(g.SX - n, g.SY + n, g.SX + n, g.SY - n);
             e.Pixel(g.SX, g.SY, RGB(0, 0, 0));
         }},
        {57,
         [](Expect& e, const G& g) {
             int h = g.c / 2;
             // Half the height is c and half the width c / 2, so this one is about twice as tall
             // as it is wide.
             e.Ellipse(g.SX - h, g.SY + g.c, g.SX + h, g.SY - g.c);
         }},
        {58,
         [](Expect& e, const G& g) {
             int c = g.c;
             // Each box is 4c wide but just its outer half is drawn, which leaves a pair of round
             // brackets 2c deep.
             e.Arc(g.L, g.T, g.L + 4 * c, g.B, g.L + 2 * c, g.T, g.L + 2 * c, g.B);
             e.Arc(g.R - 4 * c, g.T, g.R, g.B, g.R - 2 * c, g.B, g.R - 2 * c, g.T);
         }},
        {59,
         [](Expect& e, const G& g) {
             int c = g.c, h = c / 2, Ym = g.SY, y1 = Ym + c, y3 = Ym - c, T = g.T, B = g.B;
             int x = g.L + c;
             // Four half arcs stacked from T through y1, Ym and y3 to B form the left brace: the
             // outer two bulge left, the inner two bulge right and meet in the tip at Ym.
             e.Arc(x - h, T, x + h, y1, x, T, x, y1).Arc(x - h, y1, x + h, Ym, x, Ym, x, y1);
             e.Arc(x - h, Ym, x + h, y3, x, y3, x, Ym).Arc(x - h, y3, x + h, B, x, y3, x, B);
             // The same four boxes around the other x, with start and end swapped in all four
             // calls, so each half bulges the opposite way.
             x = g.R - c;
             e.Arc(x - h, T, x + h, y1, x, y1, x, T).Arc(x - h, y1, x + h, Ym, x, y1, x, Ym);
             e.Arc(x - h, Ym, x + h, y3, x, Ym, x, y3).Arc(x - h, y3, x + h, B, x, B, x, y3);
         }},
        {60,
         [](Expect& e, const G& g) {
             int ex = g.W / 3, d = g.H / 3, L = g.L, T = g.T, R = g.R, B = g.B;
             e.M(L + ex, T).L(R - ex, T).M(R, T - d).L(R, B + d).M(L + ex, B).L(R - ex, B).M(L, T - d).L(L, B + d);
             // The arc boxes are centred on the corners of the rectangle, and the quarter inside
             // it is the one drawn, so the corners curve inward. Swapping a start and end point
             // would draw the other three quarters instead.
             e.Arc(L - ex, T + d, L + ex, T - d, L, T - d, L + ex, T);
             e.Arc(L - ex, B + d, L + ex, B - d, L + ex, B, L, B + d);
             e.Arc(R - ex, T + d, R + ex, T - d, R - ex, T, R, T - d);
             e.Arc(R - ex, B + d, R + ex, B - d, R, B + d, R - ex, B);
         }},
        {61,
         [](Expect& e, const G& g) {
             int ex = g.W / 3, d = g.H / 3, L = g.L, T = g.T, R = g.R, B = g.B;
             // The corners are cut at the same thirds as in type 60, but straight, so one closed
             // path is enough.
             e.Path({{L + ex, T},
                     {R - ex, T},
                     {R, T - d},
                     {R, B + d},
                     {R - ex, B},
                     {L + ex, B},
                     {L, B + d},
                     {L, T - d},
                     {L + ex, T}});
         }},
        {62,
         [](Expect& e, const G& g) {
             int c = g.c;
             // The cylinder of type 46 laid on its side: the full ellipse is at the right end, and
             // the left end shows just its outer half.
             e.Ellipse(g.R - 2 * c, g.T, g.R, g.B);
             e.M(g.L + c, g.T).L(g.R - c, g.T).M(g.L + c, g.B).L(g.R - c, g.B);
             e.Arc(g.L, g.T, g.L + 2 * c, g.B, g.L + c, g.T, g.L + c, g.B);
         }},
        {63,
         [](Expect& e, const G& g) {
             int c = g.c, L = g.L, T = g.T, R = g.R, B = g.B;
             e.Ellipse(L, T, R, T - 2 * c);
             // Each lower half arc starts and ends at the middle height of its own box, so the
             // rims follow one another at a distance of c. The lowest arc reaches down to g.B +
             // 2c, not to g.B.
             e.Arc(L, T - c, R, T - 3 * c, L, T - 2 * c, R, T - 2 * c);
             e.Arc(L, T - 2 * c, R, T - 4 * c, L, T - 3 * c, R, T - 3 * c);
             e.Arc(L, B + 4 * c, R, B + 2 * c, L, B + 3 * c, R, B + 3 * c);
             e.M(L, T - c).L(L, B + 3 * c).M(R, T - c).L(R, B + 3 * c);
         }},
    };
    return table;
}

void CheckTable(BYTE byClass, const std::map<int, Drawing>& table, void (*draw)(HWND, HDC, LPOBJECT, int, int, int)) {
    // The loops visit just the types found in the table, so a dropped entry would otherwise go
    // unnoticed.
    ASSERT_EQ(table.size(), 24u);
    HDC hDC = NewRecordingDC();
    for (const Config& k : Configs()) {
        for (const auto& [nType, drawing] : table) {
            OBJECT o = MakeShape(byClass, (BYTE)nType, k.rc);
            o.byPenWidth = (BYTE)k.w;
            // One recording DC serves all rounds, so the calls of the previous shape have to go
            // before the next is drawn.
            platform::ClearRecordedCalls(hDC);
            draw(0, hDC, &o, k.xOrg, k.yOrg, k.c);
            Expect e;
            drawing(e, MakeG(k));
            EXPECT_EQ(Recorded(hDC), e.Calls()) << Describe(k, nType) << "\n" << Joined(Recorded(hDC));
        }
    }
    DeleteDC(hDC);
}

class DecisionShapes : public ShapesTest {};
class CircleShapes : public ShapesTest {};

TEST_F(DecisionShapes, EveryTypeDrawsItsTableInEveryConfiguration) {
    CheckTable(DECISION, DecTable(), DrawAllDecs);
    // Matching calls are not enough: no type may have been reported as unknown on the way.
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(CircleShapes, EveryTypeDrawsItsTableInEveryConfiguration) {
    CheckTable(CIRCLE, CircleTable(), DrawAllCircles);
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(CircleShapes, EveryArcTakesThePlotterEnlargement) {
    iArcEnlarge = 1;
    HDC hDC = NewRecordingDC(DT_PLOTTER);
    Config k = Configs()[1];
    // Type 63 draws an ellipse and three arcs, so an arc that misses the enlargement shows up
    // beside those that get it.
    OBJECT o = MakeShape(CIRCLE, 63, k.rc);
    DrawAllCircles(0, hDC, &o, k.xOrg, k.yOrg, k.c);
    G g = MakeG(k);
    int c = g.c, L = g.L, T = g.T, R = g.R, B = g.B;
    Expect e;
    e.Ellipse(L, T, R, T - 2 * c);
    // The enlargement moves the right edge out by 1 and the bottom edge down by 1, which is a
    // minus because y grows upward. The start and end points stay as in the table, and so does the
    // ellipse above.
    e.Arc(L, T - c, R + 1, T - 3 * c - 1, L, T - 2 * c, R, T - 2 * c);
    e.Arc(L, T - 2 * c, R + 1, T - 4 * c - 1, L, T - 3 * c, R, T - 3 * c);
    e.Arc(L, B + 4 * c, R + 1, B + 2 * c - 1, L, B + 3 * c, R, B + 3 * c);
    e.M(L, T - c).L(L, B + 3 * c).M(R, T - c).L(R, B + 3 * c);
    EXPECT_EQ(Recorded(hDC), e.Calls());
    DeleteDC(hDC);
}

TEST_F(DecisionShapes, SizingMarginsAndTheUnknownType) {
    struct Case {
        int nType, mx, my;
    } cases[] = {{70, 4, 4}, {71, 2, 2}, {72, 6, 6}, {73, 3, 3}, {89, 3, 3}, {74, 2, 4}, {79, 4, 1},
                 {80, 4, 2}, {84, 2, 3}, {92, 1, 1}, {90, 2, 1}, {93, 2, 2}, {94, 2, 2}};
    for (const Case& tc : cases) {
        for (int nChars : {0, 6, 32}) {
            OBJECT o = MakeShape(DECISION, (BYTE)tc.nType, {0, 0, 0, 0});
            o.pt1 = {10, 20};
            SetUpBoundingRect(0, &o, nChars, 4, 9);
            int w = nChars > 30 ? nChars + 2 : nChars;
            // For type 70 with 6 characters this is 9 * (6 + 8) / 2 = 63 and 9 * (4 + 8) / 2 = 54,
            // so left is -53 and top is 74. With 32 characters the width counts as 34.
            int hw = 9 * (w + 2 * tc.mx) / 2, hh = 9 * (4 + 2 * tc.my) / 2;
            EXPECT_EQ(o.rcBound.left, 10 - hw) << tc.nType;
            EXPECT_EQ(o.rcBound.top, 20 + hh) << tc.nType;
        }
    }
    // Type 94 lies just past the last known one. It still gets margins of 2 and 2, and it is
    // reported once for each of the three text lengths.
    ASSERT_EQ(diagnostics.size(), 3u);
    EXPECT_EQ(diagnostics[0], "Default case\nFunction: switch(lpObject->byType)\nModule: SetUpAllDecs");
}

TEST_F(CircleShapes, SquareTypesStayRoundAndTheRestUseMargins) {
    // Squares: s = (max(nChars, nHalfLines) + 2m) * unit / 2, no extra for
    // long lines.
    struct Case {
        int nType;
        bool bSquare;
        int m1, m2;  // square margin, or (mx, my)
    } cases[] = {{40, true, 1, 0},  {45, true, 1, 0},  {53, true, 1, 0},  {43, true, 2, 0},  {44, true, 2, 0},
                 {46, false, 1, 3}, {54, false, 2, 1}, {59, false, 2, 1}, {56, false, 1, 1}, {58, false, 3, 1},
                 {62, false, 3, 1}, {60, false, 2, 2}, {63, false, 1, 5}, {64, true, 1, 0}};
    int texts[][2] = {{0, 2}, {6, 4}, {32, 2}, {2, 10}};
    for (const Case& tc : cases) {
        for (auto& t : texts) {
            OBJECT o = MakeShape(CIRCLE, (BYTE)tc.nType, {0, 0, 0, 0});
            // A centre away from the origin, with one negative coordinate, lets a wrong sign or a
            // forgotten offset show.
            o.pt1 = {-7, 3};
            SetUpBoundingRect(0, &o, t[0], t[1], 9);
            int hw, hh;
            if (tc.bSquare) {
                // The larger measure sets both halves: for type 40 the text {2, 10} gives (10 + 2)
                // * 9 / 2 = 54 each way, so a tall narrow text still yields a circle.
                hw = hh = (std::max(t[0], t[1]) + 2 * tc.m1) * 9 / 2;
            } else {
                int w = t[0] > 30 ? t[0] + 2 : t[0];
                // For type 46 the text {6, 4} gives 9 * (6 + 2) / 2 = 36 across and 9 * (4 + 6) /
                // 2 = 45 up.
                hw = 9 * (w + 2 * tc.m1) / 2;
                hh = 9 * (t[1] + 2 * tc.m2) / 2;
            }
            EXPECT_EQ(o.rcBound.left, -7 - hw) << tc.nType << " chars " << t[0];
            EXPECT_EQ(o.rcBound.right, -7 + hw);
            EXPECT_EQ(o.rcBound.top, 3 + hh) << tc.nType << " lines " << t[1];
            EXPECT_EQ(o.rcBound.bottom, 3 - hh);
        }
    }
    // Type 64 is the unknown one here, sized like a plain circle with margin 1 and reported once
    // for each of the four texts.
    ASSERT_EQ(diagnostics.size(), 4u);
    EXPECT_EQ(diagnostics[0], "Default case\nFunction: switch(lpObject->byType)\nModule: SetUpAllCircles");
}

TEST_F(CircleShapes, UnknownTypesDrawNothingAndAreReported) {
    HDC hDC = NewRecordingDC();
    // 39 is one below the first circle type, and 94 further down is one above the last decision
    // type, so both ends of the known ranges are tried.
    OBJECT o = MakeShape(CIRCLE, 39, {0, 10, 10, 0});
    DrawAllCircles(0, hDC, &o, 0, 0, 4);
    o = MakeShape(DECISION, 94, {0, 10, 10, 0});
    DrawAllDecs(0, hDC, &o, 0, 0, 4);
    // Nothing clears the DC between the two draws, so this one check covers both families.
    EXPECT_TRUE(Recorded(hDC).empty());
    EXPECT_EQ(diagnostics,
              (std::vector<std::string>{"Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllCircles",
                                        "Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllDecs"}));
    DeleteDC(hDC);
}

}  // namespace
