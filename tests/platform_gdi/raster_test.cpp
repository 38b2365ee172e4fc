// Pixel rules of lines, figures, raster operations and block transfers, on
// small memory bitmaps.
#include "canvas.h"
#include "tests/support/peak_memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Fills the canvas with varied colours, so that a raster operation that
// does not undo itself shows.
void Scramble(Canvas& c) {
    // The fixed seed gives the same pixels on every run and on every canvas of the same size, so a
    // failure can be repeated.
    std::mt19937 rng(7);
    for (int y = 0; y < c.Image().height(); ++y)
        for (int x = 0; x < c.Image().width(); ++x) c.Image().setPixel(x, y, 0xFF000000 | (rng() & 0xFFFFFF));
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
    // One pixel for each step along the longer axis, the end point left out: max(|x1 - x0|, |y1 -
    // y0|). "shallow" goes 10 across and 3 down and has 10; "steep" goes 2 across and 9 down and
    // has 9.
    int expectedPixels;
};

TEST(Lines, LineToDrawsTheFirstPointAndLeavesOutTheLast) {
    const LineCase cases[] = {
        {"horizontal right", 2, 5, 9, 5, 7},
        {"horizontal left", 9, 5, 2, 5, 7},
        {"vertical down", 4, 1, 4, 8, 7},
        {"vertical up", 4, 8, 4, 1, 7},
        {"diagonal", 1, 1, 8, 8, 7},
        {"shallow", 0, 2, 10, 5, 10},
        {"steep", 3, 0, 5, 9, 9},
        {"single step", 3, 3, 4, 3, 1},
    };
    for (const LineCase& lc : cases) {
        Canvas c(12, 12);
        MoveTo(c.dc, lc.x0, lc.y0);
        LineTo(c.dc, lc.x1, lc.y1);
        PixelSet ink = c.Inked();
        EXPECT_EQ(static_cast<int>(ink.size()), lc.expectedPixels) << lc.name << c.Picture();
        EXPECT_TRUE(ink.count({lc.x0, lc.y0})) << lc.name;
        EXPECT_FALSE(ink.count({lc.x1, lc.y1})) << lc.name;
        // The position moves to the end point although that pixel is not drawn, so the next LineTo
        // starts there and fills it in. It comes packed, x in the low word and y in the high word.
        EXPECT_EQ(GetCurrentPosition(c.dc), static_cast<DWORD>(MAKELONG(lc.x1, lc.y1)));
    }
}

TEST(Lines, ZeroLengthLineDrawsNothing) {
    Canvas c(8, 8);
    MoveTo(c.dc, 3, 3);
    // The one point is both the first and the last, and leaving out the last wins.
    LineTo(c.dc, 3, 3);
    EXPECT_TRUE(c.Inked().empty());
}

TEST(Lines, MoveToReturnsThePreviousPositionPacked) {
    Canvas c(8, 8);
    MoveTo(c.dc, -5, 7);
    DWORD old = MoveTo(c.dc, 1, 2);
    // LOWORD gives an unsigned 65531 for -5; the cast to INT16 brings the sign back.
    EXPECT_EQ(static_cast<INT16>(LOWORD(old)), -5);
    EXPECT_EQ(static_cast<INT16>(HIWORD(old)), 7);
}

TEST(Lines, NotXorPolylineTouchesEveryPixelOfTheChainOnce) {
    // With a black pen, R2_NOTXORPEN turns white to black; a pixel drawn
    // twice would turn white again and leave a hole in the closed chain.
    Canvas c(16, 16);
    SetROP2(c.dc, R2_NOTXORPEN);
    // The last point repeats the first. Each segment leaves out its end, which the next one draws
    // as its start, and the final segment leaves out (2,2), which the first has already drawn.
    POINT pts[] = {{2, 2}, {12, 2}, {12, 10}, {5, 13}, {2, 2}};
    Polyline(c.dc, pts, 5);
    PixelSet ink = c.Inked();
    // Segments: 10 + 8 + 7 + 11 pixels, the joints shared.
    EXPECT_EQ(ink.size(), 36u) << c.Picture();
    for (auto p : {std::pair{2, 2}, {12, 2}, {12, 10}, {5, 13}})
        EXPECT_TRUE(ink.count(p)) << p.first << "," << p.second;
}

