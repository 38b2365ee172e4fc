// Figures and text drawn row by row and glyph by glyph from cached runs:
// what shows over the edges of the surface or of the clip is exactly the
// part of the whole drawing inside, every pixel of a figure is painted once,
// arcs keep their closed sweep and styled outlines their order.
#include "canvas.h"
#include "platform/gdi/fonts.h"
#include "tests/support/peak_memory.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <string>
#include <vector>

namespace {

using PixelSetOf = std::set<std::pair<int, int>>;

struct FigureCase {
    const char* name;
    std::function<void(HDC, int, int)> draw;  // the figure moved by (dx, dy)
};

// An arc or pie in the box (left, top, right, bottom) from the start to the end point.
FigureCase Sweep(const char* name, BOOL (*draw)(HDC, int, int, int, int, int, int, int, int), RECT box, POINT start,
                 POINT end) {
    return {name, [=](HDC dc, int dx, int dy) {
                draw(dc, box.left + dx, box.top + dy, box.right + dx, box.bottom + dy, start.x + dx, start.y + dy,
                     end.x + dx, end.y + dy);
            }};
}

const std::vector<FigureCase>& Figures() {
    static const std::vector<FigureCase> figures = {
        {"rectangle", [](HDC dc, int dx, int dy) { Rectangle(dc, 40 + dx, 40 + dy, 121 + dx, 101 + dy); }},
        {"round rect", [](HDC dc, int dx, int dy) { RoundRect(dc, 40 + dx, 40 + dy, 121 + dx, 101 + dy, 30, 22); }},
        {"ellipse", [](HDC dc, int dx, int dy) { Ellipse(dc, 40 + dx, 40 + dy, 121 + dx, 100 + dy); }},
        {"flat ellipse", [](HDC dc, int dx, int dy) { Ellipse(dc, 30 + dx, 60 + dy, 140 + dx, 70 + dy); }},
        // Quarter, reflex, exact half and full sweeps.
        Sweep("arc quarter", Arc, {40, 40, 121, 101}, {121, 70}, {80, 40}),
        Sweep("arc three quarters", Arc, {40, 40, 121, 101}, {80, 40}, {121, 70}),
        Sweep("arc half", Arc, {40, 40, 121, 101}, {40, 70}, {121, 70}),
        Sweep("arc full", Arc, {40, 40, 121, 101}, {30, 50}, {30, 50}),
        Sweep("arc odd rays", Arc, {30, 60, 140, 72}, {37, 90}, {133, 55}),
        Sweep("pie", Pie, {40, 40, 121, 101}, {121, 90}, {50, 40}),
        {"polygon",
         [](HDC dc, int dx, int dy) {
             const POINT pts[] = {{(INT16)(45 + dx), (INT16)(42 + dy)},
                                  {(INT16)(118 + dx), (INT16)(60 + dy)},
                                  {(INT16)(70 + dx), (INT16)(99 + dy)},
                                  {(INT16)(52 + dx), (INT16)(75 + dy)}};
             Polygon(dc, pts, 4);
         }},
        {"polyline",
         [](HDC dc, int dx, int dy) {
             const POINT pts[] = {{(INT16)(45 + dx), (INT16)(42 + dy)},
                                  {(INT16)(118 + dx), (INT16)(60 + dy)},
                                  {(INT16)(118 + dx), (INT16)(99 + dy)},
                                  {(INT16)(41 + dx), (INT16)(99 + dy)}};
             Polyline(dc, pts, 4);
         }},
    };
    return figures;
}

struct PenCase {
    const char* name;
    int style, width;
};

const PenCase kPens[] = {{"thin", PS_SOLID, 1},
                         {"dotted", PS_DOT, 1},
                         {"wide", PS_SOLID, 5},
                         {"inside frame", PS_INSIDEFRAME, 4},
                         {"null", PS_NULL, 1}};

// Selects a pen and a hatched brush into a DC for as long as it lives.
class Tools {
public:
    Tools(HDC dc, const PenCase& pen) : m_dc(dc) {
        m_pen = CreatePen(pen.style, pen.width, RGB(0, 0, 160));
        LOGBRUSH lb{};
        lb.lbStyle = BS_HATCHED;
        lb.lbColor = RGB(0, 140, 0);
        lb.lbHatch = 5;  // diagonal cross
        m_brush = CreateBrushIndirect(&lb);
        m_oldPen = SelectObject(dc, m_pen);
        m_oldBrush = SelectObject(dc, m_brush);
    }
    ~Tools() {
        SelectObject(m_dc, m_oldPen);
        SelectObject(m_dc, m_oldBrush);
        DeleteObject(m_pen);
        DeleteObject(m_brush);
    }
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

private:
    HDC m_dc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldPen, m_oldBrush;
};

// The first pixel where `part` differs from `whole` seen from (sx, sy) on,
// or "" when they agree.
std::string Mismatch(Canvas& part, Canvas& whole, int sx, int sy) {
    for (int y = 0; y < part.Image().height(); ++y)
        for (int x = 0; x < part.Image().width(); ++x)
            if (part.Image().pixel(x, y) != whole.Image().pixel(x + sx, y + sy))
                return "at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Windows onto the whole drawing (multiples of 8 keep the hatch in phase):
// the figure hangs over every edge, over the top left, over the bottom right.
struct View {
    int sx, sy;
};
const View kViews[] = {{48, 48}, {80, 56}, {0, 0}, {96, 72}};

TEST(PartialFigures, WhatShowsOfAFigureOverTheEdgeIsThePartOfTheWholeOne) {
    for (const PenCase& pen : kPens)
        for (const FigureCase& figure : Figures()) {
            Canvas whole(200, 180);
            {
                Tools tools(whole.dc, pen);
                SetBkMode(whole.dc, OPAQUE);
                SetBkColor(whole.dc, RGB(250, 200, 0));
                figure.draw(whole.dc, 0, 0);
            }
            for (const View& view : kViews) {
                Canvas part(64, 48);
                Tools tools(part.dc, pen);
                SetBkMode(part.dc, OPAQUE);
                SetBkColor(part.dc, RGB(250, 200, 0));
                figure.draw(part.dc, -view.sx, -view.sy);
                EXPECT_EQ(Mismatch(part, whole, view.sx, view.sy), "")
                    << figure.name << ", " << pen.name << " pen, view " << view.sx << "," << view.sy;
            }
        }
}

TEST(PartialFigures, ClipRectangleCutsTheWholeFigureExactly) {
    for (const PenCase& pen : kPens)
        for (const FigureCase& figure : Figures()) {
            Canvas whole(200, 180), clipped(200, 180);
            {
                Tools tools(whole.dc, pen);
                figure.draw(whole.dc, 0, 0);
            }
            Tools tools(clipped.dc, pen);
            IntersectClipRect(clipped.dc, 57, 45, 103, 77);
            figure.draw(clipped.dc, 0, 0);
            std::string bad;
            for (int y = 0; y < 180 && bad.empty(); ++y)
                for (int x = 0; x < 200 && bad.empty(); ++x) {
                    const bool inside = x >= 57 && x < 103 && y >= 45 && y < 77;
                    const QRgb want = inside ? whole.Image().pixel(x, y) : 0xFFFFFFFF;
                    if (clipped.Image().pixel(x, y) != want) bad = std::to_string(x) + "," + std::to_string(y);
                }
            EXPECT_EQ(bad, "") << figure.name << ", " << pen.name << " pen";
        }
}

TEST(PartialFigures, ExcludedRectangleLeavesExactlyItsHole) {
    // A hole through the figure (the clip is then a frame of rectangles),
    // one holding the whole figure, and one beside it.
    const QRect holes[] = {QRect(57, 45, 46, 32), QRect(20, 20, 160, 140), QRect(150, 5, 40, 20)};
    for (const QRect& hole : holes)
        for (const PenCase& pen : kPens)
            for (const FigureCase& figure : Figures()) {
                Canvas whole(200, 180), clipped(200, 180);
                {
                    Tools tools(whole.dc, pen);
                    figure.draw(whole.dc, 0, 0);
                }
                Tools tools(clipped.dc, pen);
                ExcludeClipRect(clipped.dc, hole.left(), hole.top(), hole.right() + 1, hole.bottom() + 1);
                figure.draw(clipped.dc, 0, 0);
                std::string bad;
                for (int y = 0; y < 180 && bad.empty(); ++y)
                    for (int x = 0; x < 200 && bad.empty(); ++x) {
                        const QRgb want = hole.contains(x, y) ? 0xFFFFFFFF : whole.Image().pixel(x, y);
                        if (clipped.Image().pixel(x, y) != want) bad = std::to_string(x) + "," + std::to_string(y);
                    }
                EXPECT_EQ(bad, "") << figure.name << ", " << pen.name << " pen, hole at " << hole.x();
            }
}

TEST(PartialFigures, EveryPixelOfAFigureIsPaintedOnce) {
    // Inverting twice would give white back: the inverted pixels must be
    // exactly the ones that black paints. (A polygon's outline is drawn over
    // the edge of its fill.)
    for (const PenCase& pen : kPens)
        for (const FigureCase& figure : Figures()) {
            if (std::string(figure.name) == "polygon") continue;
            Canvas black(200, 180), inverted(200, 180);
            for (Canvas* c : {&black, &inverted}) {
                Tools tools(c->dc, pen);
                HBRUSH solid = CreateSolidBrush(RGB(0, 0, 0));
                HGDIOBJ old = SelectObject(c->dc, solid);
                SetROP2(c->dc, c == &black ? R2_BLACK : R2_NOT);
                figure.draw(c->dc, -30, -20);  // partly over the top left
                SelectObject(c->dc, old);
                DeleteObject(solid);
            }
            EXPECT_EQ(inverted.Inked(), black.Inked()) << figure.name << ", " << pen.name << " pen";
        }
}

// Whether a pixel's centre lies in the closed sweep counter-clockwise (on
// the screen) from the ray towards `start` to the ray towards `end`, in
// doubled integer coordinates around the centre of `box`; start and end on
// one ray sweep the whole turn.
bool InSweep(QPoint p, const QRect& box, QPoint start, QPoint end) {
    auto vec = [&](QPoint q) {
        return std::pair<long long, long long>(2LL * q.x() - box.left() - box.right(),
                                               box.top() + box.bottom() - 2LL * q.y());
    };
    const auto startVec = vec(start);
    const long long sx = startVec.first, sy = startVec.second;
    // 0 on the start ray, 1 up to and with the half turn, 2 beyond.
    auto half = [&](long long x, long long y) {
        const long long cross = sx * y - sy * x, dot = sx * x + sy * y;
        return cross == 0 && dot > 0 ? 0 : cross > 0 || (cross == 0 && dot < 0) ? 1 : 2;
    };
    auto [px, py] = vec(p);
    auto [ex, ey] = vec(end);
    if ((px == 0 && py == 0) || half(ex, ey) == 0) return true;
    const int hp = half(px, py), he = half(ex, ey);
    if (hp != he) return hp < he;
    return hp == 0 || ex * py - ey * px <= 0;  // p not counter-clockwise of the end ray
}

TEST(FigurePixels, ArcIsTheEllipseOutlineInsideItsClosedSweep) {
    struct ArcCase {
        const char* name;
        QRect box;
        QPoint start, end;
    };
    const ArcCase arcs[] = {
        {"quarter", QRect(QPoint(5, 5), QPoint(85, 65)), {86, 35}, {45, 5}},
        {"three quarters", QRect(QPoint(5, 5), QPoint(85, 65)), {45, 5}, {86, 35}},
        {"half", QRect(QPoint(5, 5), QPoint(85, 65)), {5, 35}, {86, 35}},
        {"full", QRect(QPoint(5, 5), QPoint(85, 65)), {0, 10}, {0, 10}},
        {"odd rays", QRect(QPoint(3, 20), QPoint(92, 31)), {10, 50}, {88, 2}},
        {"thin", QRect(QPoint(40, 2), QPoint(41, 70)), {90, 10}, {0, 10}},
    };
    for (int width : {1, 4})
        for (const ArcCase& a : arcs) {
            Canvas ellipse(100, 80), arc(100, 80);
            HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
            for (Canvas* c : {&ellipse, &arc}) SelectObject(c->dc, pen);
            SelectObject(ellipse.dc, GetStockObject(NULL_BRUSH));
            const QRect& b = a.box;
            Ellipse(ellipse.dc, b.left(), b.top(), b.right() + 1, b.bottom() + 1);
            Arc(arc.dc, b.left(), b.top(), b.right() + 1, b.bottom() + 1, a.start.x(), a.start.y(), a.end.x(),
                a.end.y());
            PixelSetOf expected;
            for (auto [x, y] : ellipse.Inked())
                if (InSweep(QPoint(x, y), b, a.start, a.end)) expected.insert({x, y});
            EXPECT_EQ(arc.Inked(), expected) << a.name << ", pen width " << width << arc.Picture();
            for (Canvas* c : {&ellipse, &arc}) SelectObject(c->dc, GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
}

TEST(FigurePixels, DottedRectangleRunsItsPatternCounterClockwiseFromTheTopLeft) {
    // Three on, three off, from the top-left corner down the left side,
    // along the bottom, up the right side and back along the top.
    Canvas c(30, 20);
    HPEN dot = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    SelectObject(c.dc, dot);
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 2, 3, 23, 18);  // pixels 2..22 x 3..17
    std::vector<std::pair<int, int>> path;
    for (int y = 3; y <= 17; ++y) path.push_back({2, y});
    for (int x = 3; x <= 22; ++x) path.push_back({x, 17});
    for (int y = 16; y >= 3; --y) path.push_back({22, y});
    for (int x = 21; x >= 3; --x) path.push_back({x, 3});
    PixelSetOf expected;
    for (size_t i = 0; i < path.size(); ++i)
        if (i % 6 < 3) expected.insert(path[i]);
    EXPECT_EQ(c.Inked(), expected) << c.Picture();
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

// A styled frame is walked edge by edge; a round rectangle without corners
// has the same outline but takes the general path, whose pixels are ordered
// by angle around the centre. Both give the same pixels for every size,
// pen pattern, background mode, raster operation and clip.
TEST(FigurePixels, StyledRectangleFramesAreTheOrderedOutlineOfTheirArea) {
    const QRect sizes[] = {{3, 4, 2, 2},     {3, 4, 2, 9},     {3, 4, 9, 2}, {3, 4, 3, 3}, {1, 2, 40, 13},
                           {-30, 5, 80, 20}, {5, -12, 33, 50}, {2, 2, 1, 7}, {2, 2, 7, 1}};
    const QRect clips[] = {{0, 0, 48, 32}, {10, 6, 17, 9}, {0, 0, 6, 32}};
    for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT})
        for (int bkMode : {TRANSPARENT, OPAQUE})
            for (int rop : {R2_COPYPEN, R2_NOTXORPEN})
                for (const QRect& r : sizes)
                    for (const QRect& clip : clips) {
                        SCOPED_TRACE(testing::Message()
                                     << style << " " << bkMode << " " << rop << " " << r.x() << "," << r.y() << " "
                                     << r.width() << "x" << r.height() << " clip " << clip.x() << "," << clip.y());
                        Canvas frame(48, 32), round(48, 32);
                        HPEN pen = CreatePen(style, 0, RGB(0, 0, 200));
                        HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
                        for (Canvas* c : {&frame, &round}) {
                            SelectObject(c->dc, pen);
                            SelectObject(c->dc, brush);
                            SetBkMode(c->dc, bkMode);
                            SetBkColor(c->dc, RGB(200, 0, 0));
                            SetROP2(c->dc, rop);
                            IntersectClipRect(c->dc, clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
                        }
                        Rectangle(frame.dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
                        RoundRect(round.dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1, 0, 0);
                        EXPECT_TRUE(frame.Image() == round.Image()) << frame.Picture() << round.Picture();
                        for (Canvas* c : {&frame, &round}) {
                            SelectObject(c->dc, GetStockObject(BLACK_PEN));
                            SelectObject(c->dc, GetStockObject(WHITE_BRUSH));
                        }
                        DeleteObject(pen);
                        DeleteObject(brush);
                    }
}

TEST(FigurePixels, StyledCurvesUnderAnyClipKeepThePatternOfTheWholeOutline) {
    // The pattern's place at the first pixel inside the clip counts every
    // outline pixel before it: small clips slide over thin, flat, odd and even
    // figures and over arcs whose rays cross the rows in every way.
    const std::vector<FigureCase> figures = {
        {"ellipse", [](HDC dc, int, int) { Ellipse(dc, 3, 2, 58, 41); }},
        {"even ellipse", [](HDC dc, int, int) { Ellipse(dc, 6, 5, 50, 39); }},
        {"thin ellipse", [](HDC dc, int, int) { Ellipse(dc, 20, 1, 23, 44); }},
        {"one column", [](HDC dc, int, int) { Ellipse(dc, 20, 1, 21, 44); }},
        {"flat ellipse", [](HDC dc, int, int) { Ellipse(dc, 1, 18, 60, 22); }},
        {"round rect", [](HDC dc, int, int) { RoundRect(dc, 2, 3, 57, 42, 25, 14); }},
        {"narrow rectangle", [](HDC dc, int, int) { Rectangle(dc, 10, 2, 11, 40); }},
        Sweep("arc", Arc, {3, 2, 58, 41}, {58, 30}, {10, 2}),
        Sweep("reflex arc", Arc, {3, 2, 58, 41}, {10, 2}, {58, 30}),
        Sweep("half arc", Arc, {3, 2, 58, 42}, {0, 22}, {60, 22}),
        Sweep("full arc", Arc, {6, 5, 50, 39}, {28, 0}, {28, 0}),
        Sweep("arc on the axes", Arc, {6, 5, 51, 40}, {28, 5}, {6, 22}),
    };
    for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT})
        for (const FigureCase& figure : figures) {
            HPEN pen = CreatePen(style, 0, RGB(0, 0, 160));
            HBRUSH brush = CreateSolidBrush(RGB(0, 140, 0));
            auto prepare = [&](Canvas& c) {
                SelectObject(c.dc, pen);
                SelectObject(c.dc, brush);
                SetBkMode(c.dc, OPAQUE);
                SetBkColor(c.dc, RGB(250, 200, 0));
            };
            Canvas whole(64, 48);
            prepare(whole);
            figure.draw(whole.dc, 0, 0);
            for (int top = 0; top < 48; top += 7)
                for (int left = 0; left < 64; left += 9)
                    for (QSize size : {QSize(5, 4), QSize(19, 13)}) {
                        Canvas clipped(64, 48);
                        prepare(clipped);
                        IntersectClipRect(clipped.dc, left, top, left + size.width(), top + size.height());
                        figure.draw(clipped.dc, 0, 0);
                        std::string bad;
                        for (int y = 0; y < 48 && bad.empty(); ++y)
                            for (int x = 0; x < 64 && bad.empty(); ++x) {
                                const bool inside =
                                    x >= left && x < left + size.width() && y >= top && y < top + size.height();
                                const QRgb want = inside ? whole.Image().pixel(x, y) : 0xFFFFFFFF;
                                if (clipped.Image().pixel(x, y) != want)
                                    bad = std::to_string(x) + "," + std::to_string(y);
                            }
                        EXPECT_EQ(bad, "") << figure.name << ", style " << style << ", clip " << left << "," << top
                                           << " " << size.width() << "x" << size.height();
                        SelectObject(clipped.dc, GetStockObject(BLACK_PEN));
                        SelectObject(clipped.dc, GetStockObject(WHITE_BRUSH));
                    }
            SelectObject(whole.dc, GetStockObject(BLACK_PEN));
            SelectObject(whole.dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(pen);
            DeleteObject(brush);
        }
}

TEST(FigurePixels, StyledCurvesFarLargerThanTheSurfaceCostWhatShowsOfThem) {
    // Device figures millions of pixels wide under a magnifying mapping (a
    // damaged chart number at a large zoom): the outline outside the surface
    // is counted for the pattern, never listed.
    const std::vector<FigureCase> figures = {
        {"ellipse", [](HDC dc, int, int) { Ellipse(dc, -10000, -4, 10000, 5); }},
        {"round rect", [](HDC dc, int, int) { RoundRect(dc, -10000, -4, 10000, 5, 9000, 3); }},
        Sweep("arc", Arc, {-10000, -4, 10000, 5}, {-10000, 5}, {10000, -4}),
    };
    for (int style : {PS_DOT, PS_DASHDOT})
        for (const FigureCase& figure : figures) {
            Canvas c(120, 80);
            HPEN pen = CreatePen(style, 0, RGB(0, 0, 160));
            SelectObject(c.dc, pen);
            SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
            SetMapMode(c.dc, MM_ANISOTROPIC);
            SetWindowExt(c.dc, 1, 1);
            SetViewportExt(c.dc, 200, 200);
            SetViewportOrg(c.dc, 60, -940);  // the middle of the bottom edge shows
            const double mb = testsupport::PeakGrowthMb([&] { figure.draw(c.dc, 0, 0); });
            if (mb < 0) GTEST_SKIP() << "the peak memory of a process cannot be read here";
            EXPECT_LT(mb, 16.0) << figure.name << ", style " << style;
            EXPECT_GE(c.Inked().size(), 50u) << figure.name << ", style " << style;
            SelectObject(c.dc, GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
}

// What a painter draws for the string at each origin, one character at a
// time at the font's whole-pixel advances.
QImage PaintedByHand(QSize size, const platform::RealizedFont& font, const std::vector<QPoint>& origins,
                     const QString& text) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font.font);
    p.setPen(QColor(0, 0, 0));
    for (QPoint origin : origins) {
        int x = origin.x();
        for (QChar ch : text) {
            p.drawText(QPointF(x, origin.y() + font.ascent), QString(ch));
            x += font.advances[static_cast<unsigned char>(ch.toLatin1())];
        }
    }
    return image;
}

TEST(PartialFigures, TextIsWhatAPainterDrawsCharacterByCharacterInsideAndOverTheEdges) {
    // Small glyphs, large ones (drawn from outlines), a stretched and an
    // underlined face; one string lies inside, one starts off the left and
    // top edges, one runs off the bottom and right.
    struct FontCase {
        int height, width;
        bool underline;
    };
    const char* text = "Wj\xe9g_Q y&";
    for (FontCase fc :
         {FontCase{16, 0, false}, FontCase{90, 0, false}, FontCase{40, 30, false}, FontCase{28, 0, true}}) {
        Canvas c(400, 260);
        const std::vector<QPoint> origins = {{3, 120}, {-9, -fc.height / 3}, {300, 260 - fc.height / 2}};
        LOGFONT lf{};
        lf.lfHeight = static_cast<INT16>(fc.height);
        lf.lfWidth = static_cast<INT16>(fc.width);
        lf.lfUnderline = fc.underline;
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(c.dc, font);
        SetBkMode(c.dc, TRANSPARENT);
        for (QPoint o : origins) TextOut(c.dc, o.x(), o.y(), text, 9);
        SelectObject(c.dc, old);
        DeleteObject(font);

        platform::Mapping mapping;
        mapping.SetMode(MM_TEXT, 96, 96);
        const platform::RealizedFont realized = platform::RealizeFont(lf, -1, mapping);
        const QImage want = PaintedByHand(c.Image().size(), realized, origins, QString::fromLatin1(text));
        EXPECT_TRUE(c.Image() == want) << "font height " << fc.height;
    }
}

}  // namespace
