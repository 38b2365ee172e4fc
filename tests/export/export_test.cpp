// Converting charts without a window: the PNG is the window's own picture of
// the chart, a folder of charts becomes PDFs with one page per cell of each
// chart's page grid, unreadable charts are named with the reader's message,
// and the command line answers with the documented exit statuses. The
// command-line cases run the real executable with no display at all.
#include "output/export.h"
#include "model/chart.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "resources/ids.h"
#include "tests/files/chart_bytes.h"
#include "tests/support/program_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using filetest::Chart;
using filetest::Shape;

// A line whose bounds are one grid unit wider than the line on each side,
// as the program sets them up.
filetest::Obj Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t style) {
    filetest::Obj o = filetest::Line(x1, y1, x2, y2, style);
    o.left--;
    o.right++;
    o.top++;
    o.bottom--;
    return o;
}

// One shape of each family with its text, and arrows between them.
Chart SampleChart() {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "Start");
    c.AddLine(Line(0, -2, 0, -8, ARROWDOWN));
    c.Add(Shape(DECISION, 70, 0, -11), "Ready?");
    c.AddLine(Line(4, -11, 14, -11, ARROWRIGHT));
    c.Add(Shape(CIRCLE, 40, 18, -11), "A");
    c.Add(Shape(TEXT, 130, 16, 0), "Note");
    return c;
}

void WriteFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The chart's extent in grid units as the page grid and the pictures use it:
// the union of the objects' bounds, one unit larger on every side.
QRect ExtentGrid(const Chart& c) {
    int l = 1 << 20, t = -(1 << 20), r = -(1 << 20), b = 1 << 20;
    for (const auto& o : c.objects) {
        l = std::min<int>(l, o.left);
        r = std::max<int>(r, o.right);
        t = std::max<int>(t, o.top);
        b = std::min<int>(b, o.bottom);
    }
    return QRect(QPoint(l - 1, b - 1), QPoint(r + 1, t + 1));  // y up: top() is the bottom edge
}

// --- the PNG against the window -------------------------------------------

class ExportWindowTest : public testsupport::ProgramTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExportWindowTest, PngIsTheWindowsPictureOfTheChart) {
    const int level = GetParam();
    QTemporaryDir dir;
    const Chart chart = SampleChart();
    const QString chartPath = dir.filePath("SAMPLE.FLO");
    WriteFile(chartPath, chart.Build());
    const std::string pngPath = dir.filePath("sample.png").toStdString();

    QImage window, png;
    run.Then([&] {
        bShowGrid = 0;
        FontNumber = PrevFontNumber = (INT16)level;
        Command(IDM_REDRAW);
        // The view origin the picture has: the extent's top-left corner, one
        // grid unit of margin further out.
        const QRect extent = ExtentGrid(chart);
        xOrigin = (INT16)((extent.left() - 1) * xCell);
        yOrigin = (INT16)((extent.bottom() + 1) * xCell);
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
        window = harness::SurfaceImage(Main());
        ASSERT_TRUE(ExportChartBitmap(pngPath.c_str(), level, 0));
    });
    run.Run(chartPath.toLocal8Bit().constData());

    ASSERT_TRUE(png.load(QString::fromStdString(pngPath)));
    harness::SavePng(png, QString("export_level%1_png").arg(level));
    harness::SavePng(window, QString("export_level%1_window").arg(level));
    ASSERT_LE(png.width(), window.width());
    ASSERT_LE(png.height(), window.height());
    int ink = 0, differing = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb p = png.pixel(x, y) | 0xFF000000, w = window.pixel(x, y) | 0xFF000000;
            ink += p != 0xFFFFFFFF;
            differing += p != w;
        }
    EXPECT_GT(ink, 200) << "the picture shows the chart";
    EXPECT_EQ(differing, 0) << "pixels differing from the window's";
    for (const QRgb edge : {png.pixel(0, 0), png.pixel(png.width() - 1, png.height() - 1)})
        EXPECT_EQ(edge | 0xFF000000, 0xFFFFFFFFu) << "white margin";
}

INSTANTIATE_TEST_SUITE_P(Levels, ExportWindowTest, ::testing::Values(7, 8, 9));

// --- the command line -------------------------------------------------------

struct Result {
    int status = -1;
    QString out, err;
};

