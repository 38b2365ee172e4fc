// The metafile picture on the clipboard: what the desktop gets for it and
// what is read back, from this program and from others.
#include "tests/platform_clipboard/clipboard_support.h"
#include "tests/platform_metafile/sampler.h"

#include "platform/gdi/metafile_store.h"

#include <gtest/gtest.h>
#include <QImage>

namespace {

// The extents are narrowed to INT16, so they must fit in 32767; the 30000 used further down still
// does. The block holds only the metafile's handle, and once SetClipboardData has taken the block,
// both belong to the clipboard.
HGLOBAL PictureOf(HMETAFILE hMF, int mm, int x, int y) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* p = static_cast<METAFILEPICT*>(GlobalLock(h));
    *p = METAFILEPICT{static_cast<INT16>(mm), static_cast<INT16>(x), static_cast<INT16>(y), hMF};
    GlobalUnlock(h);
    return h;
}

// A fresh metafile on each call, because every one of them is handed to the clipboard and cannot
// be used for a second picture.
HMETAFILE Sampler() {
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    return CloseMetaFile(hDC);
}

// Copies the structure out so that the block can be unlocked at once. The copied hMF is still only
// a handle: it stays valid as long as the clipboard keeps the metafile. The lock is not checked,
// so h must be a live block.
METAFILEPICT Read(HGLOBAL h) {
    METAFILEPICT p{};
    std::memcpy(&p, GlobalLock(h), sizeof(p));
    GlobalUnlock(h);
    return p;
}

TEST(ClipboardPicture, OfferedAsWmfSvgAndPngAndOwnedWithItsMetafile) {
    HMETAFILE hMF = Sampler();
    HGLOBAL hPict = PictureOf(hMF, MM_LOENGLISH, kSamplerWidth, kSamplerHeight);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    // Success returns the very handle passed in. From here on the test must not free hPict or hMF
    // itself.
    ASSERT_EQ(SetClipboardData(CF_METAFILEPICT, hPict), hPict);
    CloseClipboard();

    const QMimeData* mime = Desktop();
    const QByteArray wmf = mime->data("image/x-wmf");
    ASSERT_GT(wmf.size(), 40);
    EXPECT_EQ(wmf.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4)) << "the placeable header";
    // The same placeable bytes go out under a second type name, and the two must not drift apart.
    EXPECT_EQ(mime->data("application/x-openoffice-wmf;windows_formatname=\"Image WMF\""), wmf);
    EXPECT_TRUE(mime->data("image/svg+xml").contains("<svg"));
    const QImage png = QImage::fromData(mime->data("image/png"), "PNG");
    // 4 inches x 96 x 2 = 768 and 3 inches x 96 x 2 = 576.
    EXPECT_EQ(png.size(), QSize(768, 576)) << "4 x 3 inches at twice 96 pixels an inch";

    // This program reads its own picture back, the same block and metafile.
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_METAFILEPICT), hPict);
    EXPECT_EQ(Read(hPict).hMF, hMF);
    // Emptying releases both.
    EmptyClipboard();
    CloseClipboard();
    // The handles were remembered from before the clipboard was emptied, so they can still be
    // asked about: the block no longer locks, and the store has no bytes for the metafile.
    EXPECT_EQ(BytesOf(hPict), "<gone>");
    EXPECT_FALSE(platform::MetaFileBytes(hMF));
}

