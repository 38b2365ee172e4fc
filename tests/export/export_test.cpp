// Converting charts without a window: the PNG is the window's own picture of
// the chart, a folder of charts becomes PDFs with one page per cell of each
// chart's page grid, unreadable charts are named with the reader's message,
// and the command line answers with the documented exit statuses. The
// command-line cases run the real executable with no display at all.
#include "output/export.h"
#include "model/chart.h"
#include "model/printparms.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "resources/ids.h"
#include "tests/files/chart_bytes.h"
#include "tests/support/ink.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/program_test.h"
#include "tests/support/wmf_readers.h"
#include "view/coords.h"
#include "view/mode.h"
#include "view/view.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
#include <cstring>

namespace {

using testsupport::PdfPages;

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

// --- running the program ---------------------------------------------------

struct Result {
    int status = -1;
    QString out, err;
};

// The real executable, without any display: it has to choose its platform.
Result Orvane(const QStringList& arguments, const QString& cwd) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) env.remove(name);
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
        ASSERT_TRUE(ExportChartBitmap(pngPath.c_str(), level));
    });
    run.Run(chartPath.toLocal8Bit().constData());

    ASSERT_TRUE(png.load(QString::fromStdString(pngPath)));
    harness::SavePng(png, QString("export_level%1_png").arg(level));
    // The command line draws the same picture, although it reads no font
    // configuration of the system.
    const Result cli = Orvane({"--export", "cli.png", "--zoom", QString::number(level), "SAMPLE.FLO"}, dir.path());
    ASSERT_EQ(cli.status, 0) << cli.err.toStdString();
    EXPECT_EQ(QImage(dir.filePath("cli.png")).convertToFormat(QImage::Format_RGB32),
              png.convertToFormat(QImage::Format_RGB32));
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

// --- the PNG drawn in bands --------------------------------------------------

// A tall chart whose shapes, wide pens, texts and lines cross the edges of
// the bands the picture is drawn in, in black or in colour.
Chart TallChart(uint8_t penColor, int nObjects, int16_t nWide) {
    Chart c;
    const uint8_t kFamilies[][2] = {{RECTANGLE, 10}, {DECISION, 70},      {CIRCLE, 40},
                                    {TEXT, 130},     {MOREOBJECTS1, 160}, {MOREOBJECTS2, 165}};
    for (int i = 0; i < nObjects; i++) {
        filetest::Obj o = Shape(kFamilies[i % 6][0], kFamilies[i % 6][1], (int16_t)(6 + (i % 3) * 14), 0);
        o.top = (int16_t)(-i * 9);
        o.bottom = (int16_t)(o.top - 7 - (i % 4) * 5);
        o.y1 = (int16_t)((o.top + o.bottom) / 2);
        o.penWidth = (uint8_t)(i % 4);
        o.fillPenWidth = (uint8_t)(i % 5 == 0 ? 2 : 3);
        o.penColor = penColor;
        c.Add(o, i % 2 ? "Across the band's edge" : "Two words");
    }
    const int16_t bottom = (int16_t)(-nObjects * 9 - 14);
    c.AddLine(Line(2, 0, 2, bottom, ARROWDOWN));
    c.AddLine(Line(0, (int16_t)(bottom / 2), 44, (int16_t)(bottom / 2), ARROWRIGHT));
    c.AddLine(Line(44, -3, 44, (int16_t)(bottom + 3), ARROWUP));
    // A line far to the right makes the picture wide: about ten million pixels at every level.
    if (nWide > 0) c.AddLine(Line((int16_t)(nWide - 10), -1, nWide, -1, ARROWRIGHT));
    return c;
}

class ExportBandsTest : public testsupport::ProgramTest,
                        public ::testing::WithParamInterface<std::tuple<int, uint8_t>> {};