TEST(Lines, WidePenIsSolidWhateverItsStyle) {
    Canvas c(30, 12);
    HPEN pen = CreatePen(PS_DOT, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    MoveTo(c.dc, 3, 5);
    LineTo(c.dc, 26, 5);
    // A width of 3 around y = 5 covers rows 4 to 6. Unlike a one-pixel line, the wide one covers
    // its end point too, so x = 26 is checked with the rest, and a gap left by the dot style would
    // show as a white column.
    for (int x = 3; x <= 26; ++x)
        for (int y = 4; y <= 6; ++y) EXPECT_FALSE(c.IsWhite(x, y)) << x << "," << y << c.Picture();
    EXPECT_TRUE(c.IsWhite(15, 3));
    EXPECT_TRUE(c.IsWhite(15, 7));
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

// A wide line reaching thousands of pixels off the surface (a damaged
// chart's) is drawn where it shows, exactly as the same line cut short, and
// costs what shows of it; so does a polygon's fill and outline.
TEST(Lines, AWideLineFarOffTheSurfaceCostsOnlyItsVisiblePart) {
    // Slopes of whole powers of two step exactly in the rasteriser's fixed
    // point, so the long line and the short one round alike.
    struct Far {
        const char* name;
        POINT from, to;          // far beyond the surface
        POINT nearFrom, nearTo;  // points of the same line just off the surface
    };
    // The near points must lie exactly on the far line. For "shallow", a slope of 3000 / 12000 =
    // 1/4: from x = -6000 to -400 is 5600 across and 1400 down, so y = -1440 + 1400 = -40, which
    // is nearFrom.
    const Far cases[] = {
        {"diagonal", {-6000, -6000}, {6000, 6000}, {-40, -40}, {160, 160}},
        {"shallow", {-6000, -1440}, {6000, 1560}, {-400, -40}, {400, 160}},
        {"steep", {-1440, -6000}, {1560, 6000}, {-40, -400}, {160, 400}},
    };
    for (const Far& f : cases) {
        SCOPED_TRACE(f.name);
        Canvas far(120, 120), near(120, 120);
        HPEN pen = CreatePen(PS_SOLID, 7, RGB(0, 0, 0));
        SelectObject(far.dc, pen);
        SelectObject(near.dc, pen);
        // Just the far line is drawn inside the measured call; the near one is drawn afterwards so
        // that its memory does not count.
        const double mb = testsupport::PeakGrowthMb([&] {
            MoveTo(far.dc, f.from.x, f.from.y);
            LineTo(far.dc, f.to.x, f.to.y);
        });
        // A negative figure means that there is no measurement. The skip returns from the test, so
        // the polygon below is not tried either.
        if (mb < 0) GTEST_SKIP() << "the peak memory of a process cannot be read here";
        // The line's box is 12000 x 12000: at a single byte a pixel that would be 144 million
        // bytes, far over the limit, while the surface has just 14400 pixels.
        EXPECT_LT(mb, 16.0);
        MoveTo(near.dc, f.nearFrom.x, f.nearFrom.y);
        LineTo(near.dc, f.nearTo.x, f.nearTo.y);
        // Two empty canvases would also compare equal below; this makes sure that the line really
        // crosses the surface.
        EXPECT_GT(far.Inked().size(), 500u);
        EXPECT_EQ(far.Picture(), near.Picture());
        // A pen must not be deleted while a DC has it selected, so a stock pen takes its place in
        // both first.
        SelectObject(far.dc, GetStockObject(BLACK_PEN));
        SelectObject(near.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    Canvas c(120, 120);
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    // At y = 60 the sides of the triangle are near x = -2940 and x = 3268, and its top edge is
    // thousands of pixels above. The whole surface is inside, so the red outline does not show and
    // the black at (60,60) can come from the brush alone.
    const POINT triangle[] = {{-6000, -6000}, {6000, -5000}, {60, 6000}};
    const double mb = testsupport::PeakGrowthMb([&] { Polygon(c.dc, triangle, 3); });
    EXPECT_LT(mb, 16.0);
    EXPECT_EQ(c.At(60, 60), RGB(0, 0, 0)) << "filled inside";
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

// Both `from` and `to` are included, so the string has to - from + 1 characters.
std::string Row(Canvas& c, int y, int from, int to) {
    std::string s;
    for (int x = from; x <= to; ++x) {
        COLORREF p = c.At(x, y);
        // Any colour other than pure black or pure red reads as a dot, not just white.
        s += p == RGB(0, 0, 0) ? '#' : p == RGB(255, 0, 0) ? 'r' : '.';
    }
    return s;
}

struct StyleCase {
    int style;
    const char* pattern;  // 30 pixels from the start of a line
};

TEST(Lines, OnePixelStyledPensFollowTheWindowsPatterns) {
    // The runs are multiples of three pixels. PS_DOT repeats every 6 pixels, the other broken
    // styles every 24 (PS_DASHDOT: 9 on, 6 off, 3 on, 6 off), so 30 pixels show a whole period and
    // the start of the next.
    const StyleCase cases[] = {
        {PS_DOT, "###...###...###...###...###..."},     {PS_DASH, "##################......######"},
        {PS_DASHDOT, "#########......###......######"}, {PS_DASHDOTDOT, "#########...###...###...######"},
        {PS_SOLID, "##############################"},
    };
    for (const StyleCase& sc : cases) {
        Canvas c(40, 3);
        HPEN pen = CreatePen(sc.style, 0, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(c.dc, pen);
        SetBkMode(c.dc, TRANSPARENT);
        MoveTo(c.dc, 0, 1);
        // The end point is left out, so a line to x = 30 draws pixels 0 to 29, the 30 of the
        // pattern.
        LineTo(c.dc, 30, 1);
        EXPECT_EQ(Row(c, 1, 0, 29), sc.pattern) << "style " << sc.style;
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
}

TEST(Lines, StyledGapsTakeTheBackgroundColourWhenOpaque) {
    Canvas c(20, 3);
    HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    SetBkColor(c.dc, RGB(255, 0, 0));
    SetBkMode(c.dc, OPAQUE);
    MoveTo(c.dc, 0, 1);
    LineTo(c.dc, 12, 1);
    // The last dot is x = 12, the end point: it is left out for the background colour as it is for
    // the pen.
    EXPECT_EQ(Row(c, 1, 0, 12), "###rrr###rrr.");
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

TEST(Lines, StylePatternRunsOnAcrossThePolylinesSegments) {
    Canvas c(20, 3);
    HPEN pen = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    SetBkMode(c.dc, TRANSPARENT);
    // The first segment has 4 pixels, three of ink and one of the gap; the second has to go on
    // with the two that remain of the gap. If the style started again at x = 4, the row would read
    // "###.###...##".
    POINT pts[] = {{0, 1}, {4, 1}, {12, 1}};
    Polyline(c.dc, pts, 3);
    EXPECT_EQ(Row(c, 1, 0, 11), "###...###...");
    SelectObject(c.dc, old);
    DeleteObject(pen);
}

// Everything drawn twice with R2_NOTXORPEN (or R2_XORPEN) leaves the image as it was.
TEST(RasterOps, DrawingTwiceWithNotXorRestoresTheImage) {
    struct Figure {
        const char* name;
        std::function<void(HDC)> draw;
    };
    const Figure figures[] = {
        {"lines",
         [](HDC dc) {
             MoveTo(dc, 1, 1);
             LineTo(dc, 30, 17);
             LineTo(dc, 4, 20);
             LineTo(dc, 1, 1);
         }},
        {"polyline",
         [](HDC dc) {
             // The chain comes through (0,0) again on its way and its last segment crosses an
             // earlier one, so some pixels may be touched more than once in one drawing.
             POINT p[] = {{0, 0}, {31, 3}, {15, 23}, {0, 0}, {31, 23}};
             Polyline(dc, p, 5);
         }},
        {"rectangle", [](HDC dc) { Rectangle(dc, 3, 2, 28, 20); }},
        {"ellipse", [](HDC dc) { Ellipse(dc, 2, 1, 29, 22); }},
        {"roundrect", [](HDC dc) { RoundRect(dc, 2, 2, 30, 22, 10, 8); }},
        {"arc", [](HDC dc) { Arc(dc, 2, 2, 28, 22, 28, 12, 2, 2); }},
        {"pie", [](HDC dc) { Pie(dc, 2, 2, 28, 22, 28, 12, 15, 22); }},
        {"polygon",
         [](HDC dc) {
             POINT p[] = {{2, 2}, {29, 5}, {16, 22}};
             Polygon(dc, p, 3);
         }},
        {"wide pen",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_SOLID, 4, RGB(10, 200, 30));
             HGDIOBJ old = SelectObject(dc, pen);
             POINT p[] = {{3, 3}, {28, 6}, {10, 20}};
             Polyline(dc, p, 3);
             Ellipse(dc, 5, 5, 25, 18);
             // The pen goes back before it is deleted, and the second drawing then starts from the
             // same DC state as the first. A figure that left another pen or brush behind could
             // draw different pixels the second time.
             SelectObject(dc, old);
             DeleteObject(pen);
         }},
        {"dotted opaque",
         [](HDC dc) {
             HPEN pen = CreatePen(PS_DOT, 0, RGB(200, 0, 0));
             HGDIOBJ old = SelectObject(dc, pen);
             SetBkColor(dc, RGB(0, 0, 255));
             Rectangle(dc, 1, 1, 30, 22);
             Ellipse(dc, 4, 4, 26, 20);
             SelectObject(dc, old);
             DeleteObject(pen);
         }},
    };
    for (int rop : {R2_NOTXORPEN, R2_XORPEN}) {
        for (const Figure& f : figures) {
            Canvas c(32, 24);
            Scramble(c);
            // Without a brush the closed figures draw their outlines alone, so the test is about
            // the pen's pixels.
            SelectObject(c.dc, GetStockObject(NULL_BRUSH));
            HPEN pen = CreatePen(PS_SOLID, 0, RGB(90, 160, 20));
            HGDIOBJ oldPen = SelectObject(c.dc, pen);
            SetROP2(c.dc, rop);
            // copy() takes the pixels themselves instead of sharing them, so drawing through the
            // DC cannot change the image compared with.
            QImage before = c.Image().copy();
            f.draw(c.dc);
            // A figure that drew nothing would pass the comparison after the second drawing, so
            // the first must change something.
            EXPECT_NE(c.Image(), before) << f.name << " drew nothing";
            // A pixel touched n times by the first drawing is touched n times by this one, and an
            // even number of equal XORs cancels: 0x33 ^ 0x0F = 0x3C, and 0x3C ^ 0x0F = 0x33. The
            // two inversions of R2_NOTXORPEN cancel in the same way.
            f.draw(c.dc);
            EXPECT_EQ(c.Image(), before) << f.name << " with rop " << rop;
            SelectObject(c.dc, oldPen);
            DeleteObject(pen);
        }
    }
}

TEST(RasterOps, AllSixteenBinaryOperations) {
    // Pen 0x0F0F0F over destination 0x330033 (per channel: pen P, dest D).
    const uint8_t P = 0x0F, D = 0x33;
    // The bits of 0x0F and 0x33 meet in all four pairs of pen and destination (0 and 0, 0 and 1, 1
    // and 0, 1 and 1), so each of the 16 operations gives a byte of its own. R2_NOTXORPEN gives
    // ~(0x0F ^ 0x33) = ~0x3C = 0xC3. The casts cut the result of ~ on an int back to a byte.
    const std::pair<int, uint8_t> cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, static_cast<uint8_t>(~(P | D))},
        {R2_MASKNOTPEN, static_cast<uint8_t>(~P & D)},
        {R2_NOTCOPYPEN, static_cast<uint8_t>(~P)},
        {R2_MASKPENNOT, static_cast<uint8_t>(P & ~D)},
        {R2_NOT, static_cast<uint8_t>(~D)},
        {R2_XORPEN, static_cast<uint8_t>(P ^ D)},
        {R2_NOTMASKPEN, static_cast<uint8_t>(~(P & D))},
        {R2_MASKPEN, static_cast<uint8_t>(P & D)},
        {R2_NOTXORPEN, static_cast<uint8_t>(~(P ^ D))},
        {R2_NOP, D},
        {R2_MERGENOTPEN, static_cast<uint8_t>(~P | D)},
        {R2_COPYPEN, P},
        {R2_MERGEPENNOT, static_cast<uint8_t>(P | ~D)},
        {R2_MERGEPEN, static_cast<uint8_t>(P | D)},
        {R2_WHITE, 0xFF},
    };
    for (auto [rop, expected] : cases) {
        Canvas c(4, 3);
        c.Fill(RGB(D, D, D));
        HPEN pen = CreatePen(PS_SOLID, 0, RGB(P, P, P));
        HGDIOBJ old = SelectObject(c.dc, pen);
        // SetROP2 returns the mode it replaces, and a new DC starts with R2_COPYPEN.
        EXPECT_EQ(SetROP2(c.dc, rop), R2_COPYPEN);
        EXPECT_EQ(GetROP2(c.dc), rop);
        MoveTo(c.dc, 0, 1);
        LineTo(c.dc, 3, 1);
        EXPECT_EQ(c.At(1, 1), RGB(expected, expected, expected)) << "rop " << rop;
        SelectObject(c.dc, old);
        DeleteObject(pen);
    }
}

// Runs of every length from 1 to 11 at four alignments, in each of the 16
// operations, over varied pixels: each pixel of the run is the operation's
// truth table (bit 2 * pen + destination of the operation's number - 1)
// applied bit by bit, and nothing outside the run changes.
TEST(RasterOps, RunsOfEveryLengthFollowTheTruthTableBitByBit) {
    // The three channels differ, so a result with red and blue exchanged does not pass.
    const COLORREF pen = RGB(0x5A, 0xC3, 0x0F);
    for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop)
        for (int length = 1; length <= 11; ++length)
            for (int x0 = 0; x0 < 4; ++x0) {
                // The longest run from the last alignment ends at x = 3 + 11 - 1 = 14, so there is
                // still a pixel to its right, and a row above and below, to show a write outside
                // it.
                Canvas c(16, 3);
                Scramble(c);
                const QImage before = c.Image().copy();
                HPEN hPen = CreatePen(PS_SOLID, 0, pen);
                HGDIOBJ old = SelectObject(c.dc, hPen);
                SetROP2(c.dc, rop);
                MoveTo(c.dc, x0, 1);
                LineTo(c.dc, x0 + length, 1);  // the last point left out
                SelectObject(c.dc, old);
                DeleteObject(hPen);
                // A COLORREF holds red in its low byte, a QImage pixel holds blue there. The pen
                // 0x0FC35A becomes 0x5AC30F, so that its bits line up with those of the
                // destination.
                const uint32_t p = ((pen & 0xFF) << 16) | (pen & 0xFF00) | ((pen >> 16) & 0xFF);
                int wrong = 0;
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 16; ++x) {
                        const uint32_t d = before.pixel(x, y) & 0xFFFFFF;
                        uint32_t want = d;
                        if (y == 1 && x >= x0 && x < x0 + length) {
                            want = 0;
                            for (int bit = 0; bit < 24; ++bit) {
                                // For R2_NOTXORPEN, number 10, the table is 9, binary 1001: bits 0
                                // and 3 are set, so the result is 1 where pen and destination
                                // agree. For R2_COPYPEN, 13 - 1 = 12 is binary 1100: bits 2 and 3,
                                // the pen whatever the destination.
                                const int index = 2 * ((p >> bit) & 1) + ((d >> bit) & 1);
                                want |= (((unsigned)(rop - 1) >> index) & 1u) << bit;
                            }
                        }
                        // Alpha is masked off on both sides. Wrong pixels are counted so that a
                        // bad run reports one failure, not up to 48.
                        wrong += (c.Image().pixel(x, y) & 0xFFFFFF) != want;
                    }
                EXPECT_EQ(wrong, 0) << "rop " << rop << ", length " << length << ", from " << x0;
            }
}

TEST(Figures, RectangleCoversLeftToRightMinusOne) {
    Canvas c(12, 12);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HGDIOBJ old = SelectObject(c.dc, gray);
    Rectangle(c.dc, 8, 9, 2, 3);  // corners in either order
    EXPECT_EQ(c.InkBounds(), "2,3,7,8") << c.Picture();
    EXPECT_EQ(c.At(2, 3), RGB(0, 0, 0));
    EXPECT_EQ(c.At(7, 8), RGB(0, 0, 0));
    EXPECT_EQ(c.At(4, 5), RGB(128, 128, 128));
    // 6 x 6 pixels from (2,3) to (7,8): the outline's 20 and the 16 of grey inside it.
    EXPECT_EQ(c.Inked().size(), 36u);
    SelectObject(c.dc, old);
    DeleteObject(gray);
}

TEST(Figures, NullBrushLeavesTheInteriorAndNullPenShrinksTheFill) {
    Canvas c(12, 12);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 2, 2, 9, 9);
    EXPECT_TRUE(c.IsWhite(5, 5));
    // The outline of the 7 x 7 square from 2 to 8: 4 x 6 = 24 pixels, the corners counted once.
    EXPECT_EQ(c.Inked().size(), 24u);

    Canvas d(12, 12);
    SelectObject(d.dc, GetStockObject(NULL_PEN));
    SelectObject(d.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(d.dc, 2, 2, 9, 9);
    // Without a pen the fill ends one pixel sooner at the right and the bottom, at 7, where the
    // outlined square above ends at 8.
    EXPECT_EQ(d.InkBounds(), "2,2,7,7");
}

TEST(Figures, EllipseTouchesItsBoundsAndIsSymmetric) {
    // Even and odd sizes, down to a width of 2, because the axis of symmetry falls between two
    // pixels for an even size and on a pixel for an odd one.
    const QRect boxes[] = {QRect(1, 1, 10, 10), QRect(0, 2, 17, 9), QRect(3, 0, 4, 15), QRect(2, 2, 2, 9)};
    for (QRect box : boxes) {
        Canvas c(20, 20);
        SelectObject(c.dc, GetStockObject(NULL_BRUSH));
        // Ellipse takes right and bottom edges that lie outside the figure, so they are left +
        // width and top + height; QRect's right() and bottom() are already the last pixels inside
        // and serve for the expected bounds.
        Ellipse(c.dc, box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
        std::string expected = std::to_string(box.left()) + "," + std::to_string(box.top()) + "," +
                               std::to_string(box.right()) + "," + std::to_string(box.bottom());
        EXPECT_EQ(c.InkBounds(), expected) << c.Picture();
        for (auto [x, y] : c.Inked()) {
            // left + right - x is the mirrored column: in the box from 1 to 10, x = 3 goes to 8.
            EXPECT_FALSE(c.IsWhite(box.left() + box.right() - x, y)) << "mirror of " << x << "," << y;
            EXPECT_FALSE(c.IsWhite(x, box.top() + box.bottom() - y)) << "mirror of " << x << "," << y;
        }
    }
}

TEST(Figures, EllipseInteriorTakesTheBrushInsideTheOutline) {
    Canvas c(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, red);
    Ellipse(c.dc, 2, 2, 18, 14);
    EXPECT_EQ(c.At(10, 8), RGB(255, 0, 0));
    EXPECT_EQ(c.At(2, 7), RGB(0, 0, 0));
    // The corner of the bounding box lies outside the curve and must keep the background.
    EXPECT_EQ(c.At(2, 2), RGB(255, 255, 255));
    SelectObject(c.dc, old);
    DeleteObject(red);
}

TEST(Figures, ArcRunsCounterClockwiseOnTheScreen) {
    // From the rightmost point to the topmost: the upper right quarter.
    Canvas c(21, 21);
    Arc(c.dc, 0, 0, 21, 21, 20, 10, 10, 0);
    int upperRight = 0, elsewhere = 0;
    // The conditional picks one of the two counters and the increment applies to that one. The
    // pixels on both axes count as the quarter's own.
    for (auto [x, y] : c.Inked()) (x >= 10 && y <= 10 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 10) << c.Picture();
    EXPECT_EQ(elsewhere, 0) << c.Picture();

    // Swapping the radial points draws the other three quarters.
    Canvas d(21, 21);
    Arc(d.dc, 0, 0, 21, 21, 10, 0, 20, 10);
    EXPECT_FALSE(d.IsWhite(0, 10)) << d.Picture();
    EXPECT_FALSE(d.IsWhite(10, 20));
}

TEST(Figures, ArcDirectionIsTakenAfterMappingInLoEnglish) {
    // y grows upward in logical space; the arc from the right to the top
    // point still runs counter-clockwise on the screen.
    Canvas c(40, 40);
    SetMapMode(c.dc, MM_LOENGLISH);
    SetViewportOrg(c.dc, 0, 39);
    // The arc starts towards (40,20), the right, and ends towards (20,40), the top. Read as if y
    // grew downward, the second point would be at the bottom and the arc would run over the other
    // three quarters.
    Arc(c.dc, 0, 40, 40, 0, 40, 20, 20, 40);  // logical: top 40, bottom 0
    int upperRight = 0, elsewhere = 0;
    for (auto [x, y] : c.Inked()) (x >= 19 && y <= 20 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 10) << c.Picture();
    EXPECT_EQ(elsewhere, 0) << c.Picture();
}

TEST(Figures, PieFillsItsSectorAndDrawsBothRadii) {
    Canvas c(21, 21);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, red);
    Pie(c.dc, 0, 0, 21, 21, 20, 10, 10, 0);
    EXPECT_EQ(c.At(14, 6), RGB(255, 0, 0)) << c.Picture();
    EXPECT_EQ(c.At(15, 10), RGB(0, 0, 0));  // the horizontal radius
    EXPECT_EQ(c.At(10, 5), RGB(0, 0, 0));   // the vertical radius
    // In the quarter opposite the sector: neither the brush nor the arc may reach it.
    EXPECT_TRUE(c.IsWhite(5, 15));
    SelectObject(c.dc, old);
    DeleteObject(red);
}

TEST(Blits, InvertRectTwiceRestoresAndOnceInvertsExactlyTheRectangle) {
    Canvas c(10, 10);
    Scramble(c);
    QImage before = c.Image().copy();
    RECT r = {2, 3, 7, 6};
    InvertRect(c.dc, &r);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            bool inside = x >= 2 && x < 7 && y >= 3 && y < 6;
            // The colour is inverted while alpha stays 0xFF; inverting all 32 bits would make the
            // expected pixel transparent.
            QRgb expect = inside ? (~before.pixel(x, y) & 0xFFFFFF) | 0xFF000000 : before.pixel(x, y);
            EXPECT_EQ(c.Image().pixel(x, y), expect) << x << "," << y;
        }
    InvertRect(c.dc, &r);
    EXPECT_EQ(c.Image(), before);
}

TEST(Blits, PatBltOperations) {
    struct Case {
        DWORD rop;
        COLORREF expected;  // over RGB(0x30, 0x60, 0x90) with brush RGB(0xF0, 0x0F, 0x55)
    };
    const Case cases[] = {
        {PATCOPY, RGB(0xF0, 0x0F, 0x55)},   {PATINVERT, RGB(0x30 ^ 0xF0, 0x60 ^ 0x0F, 0x90 ^ 0x55)},
        {DSTINVERT, RGB(0xCF, 0x9F, 0x6F)}, {BLACKNESS, RGB(0, 0, 0)},
        {WHITENESS, RGB(255, 255, 255)},
    };
    for (const Case& k : cases) {
        Canvas c(10, 10);
        c.Fill(RGB(0x30, 0x60, 0x90));
        HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0x0F, 0x55));
        HGDIOBJ old = SelectObject(c.dc, brush);
        // Covers x from 2 to 5 and y from 3 to 7, so the checks below take its first and last
        // pixels and the ones just past its right and bottom edges.
        PatBlt(c.dc, 2, 3, 4, 5, k.rop);
        EXPECT_EQ(c.At(2, 3), k.expected) << std::hex << k.rop;
        EXPECT_EQ(c.At(5, 7), k.expected) << std::hex << k.rop;
        EXPECT_EQ(c.At(6, 7), RGB(0x30, 0x60, 0x90)) << "right edge is outside";
        EXPECT_EQ(c.At(5, 8), RGB(0x30, 0x60, 0x90)) << "bottom edge is outside";
        SelectObject(c.dc, old);
        DeleteObject(brush);
    }
}