TEST(ClipboardPicture, ReadFromOtherProgramsWithOrWithoutOurOwnRecord) {
    HMETAFILE hMF = Sampler();
    // Copied by value, because the metafile itself goes to the clipboard below and the comparison
    // comes after the clipboard has changed hands.
    const std::vector<BYTE> records = *platform::MetaFileBytes(hMF);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, PictureOf(hMF, MM_LOENGLISH, kSamplerWidth, kSamplerHeight));
    CloseClipboard();

    // Another Orvane: everything offered, so the exact picture comes back.
    auto* all = new QMimeData;
    // Everything must be copied out, wmf included, before PutFromAnotherProgram replaces the
    // contents that Desktop() points to. The new QMimeData is not deleted here, since QClipboard
    // takes ownership of it.
    for (const QString& type : Desktop()->formats()) all->setData(type, Desktop()->data(type));
    const QByteArray wmf = Desktop()->data("image/x-wmf");
    PutFromAnotherProgram(all);
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP)) << "the PNG beside it is the picture's, not a bitmap";
    ASSERT_TRUE(OpenClipboard(0));
    HGLOBAL h = GetClipboardData(CF_METAFILEPICT);
    ASSERT_TRUE(h);
    METAFILEPICT p = Read(h);
    EXPECT_EQ(p.mm, MM_LOENGLISH);
    EXPECT_EQ(p.xExt, kSamplerWidth);
    EXPECT_EQ(p.yExt, kSamplerHeight);
    ASSERT_TRUE(platform::MetaFileBytes(p.hMF));
    // The records come back byte for byte, and the mapping mode and extents above are the original
    // ones, not values worked out from the placeable header.
    EXPECT_EQ(*platform::MetaFileBytes(p.hMF), records);
    CloseClipboard();
    // p is a copy on the stack, so its handle can still be looked up after the close, though the
    // block it came from belonged to the clipboard.
    EXPECT_FALSE(platform::MetaFileBytes(p.hMF)) << "what was read goes with the close";

    // Another program with only a placeable file: a scalable picture of its size in HIMETRIC.
    auto* only = new QMimeData;
    only->setData("image/x-wmf", wmf);
    PutFromAnotherProgram(only);
    ASSERT_TRUE(OpenClipboard(0));
    // Passing 0 starts the enumeration, so the metafile picture is the first format listed when
    // image/x-wmf is all there is.
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_METAFILEPICT));
    p = Read(GetClipboardData(CF_METAFILEPICT));
    EXPECT_EQ(p.mm, MM_ANISOTROPIC);
    // HIMETRIC counts hundredths of a millimetre, 2540 to the inch: 4 x 2540 = 10160 and 3 x 2540
    // = 7620.
    EXPECT_EQ(p.xExt, 10160);
    EXPECT_EQ(p.yExt, 7620);
    // Playing has to happen before CloseClipboard, which releases the metafile that was read.
    HDC memory = CreateCompatibleDC(0);
    EXPECT_TRUE(PlayMetaFile(memory, p.hMF));
    DeleteDC(memory);
    CloseClipboard();

    // Bytes that are no metafile are not a picture.
    auto* junk = new QMimeData;
    // The first four bytes are those of a real placeable file, so a check of the signature alone
    // would let this through. The length is 4 + 11 = 15, and the space after \x9A also ends the
    // hex escape.
    junk->setData("image/x-wmf", QByteArray("\xD7\xCD\xC6\x9A not really", 15));
    PutFromAnotherProgram(junk);
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(GetClipboardData(CF_METAFILEPICT), 0);
    CloseClipboard();
}

// At the scale of the first test, 300 x 150 inches would need 57600 x 28800 pixels. The PNG has to
// come down to 4096 or less in width and keep its 2:1 shape, with a small tolerance for rounding
// to whole pixels.
TEST(ClipboardPicture, ALargePictureIsRenderedSmallerNotDropped) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_METAFILEPICT, PictureOf(Sampler(), MM_LOENGLISH, 30000, 15000));  // 300 x 150 inches
    CloseClipboard();
    const QImage png = QImage::fromData(Desktop()->data("image/png"), "PNG");
    // This must stop the test on failure, as a null image has height 0 and the ratio below divides
    // by it.
    ASSERT_FALSE(png.isNull()) << Desktop()->data("image/png").size() << " bytes";
    EXPECT_LE(png.width(), 4096);
    EXPECT_NEAR(double(png.width()) / png.height(), 2.0, 0.01);
    EXPECT_FALSE(Desktop()->data("image/x-wmf").isEmpty());
}

}  // namespace
