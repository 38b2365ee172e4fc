// The two More Objects families: drawing calls of every type, the wavy
// bottoms on plotters and metafiles, sizing and unknown types.
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/geometry.h"
#include "tests/render_shapes/shapes_fixture.h"

#include <functional>
#include <map>

using namespace shapestest;

namespace {

using Drawing = std::function<void(Expect&, const G&)>;
using P = std::pair<int, int>;

// Pieces around the stored centre (X, Y): b = c/2, q = 3c/4, o = c + 1.
#define PIECE(body)                                                           \
    [](Expect& e, const G& g) {                                               \
        int X = g.SX, Y = g.SY, c = g.c, b = c / 2, q = 3 * c / 4, o = c + 1; \
        (void)q;                                                              \
        (void)o;                                                              \
        body;                                                                 \
    }
// Wraps drawing statements that work from the box edges relative to the origin. MX and MY are
// halved after the origin is subtracted, while PIECE takes a centre halved before. For the
// rectangle from -40 to 101 with origin 37, MX is (-77 + 64) / 2 = -6 but X is 61 / 2 - 37 = -7,
// so the two macros cannot be swapped. The void casts silence warnings about names a body leaves
// unused. Commas in a body must sit inside parentheses, or the preprocessor splits the argument.
#define BOX(body)                                                              \
    [](Expect& e, const G& g) {                                                \
        int L = g.L, T = g.T, R = g.R, B = g.B, c = g.c, MX = g.MX, MY = g.MY; \
        (void)MX;                                                              \
        (void)MY;                                                              \
        (void)c;                                                               \
        body;                                                                  \
    }

// Expected paths for MOREOBJECTS1 by type number. Types 160 to 172 are built around the stored
// centre and depend on the cell size alone; 173 to 183 stretch with the box. Strokes are listed in
// drawing order and direction, because the comparison covers both.
const std::map<int, Drawing>& Obj1Table() {
    // The centred pieces have strokes that start c from the centre and end at c + 1, since GDI
    // leaves the last point of a line undrawn. At c = 9 the measures are b = 4, q = 6 and o = 10.
    // At c = 1 both b and q are 0, so the two sides of a piece fall on the same line. In the
    // stacked figures, such as 175 and 176, the front sheet is a closed path and those behind are
    // open paths that leave out what the front one hides.
    static const std::map<int, Drawing> table = {
        {160, PIECE(e.Path(
                  {{X - b, Y + c}, {X - b, Y}, {X - q, Y}, {X, Y - c}, {X + q, Y}, {X + b, Y}, {X + b, Y + c + 1}}))},
        {161, PIECE(e.Path(
                  {{X - b, Y - c}, {X - b, Y}, {X - q, Y}, {X, Y + c}, {X + q, Y}, {X + b, Y}, {X + b, Y - c - 1}}))},
        {162, PIECE(e.Path(
                  {{X + c, Y + b}, {X, Y + b}, {X, Y + q}, {X - c, Y}, {X, Y - q}, {X, Y - b}, {X + c + 1, Y - b}}))},
        {163, PIECE(e.Path(
                  {{X - c, Y + b}, {X, Y + b}, {X, Y + q}, {X + c, Y}, {X, Y - q}, {X, Y - b}, {X - c - 1, Y - b}}))},
        {164, PIECE(e.Path({{X - c, Y + b}, {X - b, Y + b}, {X - b, Y + o}});
                    e.Path({{X + b, Y + c}, {X + b, Y + b}, {X + o, Y + b}});
                    e.Path({{X + c, Y - b}, {X + b, Y - b}, {X + b, Y - o}});
                    e.Path({{X - b, Y - c}, {X - b, Y - b}, {X - o, Y - b}}))},
        {165,
         PIECE(e.Path({{X - c, Y + b}, {X - b, Y + b}, {X - b, Y + o}});
               e.Path({{X + b, Y + c}, {X + b, Y + b}, {X + o, Y + b}}); e.Path({{X - c, Y - b}, {X + o, Y - b}}))},
        {166, PIECE(e.Path({{X - c, Y + b}, {X + o, Y + b}}); e.Path({{X + c, Y - b}, {X + b, Y - b}, {X + b, Y - o}});
                    e.Path({{X - b, Y - c}, {X - b, Y - b}, {X - o, Y - b}}))},
        {167, PIECE(e.Path({{X - c, Y + b}, {X - b, Y + b}, {X - b, Y + o}}); e.Path({{X + b, Y + c}, {X + b, Y - o}});
                    e.Path({{X - b, Y - c}, {X - b, Y - b}, {X - o, Y - b}}))},
        {168, PIECE(e.Path({{X - b, Y + c}, {X - b, Y - o}}); e.Path({{X + b, Y + c}, {X + b, Y + b}, {X + o, Y + b}});
                    e.Path({{X + c, Y - b}, {X + b, Y - b}, {X + b, Y - o}}))},
        {169, PIECE(e.Path({{X - b, Y + c}, {X - b, Y - b}, {X + o, Y - b}});
                    e.Path({{X + b, Y + c}, {X + b, Y + b}, {X + o, Y + b}}))},
        {170, PIECE(e.Path({{X - c, Y + b}, {X - b, Y + b}, {X - b, Y + o}});
                    e.Path({{X + b, Y + c}, {X + b, Y - b}, {X - o, Y - b}}))},
        {171, PIECE(e.Path({{X - b, Y - c}, {X - b, Y + b}, {X + o, Y + b}});
                    e.Path({{X + c, Y - b}, {X + b, Y - b}, {X + b, Y - o}}))},
        {172, PIECE(e.Path({{X - c, Y + b}, {X + b, Y + b}, {X + b, Y - o}});
                    e.Path({{X - b, Y - c}, {X - b, Y - b}, {X - o, Y - b}}))},
        {173, BOX(e.Path({{L, T}, {R, T}, {R - c, MY}, {R, B}, {L, B}, {L + c, MY}, {L, T}}))},
        {174, BOX(e.Path({{L, T - c},
                          {L + c, T - c},
                          {L + 2 * c, T},
                          {L + 4 * c, T},
                          {L + 5 * c, T - c},
                          {R, T - c},
                          {R, B + c},
                          {L, B + c},
                          {L, T - c}}))},
        {175, BOX(e.Path({{L + 2 * c, T - 2 * c},
                          {L + 3 * c, T - 2 * c},
                          {L + 4 * c, T - c},
                          {L + 6 * c, T - c},
                          {L + 7 * c, T - 2 * c},
                          {R - 2 * c, T - 2 * c},
                          {R - 2 * c, B + 2 * c},
                          {L + 2 * c, B + 2 * c},
                          {L + 2 * c, T - 2 * c}});
                  e.Path({{L + 5 * c, T - c},
                          {L + 6 * c, T},
                          {L + 8 * c, T},
                          {L + 9 * c, T - c},
                          {R, T - c},
                          {R, B + 3 * c},
                          {R - 2 * c, B + 3 * c}}))},
        {176, BOX(e.Path({{L + 4 * c, T - 3 * c},
                          {L + 5 * c, T - 3 * c},
                          {L + 6 * c, T - 2 * c},
                          {L + 8 * c, T - 2 * c},
                          {L + 9 * c, T - 3 * c},
                          {R - 4 * c, T - 3 * c},
                          {R - 4 * c, B + 3 * c},
                          {L + 4 * c, B + 3 * c},
                          {L + 4 * c, T - 3 * c}});
                  e.Path({{L + 7 * c, T - 2 * c},
                          {L + 8 * c, T - c},
                          {L + 10 * c, T - c},
                          {L + 11 * c, T - 2 * c},
                          {R - 2 * c, T - 2 * c},
                          {R - 2 * c, B + 4 * c},
                          {R - 4 * c, B + 4 * c}});
                  e.Path({{L + 9 * c, T - c},
                          {L + 10 * c, T},
                          {L + 12 * c, T},
                          {L + 13 * c, T - c},
                          {R, T - c},
                          {R, B + 5 * c},
                          {R - 2 * c, B + 5 * c}}))},
        {177, BOX(e.Path({{L + 2 * c, T - 2 * c},
                          {L + 3 * c, T - c},
                          {R - 2 * c, T - c},
                          {R - 2 * c, B + c},
                          {L + 2 * c, B + c},
                          {L + 2 * c, T - 2 * c}});
                  e.Path({{L + 4 * c, T - c}, {L + 5 * c, T}, {R, T}, {R, B + 2 * c}, {R - 2 * c, B + 2 * c}}))},
        {178, BOX(e.Path({{L + 4 * c, T - 3 * c},
                          {L + 5 * c, T - 2 * c},
                          {R - 4 * c, T - 2 * c},
                          {R - 4 * c, B + 2 * c},
                          {L + 4 * c, B + 2 * c},
                          {L + 4 * c, T - 3 * c}});
                  e.Path({{L + 6 * c, T - 2 * c},
                          {L + 7 * c, T - c},
                          {R - 2 * c, T - c},
                          {R - 2 * c, B + 3 * c},
                          {R - 4 * c, B + 3 * c}});
                  e.Path({{L + 8 * c, T - c}, {L + 9 * c, T}, {R, T}, {R, B + 4 * c}, {R - 2 * c, B + 4 * c}}))},
        {179, BOX(e.Path({{L, MY},
                          {L + 2 * c, T},
                          {L + 2 * c, T - c},
                          {R - c, T - c},
                          {R - c, B + c},
                          {L + 2 * c, B + c},
                          {L + 2 * c, B},
                          {L, MY}}))},
        {180, BOX(e.Path({{MX, B},
                          {L, B + 2 * c},
                          {L + c, B + 2 * c},
                          {L + c, T - c},
                          {R - c, T - c},
                          {R - c, B + 2 * c},
                          {R, B + 2 * c},
                          {MX, B}}))},
        {181, BOX(e.Path({{MX, T},
                          {R, T - 2 * c},
                          {R - c, T - 2 * c},
                          {R - c, B + c},
                          {L + c, B + c},
                          {L + c, T - 2 * c},
                          {L, T - 2 * c},
                          {MX, T}}))},
        {182, BOX(e.Arc(L + c, T, L + 3 * c, B, L + 2 * c, T, L + 2 * c, B);
                  e.Path({{L + 2 * c, T}, {R - 2 * c, T}, {R, MY}, {R - 2 * c, B}, {L + 2 * c - 1, B}}))},
        {183, BOX(e.Path({{L, T - 2 * c}, {MX, T}, {R, T - 2 * c}, {R - 2 * c, B}, {L + 2 * c, B}, {L, T - 2 * c}}))},
    };
    return table;
}

// Builds an S-shaped bottom edge between x = Ls and x = Rs from two quarter arcs that meet at (MX,
// B + c). The left one is centred under Ls's column and curves up from the lowest point; the right
// one continues to B + 2 * c at Rs. Callers must add it after the straight lines, as the plotter
// test takes the last two calls to be the wave.
void WavyBottom(Expect& e, const G& g, int Ls, int Rs) {
    int B = g.B, c = g.c, MX = g.MX;
    // Doubling Ls and subtracting MX mirrors MX about Ls, which centres the ellipse on Ls. With Ls
    // = -68, MX = -6, B = -61 and c = 9 the box runs from x = -130 to -6, and the arc goes from
    // (-68, -61) to (-6, -52).
    e.Arc(2 * Ls - MX, B + 2 * c, MX, B, Ls, B, MX, B + c);
    // The start and end points are given right to left because GDI arcs run counter-clockwise:
    // from the top of this ellipse to its left side. Continuing the example with Rs = 55, the box
    // spans x = -6 to 117 and the arc joins (55, -43) to (-6, -52).
    e.Arc(MX, B + 2 * c, MX + Rs - Ls, B, Rs, B + 2 * c, MX, B + c);
}

// Expected drawings for MOREOBJECTS2. The two document types, 160 and 161, differ in how many
// sheets they show, and therefore in how far the front sheet with the wavy bottom is inset: one
// cell or two.
const std::map<int, Drawing>& Obj2Table() {
    // Not const, unlike the first table, because the loop below adds entries. It runs on each call
    // and writes the same empty drawings again, so the contents do not change.
    static std::map<int, Drawing> table = {
        {160, BOX(e.Path({{R - c, B + 2 * c}, {R - c, T - 2 * c}, {L + c, T - 2 * c}, {L + c, B}});
                  e.Path({{L + 2 * c, T - 2 * c}, {L + 2 * c, T - c}, {R, T - c}, {R, B + 3 * c}, {R - c, B + 3 * c}});
                  WavyBottom(e, g, L + c, R - c))},
        {161,
         BOX(e.Path({{R - 2 * c, B + 2 * c}, {R - 2 * c, T - 2 * c}, {L + 2 * c, T - 2 * c}, {L + 2 * c, B}}); e.Path(
             {{L + 3 * c, T - 2 * c}, {L + 3 * c, T - c}, {R - c, T - c}, {R - c, B + 3 * c}, {R - 2 * c, B + 3 * c}});
             e.Path({{L + 4 * c, T - c}, {L + 4 * c, T}, {R, T}, {R, B + 4 * c}, {R - c, B + 4 * c}});
             WavyBottom(e, g, L + 2 * c, R - 2 * c))},
        {162, BOX(e.Path({{MX, B + 2 * c}, {L, B + 2 * c}, {L, T - 2 * c}, {R, T - 2 * c}, {R, B}});
                  e.Arc(L, B + 2 * c, R, B - 2 * c, R, B, MX, B + 2 * c))},
        {163, BOX(e.Path({{MX, B}, {L, B}, {L, T}, {MX, T}}); e.Arc(L, T, R, B, MX, B, MX, T))},
        {164,
         BOX(e.Path({{MX, B + c}, {L, B + c}, {L, T - c}, {MX, T - c}});
             e.Arc(L + c, T - c, R - c, B + c, MX, B + c, MX, T - c); e.Ellipse(R - c, MY + c / 2, R, MY - c / 2))},
        {165,
         BOX(e.Path({{L + c, T}, {R - c, MY}, {L + c, B}, {L + c, T}}); e.Ellipse(R - c, MY - c / 2, R, MY + c / 2))},
        {166, BOX(e.Arc(L, T, R, B, L, MY, MX, B))},
        {167, BOX(e.Arc(L, T, R, B, MX, B, R, MY))},
    };
    // These sixteen types must record no geometry at all. Listing them with empty drawings makes
    // the test check that, and brings the table to the 24 entries it expects.
    for (int nType = 168; nType <= 183; nType++) table[nType] = [](Expect&, const G&) {};
    return table;
}

class MoreObjects : public ShapesTest {};

TEST_F(MoreObjects, EveryTypeOfBothFamiliesDrawsItsTable) {
    struct Family {
        BYTE byClass;
        // A reference is enough here, as both tables are static and outlive the test.
        const std::map<int, Drawing>& table;
        void (*draw)(HWND, HDC, LPOBJECT, int, int, int);
    } families[] = {{MOREOBJECTS1, Obj1Table(), DrawAllObj1}, {MOREOBJECTS2, Obj2Table(), DrawAllObj2}};
    HDC hDC = NewRecordingDC();
    for (const Family& f : families) {
        // A type number entered twice would silently drop a row from the map; the count catches
        // that as well as a missing type.
        ASSERT_EQ(f.table.size(), 24u);
        // The configurations vary the rectangle, origin and cell here. Their pen width and
        // empty-text flag are not passed to the draw routines.
        for (const Config& k : Configs()) {
            for (const auto& [nType, drawing] : f.table) {
                OBJECT o = MakeShape(f.byClass, (BYTE)nType, k.rc);
                platform::ClearRecordedCalls(hDC);
                f.draw(0, hDC, &o, k.xOrg, k.yOrg, k.c);
                Expect e;
                // The expectation starts from the same rectangle and origin as the call above, but
                // takes its measures from MakeG, independently of the drawing code.
                drawing(e, MakeG(k));
                EXPECT_EQ(Recorded(hDC), e.Calls()) << "class " << (int)f.byClass << " " << Describe(k, nType) << "\n"
                                                    << Joined(Recorded(hDC));
            }
        }
    }
    EXPECT_TRUE(diagnostics.empty());
    DeleteDC(hDC);
}

TEST_F(MoreObjects, WidePipePiecesKeepTheirSizeWhateverTheRectangle) {
    HDC hDC = NewRecordingDC();
    OBJECT small = MakeShape(MOREOBJECTS1, 164, {-20, 40, 20, -40});
    // Both rectangles are centred on (0, 0) and differ tenfold in size. Equal calls therefore show
    // that the piece follows the centre and the cell size, not the box.
    OBJECT large = MakeShape(MOREOBJECTS1, 164, {-200, 400, 200, -400});
    DrawAllObj1(0, hDC, &small, 0, 0, 20);
    // Kept as a copy before the record is cleared for the second drawing.
    std::vector<std::string> first = Recorded(hDC);
    platform::ClearRecordedCalls(hDC);
    DrawAllObj1(0, hDC, &large, 0, 0, 20);
    EXPECT_EQ(Recorded(hDC), first);
    DeleteDC(hDC);
}

TEST_F(MoreObjects, DocumentsDrawTheWaveAsAPolylineOnAPlotterOnly) {
    HDC hPlotter = NewRecordingDC(DT_PLOTTER);
    // The configuration with the odd rectangle and a cell of 9, which gives the wave a height of
    // 18 units.
    Config k = Configs()[1];
    G g = MakeG(k);
    for (int nType : {160, 161}) {
        OBJECT o = MakeShape(MOREOBJECTS2, (BYTE)nType, k.rc);
        // The inset of the front sheet in cells: 1 for type 160 and 2 for type 161, matching the
        // ends that the table passes to WavyBottom.
        int n = nType - 159;
        // Both settings use the same plotter DC. With bMetaFile set, the two arcs are expected in
        // spite of the plotter; without it, a polyline replaces them.
        for (BOOL bMeta : {FALSE, TRUE}) {
            bMetaFile = bMeta;
            platform::ClearRecordedCalls(hPlotter);
            DrawAllObj2(0, hPlotter, &o, k.xOrg, k.yOrg, k.c);
            std::vector<std::string> calls = Recorded(hPlotter);
            Expect all;
            Obj2Table().at(nType)(all, g);
            // WavyBottom contributes the last two calls, so everything before them is the straight
            // part that must be the same in both modes.
            size_t nLines = all.Calls().size() - 2;
            ASSERT_GE(calls.size(), nLines);
            // The straight lines do not change; only the bottom does.
            EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + nLines),
                      std::vector<std::string>(all.Calls().begin(), all.Calls().begin() + nLines));
            if (bMeta) {
                EXPECT_EQ(calls, all.Calls());
            } else {
                // One Polyline stands in for both arcs.
                ASSERT_EQ(calls.size(), nLines + 1);
                // The polyline must span the same ends as the arcs. For type 160 it starts at
                // (-68, -61) and ends at (55, -43). The points between are left open, so a change
                // in the number of segments would not fail here.
                int Ls = g.L + n * g.c, Rs = g.R - n * g.c;
                // Searching backward from position 0 can match only at the start of the string, so
                // this is a prefix test.
                EXPECT_EQ(calls.back().rfind("Polyline(" + std::to_string(Ls) + ", " + std::to_string(g.B) + ", ", 0),
                          0u)
                    << calls.back();
                std::string end = ", " + std::to_string(Rs) + ", " + std::to_string(g.B + 2 * g.c) + ")";
                // Compares the tail of the call text, which holds the last point and the closing
                // parenthesis.
                EXPECT_EQ(calls.back().substr(calls.back().size() - end.size()), end);
            }
        }
    }
    DeleteDC(hPlotter);
}