// The real executable, without any display: it has to choose its platform.
Result Orvane(const QStringList& arguments, const QString& cwd) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    // The executable is built beside the test.
    p.start(QCoreApplication::applicationDirPath() + "/orvane", arguments);
    Result r;
    if (!p.waitForFinished(120000)) {
        r.err = p.program() + ": " + p.errorString();
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

int PdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return -1;
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                       .match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(ExportCommandLineTest, OptionsAndExitStatuses) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.flo"), SampleChart().Build());
    struct Case {
        QStringList arguments;
        int status;
        QString expected;  // in stdout for status 0, in stderr otherwise
    } cases[] = {
        {{"--help"}, 0, "--export-dir DIR --format"},
        {{"--version"}, 0, "Orvane 0.1"},
        {{"--export", "x.png"}, 2, "no chart file named"},
        {{"--export", "x.gif", "a.flo"}, 2, "cannot tell the format of x.gif"},
        {{"--export", "x.png", "--zoom", "12", "a.flo"}, 2, "zoom level"},
        {{"--export-dir", ".", "a.flo"}, 2, "--export-dir needs --format"},
        {{"--export-dir", ".", "--format", "bmp", "a.flo"}, 2, "unknown format: bmp"},
        {{"--export", "x.png", "--export-dir", ".", "a.flo"}, 2, "either --export OUT or --export-dir DIR"},
        {{"--frobnicate"}, 2, "unknown option: --frobnicate"},
        {{"--thumbnail", "big", "a.flo", "t.png"}, 2, "--thumbnail takes"},
    };
    for (const Case& c : cases) {
        const Result r = Orvane(c.arguments, dir.path());
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE((c.status == 0 ? r.out : r.err).contains(c.expected)) << r.out.toStdString() << r.err.toStdString();
    }
}

TEST(ExportCommandLineTest, AFolderOfChartsBecomesPdfsWithTheirPageGrids) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("pdf");
    QStringList arguments = {"--export-dir", "pdf", "--format", "pdf"};
    std::map<QString, int> expectedPages;
    // 197 charts of 1 to 5 boxes across and 1 to 4 down at various spacings,
    // each with its own page size and print scale.
    for (int i = 0; i < 197; ++i) {
        Chart c;
        const int across = 1 + i % 5, down = 1 + (i / 5) % 4, dx = 20 + 7 * (i % 3), dy = 15 + 9 * (i % 4);
        for (int row = 0; row < down; ++row)
            for (int col = 0; col < across; ++col)
                c.Add(Shape(RECTANGLE, 10, (int16_t)(col * dx), (int16_t)(-row * dy)), "Box");
        c.AddLine(Line(0, -2, 0, (int16_t)(-dy + 2), ARROWDOWN));
        c.parm3.pageX = (int16_t)(i % 2 ? 800 : 1000);
        c.parm3.pageY = (int16_t)(i % 2 ? -1050 : -750);
        c.parm3.printCell = (int16_t)(8 + 2 * (i % 4));
        const QRect e = ExtentGrid(c);
        const int w = e.width() - 1, h = e.height() - 1;  // right - left, top - bottom
        const int cell = c.parm3.printCell, pw = c.parm3.pageX, ph = -c.parm3.pageY;
        const int pages = ((w * cell + pw - 1) / pw) * ((h * cell + ph - 1) / ph);
        const QString name = QString("CHART%1.FLO").arg(i, 3, 10, QChar('0'));
        WriteFile(dir.filePath(name), c.Build());
        expectedPages[QString("CHART%1").arg(i, 3, 10, QChar('0'))] = pages;
        arguments << name;
    }
    Chart good = SampleChart();
    std::string notAChart = good.Build();
    notAChart.replace(0, 5, "GIF89");
    std::string truncated = good.Build().substr(
        0, filetest::kHeaderSize + filetest::kParmsSize + filetest::kParm3Size + filetest::kObjectSize * 2 + 5);
    Chart negative = good;
    negative.countField = -3;
    WriteFile(dir.filePath("PICTURE.FLO"), notAChart);
    WriteFile(dir.filePath("SHORT.FLO"), truncated);
    WriteFile(dir.filePath("NEGATIVE.FLO"), negative.Build());
    arguments << "PICTURE.FLO"
              << "SHORT.FLO"
              << "NEGATIVE.FLO";

    const Result r = Orvane(arguments, dir.path());
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("PICTURE.FLO is not a valid Orvane file.")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Error reading SHORT.FLO")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("This program can use 64K bytes of memory")) << r.err.toStdString();
    for (const char* name : {"PICTURE.FLO", "SHORT.FLO", "NEGATIVE.FLO"})
        EXPECT_TRUE(r.err.contains(QString("Orvane: %1: not converted").arg(name))) << name;
    EXPECT_TRUE(r.err.contains("[200/200] NEGATIVE.FLO -> pdf/NEGATIVE.pdf"));
    EXPECT_TRUE(r.err.contains("197 of 200 converted"));

    int checked = 0;
    for (const auto& [stem, pages] : expectedPages) {
        const int actual = PdfPages(dir.filePath("pdf/" + stem + ".pdf"));
        EXPECT_EQ(actual, pages) << stem.toStdString();
        checked += actual == pages;
    }
    EXPECT_EQ(checked, 197);
    EXPECT_FALSE(QFile::exists(dir.filePath("pdf/PICTURE.pdf")));
}

