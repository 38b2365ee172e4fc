/*
 * Replays recorded GDI calls through Qt as a yardstick for the benchmarks, and keeps the timings
 * taken against it. RecordCalls produces the call list. PaintWithQt draws it directly, while
 * OutlineSpans turns it into pixel runs that MovedSpans shifts and the two XorSpans functions
 * invert. Both replays track the current position themselves, so the calls must stay in recorded
 * order. Timings collect through NoteResult in one shared list that PrintSummary groups and
 * prints, so it has to run after the benchmarks.
 */
#include "bench/qt_anchor.h"

#include <QPainter>
#include <algorithm>
#include <QPainterPath>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace bench {
namespace {

// MM_LOENGLISH at 96 pixels per inch, y upward.
QPointF Dev(int x, int y) { return QPointF(x * 0.96, -y * 0.96); }
// The first four arguments are two opposite corners. Dev flips y, which can leave the height
// negative, so the rectangle is normalized before Qt uses it.
QRectF DevRect(const std::vector<int>& a) { return QRectF(Dev(a[0], a[1]), Dev(a[2], a[3])).normalized(); }

// A COLORREF holds red in its low byte, the reverse of Qt's order: 0x0000FF becomes QColor(255, 0,
// 0).
QColor ColorOf(int rgb) {
    const unsigned v = static_cast<unsigned>(rgb);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

Qt::PenStyle StyleOf(int style) {
    switch (style) {
        case PS_DASH: return Qt::DashLine;
        case PS_DOT: return Qt::DotLine;
        case PS_DASHDOT: return Qt::DashDotLine;
        case PS_DASHDOTDOT: return Qt::DashDotDotLine;
        case PS_NULL: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

// Start angle and sweep (in 1/16 degree) of an arc from its radial points.
std::pair<int, int> ArcAngles(const QRectF& box, QPointF start, QPointF end) {
    // Device y runs downward while Qt counts angles counterclockwise, so y is negated before
    // atan2.
    const QPointF c = box.center();
    auto angle = [&](QPointF p) { return std::atan2(-(p.y() - c.y()), p.x() - c.x()) * 180 / M_PI; };
    double a0 = angle(start), sweep = angle(end) - a0;
    // atan2 jumps from 180 to -180 degrees, so an arc from 170 to -170 first gives -340 and
    // becomes 20, returned as 320 sixteenths. Equal start and end angles give a full turn.
    if (sweep <= 0) sweep += 360;
    return {static_cast<int>(a0 * 16), static_cast<int>(sweep * 16)};
}

template <typename Fn>
void ForEachPrimitive(const std::vector<platform::RecordedCall>& calls, Fn&& fn) {
    for (const auto& call : calls) fn(call);
}

}  // namespace

std::vector<platform::RecordedCall> RecordCalls(QSize size, const std::function<void(HDC)>& paint) {
    platform::RecordingOptions options;
    options.size = size;
    HDC hDC = platform::CreateRecordingDC(options);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    paint(hDC);
    // The calls are taken while the DC still exists, because its handle is what they are read
    // through.
    auto calls = platform::RecordedCalls(hDC);
    DeleteDC(hDC);
    return calls;
}

// Pen, brush and position carry over from one call to the next, as they do in a DC. The painter
// starts with no brush, matching the null brush RecordCalls selects. Call kinds without a branch
// below are passed over.
void PaintWithQt(QImage& image, const std::vector<platform::RecordedCall>& calls, int textPixels) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font("DejaVu Sans Mono");
    // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
    font.setPixelSize(std::max(1, textPixels));
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setBrush(Qt::NoBrush);
    QPointF pos;
    ForEachPrimitive(calls, [&](const platform::RecordedCall& c) {
        const auto& a = c.args;
        if (c.id == platform::CallId::SelectPen) {
            // Width 0 stays 0 after scaling, which Qt draws as a one-pixel cosmetic pen.
            p.setPen(QPen(ColorOf(a[2]), a[1] * 0.96, StyleOf(a[0])));
        } else if (c.id == platform::CallId::SelectBrush) {
            if (a[0] == BS_NULL)
                p.setBrush(Qt::NoBrush);
            else
                p.setBrush(ColorOf(a[1]));
        } else if (c.id == platform::CallId::MoveTo) {
            pos = Dev(a[0], a[1]);
        } else if (c.id == platform::CallId::LineTo) {
            const QPointF to = Dev(a[0], a[1]);
            p.drawLine(pos, to);
            pos = to;
        } else if (c.id == platform::CallId::Polyline || c.id == platform::CallId::Polygon) {
            QPolygonF poly;
            for (size_t i = 0; i + 1 < a.size(); i += 2) poly << Dev(a[i], a[i + 1]);
            if (c.id == platform::CallId::Polyline)
                p.drawPolyline(poly);
            else
                p.drawPolygon(poly);
        } else if (c.id == platform::CallId::Rectangle) {
            p.drawRect(DevRect(a));
        } else if (c.id == platform::CallId::RoundRect) {
            // GDI gives the full width and height of the corner ellipse and Qt wants radii, so the
            // 0.96 scale is halved: a corner 20 units wide gets a radius of 9.6 pixels.
            p.drawRoundedRect(DevRect(a), a[4] * 0.48, a[5] * 0.48);
        } else if (c.id == platform::CallId::Ellipse) {
            p.drawEllipse(DevRect(a));
        } else if (c.id == platform::CallId::Arc || c.id == platform::CallId::Pie) {
            const QRectF box = DevRect(a);
            auto [start, sweep] = ArcAngles(box, Dev(a[4], a[5]), Dev(a[6], a[7]));
            if (c.id == platform::CallId::Arc)
                p.drawArc(box, start, sweep);
            else
                p.drawPie(box, start, sweep);
        } else if (c.id == platform::CallId::DrawText) {
            p.drawText(DevRect(a), Qt::AlignHCenter | Qt::TextWordWrap, QString::fromLatin1(c.text));
        } else if (c.id == platform::CallId::TextOut) {
            p.drawText(Dev(a[0], a[1]), QString::fromLatin1(c.text));
        }
    });
}

std::vector<QRect> OutlineSpans(const std::vector<platform::RecordedCall>& calls, QSize size) {
    std::vector<QRect> spans;
    const QRect surface(QPoint(0, 0), size);
    // One primitive drawn alone into a scratch mask, and its runs read back.
    auto take = [&](const QRectF& bounds, const std::function<void(QPainter&)>& draw) {
        // The margin keeps edge pixels that rounding puts just outside the bounds, and gives a
        // horizontal or vertical line, whose bounds have no height or width, a box with some area.
        // Cutting to the surface keeps every span inside the frame, which XorSpansByLoop relies
        // on.
        const QRect box = bounds.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(surface);
        if (box.isEmpty()) return;
        QImage mask(box.size(), QImage::Format_RGB32);
        mask.fill(Qt::white);
        {
            // The inner scope ends the painter before the mask's pixels are read.
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing, false);
            // Shifts surface coordinates into the mask; adding box.left() and box.top() to each
            // span below undoes it.
            p.translate(-box.topLeft());
            p.setPen(QPen(Qt::black, 0));
            p.setBrush(Qt::NoBrush);
            draw(p);
        }
        for (int y = 0; y < mask.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
            for (int x = 0; x < mask.width();) {
                if ((row[x] & 0xFFFFFF) == 0xFFFFFF) {
                    ++x;
                    continue;
                }
                // `end` is the last dark pixel of the run, inclusive: pixels 5 to 9 give a width
                // of 5. Runs of different primitives are not merged, so where two outlines cross,
                // the pixel is inverted twice, as it would be when drawing them one after the
                // other.
                int end = x;
                while (end + 1 < mask.width() && (row[end + 1] & 0xFFFFFF) != 0xFFFFFF) ++end;
                spans.emplace_back(box.left() + x, box.top() + y, end - x + 1, 1);
                x = end + 1;
            }
        }
    };
    QPointF pos;
    for (const auto& c : calls) {
        const auto& a = c.args;
        if (c.id == platform::CallId::MoveTo) {
            pos = Dev(a[0], a[1]);
        } else if (c.id == platform::CallId::LineTo) {
            const QPointF from = pos, to = Dev(a[0], a[1]);
            take(QRectF(from, to).normalized(), [&](QPainter& p) { p.drawLine(from, to); });
            pos = to;
        } else if (c.id == platform::CallId::Polyline || c.id == platform::CallId::Polygon) {
            QPolygonF poly;
            for (size_t i = 0; i + 1 < a.size(); i += 2) poly << Dev(a[i], a[i + 1]);
            take(poly.boundingRect(), [&](QPainter& p) { p.drawPolyline(poly); });
        } else if (c.id == platform::CallId::Rectangle || c.id == platform::CallId::RoundRect) {
            const QRectF r = DevRect(a);
            take(r, [&](QPainter& p) { p.drawRect(r); });
        } else if (c.id == platform::CallId::Ellipse) {
            const QRectF r = DevRect(a);
            take(r, [&](QPainter& p) { p.drawEllipse(r); });
        } else if (c.id == platform::CallId::Arc || c.id == platform::CallId::Pie) {
            const QRectF box = DevRect(a);
            const auto angles = ArcAngles(box, Dev(a[4], a[5]), Dev(a[6], a[7]));
            take(box, [&](QPainter& p) { p.drawArc(box, angles.first, angles.second); });
        }
    }
    return spans;
}

void XorSpansWithQt(QImage& image, const std::vector<QRect>& spans) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // An outline would touch pixels beyond the one-pixel-high rectangles, so only the fill is
    // drawn. Its black source is all zero bits, and NOT 0 XOR destination inverts the destination.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRects(spans.data(), static_cast<int>(spans.size()));
}

