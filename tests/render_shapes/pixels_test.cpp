// Pixels where the device matters: dotted sides, shadow rows, the solid dot
// at the smallest cell, and filled arrowheads without holes.
#include "render/render.h"
#include "render/shapes.h"
#include "tests/render_shapes/shapes_fixture.h"

using namespace shapestest;

namespace {

class Pixels : public ShapesTest {
protected:
    void SetUp() override {
        ShapesTest::SetUp();
        hDC = NewRecordingDC(DT_RASDISPLAY, true, true, 600, 600);
    }
    void TearDown() override {
        DeleteDC(hDC);
        ShapesTest::TearDown();
    }
    QImage& Image() { return *platform::RecordingImage(hDC); }
    QPoint Device(int x, int y) {
        POINT pt = {(INT16)x, (INT16)y};
        LPtoDP(hDC, &pt, 1);
        return QPoint(pt.x, pt.y);
    }
    bool Ink(QPoint p) { return Image().rect().contains(p) && Image().pixel(p) != qRgb(255, 255, 255); }
    // Ink pixels in the device rectangle of logical (l, t)-(r, b), both ends in.
    int InkIn(int l, int t, int r, int b, int* lpnTotal = nullptr) {
        QRect rc = QRect(Device(l, t), Device(r, b)).normalized();
        int n = 0, total = 0;
        for (int y = rc.top(); y <= rc.bottom(); y++)
            for (int x = rc.left(); x <= rc.right(); x++) {
                total++;
                if (Ink(QPoint(x, y))) n++;
            }
        if (lpnTotal) *lpnTotal = total;
        return n;
    }
    void Draw(OBJECT& o, int nCell) { DrawLogicalObject(0, hDC, &o, (LPSTR) "", 0, 0, FALSE, FALSE, nCell, FALSE); }

