// Printing to PDF: a chart's worth of figures and labels (2338 objects on
// four pages) through the printer DC (recorded per page, sent at NEWFRAME)
// against the same primitives drawn with a bare QPdfWriter, timed in the
// same iteration. The "ratio" counter is printer DC time / bare writer time.
#include "platform/win16.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Rounding up gives 585 figures on each of the first three pages and 583 on the last.
constexpr int kObjects = 2338, kPages = 4, kDpi = 300;

struct Figure {
    int kind;                      // 0 rectangle, 1 ellipse, 2 round rectangle, 3 diamond
    int left, top, right, bottom;  // 0.01 inch, y upward
    char label[16];
};

// Lays the figures out row by row, starting again at the top of each page. Figure 21 is an ellipse
// in column 1, row 1: left 61, top -56, right 97, bottom -84. The lowest row of a full page ends
// at -1092, just inside the 11 inches of a Letter page.
std::vector<Figure> Figures() {
    std::vector<Figure> out;
    const int perPage = (kObjects + kPages - 1) / kPages, columns = 20;
    for (int i = 0; i < kObjects; ++i) {
        const int n = i % perPage, col = n % columns, row = n / columns;
        Figure f{i % 4, 20 + col * 41, -(20 + row * 36), 20 + col * 41 + 36, -(20 + row * 36 + 28), {}};
        std::snprintf(f.label, sizeof f.label, "S%d", i);
        out.push_back(f);
    }
    return out;
}

std::string OutPath(const char* name) { return (QDir::tempPath() + "/orvane-bench-" + name).toStdString(); }

// Times the whole job, from creating the DC to deleting it, so that set-up and the writing of the
// file count as they do in PrintBare.
double PrintThroughDc(const std::vector<Figure>& figures) {
    auto start = std::chrono::steady_clock::now();
    HDC dc = CreateDC("PDF", "PDF Printer", OutPath("dc.pdf").c_str(), nullptr);
    SetMapMode(dc, MM_LOENGLISH);
    Escape(dc, STARTDOC, 5, "bench", nullptr);
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfWidth = 6;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    const size_t perPage = (figures.size() + kPages - 1) / kPages;
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        switch (f.kind) {
            case 0: Rectangle(dc, f.left, f.top, f.right, f.bottom); break;
            case 1: Ellipse(dc, f.left, f.top, f.right, f.bottom); break;
            case 2: RoundRect(dc, f.left, f.top, f.right, f.bottom, 10, 10); break;
            default: {
                const int cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
                // The corners are the middles of the four sides; Polygon joins the last to the
                // first itself.
                POINT p[4] = {{static_cast<INT16>(cx), static_cast<INT16>(f.top)},
                              {static_cast<INT16>(f.right), static_cast<INT16>(cy)},
                              {static_cast<INT16>(cx), static_cast<INT16>(f.bottom)},
                              {static_cast<INT16>(f.left), static_cast<INT16>(cy)}};
                Polygon(dc, p, 4);
            }
        }
        TextOut(dc, f.left + 4, f.top - 8, f.label, static_cast<int>(std::strlen(f.label)));
        // The second test sends the last page, which is not full. If it were full, both tests
        // would hold and still send it once.
        if ((i + 1) % perPage == 0 || i + 1 == figures.size()) Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    }
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    // The old font goes back in first, because a font must not be deleted while a DC has it
    // selected.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PrintBare(const std::vector<Figure>& figures) {
    auto start = std::chrono::steady_clock::now();
    QPdfWriter writer(QString::fromStdString(OutPath("bare.pdf")));
    writer.setResolution(kDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QFont font("DejaVu Sans");
    font.setPixelSize(29);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));  // the printer DC's pen
    painter.setBrush(Qt::white);
    // Three dots per 0.01 inch. The rectangle below also flips y, as the writer counts downward:
    // left 20, top -20 becomes 60, 60, with a size of 108 x 84 dots.
    const double s = kDpi / 100.0;
    const size_t perPage = (figures.size() + kPages - 1) / kPages;
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        const QRectF r(f.left * s, -f.top * s, (f.right - f.left) * s, (f.top - f.bottom) * s);
        switch (f.kind) {
            case 0: painter.drawRect(r); break;
            case 1: painter.drawEllipse(r); break;
            // RoundRect takes the full width of the corner ellipse and Qt its radius: 10 units are
            // 30 dots, so the radius is 15.
            case 2: painter.drawRoundedRect(r, 15, 15); break;
            default: {
                QPointF p[4] = {{r.center().x(), r.top()},
                                {r.right(), r.center().y()},
                                {r.center().x(), r.bottom()},
                                {r.left(), r.center().y()}};
                painter.drawPolygon(p, 4);
            }
        }
        // TextOut places the top left of the text by default, drawText its baseline. The 12 and 24
        // are the same 4 and 8 units in dots, and the 30 goes down from the top of the text to the
        // baseline.
        painter.drawText(QPointF(r.left() + 12, r.top() + 24 + 30), QString::fromLatin1(f.label));
        // The writer starts with a page open, so a new one is asked for only between pages; one
        // after the last figure would add an empty page.
        if ((i + 1) % perPage == 0 && i + 1 != figures.size()) writer.newPage();
    }
    // Ending the painter completes the PDF, so it has to come before the clock is read.
    painter.end();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_PrintChartToPdf(benchmark::State& state) {
    const std::vector<Figure> figures = Figures();
    double dcTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        const double bare = PrintBare(figures);
        const double dc = PrintThroughDc(figures);
        // Only the printer DC's time is reported as the benchmark's own; the bare time reaches the
        // result through the counters alone.
        state.SetIterationTime(dc);
        dcTotal += dc;
        bareTotal += bare;
    }
    state.counters["objects"] = kObjects;
    state.counters["bare_ms"] = 1000 * bareTotal / static_cast<double>(state.iterations());
    state.counters["ratio"] = bareTotal > 0 ? dcTotal / bareTotal : 0;
}
// Without UseManualTime the library would time the whole loop body, both prints together, and
// ignore SetIterationTime.
BENCHMARK(BM_PrintChartToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
