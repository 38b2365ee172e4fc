// PNG files of bitmaps, written whole and drawn a band at a time: read back
// by libpng (Qt's reader) and by pngcheck where it is installed, pixel for
// pixel the picture, at the settings the file names (8 bits, grey or RGB,
// the "up" filter on every row, zlib's fastest level, 96 dpi); a picture
// found to have colour late is written again in colour; a failed write
// leaves no file.
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/file_faults.h"
#include "platform/win16.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cctype>
#include <cstring>

namespace {

// Grey levels in runs, some rows the same as the one above, so that the
// filtered rows hold zeros and ramps as a chart's do; `colour` makes every
// pixel a colour of its own.
QImage Picture(int width, int height, bool colour) {
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y > 0 && y % 7 < 3) {
            std::memcpy(row, image.constScanLine(y - 1), static_cast<size_t>(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            if (x % 13 == 0) seed = seed * 1103515245u + 12345u;
            const int v = static_cast<int>((seed >> 16) + x / 13) & 0xFF;
            row[x] = colour ? qRgb(v, (v * 7 + y) & 0xFF, (v + x) & 0xFF) : qRgb(v, v, v);
        }
    }
    return image;
}

struct BandSource {
    const QImage* picture;
    HBITMAP hBand;
    int drawn = 0;
};

// A band's rows copied from the picture; rows past the picture's end hold
// a colour that must not reach the file.
BOOL CopyBand(int nTop, int nRows, void* lpData) {
    auto* source = static_cast<BandSource*>(lpData);
    QImage& band = *platform::BitmapImage(source->hBand);
    band.fill(qRgb(200, 10, 30));
    for (int y = 0; y < nRows; ++y)
        std::memcpy(band.scanLine(y), source->picture->constScanLine(nTop + y), static_cast<size_t>(band.width()) * 4);
    ++source->drawn;
    return TRUE;
}

bool Save(const QImage& picture, int bandRows, const QString& path, int* bandsDrawn = nullptr) {
    const QByteArray name = path.toLocal8Bit();
    if (bandRows == 0) {
        HBITMAP h = platform::CreateBitmapFromImage(picture);
        const bool saved = platform::SaveBitmapFile(h, name.constData(), 0);
        DeleteObject(h);
        return saved;
    }
    BandSource source{&picture, CreateBitmap(picture.width(), bandRows, 1, 24, nullptr)};
    const bool saved = platform::SavePngInBands(source.hBand, name.constData(), picture.height(), CopyBand, &source);
    DeleteObject(source.hBand);
    if (bandsDrawn) *bandsDrawn = source.drawn;
    return saved;
}

struct Chunk {
    QByteArray type, data;
};

std::vector<Chunk> Chunks(const QByteArray& file) {
    std::vector<Chunk> chunks;
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto length = qFromBigEndian<quint32>(file.constData() + at);
        if (at + 12 + static_cast<qsizetype>(length) > file.size()) break;
        chunks.push_back({file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

struct Case {
    const char* name;
    int width, height;
    int bandRows;      // 0: the bitmap written whole
    bool colour;       // every pixel
    bool lastColour;   // one colour pixel, the last of the picture
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Small pictures are one piece; the larger ones are many pieces, several
// to a band, the pieces' edges and the bands' apart.
const Case kCases[] = {
    {"small grey, whole", 37, 23, 0, false, false},
    {"grey in bands", 3001, 900, 400, false, false},
    {"colour found in the last row", 3001, 900, 400, false, true},
    {"colour, whole", 1000, 800, 0, true, false},
    {"colour in bands", 1001, 700, 150, true, false},
    {"one pixel wide", 1, 3000, 1000, false, false},
};

class PngFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(PngFileTest, ReadsBackAsThePictureAtItsSettings) {
    const Case& c = GetParam();
    QImage picture = Picture(c.width, c.height, c.colour);
    if (c.lastColour) picture.setPixel(c.width - 1, c.height - 1, qRgb(90, 91, 90));
    const bool grey = !c.colour && !c.lastColour;
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    int bands = 0;
    ASSERT_TRUE(Save(picture, c.bandRows, path, &bands));
    if (c.bandRows) {
        // A colour pixel ends the grey picture at its band; all is drawn again.
        const int n = (c.height + c.bandRows - 1) / c.bandRows;
        EXPECT_EQ(bands, n + (grey ? 0 : c.lastColour ? n : 1));
    }

    const QImage back(path);
    ASSERT_FALSE(back.isNull()) << "libpng reads it";
    EXPECT_EQ(back.format() == QImage::Format_Grayscale8, grey);
    const QImage got = back.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(got.size(), picture.size());
    int differing = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if ((got.pixel(x, y) | 0xFF000000) != (picture.pixel(x, y) | 0xFF000000) && differing++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(differing, 0);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::vector<Chunk> chunks = Chunks(f.readAll());
    ASSERT_GE(chunks.size(), 4u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    const QByteArray& ihdr = chunks.front().data;
    EXPECT_EQ(ihdr.at(8), 8) << "bits a sample";
    EXPECT_EQ(ihdr.at(9), grey ? 0 : 2) << "colour type";
    QByteArray phys, stream;
    for (const Chunk& chunk : chunks) {
        if (chunk.type == "pHYs") phys = chunk.data;
        if (chunk.type == "IDAT") stream += chunk.data;
    }
    EXPECT_EQ(phys.toHex(), "00000ec400000ec401") << "96 dpi";
    ASSERT_GE(stream.size(), 2);
    EXPECT_EQ((static_cast<uint8_t>(stream.at(1)) >> 6), 0) << "zlib's fastest level";
    // One zlib stream, its checksum right, every row "up"-filtered.
    const size_t rowBytes = 1 + static_cast<size_t>(c.width) * (grey ? 1 : 3);
    std::vector<uint8_t> rows(rowBytes * c.height + 1);
    uLongf size = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(stream.constData()),
                         static_cast<uLong>(stream.size())),
              Z_OK);
    ASSERT_EQ(size, rowBytes * c.height);
    int otherFilters = 0;
    for (int y = 0; y < c.height; ++y) otherFilters += rows[y * rowBytes] != 2;
    EXPECT_EQ(otherFilters, 0);

    const QString pngcheck = QStandardPaths::findExecutable("pngcheck");
    if (!pngcheck.isEmpty()) {
        QProcess check;
        check.start(pngcheck, {"-q", path});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngFileTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// A write that fails at the start, among the pieces or at the end (the
// workers still compressing) leaves the old file as it was and nothing
// else in the folder.
TEST(PngFileFaults, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const QImage picture = Picture(3001, 900, false);
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    for (const int nth : {1, 2, 5, 14, 30}) {
        SCOPED_TRACE(nth);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        platform::filefaults::FailNth(platform::filefaults::Operation::Write, nth);
        EXPECT_FALSE(Save(picture, 400, path));
        EXPECT_EQ(platform::filefaults::ArmedFaults(), 0u) << "the fault struck";
        platform::filefaults::ResetFaults();
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"picture.png"});
    }
    // And the next picture is written whole.
    ASSERT_TRUE(Save(picture, 400, path));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
