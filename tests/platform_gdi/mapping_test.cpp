// Mapping modes and their rounding, device capabilities, LineDDA and the
// rectangle helpers.
#include "canvas.h"

#include "platform/core/procs.h"
#include "platform/gdi/mapping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// POINT holds 16-bit coordinates, and brace initialisation does not accept an int for them without
// a cast.
POINT Pt(int x, int y) { return POINT{static_cast<INT16>(x), static_cast<INT16>(y)}; }

TEST(Mapping, ScalingRoundsToNearestWithHalvesAwayFromZero) {
    // The rule: device = MulDiv(logical, 96, 100) in MM_LOENGLISH, y negated;
    // logical = MulDiv(device, 100, 96). 12 px is 12.5 logical units: 13.
    struct Case {
        int in, out;
    };
    Canvas c(4, 4);
    SetMapMode(c.dc, MM_LOENGLISH);
    // 13 gives 12.48 and so 12, while 26 gives 24.96 and so 25; the negative inputs must mirror
    // the positive ones.
    const Case toDevice[] = {{100, 96}, {1, 1}, {50, 48}, {13, 12}, {26, 25}, {-26, -25}, {0, 0}, {-100, -96}};
    for (Case k : toDevice) {
        POINT p = Pt(k.in, k.in);
        LPtoDP(c.dc, &p, 1);
        EXPECT_EQ(p.x, k.out) << "x of " << k.in;
        EXPECT_EQ(p.y, -k.out) << "y of " << k.in << " (y grows upward)";
    }
    // 12 and 36 are the ties: 12.5 becomes 13 and 37.5 becomes 38, and -12 goes to -13, away from
    // zero.
    const Case toLogical[] = {{96, 100}, {12, 13}, {-12, -13}, {36, 38}, {6, 6}, {3, 3}, {1, 1}};
    for (Case k : toLogical) {
        // y goes in negated, so after the flip of the axis both coordinates should equal the same
        // expected value.
        POINT p = Pt(k.in, -k.in);
        DPtoLP(c.dc, &p, 1);
        EXPECT_EQ(p.x, k.out) << "x of " << k.in;
        EXPECT_EQ(p.y, k.out) << "y of " << -k.in;
    }
    // The same rounding without a DC: 2.5 goes to 3 and -2.5 to -3. A zero divisor gives 0 instead
    // of a division fault.
    EXPECT_EQ(platform::MulDivRound(5, 1, 2), 3);
    EXPECT_EQ(platform::MulDivRound(-5, 1, 2), -3);
    EXPECT_EQ(platform::MulDivRound(7, 3, 0), 0);
}

TEST(Mapping, OriginsShiftBothWaysAndReturnTheOldValuePacked) {
    Canvas c(4, 4);
    SetMapMode(c.dc, MM_LOENGLISH);
    // The setters return the previous origin packed in a DWORD, x in the low word and y in the
    // high word; a new DC has (0, 0).
    EXPECT_EQ(SetWindowOrg(c.dc, 100, 200), 0u);
    DWORD old = SetViewportOrg(c.dc, 10, -20);
    EXPECT_EQ(old, 0u);
    EXPECT_EQ(GetWindowOrg(c.dc), static_cast<DWORD>(MAKELONG(100, 200)));
    DWORD vp = GetViewportOrg(c.dc);
    // The words come out unsigned, so the cast to INT16 is needed to get -20 back.
    EXPECT_EQ(static_cast<INT16>(LOWORD(vp)), 10);
    EXPECT_EQ(static_cast<INT16>(HIWORD(vp)), -20);
    POINT p = Pt(200, 100);  // 100 right of and 100 below the window origin
    LPtoDP(c.dc, &p, 1);
    // x is 200 - 100 = 100 units, or 96 px, plus the viewport's 10. y is 100 - 200 = -100 units,
    // which the upward axis turns into +96 px, added to -20.
    EXPECT_EQ(p.x, 10 + 96);
    EXPECT_EQ(p.y, -20 + 96);
    DPtoLP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 100);
}

TEST(Mapping, ModeSwitchAndExtents) {
    Canvas c(4, 4);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    EXPECT_EQ(SetMapMode(c.dc, MM_LOENGLISH), MM_TEXT);
    EXPECT_EQ(GetMapMode(c.dc), MM_LOENGLISH);
    SetMapMode(c.dc, MM_ANISOTROPIC);
    SetWindowExt(c.dc, 10, 10);
    SetViewportExt(c.dc, 30, 20);
    POINT p = Pt(5, 5);
    LPtoDP(c.dc, &p, 1);
    // Anisotropic mode scales each axis by itself: 5 * 30 / 10 = 15 across and 5 * 20 / 10 = 10
    // down.
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 10);
    // MM_TEXT maps one unit to one pixel whatever extents were set before, so 5 stays 5.
    SetMapMode(c.dc, MM_TEXT);
    p = Pt(5, 5);
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 5);
    // An unknown mode is refused with 0, which is not a valid mode number.
    EXPECT_EQ(SetMapMode(c.dc, 99), 0);
}

