// Grid rounding, rectangle helpers and shape sizing.
#include "model/chart.h"
#include "render/render.h"
#include "view/coords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the arithmetic that moves coordinates between grid cells and logical units, and the
// rectangle helpers built around it. The tests share no state: they work on local points,
// rectangles and zeroed OBJECTs, call a helper, sometimes followed by its inverse, and compare the
// outcome with worked figures. Rectangles have y growing upward, so top is the larger value.
// Rounding goes to the nearest multiple with ties toward positive infinity: with step 8, 4 becomes
// 8 and -4 becomes 0.
TEST(SnapToStep, RoundsToNearestMultipleWithHalvesGoingUp) {
    struct Case {
        int value, step, expected;
    } cases[] = {
        {4, 8, 8},    {3, 8, 0},      {-4, 8, 0},  {-5, 8, -8},         {12, 8, 16},  {0, 8, 0},
        {16, 8, 16},  {5, 10, 10},    {-5, 10, 0}, {-7, 10, -10},       {14, 10, 10}, {-14, 10, -10},
        {15, 10, 20}, {-15, 10, -10}, {7, 1, 7},   {-16000, 3, -15999},
    };
    for (const auto& c : cases) {
        INT16 v = (INT16)c.value;
        SnapToStep(&v, c.step);
        EXPECT_EQ(v, c.expected) << c.value << " step " << c.step;
    }
}

TEST(GridConversion, PointsRoundTripThroughTheGrid) {
    POINT pt = {23, -17};
    // Going to the grid rounds and does not truncate: -17 / 10 is -1.7 and gives -2. The way back
    // only multiplies, so 23 returns as 20.
    PointToGrid(&pt, 10);
    EXPECT_EQ(pt.x, 2);
    EXPECT_EQ(pt.y, -2);
    PointFromGrid(&pt, 10);
    EXPECT_EQ(pt.x, 20);
    EXPECT_EQ(pt.y, -20);

    RECT rc = {-5, 15, 25, -25};
    RectToGrid(&rc, 10);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.right, 3);
    EXPECT_EQ(rc.bottom, -2);
}

TEST(GridConversion, ObjectFromGridScalesBothPoints) {
    OBJECT o;
    memset(&o, 0, sizeof(o));
    o.rcBound = {1, 2, 3, -4};
    o.pt1 = {5, 6};
    o.pt2 = {-7, 8};
    ObjectFromGrid(&o, 12);
    EXPECT_EQ(o.rcBound.left, 12);
    EXPECT_EQ(o.rcBound.bottom, -48);
    // The unary plus makes a temporary int, so EXPECT_EQ binds its reference to that and not to
    // the member itself.
    EXPECT_EQ(+o.pt1.x, 60);
    EXPECT_EQ(+o.pt2.x, -84);
    ObjectToGrid(&o, 12);
    EXPECT_EQ(+o.pt2.y, 8);
}

TEST(Rectangles, NormalizePutsTopAboveBottom) {
    RECT rc = {10, -5, 2, 7};
    NormalizeRect(&rc);
    EXPECT_EQ(rc.left, 2);
    EXPECT_EQ(rc.right, 10);
    EXPECT_EQ(rc.top, 7);
    EXPECT_EQ(rc.bottom, -5);
}

TEST(Rectangles, PointTestIsInclusive) {
    RECT rc = {0, 10, 10, 0};
    EXPECT_TRUE(PtInRectLP(&rc, 0, 0));
    EXPECT_TRUE(PtInRectLP(&rc, 10, 10));
    EXPECT_FALSE(PtInRectLP(&rc, 11, 5));
    EXPECT_FALSE(PtInRectLP(&rc, 5, -1));
}

TEST(Rectangles, TouchingRectanglesDoNotIntersect) {
    RECT a = {0, 10, 10, 0};  // y upward
    RECT touching = {10, 10, 20, 0};
    // Shares with a only the square from 9 to 10 on both axes, the smallest overlap in whole
    // units.
    RECT overlapping = {9, 20, 20, 9};
    RECT below = {0, 0, 10, -10};
    EXPECT_FALSE(RectsIntersect(&a, &touching));
    EXPECT_TRUE(RectsIntersect(&a, &overlapping));
    EXPECT_FALSE(RectsIntersect(&a, &below));
}

TEST(ShapeSizing, SetUpRectGrowsWithTextAndLongLines) {
    // Up to 30 characters the expected half width is (nChars / 2 + mx) * nUnit, and the half
    // height is (nHalfLines / 2 + my) * nUnit: 6 characters, 4 half lines, unit 10, mx 2 and my 1
    // give 50 and 30.
    struct Case {
        int nChars, nHalfLines, nUnit, mx, my;
        RECT expected;  // around pt1 = (100, 50)
    } cases[] = {
        {0, 2, 10, 1, 1, {90, 70, 110, 30}}, {6, 4, 10, 2, 1, {50, 80, 150, 20}}, {30, 2, 1, 1, 1, {84, 52, 116, 48}},
        {32, 2, 1, 1, 1, {82, 52, 118, 48}},  // over 30 characters: one more cell per side
        {4, 2, 3, 1, 0, {91, 53, 109, 47}},
    };
    for (const auto& c : cases) {
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.pt1 = {100, 50};
        SetUpRect(&o, c.nChars, c.nHalfLines, c.nUnit, c.mx, c.my);
        EXPECT_EQ(o.rcBound.left, c.expected.left) << c.nChars;
        EXPECT_EQ(o.rcBound.top, c.expected.top) << c.nChars;
        EXPECT_EQ(o.rcBound.right, c.expected.right) << c.nChars;
        EXPECT_EQ(o.rcBound.bottom, c.expected.bottom) << c.nChars;
    }
}

TEST(ShapeSizing, SampleRectanglesByFamily) {
    // The widest size stays half a unit inside 40 by 20: 40 - 5 = 35 and 20 - 5 = 15. Type 163
    // occurs in two families with different results, so byClass has to count as well as byType.
    struct Case {
        BYTE byClass, byType;
        RECT expected;
    } cases[] = {
        {RECTANGLE, 10, {-35, 15, 35, -15}},     {DECISION, 72, {-35, 15, 35, -15}},
        {DECISION, 70, {-30, 10, 30, -10}},      {DECISION, 71, {-25, 5, 25, -5}},
        {CIRCLE, 40, {-15, 15, 15, -15}},        {MOREOBJECTS2, 163, {-15, 15, 15, -15}},
        {MOREOBJECTS2, 165, {-35, 15, 35, -15}}, {MOREOBJECTS1, 163, {-35, 15, 35, -15}},
    };
    for (const auto& c : cases) {
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.byClass = c.byClass;
        o.byType = c.byType;
        SetUpSampleRect(&o, 40, -20, 10);
        EXPECT_EQ(o.rcBound.left, c.expected.left) << int(c.byClass) << "/" << int(c.byType);
        EXPECT_EQ(o.rcBound.top, c.expected.top) << int(c.byClass) << "/" << int(c.byType);
        EXPECT_EQ(o.rcBound.right, c.expected.right) << int(c.byClass) << "/" << int(c.byType);
        EXPECT_EQ(o.rcBound.bottom, c.expected.bottom) << int(c.byClass) << "/" << int(c.byType);
    }
    OBJECT line;
    memset(&line, 0, sizeof(line));
    line.byClass = LINE;
    line.rcBound = {1, 2, 3, 4};
    SetUpSampleRect(&line, 40, -20, 10);
    EXPECT_EQ(line.rcBound.left, 1) << "lines keep their rectangle";
}

}  // namespace