TEST(ExportCommandLineTest, SvgAndThumbnailShowWhatThePngShows) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.flo"), SampleChart().Build());
    ASSERT_EQ(Orvane({"--export", "a.png", "a.flo"}, dir.path()).status, 0);
    ASSERT_EQ(Orvane({"--export", "a.svg", "a.flo"}, dir.path()).status, 0);
    ASSERT_EQ(Orvane({"--thumbnail", "64", "a.flo", "t.png"}, dir.path()).status, 0);

    QImage png(dir.filePath("a.png"));
    ASSERT_FALSE(png.isNull());
    QSvgRenderer svg(dir.filePath("a.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(QPoint(0, 0), png.size()));
    QImage drawn(png.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        svg.render(&painter);
    }
    harness::SavePng(drawn, "export_svg_rendered");
    const QRect inkPng = Ink(png), inkSvg = Ink(drawn);
    ASSERT_FALSE(inkPng.isEmpty());
    for (int d : {inkSvg.left() - inkPng.left(), inkSvg.top() - inkPng.top(), inkSvg.right() - inkPng.right(),
                  inkSvg.bottom() - inkPng.bottom()})
        EXPECT_LE(std::abs(d), 2) << "the SVG's ink lies where the PNG's does";

    QImage thumb(dir.filePath("t.png"));
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(std::max(thumb.width(), thumb.height()), 64);
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), double(png.width()) / png.height(), 0.1);
    EXPECT_FALSE(Ink(thumb).isEmpty());
}

TEST(ExportCommandLineTest, SeveralChartsToOneNameAndAMissingOne) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("one.flo"), SampleChart().Build());
    WriteFile(dir.filePath("two words.flo"), SampleChart().Build());
    const Result r = Orvane({"--export", "out.png", "--zoom", "8", "one.flo", "gone.flo", "two words.flo"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Cannot open: gone.flo")) << r.err.toStdString();
    EXPECT_FALSE(QImage(dir.filePath("out-one.png")).isNull());
    EXPECT_FALSE(QImage(dir.filePath("out-two words.png")).isNull());
    // Level 8 is half the size of level 9.
    ASSERT_EQ(Orvane({"--export", "nine.png", "one.flo"}, dir.path()).status, 0);
    EXPECT_NEAR(QImage(dir.filePath("nine.png")).width(), 2 * QImage(dir.filePath("out-one.png")).width(), 24);
}

TEST(ExportCommandLineTest, SavingAgainKeepsTheChartByteForByte) {
    QTemporaryDir dir;
    const std::string bytes = SampleChart().Build();
    WriteFile(dir.filePath("a.flo"), bytes);
    // Into a new file, and over the chart read itself.
    ASSERT_EQ(Orvane({"--export", "b.flo", "a.flo"}, dir.path()).status, 0);
    ASSERT_EQ(Orvane({"--export", "a.flo", "a.flo"}, dir.path()).status, 0);
    for (const char* name : {"a.flo", "b.flo"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), bytes) << name;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

}  // namespace

namespace {

TEST(ExportCommandLineTest, PagesArePicturesOfThePageGrid) {
    QTemporaryDir dir;
    // Two boxes 60 grid units apart on pages 400 units wide at a print scale
    // of 10: the extent (70 x 6 units) covers two pages across, one down.
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "Left");
    c.Add(Shape(RECTANGLE, 10, 60, 0), "Right");
    c.parm3.pageX = 400;
    c.parm3.pageY = -300;
    c.parm3.printCell = 10;
    WriteFile(dir.filePath("wide.flo"), c.Build());
    for (const char* ext : {"png", "svg"}) {
        const Result r = Orvane({"--export", QString("p.%1").arg(ext), "--pages", "wide.flo"}, dir.path());
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("p-1.%1").arg(ext))));
        EXPECT_TRUE(QFile::exists(dir.filePath(QString("p-2.%1").arg(ext))));
        EXPECT_FALSE(QFile::exists(dir.filePath(QString("p-3.%1").arg(ext))));
    }
    const QImage left(dir.filePath("p-1.png")), right(dir.filePath("p-2.png"));
    ASSERT_EQ(left.size(), right.size());
    // A page is 4 x 3 inches of the printout; at level 9 a grid unit is the
    // screen cell instead of the print scale's 10.
    EXPECT_NEAR(double(left.width()) / left.height(), 4.0 / 3.0, 0.02);
    const QRect inkLeft = Ink(left), inkRight = Ink(right);
    ASSERT_FALSE(inkLeft.isEmpty());
    ASSERT_FALSE(inkRight.isEmpty());
    EXPECT_LT(inkLeft.right(), left.width() / 2) << "the left box near the first page's left edge";
    EXPECT_GT(inkRight.left(), right.width() / 4) << "the right box further in on the second page";
    EXPECT_EQ(PdfPages((Orvane({"--export", "p.pdf", "wide.flo"}, dir.path()), dir.filePath("p.pdf"))), 2);
}

}  // namespace