TEST_F(MoreObjects, SizingAndUnknownTypes) {
    struct Case {
        BYTE byClass;
        int nType;
        // Square types use one side for both directions and take their margin from m1 alone; m2 is
        // 0 for them.
        bool bSquare;
        // Margins in cells, added on both sides of the text: m1 horizontally and m2 vertically.
        int m1, m2;
    } cases[] = {{MOREOBJECTS1, 160, false, 1, 1}, {MOREOBJECTS1, 172, false, 1, 1}, {MOREOBJECTS1, 173, false, 2, 1},
                 {MOREOBJECTS1, 174, false, 1, 2}, {MOREOBJECTS1, 175, false, 3, 3}, {MOREOBJECTS1, 176, false, 5, 4},
                 {MOREOBJECTS1, 177, false, 3, 2}, {MOREOBJECTS1, 178, false, 5, 3}, {MOREOBJECTS1, 183, false, 2, 2},
                 {MOREOBJECTS1, 182, false, 3, 1}, {MOREOBJECTS2, 160, false, 2, 3}, {MOREOBJECTS2, 161, false, 3, 3},
                 {MOREOBJECTS2, 162, false, 1, 3}, {MOREOBJECTS2, 163, true, 1, 0},  {MOREOBJECTS2, 167, true, 1, 0},
                 {MOREOBJECTS2, 164, true, 2, 0},  {MOREOBJECTS2, 165, false, 3, 2}, {MOREOBJECTS2, 170, false, 1, 1},
                 {MOREOBJECTS1, 184, false, 1, 1}, {MOREOBJECTS2, 159, false, 1, 1}};
    // Width in characters and height in grid units: no text, a short text two lines high, and one
    // wider than 30 characters to reach the extra width below.
    int texts[][2] = {{0, 2}, {6, 4}, {32, 2}};
    for (const Case& tc : cases) {
        for (auto& t : texts) {
            OBJECT o = MakeShape(tc.byClass, (BYTE)tc.nType, {0, 0, 0, 0});
            SetUpBoundingRect(0, &o, t[0], t[1], 10);
            int hw, hh;
            if (tc.bSquare) {
                // The longer text measure decides the side. For type 163 with a 6 by 4 text this
                // is (6 + 2) * 10 / 2 = 40; for type 164 with 32 characters it is (32 + 4) * 10 /
                // 2 = 180.
                hw = hh = (std::max(t[0], t[1]) + 2 * tc.m1) * 10 / 2;
            } else {
                // Text over 30 characters gets two more cells of width, in the non-square types
                // only. For type 173 and 32 characters the half-width is 10 * (34 + 4) / 2 = 190,
                // and the half-height stays at 10 * (2 + 2) / 2 = 20.
                int w = t[0] > 30 ? t[0] + 2 : t[0];
                hw = 10 * (w + 2 * tc.m1) / 2;
                hh = 10 * (t[1] + 2 * tc.m2) / 2;
            }
            // The object sits at the origin, so the right and top edges are equal to half the
            // width and half the height.
            EXPECT_EQ(o.rcBound.right, hw) << (int)tc.byClass << "/" << tc.nType << " chars " << t[0];
            EXPECT_EQ(o.rcBound.top, hh) << (int)tc.byClass << "/" << tc.nType;
        }
    }
    // An empty piece is 2 cells wide and 4 high.
    OBJECT o = MakeShape(MOREOBJECTS1, 165, {0, 0, 0, 0});
    SetUpBoundingRect(0, &o, 0, 2, 10);
    EXPECT_EQ(o.rcBound.right - o.rcBound.left, 20);
    EXPECT_EQ(o.rcBound.top - o.rcBound.bottom, 40);

    // Types 184 and 159 lie just outside the known range. They are still sized with margins of 1
    // and 1, but report once for each of the three texts. The two cases come last in the table in
    // this order, so the messages of SetUpAllObj1 precede those of SetUpAllObj2.
    std::vector<std::string> expected(3, "Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllObj1");
    for (int i = 0; i < 3; i++)
        expected.push_back("Got the default\nFunction: switch(lpObject->byType)\nModule: SetUpAllObj2");
    EXPECT_EQ(diagnostics, expected);

    // The sizing messages have been checked, and the list below must hold nothing but those from
    // drawing.
    diagnostics.clear();
    HDC hDC = NewRecordingDC();
    // One type below the first and one above the last. The record is not cleared between the two
    // calls, so a single check that it is empty covers both routines.
    o = MakeShape(MOREOBJECTS1, 159, {0, 10, 10, 0});
    DrawAllObj1(0, hDC, &o, 0, 0, 4);
    o = MakeShape(MOREOBJECTS2, 184, {0, 10, 10, 0});
    DrawAllObj2(0, hDC, &o, 0, 0, 4);
    EXPECT_TRUE(Recorded(hDC).empty());
    EXPECT_EQ(diagnostics,
              (std::vector<std::string>{"Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllObj1",
                                        "Got the default\nFunction: switch(lpObject->byType)\nModule: DrawAllObj2"}));
    DeleteDC(hDC);
}

}  // namespace