// The reference: the picture of the whole chart at a level drawn at once
// into one bitmap, set up as the window paints (its fonts, colours, modes
// and cell, the centre mark, the extent with a margin of one grid unit),
// and written as a PNG file.
BOOL WriteWholePicture(int level, const char* lpszPath) {
    HDC hInfoDC = CreateCompatibleDC(0);
    FontNumber = PrevFontNumber = (INT16)level;
    SetMapMode(hInfoDC, MM_LOENGLISH);
    ChangeFonts(0, hInfoDC);
    RestoreScreenFont(hInfoDC);
    RECT rc;
    GetChartExtent(&rc);
    InflateRect(&rc, 1, -1);
    RectFromGrid(&rc, xCell);
    POINT size = {(INT16)(rc.right - rc.left), (INT16)(rc.bottom - rc.top)};
    LPtoDP(hInfoDC, &size, 1);
    DeleteDC(hInfoDC);
    HDC hDC = CreateCompatibleDC(0);
    HBITMAP hBitmap = CreateBitmap(size.x, size.y, 1, 24, NULL);
    HBITMAP hOldBitmap = (HBITMAP)SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, size.x, size.y, WHITENESS);
    SetMapMode(hDC, MM_LOENGLISH);
    SetBkColor(hDC, GetSysColor(COLOR_WINDOW));
    SetTextColor(hDC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(hDC, TRANSPARENT);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    const INT16 xLevelCell = xCell, yLevelCell = yCell;
    ChangeFonts(0, hDC);
    xCell = xLevelCell;
    yCell = yLevelCell;
    xOrigin = (INT16)rc.left;
    yOrigin = (INT16)rc.top;
    if (bShowCenter) {
        MoveTo(hDC, -xOrigin, -yOrigin - 20);
        LineTo(hDC, -xOrigin, -yOrigin + 20);
        MoveTo(hDC, -xOrigin - 20, -yOrigin);
        LineTo(hDC, -xOrigin + 20, -yOrigin);
    }
    RECT rcUpdate = rc;
    InflateRect(&rcUpdate, xCell / 2, -(xCell / 2));
    DrawChartRegion(0, hDC, &rcUpdate, xOrigin, yOrigin, xCell, bDrawText == 1 && level > 7, level > 7, FALSE, FALSE);
    RestoreScreenFont(hDC);
    SelectObject(hDC, hOldBitmap);
    DeleteDC(hDC);
    const BOOL bSaved = platform::SaveBitmapFile(hBitmap, lpszPath, 0);
    DeleteObject(hBitmap);
    return bSaved;
}

// Drawn and written a band at a time, the picture has the pixels of the
// whole picture drawn at once, grey or in colour.
TEST_P(ExportBandsTest, BandsGiveThePixelsOfTheWholePicture) {
    const auto [level, penColor] = GetParam();
    QTemporaryDir dir;
    const QString chartPath = dir.filePath("TALL.FLO");
    WriteFile(chartPath, TallChart(penColor, level == 11 ? 8 : 24, level == 7 ? 2600 : level == 9 ? 210 : 0).Build());
    const std::string banded = dir.filePath("banded.png").toStdString();
    const std::string whole = dir.filePath("whole.png").toStdString();
    run.Then([&] {
        ASSERT_TRUE(ExportChartBitmap(banded.c_str(), level));
        ASSERT_TRUE(WriteWholePicture(level, whole.c_str()));
    });
    run.Run(chartPath.toLocal8Bit().constData());
    for (const auto& box : boxes) ADD_FAILURE() << box.text;
    QImage a, b;
    ASSERT_TRUE(a.load(QString::fromStdString(banded)));
    ASSERT_TRUE(b.load(QString::fromStdString(whole)));
    ASSERT_GT((long)a.width() * a.height(), 8000000L) << "more pixels than two bands hold";
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.format() == QImage::Format_Grayscale8, penColor == 20) << "one byte a pixel while grey";
    a = a.convertToFormat(QImage::Format_RGB32);
    b = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0, ink = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && differing++ < 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " of " << a.width() << "x" << a.height();
            ink += a.pixel(x, y) != 0xFFFFFFFFu;
        }
    EXPECT_GT(ink, 5000);
    EXPECT_EQ(differing, 0);
    if (differing) {
        harness::SavePng(a, QString("bands_level%1_%2_banded").arg(level).arg(penColor));
        harness::SavePng(b, QString("bands_level%1_%2_whole").arg(level).arg(penColor));
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsAndColours, ExportBandsTest,
                         ::testing::Combine(::testing::Values(7, 9, 11), ::testing::Values(uint8_t{20}, uint8_t{21})));