TEST(Mapping, PenWidthIsInLogicalUnits) {
    Canvas c(60, 60);
    SetMapMode(c.dc, MM_LOENGLISH);
    HPEN pen = CreatePen(PS_SOLID, 10, RGB(0, 0, 0));  // 0.1 inch = 9.6 px -> 10
    HGDIOBJ old = SelectObject(c.dc, pen);
    // y is negative because it grows upward in this mode. The line runs from about device row 5 to
    // row 48, so row 30, counted below, crosses it well away from its ends.
    MoveTo(c.dc, 20, -5);
    LineTo(c.dc, 20, -50);
    int width = 0;
    for (int x = 0; x < 60; ++x) width += c.IsWhite(x, 30) ? 0 : 1;
    EXPECT_EQ(width, 10) << c.Picture();
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

// A mapping remembers the last point it mapped and the last pen width; every
// change of the mapping must forget them, or a line drawn after the change
// starts where the old mapping put its first point.
TEST(Mapping, AChangeOfTheMappingForgetsTheLastPointMapped) {
    using platform::Mapping;
    struct Change {
        const char* name;
        void (*apply)(Mapping&);
    };
    const Change changes[] = {
        {"window origin", [](Mapping& m) { m.SetWindowOrg(QPoint(7, -3)); }},
        {"viewport origin", [](Mapping& m) { m.SetViewportOrg(QPoint(-5, 11)); }},
        {"mode", [](Mapping& m) { m.SetMode(MM_TWIPS, 96, 96); }},
        {"window extent", [](Mapping& m) { m.SetWindowExt(QSize(3, 7)); }},
        {"viewport extent", [](Mapping& m) { m.SetViewportExt(QSize(-9, 4)); }},
        {"scale and mode",
         [](Mapping& m) {
             m.SetScale(3, 2, 5, 4);
             m.SetMode(MM_ANISOTROPIC, 96, 96);
         }},
    };
    const QPoint p(123, -45);
    for (const Change& change : changes) {
        Mapping cached;
        cached.SetMode(MM_ANISOTROPIC, 96, 96);
        cached.SetWindowExt(QSize(100, 100));
        cached.SetViewportExt(QSize(96, -96));
        // Copied before anything is mapped, so `fresh` has no remembered point or width. Both
        // copies then get the same change, and a difference between them can come only from
        // something `cached` failed to forget.
        Mapping fresh = cached;
        (void)cached.ToDevice(p);
        (void)cached.PenWidth(250);
        change.apply(cached);
        change.apply(fresh);
        EXPECT_EQ(cached.ToDevice(p), fresh.ToDevice(p)) << change.name;
        // PenWidth may answer from memory; DeviceWidth supplies the value to compare it with.
        EXPECT_EQ(cached.PenWidth(250), fresh.DeviceWidth(250)) << change.name;
    }
    // Through the DC: a line after a change of origin starts at the new place.
    Canvas c(40, 40);
    MoveTo(c.dc, 5, 5);
    LineTo(c.dc, 5, 6);  // maps (5, 5) and (5, 6)
    SetWindowOrg(c.dc, -20, -20);
    // (5, 6) was the last point mapped under the old origin. The new origin moves it to (25, 26).
    // As LineTo leaves out its end point, the first line did not ink (5, 6), so ink there would
    // mean the old position was reused.
    MoveTo(c.dc, 5, 6);
    LineTo(c.dc, 5, 8);
    EXPECT_FALSE(c.IsWhite(25, 26));
    EXPECT_TRUE(c.IsWhite(5, 6));
}

TEST(DeviceCaps, ScreenAndMemoryDCsAreNinetySixDotsPerInch) {
    Canvas c(50, 30);
    EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(c.dc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(c.dc, DRIVERVERSION), 0x300);
    // A memory DC reports the size of its selected bitmap as its resolution.
    EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), 50);
    EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), 30);
    EXPECT_EQ(GetDeviceCaps(c.dc, HORZSIZE), 13);  // 50 px at 96 dpi = 13.2 mm
    EXPECT_EQ(GetDeviceCaps(c.dc, ASPECTX), GetDeviceCaps(c.dc, ASPECTY));
    EXPECT_TRUE(GetDeviceCaps(c.dc, RASTERCAPS) & RC_BITBLT);
    // A handle that belongs to no DC gives 0.
    EXPECT_EQ(GetDeviceCaps(0x7777, LOGPIXELSX), 0);
}

// Where Collect stores its points. It must be set before each LineDDA call, because the callback's
// own data argument carries the tag.
std::vector<std::pair<int, int>>* g_points = nullptr;
// Besides recording the point, checks that the caller's data pointer arrives with its string
// intact.
void Collect(int x, int y, LPSTR data) {
    EXPECT_STREQ(data, "tag");
    g_points->push_back({x, y});
}

