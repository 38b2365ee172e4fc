// Copy and Cut offer the wrapped objects to other programs as well: a
// picture (SVG, and PNG at twice the screen's pixels) and their texts in
// reading order, while Orvane's own Paste keeps to its own formats. Under
// Xvfb the offers are fetched by another process, xclip, target by target.
#include "clipboard/clipboard.h"
#include "model/chart.h"
#include "render/render.h"
#include "view/view.h"
#include "resources/ids.h"
#include "tests/clipboard/clip_fixture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>

namespace cliptest {
namespace {

// Three shapes out of reading order in the chart, and a line.
void ThreeShapes() {
    ClipTest::AddShape(10, -10, 18, -14, "lower right");
    ClipTest::AddShape(2, -2, 10, -6, "top");
    ClipTest::AddShape(2, -10, 8, -14, "lower left", CIRCLE, TEXT_CENTER, 1, 40);
    ClipTest::AddLine(6, -6, 6, -10);
}

// Dark pixels of the image near (fx, fy), fractions of its ink's bounds,
// within a twentieth of the ink's width.
int InkNear(const QImage& image, double fx, double fy) {
    QRect ink;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++)
            if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    const int cx = ink.left() + (int)(fx * ink.width()), cy = ink.top() + (int)(fy * ink.height());
    const int r = std::max(2, ink.width() / 20);
    int dark = 0;
    for (int y = std::max(0, cy - r); y <= std::min(image.height() - 1, cy + r); y++)
        for (int x = std::max(0, cx - r); x <= std::min(image.width() - 1, cx + r); x++)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// What another program gets: the picture's ink where the shapes are (they
// span grid x 2 to 18 and y -2 to -14), the text in reading order.
void CheckOffers(const QByteArray& svg, const QByteArray& png, const QByteArray& text) {
    // The SVG parses and holds the three outlines, the line and the texts.
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid()) << svg.left(200).toStdString();
    EXPECT_GE(svg.count("<path") + svg.count("<polyline") + svg.count("<rect") + svg.count("<ellipse"), 4);
    for (const char* word : {">top<", ">lower left<", ">lower right<"}) EXPECT_TRUE(svg.contains(word)) << word;
    // The PNG: 18 x 14 grid units (the bounds and a unit around) at the
    // screen's cell, at 96 pixels an inch, twice; its ink where the shapes
    // are.
    const QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 2 * 18 * xCell * 96 / 100, 4);
    EXPECT_NEAR(image.height(), 2 * 14 * xCell * 96 / 100, 4);
    EXPECT_GT(InkNear(image, 0, 2.0 / 12), 0) << "the top box's left side";
    EXPECT_GT(InkNear(image, 4.0 / 16, 6.0 / 12), 0) << "the line";
    EXPECT_GT(InkNear(image, 1, 10.0 / 12), 0) << "the lower right box's right side";
    EXPECT_EQ(InkNear(image, 12.0 / 16, 2.0 / 12), 0) << "nothing where no shape is";
    EXPECT_EQ(QString::fromUtf8(text).remove('\r').toStdString(), "top\nlower left\nlower right\n");
}

TEST_F(ClipTest, CopyOffersOtherProgramsAPictureAndTheTextsInReadingOrder) {
    run.Then([&] {
        ThreeShapes();
        DrawWrap(1, -1, 19, -15);
        Command(IDM_CLIPCOPY);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(mime);
        for (const char* type : {"image/svg+xml", "image/png", "text/plain"})
            EXPECT_TRUE(mime->formats().contains(type)) << type;
        EXPECT_FALSE(mime->formats().filter("application/x-orvane-").isEmpty()) << "and the formats of our own";
        CheckOffers(mime->data("image/svg+xml"), mime->data("image/png"), mime->text().toUtf8());

        // Orvane's Paste takes its own formats, not the picture.
        Command(IDM_CLIPPASTE);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 9) << "four objects more";
    });
    run.Run();
}

// Runs xclip to fetch one target while this process serves the clipboard.
QByteArray Fetch(const QString& xclip, const QString& target) {
    QProcess p;
    p.start(xclip, {"-o", "-selection", "clipboard", "-t", target});
    while (!p.waitForFinished(20)) {
        QCoreApplication::processEvents();
        if (p.state() == QProcess::NotRunning) break;
    }
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

TEST_F(ClipTest, AnotherProcessFetchesEachOfferWithXclip) {
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (QGuiApplication::platformName() != "xcb" || xclip.isEmpty())
        GTEST_SKIP() << "needs an X server and xclip (tests/e2e/foreign_clipboard_e2e.sh)";
    run.Then([&] {
        ThreeShapes();
        DrawWrap(1, -1, 19, -15);
        Command(IDM_CLIPCUT);
        const QByteArray targets = Fetch(xclip, "TARGETS");
        for (const char* type : {"image/svg+xml", "image/png", "text/plain;charset=utf-8"})
            EXPECT_TRUE(targets.contains(type)) << type << " in " << targets.toStdString();
        CheckOffers(Fetch(xclip, "image/svg+xml"), Fetch(xclip, "image/png"), Fetch(xclip, "text/plain;charset=utf-8"));
    });
    run.Run();
}

}  // namespace
}  // namespace cliptest