// A placeable .wmf file played as a reader plays it: its bounds at 96
// pixels to its inch, on white, through our own PlayMetaFile.
QImage PlayWmfFile(const QString& path, QRect* bounds, int* inch) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    if (bytes.size() < 22 + 18) return {};
    auto word = [&](int at) { return (int16_t)((uint8_t)bytes[at] | ((uint8_t)bytes[at + 1] << 8)); };
    if ((uint16_t)word(0) != 0xCDD7 || (uint16_t)word(2) != 0x9AC6) return {};
    *bounds = QRect(QPoint(word(6), word(8)), QPoint(word(10) - 1, word(12) - 1));
    *inch = word(14);
    const int w = bounds->width(), h = bounds->height();
    const int pw = w * 96 / *inch, ph = h * 96 / *inch;
    HGLOBAL hBits = GlobalAlloc(GMEM_MOVEABLE, (DWORD)(bytes.size() - 22));
    memcpy(GlobalLock(hBits), bytes.constData() + 22, (size_t)bytes.size() - 22);
    GlobalUnlock(hBits);
    HMETAFILE hMF = SetMetaFileBits(hBits);
    if (hMF == 0) return {};
    HDC hDC = CreateCompatibleDC(0);
    HBITMAP hBitmap = CreateBitmap(pw, ph, 1, 24, NULL);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, pw, ph, WHITENESS);
    SetMapMode(hDC, MM_ANISOTROPIC);
    SetWindowExt(hDC, w, h);
    SetViewportExt(hDC, pw, ph);
    const BOOL played = PlayMetaFile(hDC, hMF);
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    DeleteMetaFile(hMF);
    QTemporaryDir dir;
    const QString png = dir.filePath("played.png");
    platform::SaveBitmapFile(hBitmap, png.toLocal8Bit().constData(), 0);
    DeleteObject(hBitmap);
    return played ? QImage(png).convertToFormat(QImage::Format_RGB32) : QImage();
}

// Dark pixels of a that have a dark pixel of b within `reach` pixels.
double NearInk(const QImage& a, const QImage& b, int reach) {
    int ink = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) >= 128) continue;
            ink++;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const int u = x + dx, v = y + dy;
                    found = b.valid(u, v) && qGray(b.pixel(u, v)) < 128;
                }
            near += found;
        }
    return ink ? double(near) / ink : 0.0;
}

QRect DarkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
}

// The shapes and lines without their texts: the metafile writes text in
// the output font, the window in the screen font.
Chart ShapesOnly() {
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "");
    c.AddLine(Line(0, -2, 0, -8, ARROWDOWN));
    c.Add(Shape(DECISION, 70, 0, -11), "");
    c.AddLine(Line(4, -11, 14, -11, ARROWRIGHT));
    c.Add(Shape(CIRCLE, 40, 18, -11), "");
    return c;
}

using ExportMetaFileTest = testsupport::ProgramTest;