// In "ties", four steps cover a rise of 2, so y runs 0, 0.5, 1, 1.5 and rounds to 0, 1, 1, 2; the
// end point (4, 2) is not reported. Equal end points give no call.
TEST(LineDDA, StepsOnePointPerUnitOfTheMajorAxisLeavingOutTheLast) {
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> expected;
    };
    // The minor coordinate of point i is MulDiv(i, delta, steps): halves away from the start.
    const Case cases[] = {
        {"horizontal", 0, 0, 4, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"vertical up", 2, 0, 2, -3, {{2, 0}, {2, -1}, {2, -2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {"steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
        {"ties", 0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {"ties backward", 0, 0, -4, -2, {{0, 0}, {-1, -1}, {-2, -1}, {-3, -2}}},
        {"empty", 5, 5, 5, 5, {}},
    };
    // One token serves all the cases and is freed only after the last call that uses it.
    FARPROC token = platform::NewProcInstance(reinterpret_cast<FARPROC>(&Collect));
    char tag[] = "tag";
    for (const Case& k : cases) {
        std::vector<std::pair<int, int>> points;
        g_points = &points;
        LineDDA(k.x0, k.y0, k.x1, k.y1, token, tag);
        EXPECT_EQ(points, k.expected) << k.name;
    }
    platform::FreeProcToken(token);
}

// Both leave out the end point, so the two sets can be compared without adjustment.
TEST(LineDDA, MatchesThePixelsOfLineTo) {
    Canvas c(20, 20);
    MoveTo(c.dc, 1, 2);
    LineTo(c.dc, 17, 11);
    std::vector<std::pair<int, int>> points;
    g_points = &points;
    char tag[] = "tag";
    // Here the callback is passed as a plain function pointer, without a token from
    // NewProcInstance.
    LineDDA(1, 2, 17, 11, reinterpret_cast<FARPROC>(&Collect), tag);
    std::set<std::pair<int, int>> fromDDA(points.begin(), points.end());
    EXPECT_EQ(fromDDA, c.Inked());
}

RECT R(int l, int t, int r, int b) {
    RECT rc;
    SetRect(&rc, l, t, r, b);
    return rc;
}

TEST(Rectangles, EmptinessIntersectionAndUnion) {
    RECT out;
    // The helpers take pointers, so each temporary is first assigned to a named variable whose
    // address can be passed.
    EXPECT_TRUE(IsRectEmpty(&(out = R(5, 5, 5, 10))));
    // A bottom above the top counts as empty, just like zero width.
    EXPECT_TRUE(IsRectEmpty(&(out = R(5, 10, 8, 2))));
    EXPECT_FALSE(IsRectEmpty(&(out = R(0, 0, 1, 1))));

    RECT a = R(0, 0, 10, 10), b = R(5, 5, 15, 15), far = R(20, 20, 30, 30), touching = R(10, 0, 20, 10);
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(EqualRect(&out, &(b = R(5, 5, 10, 10))));
    // Filled with other values first, so the check that follows proves the failed intersection
    // wrote zeros.
    out = R(1, 2, 3, 4);
    EXPECT_FALSE(IntersectRect(&out, &a, &far));
    EXPECT_TRUE(EqualRect(&out, &(b = R(0, 0, 0, 0))));
    // The right edge is exclusive: `a` ends before column 10, where `touching` begins.
    EXPECT_FALSE(IntersectRect(&out, &a, &touching)) << "shared edge is not overlap";

    RECT empty = R(3, 3, 3, 3);
    UnionRect(&out, &a, &far);
    // The union is the bounding box, so it also covers the gap between the two.
    EXPECT_TRUE(EqualRect(&out, &(b = R(0, 0, 30, 30))));
    UnionRect(&out, &empty, &far);
    EXPECT_TRUE(EqualRect(&out, &far)) << "an empty rectangle adds nothing";
}

TEST(Rectangles, PointsOffsetsAndInflation) {
    RECT r = R(0, 0, 10, 5), expect;
    EXPECT_TRUE(PtInRect(&r, Pt(0, 0)));
    // (9, 4) is the last point inside; right 10 and bottom 5 are already outside.
    EXPECT_TRUE(PtInRect(&r, Pt(9, 4)));
    EXPECT_FALSE(PtInRect(&r, Pt(10, 4)));
    EXPECT_FALSE(PtInRect(&r, Pt(9, 5)));
    OffsetRect(&r, 3, -2);
    EXPECT_TRUE(EqualRect(&r, &(expect = R(3, -2, 13, 3))));
    // Each side moves outward, so the width grows by 4 and the height by 2.
    InflateRect(&r, 2, 1);
    EXPECT_TRUE(EqualRect(&r, &(expect = R(1, -3, 15, 4))));
    // Taking 10 from each side of a width of 14 puts left at 11 and right at 5, and such a
    // reversed rectangle counts as empty.
    InflateRect(&r, -10, 0);
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT copy;
    CopyRect(&copy, &expect);
    EXPECT_TRUE(EqualRect(&copy, &expect));
    SetRectEmpty(&copy);
    EXPECT_TRUE(IsRectEmpty(&copy));
}

}  // namespace
