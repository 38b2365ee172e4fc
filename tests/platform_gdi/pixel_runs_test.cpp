// Images kept as pixel runs and figures written from the run cache, as a
// drag uses them: at every step the image before is taken off by its runs
// and the image drawn at its new place, its figures written from the runs
// of the same figures drawn before. The pixels must be those of drawing the
// image again, whatever the figure, pen, brush, operation, clip, mapping
// and place, over the edges of the clip and of the surface too.
#include "canvas.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 150, kHeight = 110;

struct Figure {
    const char* name;
    std::function<void(HDC, int, int)> draw;  // in logical units, moved by (dx, dy)
};

const std::vector<Figure>& Figures() {
    static const std::vector<Figure> figures = {
        {"rectangle", [](HDC dc, int dx, int dy) { Rectangle(dc, 10 + dx, 8 + dy, 61 + dx, 45 + dy); }},
        {"round rect", [](HDC dc, int dx, int dy) { RoundRect(dc, 10 + dx, 8 + dy, 61 + dx, 45 + dy, 17, 13); }},
        {"ellipse", [](HDC dc, int dx, int dy) { Ellipse(dc, 10 + dx, 8 + dy, 63 + dx, 44 + dy); }},
        {"arc", [](HDC dc, int dx, int dy) { Arc(dc, 10 + dx, 8 + dy, 63 + dx, 44 + dy, 63 + dx, 20 + dy, 30 + dx, 8 + dy); }},
        {"pie", [](HDC dc, int dx, int dy) { Pie(dc, 10 + dx, 8 + dy, 63 + dx, 44 + dy, 63 + dx, 40 + dy, 14 + dx, 8 + dy); }},
        {"polygon",
         [](HDC dc, int dx, int dy) {
             const POINT pts[] = {{(INT16)(12 + dx), (INT16)(9 + dy)},
                                  {(INT16)(60 + dx), (INT16)(21 + dy)},
                                  {(INT16)(33 + dx), (INT16)(47 + dy)},
                                  {(INT16)(19 + dx), (INT16)(30 + dy)}};
             Polygon(dc, pts, 4);
         }},
        {"lines",
         [](HDC dc, int dx, int dy) {
             const POINT pts[] = {{(INT16)(12 + dx), (INT16)(9 + dy)},
                                  {(INT16)(60 + dx), (INT16)(21 + dy)},
                                  {(INT16)(60 + dx), (INT16)(47 + dy)},
                                  {(INT16)(11 + dx), (INT16)(40 + dy)}};
             Polyline(dc, pts, 4);
             MoveTo(dc, 30 + dx, 9 + dy);
             LineTo(dc, 31 + dx, 47 + dy);
         }},
        // Two figures that overlap, the second over pixels of the first.
        {"overlapping",
         [](HDC dc, int dx, int dy) {
             Ellipse(dc, 10 + dx, 8 + dy, 40 + dx, 30 + dy);
             Rectangle(dc, 25 + dx, 15 + dy, 61 + dx, 45 + dy);
         }},
        // The same figures asked for in another order at some places than
        // at others: a figure is not taken for the one at its place before.
        {"reordered",
         [](HDC dc, int dx, int dy) {
             auto small = [&] { Ellipse(dc, 12 + dx, 10 + dy, 30 + dx, 24 + dy); };
             auto large = [&] { Ellipse(dc, 20 + dx, 12 + dy, 58 + dx, 44 + dy); };
             if (dx % 2 == 0) {
                 small();
                 large();
             } else {
                 large();
                 small();
             }
         }},
    };
    return figures;
}

struct Tool {
    const char* name;
    int penStyle, penWidth;  // width in logical units
    int brushStyle;          // BS_NULL, BS_SOLID or BS_HATCHED
};

const Tool kTools[] = {
    {"thin pen", PS_SOLID, 0, BS_NULL},      {"dashed pen", PS_DASH, 0, BS_NULL},
    {"dotted pen", PS_DOT, 0, BS_SOLID},     {"wide pen", PS_SOLID, 4, BS_NULL},
    {"inside frame", PS_INSIDEFRAME, 3, BS_SOLID}, {"solid brush", PS_SOLID, 0, BS_SOLID},
    {"hatched brush", PS_SOLID, 0, BS_HATCHED},  {"no pen", PS_NULL, 0, BS_SOLID},
};