    HDC hDC = 0;
};

TEST_F(Pixels, TypeLHasDottedSidesWhateverThePen) {
    for (BYTE byPenStyle : {PS_SOLID, PS_DASH}) {
        for (BYTE byPenWidth : {0, 4}) {
            PatBlt(hDC, 0, 0, 600, -600, WHITENESS);
            OBJECT o = MakeShape(RECTANGLE, 20, {100, -100, 400, -300});
            o.byPenStyle = byPenStyle;
            o.byPenWidth = byPenWidth;
            Draw(o, 10);
            // Along the left side (away from the corners) ink and gaps alternate.
            QPoint top = Device(100, -120), bottom = Device(100, -280);
            int nInk = 0, nGap = 0;
            for (int y = top.y(); y <= bottom.y(); y++) (Ink(QPoint(top.x(), y)) ? nInk : nGap)++;
            EXPECT_GT(nInk, 10) << (int)byPenStyle << "/" << (int)byPenWidth;
            EXPECT_GT(nGap, 10) << (int)byPenStyle << "/" << (int)byPenWidth;
            // The top stays solid with the shape's own pen.
            int nTotal;
            if (byPenStyle == PS_SOLID) { EXPECT_EQ(InkIn(120, -100, 380, -100, &nTotal), nTotal); }
        }
    }
}

TEST_F(Pixels, TypeUShadowRowsLeaveNoGapWithEveryFillPen) {
    for (BYTE byFill : {0, 1, 2, 3}) {
        PatBlt(hDC, 0, 0, 600, -600, WHITENESS);
        int c = 12;
        OBJECT o = MakeShape(RECTANGLE, 29, {100, -100, 400, -300});
        o.byFillPenWidth = byFill;
        o.byPenColor = 26;
        Draw(o, c);
        // Bottom band: rows B + c down to B + 1 from L + 2c to R; right band
        // from R - c to R. Both inset by a unit at their edges.
        int nTotal;
        EXPECT_EQ(InkIn(100 + 2 * c + 1, -300 + c - 1, 400 - 1, -300 + 2, &nTotal), nTotal) << (int)byFill;
        EXPECT_EQ(InkIn(400 - c + 1, -100 - 2 * c - 1, 400 - 1, -300 + c, &nTotal), nTotal) << (int)byFill;
        // And nothing to the left of the shadow, below the box.
        EXPECT_EQ(InkIn(100 + 2, -300 + c - 2, 100 + 2 * c - 3, -300 + 2), 0) << (int)byFill;
        // The rows are drawn in the shape's colour.
        EXPECT_EQ(Image().pixel(Device(300, -300 + c / 2)), qRgb(0, 0, 255));
    }
}

TEST_F(Pixels, SolidDotIsOneCellAcrossAndASinglePixelAtCellOne) {
    OBJECT o = MakeShape(CIRCLE, 56, {200, -200, 260, -260});
    Draw(o, 1);
    int nTotal;
    EXPECT_EQ(InkIn(150, -150, 310, -310, &nTotal), 1);

    PatBlt(hDC, 0, 0, 600, -600, WHITENESS);
    Draw(o, 24);
    // Concentric outlines one unit apart cover the dot, up to the pinholes
    // that neighbouring rasterised circles leave between them.
    EXPECT_TRUE(Ink(Device(230, -230)));
    int nInk = InkIn(230 - 8, -230 + 8, 230 + 8, -230 - 8, &nTotal);
    EXPECT_GT(nInk * 10, nTotal * 8);
    // One cell across whatever the rectangle.
    EXPECT_EQ(InkIn(200, -200, 260, -214), 0);
}

TEST_F(Pixels, FilledArrowheadsHaveNoHoles) {
    struct Case {
        BYTE byType, byStyle;
        POINT p1, p2;
    } cases[] = {{118, ARROWUP, {300, -100}, {300, -500}},   {118, ARROWDOWN, {300, -100}, {300, -500}},
                 {118, ARROWLEFT, {100, -300}, {500, -300}}, {118, ARROWRIGHT, {100, -300}, {500, -300}},
                 {108, ARROWUP, {300, -100}, {300, -500}},   {108, ARROWRIGHT, {100, -300}, {500, -300}},
                 {116, ARROWDOWN, {300, -100}, {300, -500}}, {116, ARROWLEFT, {100, -300}, {500, -300}}};
    int v = 40;
    for (const Case& tc : cases) {
        PatBlt(hDC, 0, 0, 600, -600, WHITENESS);
        OBJECT o = MakeLine(tc.byType, tc.byStyle, tc.p1, tc.p2);
        Draw(o, v);
        // Walk the head from the tip back over the middle two thirds of its
        // length; at each step the head spans 2 * hw * t / len across, and
        // the inner half of that span must be solid.
        int hw, len;
        if (tc.byType == 118) {
            hw = v;
            len = 2 * v;
        } else if (tc.byType == 108) {
            hw = 3 * v / 4;
            len = 3 * v;
        } else {
            hw = 3 * 2 * v / 8;
            len = 9 * 2 * v / 8;
        }  // notched: solid up to the notch
        bool bVertical = tc.byStyle == ARROWUP || tc.byStyle == ARROWDOWN;
        POINT P = (tc.byStyle == ARROWUP || tc.byStyle == ARROWLEFT) ? tc.p1 : tc.p2;
        int back = (tc.byStyle == ARROWUP || tc.byStyle == ARROWRIGHT) ? -1 : 1;
        int nHoles = 0;
        for (int t = len / 6; t <= len * 5 / 6; t++) {
            int half = (tc.byType == 116 ? 3 * 2 * v / 8 : hw) * t / (tc.byType == 116 ? 3 * 2 * v / 2 : len) / 2;
            for (int s = -half; s <= half; s++) {
                int x = bVertical ? P.x + s : P.x + (tc.byStyle == ARROWLEFT ? t : -t);
                int y = bVertical ? P.y + back * t : P.y + s;
                if (!Ink(Device(x, y))) nHoles++;
            }
        }
        EXPECT_EQ(nHoles, 0) << "type " << (int)tc.byType << " style " << (int)tc.byStyle;
    }
}

}  // namespace