TEST_F(ExportMetaFileTest, WmfPlaysBackWhereTheWindowDrawsTheChart) {
    QTemporaryDir dir;
    const Chart chart = ShapesOnly();
    const QString chartPath = dir.filePath("SHAPES.FLO");
    WriteFile(chartPath, chart.Build());
    const QString wmfPath = dir.filePath("shapes.wmf");

    QImage window, played;
    QRect bounds;
    int inch = 0;
    run.Then([&] {
        bShowGrid = 0;
        FontNumber = PrevFontNumber = 9;
        Command(IDM_REDRAW);
        // At 96 dpi, level 9 and a print scale of the screen's cell, the
        // metafile's logical units are the window's: both pictures have the
        // chart's extent's top-left corner at their origin.
        xPrintCell = xCell;
        ptPageSize = {850, -1100};
        const QRect extent = ExtentGrid(chart);
        xOrigin = (INT16)(extent.left() * xCell);
        yOrigin = (INT16)(extent.bottom() * xCell);
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());
        window = harness::SurfaceImage(Main());
        ASSERT_TRUE(ExportChartMetaFile(wmfPath.toLocal8Bit().constData()));
        played = PlayWmfFile(wmfPath, &bounds, &inch);
        const int cell = xCell;
        EXPECT_EQ(inch, 100) << "logical units of 0.01 inch";
        EXPECT_EQ(bounds, QRect(0, 0, (extent.width() - 1) * cell, (extent.height() - 1) * cell));
    });
    run.Run(chartPath.toLocal8Bit().constData());
    ASSERT_FALSE(played.isNull());
    harness::SavePng(played, "export_wmf_played");
    const QImage windowPart = window.copy(QRect(QPoint(0, 0), played.size()));
    harness::SavePng(windowPart, "export_wmf_window");
    const QRect inkPlayed = DarkBox(played), inkWindow = DarkBox(windowPart);
    ASSERT_FALSE(inkWindow.isEmpty());
    ASSERT_FALSE(inkPlayed.isEmpty()) << "the metafile draws the chart";
    for (int d : {inkPlayed.left() - inkWindow.left(), inkPlayed.top() - inkWindow.top(),
                  inkPlayed.right() - inkWindow.right(), inkPlayed.bottom() - inkWindow.bottom()})
        EXPECT_LE(std::abs(d), 2) << "the metafile's ink lies where the window's does";
    EXPECT_GT(NearInk(windowPart, played, 1), 0.9) << "each line of the window is in the metafile";
    EXPECT_GT(NearInk(played, windowPart, 1), 0.9) << "and nothing more";
}

// --- the command line -------------------------------------------------------


TEST(ExportCommandLineTest, OptionsAndExitStatuses) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.flo"), SampleChart().Build());
    ASSERT_EQ(mkfifo(dir.filePath("pipe.flo").toLocal8Bit().constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.flo");
    struct Case {
        QStringList arguments;
        int status;
        QString expected;  // in stdout for status 0, in stderr otherwise
    } cases[] = {
        {{"--help"}, 0, "--export-dir DIR --format"},
        {{"--help"}, 0, "--export OUT.png|svg|pdf|wmf|flo"},
        {{"-h"}, 0, "Usage: orvane"},
        {{"--version"}, 0, "Orvane 1.0 Revision 15\n"},
        {{"-x"}, 2, "unknown option: -x"},
        {{"--export", "x.png", "-q", "a.flo"}, 2, "unknown option: -q"},
        {{"--export", "x.png", "missing.flo"}, 1, "missing.flo: No such file or directory"},
        {{"--thumbnail", "64", "pipe.flo", "t.png"}, 1, "pipe.flo: not a regular file"},
        {{"--export", "x.png", "folder.flo"}, 1, "folder.flo: Is a directory"},
        {{"--export", "no/such/x.png", "a.flo"}, 1, "no/such: No such file or directory"},
        {{"--export-dir", "a.flo/out", "--format", "png", "a.flo"}, 1, "a.flo/out: Not a directory"},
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
        if (c.status == 0) {
            EXPECT_EQ(r.err, "");  // nothing about a missing runtime folder either
        }
    }
}

TEST(ExportCommandLineTest, ExportDirIsMadeWithItsParents) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("a.flo"), SampleChart().Build());
    const Result r = Orvane({"--export-dir", "out/deeper", "--format", "png", "a.flo"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QImage(dir.filePath("out/deeper/a.png")).isNull());
    // Qt ran without a session's runtime folder, and did not complain.
    EXPECT_FALSE(r.err.contains("XDG_RUNTIME_DIR")) << r.err.toStdString();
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
    const QRect inkPng = testsupport::InkBox(png), inkSvg = testsupport::InkBox(drawn);
    ASSERT_FALSE(inkPng.isEmpty());
    for (int d : {inkSvg.left() - inkPng.left(), inkSvg.top() - inkPng.top(), inkSvg.right() - inkPng.right(),
                  inkSvg.bottom() - inkPng.bottom()})
        EXPECT_LE(std::abs(d), 2) << "the SVG's ink lies where the PNG's does";

    QImage thumb(dir.filePath("t.png"));
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(std::max(thumb.width(), thumb.height()), 64);
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), double(png.width()) / png.height(), 0.1);
    EXPECT_FALSE(testsupport::InkBox(thumb).isEmpty());
}