// The place of the image at each step, in logical units, and where the view
// changes before a step. The steps go back and forth, so that figures come
// again as they were drawn, and over the clip's edges and the surface's.
struct Step {
    int dx, dy;
    bool changeView = false;
};
const Step kSteps[] = {{0, 0},  {7, 3},     {14, 6},  {7, 3},   {0, 0},         {7, 3},  {-40, -25}, {7, 3},
                       {-40, -25}, {125, 70}, {7, 3}, {125, 70}, {7, 3, true}, {14, 6}, {7, 3},     {125, 70}};

// What the drag is drawn over: lines of several colours; the DC clipped a
// few pixels inside the surface.
void PaintBackground(Canvas& c) {
    IntersectClipRect(c.dc, 6, 5, kWidth - 9, kHeight - 7);
    c.Fill(RGB(255, 255, 255));
    QPainter p(&c.Image());
    for (int i = 0; i < 12; ++i) {
        p.setPen(QColor::fromHsv(i * 30, 200, 220));
        p.drawLine(0, i * 9, kWidth, i * 13 - 30);
    }
}

// The mapping: a little under a pixel per unit, so that a figure moved by
// whole units is not always the same pixels moved; the view's change moves
// and scales it.
void SetView(HDC dc, bool changed) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 100, 100);
    SetViewportExt(dc, changed ? 103 : 96, changed ? 91 : 96);
    SetViewportOrg(dc, changed ? 5 : 3, changed ? 2 : 4);
}

