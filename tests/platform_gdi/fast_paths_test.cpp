// The short ways the raster target takes for its usual figures give the
// pixels of the general way: figures inside a clip of one rectangle against
// the same figures drawn through a clip of several, arcs against their
// outline filtered pixel by pixel by the sweep, styled frames against a walk
// of their ring pixel by pixel.
#include "canvas.h"
#include "platform/gdi/line_stepper.h"
#include "platform/gdi/rasterizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

struct SweepCase {
    const char* name;
    RECT box;
    POINT start, end;
};

// Quarter, reflex, half and full sweeps, rays through pixel centres and
// between them, flat and tall boxes, and one box hanging off the canvas.
const SweepCase kSweeps[] = {
    {"quarter", {40, 40, 121, 101}, {121, 70}, {80, 40}},
    {"three quarters", {40, 40, 121, 101}, {80, 40}, {121, 70}},
    {"half, vertical rays", {30, 20, 61, 150}, {45, 20}, {45, 150}},
    {"half, other side", {30, 20, 61, 150}, {45, 150}, {45, 20}},
    {"half, horizontal rays", {40, 40, 121, 101}, {40, 70}, {121, 70}},
    {"full", {40, 40, 121, 101}, {30, 50}, {30, 50}},
    {"odd rays", {30, 60, 140, 72}, {37, 90}, {133, 55}},
    {"narrow sweep", {20, 20, 160, 160}, {160, 89}, {160, 92}},
    {"almost full", {20, 20, 160, 160}, {160, 92}, {160, 89}},
    {"ray from the centre", {40, 40, 120, 100}, {80, 70}, {120, 40}},
    {"small", {60, 60, 66, 65}, {66, 60}, {60, 60}},
    {"off the canvas", {-40, -30, 90, 80}, {90, 0}, {-40, 60}},
};

// The pixels of an arc by the definition the short way stands for: the
// one-pixel outline of the ellipse, each pixel tested against the sweep.
PixelSet ArcByPixels(const SweepCase& c, int width, int height) {
    const QRect box(QPoint(c.box.left, c.box.top), QPoint(c.box.right - 1, c.box.bottom - 1));
    const QPointF centre((box.left() + box.right()) / 2.0, (box.top() + box.bottom()) / 2.0);
    const platform::AngleRange range(centre, QPoint(c.start.x, c.start.y), QPoint(c.end.x, c.end.y));
    PixelSet out;
    for (QPoint p : platform::OutlinePixels(platform::EllipseArea(box)))
        if (range.Contains(p) && p.x() >= 0 && p.y() >= 0 && p.x() < width && p.y() < height)
            out.insert({p.x(), p.y()});
    return out;
}

TEST(FastPaths, AnArcIsItsOutlineTestedPixelByPixelAgainstTheSweep) {
    for (const SweepCase& c : kSweeps) {
        Canvas canvas(180, 180);
        Arc(canvas.dc, c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x, c.start.y, c.end.x, c.end.y);
        const PixelSet expected = ArcByPixels(c, 180, 180);
        EXPECT_FALSE(expected.empty()) << c.name;
        EXPECT_EQ(canvas.Inked(), expected) << c.name;
    }
}

// Lines in every octant, on the axes and diagonals, with ties of the
// rounding and of one step, against the points of the stepping rule.
TEST(FastPaths, ALineIsThePointsOfTheSteppingRule) {
    const POINT ends[] = {{170, 90}, {170, 97}, {170, 130}, {131, 170}, {90, 170}, {89, 170}, {10, 170},
                          {10, 131}, {10, 90},  {10, 50},   {49, 10},   {90, 10},  {91, 10},  {170, 10},
                          {170, 89}, {93, 91},  {91, 92},   {90, 90},   {112, 101}, {101, 112}};
    for (const POINT& e : ends) {
        Canvas canvas(180, 180);
        MoveTo(canvas.dc, 90, 90);
        LineTo(canvas.dc, e.x, e.y);
        PixelSet expected;
        platform::StepLine(90, 90, e.x, e.y, [&](int x, int y) { expected.insert({x, y}); });
        EXPECT_EQ(canvas.Inked(), expected) << "to " << e.x << "," << e.y;
    }
}

struct PenCase {
    const char* name;
    int style, width;
};

const PenCase kPens[] = {{"thin", PS_SOLID, 1}, {"dotted", PS_DOT, 1}, {"wide", PS_SOLID, 5}, {"null", PS_NULL, 1}};

struct BrushCase {
    const char* name;
    int style;
};

const BrushCase kBrushes[] = {{"solid", BS_SOLID}, {"hatched", BS_HATCHED}, {"hollow", BS_NULL}};

using Figure = std::function<void(HDC)>;

std::vector<std::pair<std::string, Figure>> Figures() {
    std::vector<std::pair<std::string, Figure>> out = {
        {"rectangle", [](HDC dc) { Rectangle(dc, 30, 25, 131, 96); }},
        {"round rect", [](HDC dc) { RoundRect(dc, 30, 25, 131, 96, 30, 22); }},
        {"ellipse", [](HDC dc) { Ellipse(dc, 30, 25, 131, 96); }},
        {"thin ellipse", [](HDC dc) { Ellipse(dc, 30, 60, 150, 63); }},
        {"line chain",
         [](HDC dc) {
             MoveTo(dc, 20, 20);
             LineTo(dc, 150, 20);
             LineTo(dc, 150, 110);
             LineTo(dc, 25, 70);
             LineTo(dc, 20, 20);
         }},
    };
    for (const SweepCase& c : kSweeps)
        out.push_back({std::string("arc ") + c.name, [c](HDC dc) {
                           Arc(dc, c.box.left, c.box.top, c.box.right, c.box.bottom, c.start.x, c.start.y, c.end.x,
                               c.end.y);
                       }});
    return out;
}