// Needs an image of 32 bits a pixel and spans that lie inside it, since nothing is checked here.
// The mask leaves the top byte alone: 0xFFFFFFFF becomes 0xFF000000, and a second pass restores
// it.
void XorSpansByLoop(QImage& image, const std::vector<QRect>& spans) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& s : spans) {
        auto* row = reinterpret_cast<quint32*>(bits + s.top() * stride);
        for (int x = s.left(), end = s.left() + s.width(); x < end; ++x) row[x] ^= 0x00FFFFFFu;
    }
}

// Spans pushed wholly out of the frame are dropped, so the result can be shorter than the input.
// In a 1920-pixel-wide frame, a span at x 1900 of width 15 moved right by 10 is cut to x 1910,
// width 10.
std::vector<QRect> MovedSpans(const std::vector<QRect>& spans, QPoint by, QSize size) {
    const QRect frame(QPoint(0, 0), size);
    std::vector<QRect> moved;
    moved.reserve(spans.size());
    for (const QRect& s : spans) {
        const QRect r = s.translated(by).intersected(frame);
        if (!r.isEmpty()) moved.push_back(r);
    }
    return moved;
}

namespace {
struct Result {
    std::string key;
    int level;
    long count;
    double program, anchor;
};
// Built on first use and kept until the program ends; there is no locking.
std::vector<Result>& Results() {
    static std::vector<Result> results;
    return results;
}
}  // namespace