void DrawOnce(Canvas& c, const Figure& figure, const Tool& tool, int rop2, const Step& step, bool changedView) {
    SetView(c.dc, changedView);
    HPEN pen = CreatePen(tool.penStyle, tool.penWidth, RGB(20, 60, 160));
    LOGBRUSH lb{};
    lb.lbStyle = tool.brushStyle;
    lb.lbColor = RGB(0, 140, 40);
    lb.lbHatch = 5;  // diagonal cross
    HBRUSH brush = CreateBrushIndirect(&lb);
    HGDIOBJ oldPen = SelectObject(c.dc, pen), oldBrush = SelectObject(c.dc, brush);
    SetROP2(c.dc, rop2);
    SetBkMode(c.dc, OPAQUE);
    SetBkColor(c.dc, RGB(250, 200, 0));
    figure.draw(c.dc, step.dx, step.dy);
    SelectObject(c.dc, oldPen);
    SelectObject(c.dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// Draws the figure with the tool and the operation, and again a few units
// on with a pen of another style: figures of the same shape drawn
// differently must not be taken for each other.
void Draw(Canvas& c, const Figure& figure, const Tool& tool, int rop2, const Step& step, bool changedView) {
    DrawOnce(c, figure, tool, rop2, step, changedView);
    const Tool other = {"", tool.penStyle == PS_SOLID ? PS_DASHDOT : PS_SOLID, tool.penWidth, tool.brushStyle};
    DrawOnce(c, figure, other, rop2, {step.dx + 4, step.dy + 3}, changedView);
}

// The first pixel where the images differ, or "".
std::string Mismatch(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(PixelRuns, EveryStepOfADragShowsWhatDrawingTheImageAgainShows) {
    Canvas background(kWidth, kHeight);
    PaintBackground(background);
    for (const Figure& figure : Figures())
        for (const Tool& tool : kTools)
            for (int rop2 : {R2_NOTXORPEN, R2_NOT}) {
                SCOPED_TRACE(std::string(figure.name) + ", " + tool.name + (rop2 == R2_NOT ? ", R2_NOT" : ""));
                Canvas dragged(kWidth, kHeight);
                PaintBackground(dragged);
                platform::PixelRuns* runs = nullptr;
                bool changedView = false;
                int n = 0;
                for (const Step& step : kSteps) {
                    SCOPED_TRACE("step " + std::to_string(++n));
                    if (runs) {
                        // Off again by its runs.
                        ASSERT_TRUE(platform::ApplyPixelRuns(dragged.dc, runs));
                        ASSERT_EQ(Mismatch(dragged.Image(), background.Image()), "");
                    }
                    changedView |= step.changeView;
                    ASSERT_TRUE(platform::StartPixelRuns(dragged.dc, runs));
                    platform::FreePixelRuns(runs);
                    Draw(dragged, figure, tool, rop2, step, changedView);
                    runs = platform::EndPixelRuns(dragged.dc);
                    ASSERT_NE(runs, nullptr);

                    Canvas again(kWidth, kHeight);
                    PaintBackground(again);
                    Draw(again, figure, tool, rop2, step, changedView);
                    ASSERT_EQ(Mismatch(dragged.Image(), again.Image()), "");
                }
                platform::FreePixelRuns(runs);
            }
}

// A pixel set to a colour in a dragged image (a dot's centre): not an XOR,
// so taking the image off by its runs sets it again, in its place in the
// order of what is written over it, as drawing the image again does. The
// filled rectangle a step on covers the pixel set a step before; the square
// covers the pixel set just before it in the same image.
TEST(PixelRuns, APixelSetInADraggedImageKeepsItsPlaceInTheOrderOfItsRuns) {
    auto image = [](HDC dc, int d) {
        SetROP2(dc, R2_NOTXORPEN);
        Rectangle(dc, 10 + d, 8 + d, 40 + d, 30 + d);
        Ellipse(dc, 60 + d, 50 + d, 90 + d, 80 + d);
        SetPixel(dc, 75 + d, 65 + d, RGB(200, 30 * d, 0));  // of another colour at each place
        Rectangle(dc, 72 + d, 62 + d, 80 + d, 70 + d);
        Ellipse(dc, 100 + d, 70 + d, 120 + d, 90 + d);
    };
    Canvas dragged(kWidth, kHeight), again(kWidth, kHeight);
    for (Canvas* c : {&dragged, &again}) {
        PaintBackground(*c);
        SelectObject(c->dc, GetStockObject(GRAY_BRUSH));
    }
    platform::PixelRuns* runs = nullptr;
    for (int d : {0, 3, 6, 3, 9}) {
        SCOPED_TRACE("at " + std::to_string(d));
        if (runs) ASSERT_TRUE(platform::ApplyPixelRuns(dragged.dc, runs));
        ASSERT_TRUE(platform::StartPixelRuns(dragged.dc, runs));
        platform::FreePixelRuns(runs);
        image(dragged.dc, d);
        runs = platform::EndPixelRuns(dragged.dc);
        ASSERT_NE(runs, nullptr);
    }
    platform::FreePixelRuns(runs);
    int before = -1;
    for (int d : {0, 3, 6, 3, 9}) {
        if (before >= 0) image(again.dc, before);
        image(again.dc, d);
        before = d;
    }
    EXPECT_EQ(Mismatch(dragged.Image(), again.Image()), "");
}

// A surface of another size between the steps: the runs before are refused
// and the figures drawn on it as they are.
TEST(PixelRuns, RunsAreRefusedOnAnotherSurfaceAndItsFiguresDrawnAsTheyAre) {
    Canvas first(kWidth, kHeight), second(kWidth + 37, kHeight);
    PaintBackground(first);
    PaintBackground(second);
    ASSERT_TRUE(platform::StartPixelRuns(first.dc, nullptr));
    Draw(first, Figures()[2], kTools[0], R2_NOTXORPEN, kSteps[1], false);
    platform::PixelRuns* runs = platform::EndPixelRuns(first.dc);
    ASSERT_NE(runs, nullptr);
    EXPECT_FALSE(platform::ApplyPixelRuns(second.dc, runs));

    ASSERT_TRUE(platform::StartPixelRuns(second.dc, runs));
    platform::FreePixelRuns(runs);
    Draw(second, Figures()[2], kTools[0], R2_NOTXORPEN, kSteps[1], false);
    runs = platform::EndPixelRuns(second.dc);
    Canvas again(kWidth + 37, kHeight);
    PaintBackground(again);
    Draw(again, Figures()[2], kTools[0], R2_NOTXORPEN, kSteps[1], false);
    EXPECT_EQ(Mismatch(second.Image(), again.Image()), "");
    platform::FreePixelRuns(runs);
}

}  // namespace