TEST(Blits, FillRectAcceptsSystemColourIndexPlusOne) {
    Canvas c(6, 6);
    RECT r = {1, 1, 4, 4};
    // The index plus one stands in for a brush handle; the one added keeps colour index 0 apart
    // from a null handle.
    EXPECT_EQ(FillRect(c.dc, &r, static_cast<HBRUSH>(COLOR_BACKGROUND + 1)), 1);
    EXPECT_EQ(c.At(1, 1), GetSysColor(COLOR_BACKGROUND));
    EXPECT_EQ(c.InkBounds(), "1,1,3,3");
    EXPECT_EQ(FillRect(c.dc, &r, 0x7777), 0) << "a stale brush handle fails";
}

TEST(Blits, FrameRectDrawsAOnePixelBorder) {
    Canvas c(8, 8);
    RECT r = {1, 1, 6, 5};
    FrameRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.InkBounds(), "1,1,5,4");
    // The frame is 5 wide and 4 high, so 2 x (5 + 4) - 4 = 14 pixels, the corners counted once.
    EXPECT_EQ(c.Inked().size(), 14u);
}

TEST(Blits, BitBltCopiesAndCombinesWithTheSource) {
    Canvas src(8, 8), dest(8, 8);
    src.Fill(RGB(0x12, 0x34, 0x56));
    dest.Fill(RGB(0xFF, 0x00, 0x0F));
    EXPECT_TRUE(BitBlt(dest.dc, 1, 1, 3, 2, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.At(1, 1), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(dest.At(3, 2), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(dest.At(4, 2), RGB(0xFF, 0x00, 0x0F));
    BitBlt(dest.dc, 5, 5, 2, 2, src.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dest.At(5, 5), RGB(0xFF ^ 0x12, 0x34, 0x0F ^ 0x56));
    // Works on what SRCINVERT has just left there, so the order matters: (0xED, 0x34, 0x59) AND
    // (0x12, 0x34, 0x56) gives (0x00, 0x34, 0x50).
    BitBlt(dest.dc, 5, 5, 2, 2, src.dc, 0, 0, SRCAND);
    EXPECT_EQ(dest.At(5, 5), RGB((0xFF ^ 0x12) & 0x12, 0x34, (0x0F ^ 0x56) & 0x56));
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, 0, 0, 0, SRCCOPY)) << "a source operation needs a source DC";
}

TEST(Blits, StretchBltScalesAndMirrors) {
    Canvas src(2, 1), dest(8, 4);
    src.Image().setPixel(0, 0, qRgb(255, 0, 0));
    src.Image().setPixel(1, 0, qRgb(0, 0, 255));
    StretchBlt(dest.dc, 0, 0, 8, 4, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(3, 2), RGB(255, 0, 0));
    EXPECT_EQ(dest.At(4, 2), RGB(0, 0, 255));
    // A negative width runs to the left from x = 7 over all eight columns, so the source's first
    // pixel, red, comes out at the right.
    StretchBlt(dest.dc, 7, 0, -8, 4, src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(7, 0), RGB(255, 0, 0));
}

TEST(Blits, MonochromeBitmapsTakeTheDestinationColours) {
    // Set bits are white: text colour for 0 bits, background colour for 1 bits.
    const BYTE bits[] = {0xA0, 0x00};  // 1 0 1 0
    // Rows of a CreateBitmap bitmap are padded to 16 bits, hence the second byte. The highest bit
    // is the leftmost pixel: 0xA0 is 1010 0000, so pixels 0 and 2 take the background colour and 1
    // and 3 the text colour.
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
    HDC mdc = CreateCompatibleDC(0);
    SelectObject(mdc, mono);
    Canvas dest(4, 1);
    SetTextColor(dest.dc, RGB(255, 0, 0));
    SetBkColor(dest.dc, RGB(0, 0, 255));
    BitBlt(dest.dc, 0, 0, 4, 1, mdc, 0, 0, SRCCOPY);
    EXPECT_EQ(dest.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dest.At(1, 0), RGB(255, 0, 0));
    // The DC goes first, so that the bitmap is no longer selected when it is deleted.
    DeleteDC(mdc);
    DeleteObject(mono);
}

TEST(Pixels, SetPixelAndGetPixel) {
    Canvas c(5, 5);
    EXPECT_EQ(SetPixel(c.dc, 2, 3, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc, 2, 3), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.dc, 0, 0), RGB(255, 255, 255));
    // x = 5 is one past the last column. The failure value has its top byte set, so it cannot be
    // mistaken for white, 0x00FFFFFF.
    EXPECT_EQ(GetPixel(c.dc, 5, 0), 0xFFFFFFFFu);
    EXPECT_EQ(SetPixel(c.dc, -1, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c.Inked().size(), 1u);
}

TEST(Clipping, IntersectClipRectLimitsEveryKindOfDrawing) {
    Canvas c(20, 20);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    IntersectClipRect(c.dc, 5, 5, 10, 10);
    MoveTo(c.dc, 0, 7);
    LineTo(c.dc, 20, 7);
    Ellipse(c.dc, 0, 0, 20, 20);
    PatBlt(c.dc, 0, 0, 20, 20, PATCOPY);
    SetPixel(c.dc, 1, 1, 0);
    // PatBlt fills whatever the clip lets through, so the bounds are the clip itself, its right
    // and bottom edges at 10 left out.
    EXPECT_EQ(c.InkBounds(), "5,5,9,9");
    EXPECT_EQ(GetPixel(c.dc, 1, 1), 0xFFFFFFFFu) << "outside the clip";
}

TEST(Clipping, ClipIsInDeviceSpaceAndRestoredWithTheDC) {
    Canvas c(40, 40);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    // The black brush is selected before the save, so it is still there after RestoreDC for the
    // second PatBlt.
    int saved = SaveDC(c.dc);
    SetMapMode(c.dc, MM_LOENGLISH);
    IntersectClipRect(c.dc, 0, 0, 10, -10);  // device 0..9 x 0..9 (0.1 inch)
    // The clip must stay where it was put. Taken again in MM_TEXT, y from 0 to -10 would lie above
    // the surface and nothing would be drawn.
    SetMapMode(c.dc, MM_TEXT);
    PatBlt(c.dc, 0, 0, 40, 40, PATCOPY);
    EXPECT_EQ(c.InkBounds(), "0,0,9,9");
    RestoreDC(c.dc, saved);
    PatBlt(c.dc, 0, 0, 40, 40, PATCOPY);
    EXPECT_EQ(c.InkBounds(), "0,0,39,39");
}

}  // namespace

