// Lines: every type in all five styles, both orientations and three cells,
// against the head geometry; the fill rows of filled heads; the special
// types w, x and y; the default cases.
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/shapes_fixture.h"

#include <cstdlib>

using namespace shapestest;

namespace {

// Rebuilds the drawing calls of every line type from a few measures and compares them with what
// DrawAllLines records. ExpectLine asks Sizes for the kind of head and its dimensions, then has
// the shaft, fill and outline helpers append calls to an Expect; these place head points through
// At, measured from the tip. Order counts as well as value, so each helper fixes which end or
// corner comes first. Divisions are in integers and truncate, which is part of the expected
// result. Ends holds coordinates with the origin already subtracted.
struct Ends {
    int X1, Y1, X2, Y2;
};

// d back from the tip along the line, e across it (+x for vertical heads,
// +y for horizontal ones).
std::pair<int, int> At(int nStyle, const Ends& e, int d, int side) {
    // y grows upward, so for ARROWUP going back from the tip lowers y: tip (0, 10) and d = 1 give
    // (0, 9). The default takes end 2 as the tip.
    switch (nStyle) {
        case ARROWUP: return {e.X1 + side, e.Y1 - d};
        case ARROWDOWN: return {e.X2 + side, e.Y2 + d};
        case ARROWLEFT: return {e.X1 + d, e.Y1 + side};
        default: return {e.X2 - d, e.Y2 + side};
    }
}

bool TipFirst(int nStyle) { return nStyle == ARROWUP || nStyle == ARROWLEFT; }

void Shaft(Expect& x, const Ends& e) { x.M(e.X1, e.Y1).L(e.X2, e.Y2); }

void ShortShaft(Expect& x, int nStyle, const Ends& e, int d) {
    auto s = At(nStyle, e, d, 0);
    if (TipFirst(nStyle))
        x.M(s.first, s.second).L(e.X2, e.Y2);
    else
        x.M(e.X1, e.Y1).L(s.first, s.second);
}

// Corner A of closed heads: left (UP), right (DOWN), lower (LEFT), upper (RIGHT).
int ClosedA(int nStyle) { return TipFirst(nStyle) ? -1 : 1; }

// Starts and ends at the tip P, which closes the figure. For ARROWUP with the tip at (0, 100), hw
// 3 and len 12, A is (-3, 88) and B is (3, 88). A notch of 0 means a straight base; otherwise N
// lies between A and B.
void Outline(Expect& x, int nStyle, const Ends& e, int hw, int len, int notch) {
    auto P = At(nStyle, e, 0, 0), A = At(nStyle, e, len, ClosedA(nStyle) * hw),
         B = At(nStyle, e, len, -ClosedA(nStyle) * hw), N = At(nStyle, e, notch, 0);
    if (notch)
        x.Poly({P.first, P.second, A.first, A.second, N.first, N.second, B.first, B.second, P.first, P.second});
    else
        x.Poly({P.first, P.second, A.first, A.second, B.first, B.second, P.first, P.second});
}

// Fill rows from the base centre to each corner (A first), one per unit of
// the base, each to the side through the tip with slope dy/dx.
void BaseFill(Expect& x, int nStyle, const Ends& e, int hw, int len, int k) {
    auto P = At(nStyle, e, 0, 0);
    bool bVertical = nStyle == ARROWUP || nStyle == ARROWDOWN;
    for (int side : {ClosedA(nStyle), -ClosedA(nStyle)}) {
        // The slope's sign per style and corner, from the figure.
        int sign;
        switch (nStyle) {
            case ARROWUP: sign = side < 0 ? 1 : -1; break;  // + toward the left corner
            case ARROWDOWN: sign = side < 0 ? -1 : 1; break;
            case ARROWLEFT: sign = side > 0 ? 1 : -1; break;  // + toward the upper corner
            default: sign = side > 0 ? -1 : 1; break;
        }
        int dx = bVertical ? 1 : k, dy = bVertical ? sign * k : sign;
        // For horizontal heads this division truncates and the loss shows in the rows: a tip at x
        // = 134 with k = 4 gives an offset of 33, so the row at the tip's own y ends at x = 132.
        int b = P.second - dy * P.first / dx;
        auto base = At(nStyle, e, len, 0);
        // The corner itself gets no row, the centre row comes once for each corner, and hw 0 gives
        // no rows. For ARROWUP with the tip at (0, 100), hw 3, len 12 and k 4, t = 2 on the left
        // runs from (-2, 88) to (-2, 92).
        for (int t = 0; t < hw; t++) {
            int xx = base.first + (bVertical ? side * t : 0), yy = base.second + (bVertical ? 0 : side * t);
            if (bVertical)
                x.M(xx, yy).L(xx, b + dy * xx / dx);
            else
                x.M(xx, yy).L(dx * (yy - b) / dy, yy);
        }
    }
}

void CurvedHead(Expect& x, int nStyle, const Ends& e, int s) {
    // Across and back from the tip, in tenths of s. The points go out along one side, in along the
    // base and back along the other side; the first and last are the tip. With s = 24 the widest
    // point is 16 across and 48 back.
    static const int A[14] = {0, 1, 2, 3, 5, 7, 1, -1, -7, -5, -3, -2, -1, 0};
    static const int D[14] = {0, 6, 10, 13, 17, 20, 19, 19, 20, 17, 13, 10, 6, 0};
    int positive = (nStyle == ARROWUP || nStyle == ARROWLEFT) ? -1 : 1;
    std::vector<int> v;
    for (int k = 0; k < 14; k++) {
        auto p = At(nStyle, e, D[k] * s / 10, positive * (A[k] * s / 10));
        v.push_back(p.first);
        v.push_back(p.second);
    }
    x.Poly(v);
}

// NARROW and WIDE are filled heads whose sides run 4 and 2 units back per unit across. NOTCHED and
// NOTCHFILL share one outline and differ in the shaft and the fill. SPECIAL ignores the style.
enum Kind { STICK, CLOSED, NARROW, WIDE, NOTCHED, NOTCHFILL, CURVED, PLAIN, SPECIAL };
struct TypeRow {
    int nType;
    Kind kind;
    int hw, len, s;  // sizes for v = 8 * 9 * ... computed by Sizes()
};

// A measure that a kind does not use stays 0. Products come before quotients: at v = 1, 3 * v / 2
// is 1, where 3 * (v / 2) would be 0.
void Sizes(int nType, int v, Kind* kind, int* hw, int* len, int* s) {
    *hw = *len = *s = 0;
    switch (nType) {
        case 100:
            *kind = STICK;
            *hw = 3 * v / 8;
            *len = 3 * v / 2;
            break;
        case 101: *kind = PLAIN; break;
        case 102:
            *kind = STICK;
            *hw = 3 * v / 4;
            *len = 3 * v;
            break;
        case 103:
            *kind = STICK;
            *hw = v / 2;
            *len = v;
            break;
        case 104:
            *kind = STICK;
            *hw = v;
            *len = 2 * v;
            break;
        case 105:
            *kind = CLOSED;
            *hw = 3 * v / 8;
            *len = 3 * v / 2;
            break;
        case 106:
            *kind = NARROW;
            *hw = 3 * v / 8;
            *len = 3 * v / 2;
            break;
        case 107:
            *kind = CLOSED;
            *hw = 3 * v / 4;
            *len = 3 * v;
            break;
        case 108:
            *kind = NARROW;
            *hw = 3 * v / 4;
            *len = 3 * v;
            break;
        case 109:
            *kind = CLOSED;
            *hw = v / 2;
            *len = v;
            break;
        case 110:
            *kind = WIDE;
            *hw = v / 2;
            *len = v;
            break;
        case 111:
            *kind = CLOSED;
            *hw = v / 4;
            *len = v / 2;
            break;
        case 112:
            *kind = WIDE;
            *hw = v / 4;
            *len = v / 2;
            break;
        case 113:
            *kind = NOTCHED;
            *s = v;
            break;
        case 114:
            *kind = NOTCHFILL;
            *s = v;
            break;
        case 115:
            *kind = NOTCHED;
            *s = 2 * v;
            break;
        case 116:
            *kind = NOTCHFILL;
            *s = 2 * v;
            break;
        case 117:
            *kind = CLOSED;
            *hw = v;
            *len = 2 * v;
            break;
        case 118:
            *kind = WIDE;
            *hw = v;
            *len = 2 * v;
            break;
        case 119:
            *kind = CURVED;
            *s = v;
            break;
        // CurvedHead reaches 7 * s / 10 to each side, so this s brings it close to v: v = 24 gives
        // s = 34 and 23 across.
        case 120:
            *kind = CURVED;
            *s = 10 * v / 7;
            break;
        default: *kind = SPECIAL; break;
    }
}

// Nearest multiple of step, with halves going up. The remainder has the sign of v, hence the
// separate negative branch: with step 24, 12 gives 24, -12 gives 0 and -15 gives -24.
int Snap(int v, int step) {
    int r = v % step;
    if (r == 0) return v;
    if (r > 0) return 2 * r < step ? v - r : v + step - r;
    return -2 * r <= step ? v - r : v - step - r;
}

void Special(Expect& x, int nType, const Ends& e, bool bVertical, int v) {
    int h = v / 2;
    // Both coordinates of the middle are snapped, also the one across the line. With ends (-7,
    // 170) and (-7, -75) and v = 9 the middle is (-9, 45), so the arc is centred beside the line,
    // which itself stays at x = -7.
    int mx = Snap(bVertical ? e.X1 : (e.X1 + e.X2) / 2, v), my = Snap(bVertical ? (e.Y1 + e.Y2) / 2 : e.Y1, v);
    if (nType == 121) {
        if (bVertical)
            x.M(e.X1 - h, e.Y1).L(e.X2 - h, e.Y2).M(e.X1 + h, e.Y1).L(e.X2 + h, e.Y2);
        else
            x.M(e.X1, e.Y1 + h).L(e.X2, e.Y2 + h).M(e.X1, e.Y1 - h).L(e.X2, e.Y2 - h);
    } else if (nType == 122) {
        // The shaft breaks off h before the middle and resumes h after it. The vertical form takes
        // end 1 as the upper end, the horizontal form takes it as the left end.
        if (bVertical)
            x.M(e.X1, e.Y1)
                .L(e.X1, my + h)
                .Arc(mx - h, my + h, mx + h, my - h, mx, my + h, mx, my - h)
                .M(e.X1, my - h)
                .L(e.X2, e.Y2);
        else
            x.M(e.X1, e.Y1)
                .L(mx - h, e.Y1)
                .Arc(mx - h, my + h, mx + h, my - h, mx + h, my, mx - h, my)
                .M(mx + h, e.Y1)
                .L(e.X2, e.Y2);
    } else {
        if (bVertical)
            x.M(e.X1, e.Y1).L(e.X1, my).L(e.X1 + v, my + v).L(e.X2 + v, e.Y2);
        else
            x.M(e.X1, e.Y1).L(mx, e.Y1).L(mx - v, e.Y1 + v).L(e.X2, e.Y2 + v);
    }
}

// The whole expected drawing of a line; notched filled heads leave their
// fill rows to CheckNotchFill.
void ExpectLine(Expect& x, int nType, int nStyle, const Ends& e, bool bVertical, int v, bool* bNotchFill) {
    Kind kind;
    int hw, len, s;
    Sizes(nType, v, &kind, &hw, &len, &s);
    *bNotchFill = false;
    if (kind == SPECIAL) return Special(x, nType, e, bVertical, v);
    // Must come before the switch: At and ClosedA would treat NOARROW as ARROWRIGHT.
    if (kind == PLAIN || nStyle == NOARROW) return Shaft(x, e);
    switch (kind) {
        case STICK: {
            Shaft(x, e);
            // Not the order of ClosedA: for ARROWLEFT the upper corner comes first here and the
            // lower one there.
            int a = nStyle == ARROWUP ? -hw : hw;
            auto A = At(nStyle, e, len, a), B = At(nStyle, e, len, -a), P = At(nStyle, e, 0, 0);
            x.M(A.first, A.second).L(P.first, P.second).M(B.first, B.second).L(P.first, P.second);
            break;
        }
        case CLOSED:
            ShortShaft(x, nStyle, e, len);
            Outline(x, nStyle, e, hw, len, 0);
            break;
        case NARROW:
        case WIDE:
            // A filled head keeps the whole shaft up to the tip, and the rows and outline are
            // drawn over it.
            Shaft(x, e);
            BaseFill(x, nStyle, e, hw, len, kind == NARROW ? 4 : 2);
            Outline(x, nStyle, e, hw, len, 0);
            break;
        case NOTCHED:
            // For s = 24 the half width is 9, the length 36 and the notch 27 back from the tip;
            // the shaft ends in the notch.
            ShortShaft(x, nStyle, e, 9 * s / 8);
            Outline(x, nStyle, e, 3 * s / 8, 3 * s / 2, 9 * s / 8);
            break;
        case NOTCHFILL:
            Shaft(x, e);
            Outline(x, nStyle, e, 3 * s / 8, 3 * s / 2, 9 * s / 8);
            *bNotchFill = true;
            break;
        case CURVED: {
            auto stop = At(nStyle, e, 19 * s / 10, 0);
            // This one style is drawn from the far end toward the head; ARROWLEFT, whose tip is
            // also end 1, keeps the usual direction. The stop at 19 * s / 10 lies at the middle of
            // the curved base.
            if (nStyle == ARROWUP)
                x.M(e.X2, e.Y2).L(stop.first, stop.second);
            else
                ShortShaft(x, nStyle, e, 19 * s / 10);
            CurvedHead(x, nStyle, e, s);
            break;
        }
        default: break;
    }
}

// Rows between the shaft (first two calls) and the outline (last call):
// pairs of MoveTo on the way from the notch to a corner and LineTo on the
// side through the tip.
void CheckNotchFill(const std::vector<platform::RecordedCall>& calls, int nStyle, const Ends& e, int s) {
    ASSERT_GE(calls.size(), 3u);
    int hw = 3 * s / 8, len = 3 * s / 2, notch = 9 * s / 8;
    auto N = At(nStyle, e, notch, 0);
    auto P = At(nStyle, e, 0, 0);
    bool bVertical = nStyle == ARROWUP || nStyle == ARROWDOWN;
    size_t nRows = (calls.size() - 3) / 2;
    // Catches an odd call left over, which the division by 2 would hide.
    ASSERT_EQ(calls.size(), 3 + 2 * nRows);
    // One row per unit of the longer axis of each notch-to-corner segment.
    int perCorner = std::max(hw, len - notch);
    // For s = 18 the half width is 6 and the base lies 27 - 20 = 7 behind the notch, so there are
    // 14 rows in all; for s = 1 both are 0 and there are none.
    EXPECT_EQ((int)nRows, 2 * perCorner);
    for (size_t i = 0; i < nRows; i++) {
        const auto& m = calls[2 + 2 * i];
        const auto& l = calls[3 + 2 * i];
        ASSERT_EQ(m.id, platform::CallId::MoveTo);
        ASSERT_EQ(l.id, platform::CallId::LineTo);
        int mx = m.args[0], my = m.args[1];
        // Between the notch and the base, within the head's half-width.
        int back = bVertical ? std::abs(my - P.second) : std::abs(mx - P.first);
        int across = bVertical ? std::abs(mx - P.first) : std::abs(my - P.second);
        EXPECT_GE(back, notch - 1);
        EXPECT_LE(back, len);
        EXPECT_LE(across, hw);
        if (i % perCorner == 0) { EXPECT_EQ(std::make_pair(mx, my), N); }
        // The row ends on the side: vertical rows keep x, horizontal rows y.
        if (bVertical)
            EXPECT_EQ(l.args[0], mx);
        else
            EXPECT_EQ(l.args[1], my);
    }
}

class Lines : public ShapesTest {};

TEST_F(Lines, EveryTypeStyleAndOrientationDrawsItsFigure) {
    struct Orientation {
        POINT p1, p2;
        bool bVertical;
    } orientations[] = {{{30, 200}, {30, -45}, true}, {{-60, 17}, {171, 17}, false}};
    struct Origin {
        int x, y;
    } origins[] = {{37, 30}, {-15, 12}};
    HDC hDC = NewRecordingDC();
    int nChecked = 0;
    for (int v : {1, 9, 24}) {
        for (const Origin& org : origins) {
            for (const Orientation& o : orientations) {
                Ends e = {o.p1.x - org.x, o.p1.y - org.y, o.p2.x - org.x, o.p2.y - org.y};
                // Every style on both orientations: a head follows its style
                // even on a line of the other orientation.
                int styles[] = {ARROWUP, ARROWDOWN, ARROWLEFT, ARROWRIGHT, NOARROW};
                for (int nType = 100; nType <= 123; nType++) {
                    for (int nStyle : styles) {
                        OBJECT obj = MakeLine((BYTE)nType, (BYTE)nStyle, o.p1, o.p2);
                        platform::ClearRecordedCalls(hDC);
                        DrawAllLines(0, hDC, &obj, org.x, org.y, v);
                        Expect x;
                        bool bNotchFill;
                        ExpectLine(x, nType, nStyle, e, o.bVertical, v, &bNotchFill);
                        auto recorded = platform::GeometryCalls(platform::RecordedCalls(hDC));
                        std::vector<std::string> got = Recorded(hDC);
                        std::string what = "type " + std::to_string(nType) + " style " + std::to_string(nStyle) +
                                           " cell " + std::to_string(v) + (o.bVertical ? " vertical" : " horizontal");
                        // Only the two shaft calls and the outline are compared exactly; the rows
                        // between them are checked against their limits.
                        if (bNotchFill) {
                            ASSERT_GE(got.size(), 3u) << what;
                            EXPECT_EQ(got[0], x.Calls()[0]) << what;
                            EXPECT_EQ(got[1], x.Calls()[1]) << what;
                            EXPECT_EQ(got.back(), x.Calls()[2]) << what;
                            CheckNotchFill(recorded, nStyle, e, nType == 114 ? v : 2 * v);
                        } else {
                            EXPECT_EQ(got, x.Calls()) << what << "\n" << Joined(got);
                        }
                        nChecked++;
                    }
                }
            }
        }
    }
    EXPECT_EQ(nChecked, 3 * 2 * 2 * 24 * 5);
    EXPECT_TRUE(diagnostics.empty());
    DeleteDC(hDC);
}

TEST_F(Lines, HeadsAtTheSmallestCellTruncate) {
    // v = 1: type a has hw 0 and len 1, so its strokes lie on the shaft.
    HDC hDC = NewRecordingDC();
    OBJECT o = MakeLine(100, ARROWUP, {0, 10}, {0, 0});
    DrawAllLines(0, hDC, &o, 0, 0, 1);
    Expect x;
    // Both corners fall on (0, 9), one below the tip, and each still gets its stroke.
    x.M(0, 10).L(0, 0).M(0, 9).L(0, 10).M(0, 9).L(0, 10);
    EXPECT_EQ(Recorded(hDC), x.Calls());
    DeleteDC(hDC);
}

TEST_F(Lines, CurvedHeadOfADashedLineUsesTheFillPen) {
    HDC hDC = NewRecordingDC();
    // The line's own pen, as DrawLogicalObject selects it.
    HPEN hDash = CreatePen(PS_DASH, 0, RGB(0, 255, 0));
    SelectObject(hDC, hDash);
    for (BYTE byFill : {0, 3}) {
        OBJECT o = MakeLine(119, ARROWRIGHT, {0, 0}, {200, 0});
        o.byPenStyle = PS_DASH;
        o.byPenColor = 24;
        o.byFillPenWidth = byFill;
        platform::ClearRecordedCalls(hDC);
        DrawAllLines(0, hDC, &o, 0, 0, 20);
        std::vector<std::string> seq;
        for (const auto& c : platform::RecordedCalls(hDC))
            if (c.id == platform::CallId::SelectPen || c.id == platform::CallId::Polyline ||
                c.id == platform::CallId::LineTo)
                seq.push_back(std::string(platform::CallName(c.id)) +
                              (c.id == platform::CallId::SelectPen ? "(" + std::to_string(c.args[0]) + ")" : ""));
        // With fill pen width 0 the head is drawn with another pen and the dashed one is put back;
        // the digits match PS_SOLID and PS_DASH. With width 3 the pen already selected serves for
        // both.
        if (byFill == 0)
            EXPECT_EQ(seq, (std::vector<std::string>{"LineTo", "SelectPen(0)", "Polyline", "SelectPen(1)"}));
        else
            EXPECT_EQ(seq, (std::vector<std::string>{"LineTo", "Polyline"}));
    }
    // The DC goes first because the pen is still selected in it.
    DeleteDC(hDC);
    DeleteObject(hDash);
}

TEST_F(Lines, DefaultCasesDrawWhatTheirRoutineDrawsAndReport) {
    HDC hDC = NewRecordingDC();
    struct Case {
        int nType;
        const char* module;
        bool bShaft;
    } cases[] = {{100, "DrawStickArrow", true}, {105, "DrawSolidArrow", false}, {106, "DrawBSFilled", true},
                 {110, "DrawBWFilled", true},   {114, "DrawBAFilled", true},    {119, "DrawBigOpen", false},
                 {113, nullptr, false}};
    for (const Case& tc : cases) {
        diagnostics.clear();
        // Style 9 leads each routine to its default case. Those marked bShaft have drawn the whole
        // shaft by then; the others draw nothing, as the place where their shaft stops depends on
        // the style.
        OBJECT o = MakeLine((BYTE)tc.nType, 9, {0, 100}, {0, 0});
        platform::ClearRecordedCalls(hDC);
        DrawAllLines(0, hDC, &o, 0, 0, 10);
        Expect x;
        if (tc.bShaft) x.M(0, 100).L(0, 0);
        EXPECT_EQ(Recorded(hDC), x.Calls()) << tc.nType;
        // Type 113 reports with its own wording, without the closing parenthesis, and the
        // comparison is character by character.
        std::string text = tc.module
                               ? std::string("Default case\nFunction: switch(lpObject->byStyle)\nModule: ") + tc.module
                               : "Default case\nFunction: switch(lpObject->byStyle\nModule: DrawArrowArrow";
        EXPECT_EQ(diagnostics, std::vector<std::string>{text}) << tc.nType;
    }

    // An unknown type is drawn as type a, then reported.
    diagnostics.clear();
    OBJECT o = MakeLine(124, ARROWDOWN, {0, 100}, {0, 0});
    OBJECT a = o;
    a.byType = 100;
    platform::ClearRecordedCalls(hDC);
    DrawAllLines(0, hDC, &a, 5, 5, 16);
    std::vector<std::string> asA = Recorded(hDC);
    platform::ClearRecordedCalls(hDC);
    DrawAllLines(0, hDC, &o, 5, 5, 16);
    EXPECT_EQ(Recorded(hDC), asA);
    // The list was cleared before both drawings, so the single message also shows that type a
    // reported nothing.
    EXPECT_EQ(diagnostics,
              std::vector<std::string>{"Default case\nFunction: switch(lpObject->byType)\nModule: DrawAllLines"});
    DeleteDC(hDC);
}

}  // namespace
