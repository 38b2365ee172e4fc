// Playing metafiles: onto a raster DC as drawing directly would, the DC
// left as it was, and the renderings and placeable form made from it.
#include "tests/platform_metafile/ink.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_render.h"
#include "platform/gdi/metafile_store.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The extents count hundredths of an inch under MM_LOENGLISH, and every rendering below is sized
// from this one picture.
const platform::MetaPicture kPicture{MM_LOENGLISH, kSamplerWidth, kSamplerHeight};

// A white raster of the given size, selected into a memory DC of its own for as long as the object
// lives.
struct Bitmap {
    explicit Bitmap(QSize size) {
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        bitmap = platform::CreateBitmapFromImage(white);
        dc = CreateCompatibleDC(0);
        old = SelectObject(dc, bitmap);
    }
    ~Bitmap() {
        // The old bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    QImage Image() const { return *platform::BitmapImage(bitmap); }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

// Closing the metafile DC ends the recording and yields the handle, which the caller must release
// with DeleteMetaFile.
HMETAFILE RecordSampler() {
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    return CloseMetaFile(hDC);
}

TEST(PlayMetaFile, OnARasterDCItDrawsWhatDrawingDirectlyDraws) {
    const QSize size = platform::PictureSize(kPicture, 96);
    // At 96 pixels per inch, 384 by 288 pixels is 4 by 3 inches, or 400 by 300 picture units.
    ASSERT_EQ(size, QSize(384, 288));
    Bitmap direct(size), played(size);
    DrawSampler(direct.dc);
    HMETAFILE hMF = RecordSampler();
    ASSERT_TRUE(PlayMetaFile(played.dc, hMF));
    EXPECT_EQ(played.Image(), direct.Image());
    EXPECT_EQ(Join(MisplacedFigures(played.Image())), "");
    EXPECT_EQ(platform::RenderMetaFileImage(hMF, kPicture), direct.Image());
    DeleteMetaFile(hMF);
}

TEST(PlayMetaFile, TheDCComesBackAsItWasAndThePlayersObjectsGo) {
    HMETAFILE hMF = RecordSampler();
    Bitmap target(QSize(50, 50));
    HPEN mine = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(target.dc, mine);
    // Counts the handles that name a pen, font or brush by trying each value in the range. Objects
    // that exist before and after playing cancel out, so only a change in their number shows.
    auto alive = [] {
        int n = 0;
        for (unsigned h = 0x100; h <= 0xFFFF; ++h)
            if (platform::FindPen(h) || platform::FindFont(h) || platform::FindBrush(h)) ++n;
        return n;
    };
    const int before = alive();
    ASSERT_TRUE(PlayMetaFile(target.dc, hMF));
    EXPECT_EQ(alive(), before) << "the pens and the font the records made are deleted";
    EXPECT_EQ(GetMapMode(target.dc), MM_TEXT);
    EXPECT_EQ(GetTextAlign(target.dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    // SelectObject returns the pen it replaces, so this checks that playing put ours back and also
    // frees it from the DC for the DeleteObject below.
    EXPECT_EQ(SelectObject(target.dc, GetStockObject(BLACK_PEN)), mine);
    DeleteObject(mine);
    DeleteMetaFile(hMF);
}

TEST(MetaFileRenderings, SvgShowsTheFiguresWhereThePngHasThem) {
    HMETAFILE hMF = RecordSampler();
    const QByteArray svg = platform::RenderMetaFileSvg(hMF, kPicture);
    ASSERT_TRUE(svg.contains("<svg"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // The same pixel size as the PNG at 96 per inch, so the two ink boxes can be compared
    // directly.
    QImage image(384, 288, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    EXPECT_EQ(Join(MisplacedFigures(image)), "");
    // The same place on the page as the PNG, within a few pixels.
    const QRect png = testsupport::InkBox(platform::RenderMetaFileImage(hMF, kPicture), kPaperGray);
    const QRect drawn = testsupport::InkBox(image, kPaperGray);
    // MisplacedFigures scales by the image's own ink box and so cannot see the whole picture
    // shifted or resized; these absolute edges can.
    EXPECT_NEAR(drawn.left(), png.left(), 3);
    EXPECT_NEAR(drawn.top(), png.top(), 3);
    EXPECT_NEAR(drawn.right(), png.right(), 3);
    EXPECT_NEAR(drawn.bottom(), png.bottom(), 3);
    DeleteMetaFile(hMF);
}

TEST(PlaceableForm, HeaderChecksumAndAPictureThatPlaysTheSame) {
    HMETAFILE hMF = RecordSampler();
    const std::vector<BYTE> file = platform::PlaceableMetaFile(hMF, kPicture);
    ASSERT_GT(file.size(), platform::kPlaceableHeaderBytes + platform::kMetaHeaderBytes);
    // Words are stored low byte first: bytes 0x64, 0x00 read as 100.
    auto word = [&](size_t at) { return static_cast<WORD>(file[at] | file[at + 1] << 8); };
    EXPECT_EQ(word(0) | word(2) << 16, platform::kPlaceableKey);
    EXPECT_EQ(word(6), 0);
    EXPECT_EQ(word(8), 0);
    EXPECT_EQ(word(10), kSamplerWidth);
    EXPECT_EQ(word(12), kSamplerHeight);
    EXPECT_EQ(word(14), 100);  // units per inch of MM_LOENGLISH
    WORD sum = 0;
    // The checksum is the XOR of the ten words in bytes 0 to 19, and is itself stored in the
    // eleventh, at byte 20.
    for (size_t i = 0; i < 20; i += 2) sum ^= word(i);
    EXPECT_EQ(word(20), sum);
    // The placeable header takes 22 bytes, so this is the first byte of the ordinary metafile
    // header, whose type 1 means a metafile in memory.
    EXPECT_EQ(file[22], 1);

    // y downward in a window of the picture's extent, then the same picture.
    HMETAFILE placeable = platform::MetaFileFromBytes(file);
    ASSERT_TRUE(placeable);
    std::vector<WORD> storage;
    auto records = platform::ParseMetaFile(*platform::MetaFileBytes(placeable), storage);
    ASSERT_TRUE(records && records->size() > 3);
    EXPECT_EQ((*records)[0].function, META_SETMAPMODE);
    EXPECT_EQ((*records)[0].Param(0), MM_ANISOTROPIC);
    EXPECT_EQ((*records)[2].function, META_SETWINDOWEXT);
    // Metafile records store their parameters last first, so the height comes before the width.
    EXPECT_EQ((*records)[2].Param(0), kSamplerHeight);
    // MM_ANISOTROPIC extents are in 0.01 mm, and 0.01 inch is 25.4 of those: 400 units become
    // 10160. Multiplying before dividing keeps the integer arithmetic exact here.
    const platform::MetaPicture scaled{MM_ANISOTROPIC, kSamplerWidth * 254 / 10, kSamplerHeight * 254 / 10};
    const QImage original = platform::RenderMetaFileImage(hMF, kPicture);
    const QImage again = platform::RenderMetaFileImage(placeable, scaled);
    ASSERT_EQ(again.size(), original.size());
    EXPECT_EQ(Join(MisplacedFigures(again)), "");
    EXPECT_EQ(testsupport::InkBox(again, kPaperGray), testsupport::InkBox(original, kPaperGray));
    DeleteMetaFile(placeable);
    DeleteMetaFile(hMF);
}

}  // namespace