// Another program's reader (libwmf) draws the exported file the right size
// and the right way up: the ink of its picture and of our own playing lie
// in the same places of the picture, and the chart's first box (its
// top-left shape) is in the top-left quarter. Broken charts in the same run
// are named in the reader's words and the others are converted.
TEST(ExportCommandLineTest, WmfIsReadByOtherProgramsAndBrokenChartsAreNamed) {
    QTemporaryDir dir;
    Chart chart = SampleChart();
    chart.parm3.pageX = 850;
    chart.parm3.pageY = -1100;
    chart.parm3.printCell = 10;
    WriteFile(dir.filePath("a.flo"), chart.Build());
    std::string notAChart = SampleChart().Build();
    notAChart.replace(0, 5, "GIF89");
    WriteFile(dir.filePath("PICTURE.FLO"), notAChart);
    QDir(dir.path()).mkdir("wmf");
    const Result r = Orvane({"--export-dir", "wmf", "--format", "wmf", "a.flo", "PICTURE.FLO"}, dir.path());
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("PICTURE.FLO is not a valid Orvane file.")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Orvane: PICTURE.FLO: not converted")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("1 of 2 converted")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("wmf/PICTURE.wmf")));
    const QString wmf = dir.filePath("wmf/a.wmf");
    ASSERT_TRUE(QFile::exists(wmf));
    EXPECT_EQ(QDir(dir.filePath("wmf")).entryList(QDir::Files).size(), 1) << "no temporary file left";

    QFile f(wmf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 22);
    auto word = [&](int at) { return (int)(uint16_t)((uint8_t)bytes[at] | ((uint8_t)bytes[at + 1] << 8)); };
    ASSERT_EQ(word(0), 0xCDD7);
    ASSERT_EQ(word(2), 0x9AC6);
    const int w = word(10) - word(6), h = word(12) - word(8);
    // The chart's extent at its print scale, in hundredths of an inch.
    const QRect extent = ExtentGrid(chart);
    EXPECT_EQ(word(14), 100);
    EXPECT_EQ(w, (extent.width() - 1) * 10);
    EXPECT_EQ(h, (extent.height() - 1) * 10);

    std::vector<WmfReaderResult> readers = RenderWithWmfReaders(wmf, dir.path());
    ASSERT_TRUE(readers.front().found) << "libwmf (Debian libwmf-bin) is installed by scripts/bootstrap";
    const QImage theirs = readers.front().image;
    ASSERT_FALSE(theirs.isNull()) << readers.front().error;
    harness::SavePng(theirs, "export_wmf_libwmf");
    EXPECT_NEAR(double(theirs.width()) / theirs.height(), double(w) / h, 0.05) << "the picture's proportions";
    const QRect ink = testsupport::InkBox(theirs);
    ASSERT_FALSE(ink.isEmpty()) << "libwmf draws the chart";
    EXPECT_GT(ink.width(), theirs.width() * 3 / 4) << "across the picture";
    EXPECT_GT(ink.height(), theirs.height() * 3 / 4);
    // The box "Start" is at the chart's top left, the decision's corner
    // below it: in the left third, the topmost ink is the box's top edge, the
    // lowest the decision's bottom corner. Upside down, it is the other way.
    auto spanOfRow = [&](int y) {
        int first = -1, last = -1;
        for (int x = 0; x < theirs.width() / 3; ++x)
            if (qGray(theirs.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? 0 : last - first + 1;
    };
    const QRect left = testsupport::InkBox(theirs.copy(0, 0, theirs.width() / 3, theirs.height()));
    ASSERT_FALSE(left.isEmpty());
    EXPECT_GT(spanOfRow(left.top()), 3 * spanOfRow(left.bottom())) << "the box above the decision: not upside down";
}

// Each shape's pen is released once the shape is recorded: the metafile's
// object table (the number of objects a reader must hold at once) stays
// the same size however many shapes the chart has.
TEST(ExportCommandLineTest, WmfObjectTableDoesNotGrowWithTheChart) {
    QTemporaryDir dir;
    auto objectSlots = [&](int boxes) {
        Chart c;
        for (int i = 0; i < boxes; ++i)
            c.Add(Shape(RECTANGLE, 10, (int16_t)(12 * (i % 10)), (int16_t)(-8 * (i / 10))), "Box");
        const QString name = QString("c%1").arg(boxes);
        WriteFile(dir.filePath(name + ".flo"), c.Build());
        EXPECT_EQ(Orvane({"--export", name + ".wmf", name + ".flo"}, dir.path()).status, 0);
        QFile f(dir.filePath(name + ".wmf"));
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray bytes = f.readAll();
        // The placeable header (22 bytes), then the metafile header, whose
        // sixth word is the size of the object table.
        return bytes.size() < 40 ? -1 : (int)((uint8_t)bytes[32] | ((uint8_t)bytes[33] << 8));
    };
    const int few = objectSlots(2), many = objectSlots(60);
    EXPECT_GT(few, 0);
    EXPECT_EQ(many, few);
}

// Metafile coordinates are 16-bit: a chart wider than that at its print
// scale is refused with a message rather than written folded over.
TEST(ExportCommandLineTest, WmfOfAChartBeyondSixteenBitsIsRefused) {
    QTemporaryDir dir;
    Chart c;
    c.Add(Shape(RECTANGLE, 10, 0, 0), "Left");
    c.Add(Shape(RECTANGLE, 10, 3000, 0), "Right");
    c.parm3.pageX = 850;
    c.parm3.pageY = -1100;
    c.parm3.printCell = 12;  // 3010 units of 12: 36120 hundredths of an inch
    WriteFile(dir.filePath("wide.flo"), c.Build());
    const Result r = Orvane({"--export", "wide.wmf", "wide.flo"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("too large for a metafile")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("wide.wmf")));
}

TEST(ExportCommandLineTest, SeveralChartsToOneNameAndAMissingOne) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("one.flo"), SampleChart().Build());
    WriteFile(dir.filePath("two words.flo"), SampleChart().Build());
    const Result r = Orvane({"--export", "out.png", "--zoom", "8", "one.flo", "gone.flo", "two words.flo"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("gone.flo: No such file or directory")) << r.err.toStdString();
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
    const QRect inkLeft = testsupport::InkBox(left), inkRight = testsupport::InkBox(right);
    ASSERT_FALSE(inkLeft.isEmpty());
    ASSERT_FALSE(inkRight.isEmpty());
    EXPECT_LT(inkLeft.right(), left.width() / 2) << "the left box near the first page's left edge";
    EXPECT_GT(inkRight.left(), right.width() / 4) << "the right box further in on the second page";
    EXPECT_EQ(PdfPages((Orvane({"--export", "p.pdf", "wide.flo"}, dir.path()), dir.filePath("p.pdf"))), 2);
}

}  // namespace
