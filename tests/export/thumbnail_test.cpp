// The thumbnail is the level-9 picture of the whole chart scaled down to fit
// its square, drawn at (a few times) its own size instead of from the full
// picture: its size is the scaled picture's to the pixel, its ink lies
// where the scaled picture's does to within a pixel, and its memory stays
// small however large the chart.
#include "model/chart.h"
#include "tests/export/limited_run.h"
#include "tests/files/chart_bytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using exporttest::RunLimited;

// Boxes with their texts (or none) and arrows below them, forty to a row, as
// the benchmarks' charts: `boxes` of each, twice as many objects.
std::string BoxesChart(int boxes, bool texts = true) {
    filetest::Chart c;
    const int columns = 40, rows = (boxes + columns - 1) / columns;
    const int x0 = -(std::min(boxes, columns) - 1) * 12 / 2, y0 = (rows - 1) * 8 / 2;
    for (int i = 0; i < boxes; ++i) {
        const int16_t x = static_cast<int16_t>(x0 + (i % columns) * 12), y = static_cast<int16_t>(y0 - (i / columns) * 8);
        c.Add(filetest::Shape(RECTANGLE, 10, x, y), texts ? "Box " + std::to_string(i + 1) : "");
        filetest::Obj arrow = filetest::Line(x, static_cast<int16_t>(y - 2), x, static_cast<int16_t>(y - 6), ARROWDOWN);
        arrow.left--;
        arrow.right++;
        arrow.top++;
        arrow.bottom--;
        c.AddLine(arrow);
    }
    return c.Build();
}

// The share of pixels with ink (darker than white by more than a trace) in
// `a` that have any ink in `b` within one pixel (all of none).
double InkNear(const QImage& a, const QImage& b) {
    long ink = 0, near = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) > 250) continue;
            ++ink;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < 255;
            near += found;
        }
    return ink ? double(near) / double(ink) : 1.0;
}

class ThumbnailTest : public ::testing::TestWithParam<int> {};

TEST_P(ThumbnailTest, IsThePictureScaledDownToWithinAPixel) {
    if (exporttest::kSanitized) GTEST_SKIP() << "limits of a sanitized build say nothing";
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("chart.flo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(BoxesChart(GetParam())));
    }
    const auto full = RunLimited({"--export", "full.png", "chart.flo"}, dir.path(), {});
    ASSERT_EQ(full.status, 0) << full.err;
    for (int size : {64, 256}) {
        const QString name = QString("thumb%1.png").arg(size);
        const auto r = RunLimited({"--thumbnail", QString::number(size), "chart.flo", name}, dir.path(), {});
        ASSERT_EQ(r.status, 0) << r.err;
        SCOPED_TRACE(size);
        const QImage picture(dir.filePath("full.png")), thumb(dir.filePath(name));
        ASSERT_FALSE(picture.isNull());
        ASSERT_FALSE(thumb.isNull());
        const QImage scaled = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(thumb.size(), scaled.size());
        long thumbInk = 0;
        for (int y = 0; y < thumb.height(); ++y)
            for (int x = 0; x < thumb.width(); ++x) thumbInk += qGray(thumb.pixel(x, y)) < 250;
        EXPECT_GT(thumbInk, thumb.width()) << "the chart shows";
        EXPECT_GT(InkNear(scaled, thumb), 0.99) << "the scaled picture's ink is in the thumbnail";
        EXPECT_GT(InkNear(thumb, scaled), 0.99) << "and the thumbnail has no ink of its own";
        // The picture itself is never made: the thumbnail costs far less
        // memory than the full export (40 MB at most in all).
        EXPECT_LE(r.maxRssKb, 40 * 1024) << "peak " << r.maxRssKb << " kB; the full picture " << full.maxRssKb;
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, ThumbnailTest, ::testing::Values(50, 500, 1169));

bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// A chart that fits its square is shown at its own size: the thumbnail is
// then the PNG export pixel for pixel, its texts drawn with the same faces
// and metrics, although a thumbnail starts its fonts on its own.
TEST(ThumbnailFitTest, IsThePictureItselfWithItsTexts) {
    QTemporaryDir dir;
    for (const auto& [name, texts] : {std::pair{"chart.flo", true}, std::pair{"bare.flo", false}}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(BoxesChart(3, texts)));
    }
    for (const QStringList& arguments : {QStringList{"--export", "full.png", "chart.flo"},
                                         QStringList{"--thumbnail", "1024", "chart.flo", "thumb.png"},
                                         QStringList{"--thumbnail", "1024", "bare.flo", "bare.png"}}) {
        const auto r = RunLimited(arguments, dir.path(), {});
        ASSERT_EQ(r.status, 0) << arguments.join(' ').toStdString() << ": " << r.err;
    }
    const QImage picture(dir.filePath("full.png")), thumb(dir.filePath("thumb.png")), bare(dir.filePath("bare.png"));
    ASSERT_FALSE(picture.isNull());
    ASSERT_LT(picture.width(), 1024);
    EXPECT_TRUE(SamePixels(thumb, picture)) << "the thumbnail is the picture";
    EXPECT_EQ(thumb.size(), bare.size());
    EXPECT_FALSE(SamePixels(thumb, bare)) << "and shows the texts";
}

// An export is forced to the disk before it takes the old file's place; a
// thumbnail, which a file manager reads back at once and makes again when
// lost, replaces its file whole but is not forced (the file trace shows it).
TEST(ThumbnailFitTest, IsNotForcedToTheDiskAsAnExportIs) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("chart.flo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(BoxesChart(3)));
    }
    qputenv("ORVANE_TRACE", "file");
    const auto exported = RunLimited({"--export", "full.png", "chart.flo"}, dir.path(), {});
    const auto thumb = RunLimited({"--thumbnail", "64", "chart.flo", "thumb.png"}, dir.path(), {});
    qunsetenv("ORVANE_TRACE");
    ASSERT_EQ(exported.status, 0) << exported.err;
    ASSERT_EQ(thumb.status, 0) << thumb.err;
    EXPECT_NE(exported.err.find("CommitFile("), std::string::npos) << exported.err;
    EXPECT_EQ(thumb.err.find("CommitFile("), std::string::npos) << thumb.err;
    EXPECT_FALSE(QImage(dir.filePath("thumb.png")).isNull());
}

}  // namespace