void Draw(HDC dc, const Figure& figure, const PenCase& pen, const BrushCase& brush, int rop2) {
    HPEN hPen = CreatePen(pen.style, pen.width, RGB(0, 0, 160));
    LOGBRUSH lb{};
    lb.lbStyle = brush.style;
    lb.lbColor = RGB(0, 140, 0);
    lb.lbHatch = 5;
    HBRUSH hBrush = CreateBrushIndirect(&lb);
    HGDIOBJ oldPen = SelectObject(dc, hPen), oldBrush = SelectObject(dc, hBrush);
    SetROP2(dc, rop2);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(250, 200, 0));
    figure(dc);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(hPen);
    DeleteObject(hBrush);
}

std::string FirstDifference(Canvas& a, Canvas& b) {
    for (int y = 0; y < a.Image().height(); ++y)
        for (int x = 0; x < a.Image().width(); ++x)
            if (a.Image().pixel(x, y) != b.Image().pixel(x, y))
                return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// A clip of one rectangle takes the short way; the same area less one
// pixel far from every figure is a clip of several rectangles, which goes
// the general way. R2_NOTXORPEN on a grey ground shows a pixel written twice.
TEST(FastPaths, FiguresInsideAOneRectangleClipAreThoseOfTheGeneralWay) {
    for (const auto& [name, figure] : Figures())
        for (const PenCase& pen : kPens)
            for (const BrushCase& brush : kBrushes)
                for (int rop2 : {R2_COPYPEN, R2_NOTXORPEN}) {
                    Canvas shortWay(180, 180), generalWay(180, 180);
                    shortWay.Fill(RGB(128, 128, 128));
                    generalWay.Fill(RGB(128, 128, 128));
                    ExcludeClipRect(generalWay.dc, 178, 178, 179, 179);
                    Draw(shortWay.dc, figure, pen, brush, rop2);
                    Draw(generalWay.dc, figure, pen, brush, rop2);
                    EXPECT_EQ(FirstDifference(shortWay, generalWay), "")
                        << name << ", " << pen.name << " pen, " << brush.name << " brush, rop " << rop2;
                }
}

// A styled frame walked pixel by pixel: down the left edge from the top-left
// corner, along the bottom, up the right edge and back along the top, the
// pattern carried on from edge to edge.
std::map<std::pair<int, int>, QRgb> RingByPixels(QRect r, int style, bool opaque, QRgb pen, QRgb gap) {
    std::map<std::pair<int, int>, QRgb> out;
    platform::LineStyle pattern(style);
    auto edge = [&](int x, int y, int dx, int dy, int n) {
        for (int i = 0; i < n; ++i) {
            const bool on = pattern.Next();
            if (on || opaque) out[{x + dx * i, y + dy * i}] = on ? pen : gap;
        }
    };
    edge(r.left(), r.top(), 0, 1, r.bottom() - r.top());
    edge(r.left(), r.bottom(), 1, 0, r.right() - r.left());
    edge(r.right(), r.bottom(), 0, -1, r.bottom() - r.top());
    edge(r.right(), r.top(), -1, 0, r.right() - r.left());
    return out;
}

TEST(FastPaths, AStyledFrameIsItsRingWalkedPixelByPixel) {
    const RECT boxes[] = {{10, 10, 12, 12}, {10, 10, 13, 40}, {10, 10, 90, 14}, {5, 7, 118, 93}, {-20, -9, 60, 50}};
    for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT})
        for (bool opaque : {false, true})
            for (const RECT& b : boxes) {
                Canvas canvas(120, 100);
                HPEN hPen = CreatePen(style, 1, RGB(0, 0, 160));
                HGDIOBJ old = SelectObject(canvas.dc, hPen);
                SelectObject(canvas.dc, GetStockObject(NULL_BRUSH));
                SetBkMode(canvas.dc, opaque ? OPAQUE : TRANSPARENT);
                SetBkColor(canvas.dc, RGB(250, 200, 0));
                Rectangle(canvas.dc, b.left, b.top, b.right, b.bottom);
                SelectObject(canvas.dc, old);
                DeleteObject(hPen);

                const QRect ring(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
                auto expected = RingByPixels(ring, style, opaque, 0xFF0000A0, 0xFFFAC800);
                std::map<std::pair<int, int>, QRgb> drawn;
                for (int y = 0; y < 100; ++y)
                    for (int x = 0; x < 120; ++x)
                        if (!canvas.IsWhite(x, y)) drawn[{x, y}] = canvas.Image().pixel(x, y);
                std::erase_if(expected, [](const auto& e) {
                    return e.first.first < 0 || e.first.second < 0 || e.first.first >= 120 || e.first.second >= 100;
                });
                EXPECT_EQ(drawn, expected) << "style " << style << (opaque ? " opaque" : "") << " box " << b.left
                                           << "," << b.top << "," << b.right << "," << b.bottom;
            }
}

}  // namespace