namespace {

TEST(Figures, WidePenFiguresAreCentredOnTheOutline) {
    Canvas c(30, 30);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc, pen);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 5, 5, 25, 25);
    // The outline's middle runs from 5 to 24; a width of 3 adds one pixel on each side, so the ink
    // spans 4 to 25.
    EXPECT_EQ(c.InkBounds(), "4,4,25,25") << c.Picture();
    EXPECT_TRUE(c.IsWhite(8, 8));
    EXPECT_FALSE(c.IsWhite(6, 15));
    Canvas d(30, 30);
    SelectObject(d.dc, pen);
    SelectObject(d.dc, GetStockObject(NULL_BRUSH));
    Pie(d.dc, 4, 4, 26, 26, 26, 15, 15, 4);
    EXPECT_FALSE(d.IsWhite(20, 15)) << "the wide horizontal radius" << d.Picture();
    EXPECT_TRUE(d.IsWhite(8, 22));
    // The pen is selected in both DCs and must be out of both before it is deleted.
    SelectObject(c.dc, old);
    SelectObject(d.dc, old);
    DeleteObject(pen);
}

TEST(Figures, HatchedBrushFillsItsPatternAndGapsWhenOpaque) {
    Canvas c(16, 16);
    LOGBRUSH lb = {BS_HATCHED, RGB(0, 0, 0), 0 /* horizontal */};
    HBRUSH brush = CreateBrushIndirect(&lb);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    HGDIOBJ old = SelectObject(c.dc, brush);
    SetBkMode(c.dc, TRANSPARENT);
    // Without a pen the fill stops one pixel sooner, so an edge of 17 is needed to cover columns
    // and rows 0 to 15, the whole canvas.
    Rectangle(c.dc, 0, 0, 17, 17);
    EXPECT_EQ(c.At(5, 0), RGB(0, 0, 0));
    // The hatch repeats every 8 rows, so rows 0 and 8 carry a line and row 3 lies in the gap,
    // which is left alone in TRANSPARENT mode and takes the background colour in OPAQUE.
    EXPECT_EQ(c.At(5, 8), RGB(0, 0, 0));
    EXPECT_TRUE(c.IsWhite(5, 3));
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(255, 0, 0));
    Rectangle(c.dc, 0, 0, 17, 17);
    EXPECT_EQ(c.At(5, 3), RGB(255, 0, 0));
    SelectObject(c.dc, old);
    DeleteObject(brush);
}

}  // namespace