void NoteResult(const char* key, int level, long count, double program, double anchor) {
    Results().push_back({key, level, count, program, anchor});
}

namespace {
// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle
// pair: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The medians over the repetitions of one key, level and count.
struct Medians {
    std::string key;
    int level;
    long count;
    double program, anchor, ratio;
    size_t runs;
};

// Groups appear in the order their first result was noted; a result whose group is already in
// `out` is skipped.
std::vector<Medians> Summaries() {
    std::vector<Medians> out;
    for (const Result& r : Results()) {
        if (std::any_of(out.begin(), out.end(),
                        [&](const Medians& m) { return m.key == r.key && m.level == r.level && m.count == r.count; }))
            continue;
        std::vector<double> program, anchor, ratio;
        for (const Result& o : Results())
            if (o.key == r.key && o.level == r.level && o.count == r.count) {
                program.push_back(o.program);
                anchor.push_back(o.anchor);
                // The ratio is taken within each repetition and its median found afterwards.
                // Program times 1, 2, 9 against anchors 1, 4, 3 give ratios 1, 0.5, 3 and a median
                // of 1, not 2/3 from the separate medians. A zero anchor adds no ratio but still
                // counts as a run.
                if (o.anchor > 0) ratio.push_back(o.program / o.anchor);
            }
        out.push_back({r.key, r.level, r.count, Median(program), Median(anchor), Median(ratio), program.size()});
    }
    return out;
}
}  // namespace

void PrintSummary() {
    if (Results().empty()) return;
    const std::vector<Medians> all = Summaries();
    std::printf("\n%-24s %5s %6s %12s %12s %8s %5s\n", "anchored (medians)", "level", "count", "program ms",
                "anchor ms", "ratio", "runs");
    for (const Medians& r : all)
        std::printf("%-24s %5d %6ld %12.3f %12.3f %8.3f %5zu\n", r.key.c_str(), r.level, r.count, r.program * 1e3,
                    r.anchor * 1e3, r.ratio, r.runs);
    std::printf("\n%-24s %5s %18s\n", "growth", "level", "time(2338)/(1000)");
    // Pairs the 2338 and 1000 rows of one key and level; without both, no line is printed. Time
    // that grows in proportion to the count shows about 2.338.
    for (const Medians& big : all) {
        if (big.count != 2338) continue;
        for (const Medians& mid : all)
            if (mid.count == 1000 && mid.key == big.key && mid.level == big.level && mid.program > 0)
                std::printf("%-24s %5d %18.3f\n", big.key.c_str(), big.level, big.program / mid.program);
    }
}

double Seconds(const std::function<void()>& fn) {
    // The steady clock is not disturbed by changes to the system time.
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace bench
