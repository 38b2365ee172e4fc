// The clipboard through Qt's real clipboard: formats, ownership of the
// handles, what the desktop sees, what is read back from other programs.
#include "tests/platform_clipboard/clipboard_support.h"

#include "platform/gdi/gdi_objects.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>

namespace {

// Checks the clipboard calls in both directions: blocks and bitmaps handed over here are read back
// through the desktop's MIME data, and MIME data set as if by another program is read back as
// handles. The tests share one process-wide clipboard that is not reset between them, so a test
// empties it or replaces its contents first and leaves it closed. Ownership is checked by reading
// a handle after the clipboard should have let it go. The explicit length keeps the zero bytes,
// which would otherwise end the string after "CHRT3".
const std::string kHeader("CHRT3\0\x1c\0\0\0\x02\0", 12);

TEST(ClipboardFormats, RegisteredNamesAreAtomsWhateverTheirCase) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    // Registered formats lie from 0xC000 up, apart from predefined ones such as CF_TEXT.
    EXPECT_GE(header, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("cf_qxheader"), header);
    EXPECT_NE(RegisterClipboardFormat("CF_QXDATA"), header);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    char name[32];
    // The count leaves out the terminating zero, and the spelling is that of the first
    // registration, not of the lower-case lookup.
    EXPECT_EQ(GetClipboardFormatName(header, name, sizeof(name)), 11);
    EXPECT_STREQ(name, "CF_QXHEADER");
    // A buffer of 4 holds three characters and the terminating zero.
    EXPECT_EQ(GetClipboardFormatName(header, name, 4), 3);  // cut to the buffer
    EXPECT_STREQ(name, "CF_");
    // CF_TEXT is predefined, so it has no registered name to return.
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT, name, sizeof(name)), 0);
}

TEST(ClipboardOwnership, DataSetIsTheClipboardsUntilEmptied) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    const UINT data = RegisterClipboardFormat("CF_QXDATA");
    // The leading zero catches code that treats the block as a C string: it would find length 0
    // instead of 7.
    HGLOBAL hHeader = BlockOf(kHeader), hData = BlockOf(std::string("\0Start\0", 7));
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    // Getting the same handle back means success; from here the clipboard owns the block, so the
    // test does not free it.
    EXPECT_EQ(SetClipboardData(header, hHeader), hHeader);
    EXPECT_EQ(SetClipboardData(data, hData), hData);
    ASSERT_TRUE(CloseClipboard());

    // The desktop has them under their own types.
    ASSERT_NE(Desktop(), nullptr);
    EXPECT_EQ(Desktop()->data("application/x-orvane-CF_QXHEADER").toStdString(), kHeader);
    EXPECT_EQ(Desktop()->data("application/x-orvane-CF_QXDATA").size(), 7);

    // Reading gives the clipboard's own handle back, to copy from, twice.
    EXPECT_TRUE(IsClipboardFormatAvailable(header));
    // The second round shows that closing does not free data this program set, unlike a copy read
    // from another program.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(OpenClipboard(0));
        EXPECT_EQ(GetClipboardData(header), hHeader);
        EXPECT_EQ(BytesOf(GetClipboardData(header)), kHeader);
        // Enumeration starts with 0, takes the last format to get the next, and ends with 0; the
        // order is that of the SetClipboardData calls.
        EXPECT_EQ(EnumClipboardFormats(0), header);
        EXPECT_EQ(EnumClipboardFormats(header), data);
        EXPECT_EQ(EnumClipboardFormats(data), 0u);
        EXPECT_EQ(CountClipboardFormats(), 2);
        ASSERT_TRUE(CloseClipboard());
    }

    // The next Empty frees them.
    ASSERT_TRUE(OpenClipboard(0));
    ASSERT_TRUE(EmptyClipboard());
    // Checked before the close, so it is the emptying itself that freed the blocks.
    EXPECT_EQ(BytesOf(hHeader), "<gone>");
    EXPECT_EQ(BytesOf(hData), "<gone>");
    EXPECT_FALSE(IsClipboardFormatAvailable(header));
    ASSERT_TRUE(CloseClipboard());
}

TEST(ClipboardOwnership, ReplacingAFormatFreesTheOldBlock) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    HGLOBAL first = BlockOf("one"), second = BlockOf("two");
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(header, first);
    // There is no EmptyClipboard between the two calls, so setting the same format again must
    // itself release the first block.
    SetClipboardData(header, second);
    EXPECT_EQ(BytesOf(first), "<gone>");
    EXPECT_EQ(GetClipboardData(header), second);
    CloseClipboard();
}

TEST(ClipboardErrors, CallsOutOfTurnAndWrongHandlesFail) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    HGLOBAL block = BlockOf(kHeader);
    // Nothing is open yet, so each call up to OpenClipboard must fail with its own kind of false
    // or zero.
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(header, block), 0);
    EXPECT_EQ(GetClipboardData(header), 0);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_FALSE(OpenClipboard(0));  // already open
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(header, 0), 0);               // no delayed rendering
    EXPECT_EQ(SetClipboardData(header, 0x7FF0), 0);          // no such block
    EXPECT_EQ(SetClipboardData(CF_BITMAP, block), 0);        // a block is not a bitmap
    EXPECT_EQ(SetClipboardData(CF_METAFILEPICT, block), 0);  // nor a picture
    // The refused calls must not leave an entry behind for the format.
    EXPECT_EQ(GetClipboardData(header), 0);
    EXPECT_TRUE(CloseClipboard());
    GlobalFree(block);  // refused, so still the caller's
}

TEST(ClipboardOtherPrograms, DataReadIsACopyThatLastsUntilClose) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    auto* mime = new QMimeData;
    mime->setData("application/x-orvane-CF_QXHEADER", QByteArray(kHeader.data(), 12));
    // The name is percent-encoded in the MIME type, so "A%20B" stands for "A B"; the lookup below
    // asks for "a b" and must match whatever the case.
    mime->setData("application/x-orvane-A%20B", "spaced");
    // Qt takes ownership of the QMimeData, so the test does not delete it.
    PutFromAnotherProgram(mime);

    EXPECT_TRUE(IsClipboardFormatAvailable(header));
    ASSERT_TRUE(OpenClipboard(0));
    const HGLOBAL h = GetClipboardData(header);
    ASSERT_NE(h, 0);
    EXPECT_EQ(BytesOf(h), kHeader);
    EXPECT_EQ(GetClipboardData(header), h);  // the same copy while open
    EXPECT_EQ(BytesOf(GetClipboardData(RegisterClipboardFormat("a b"))), "spaced");
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(BytesOf(h), "<gone>");
}

TEST(ClipboardOtherPrograms, TakingTheClipboardFreesWhatThisProgramPut) {
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    HGLOBAL block = BlockOf(kHeader);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(header, block);
    CloseClipboard();
    auto* mime = new QMimeData;
    mime->setText("theirs");
    // The block is released by the change of owner alone, with no EmptyClipboard call from this
    // program.
    PutFromAnotherProgram(mime);
    EXPECT_FALSE(IsClipboardFormatAvailable(header));
    EXPECT_EQ(BytesOf(block), "<gone>");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(0));
    // CF_TEXT ends with a zero byte, so the six letters come back as seven bytes.
    EXPECT_EQ(BytesOf(GetClipboardData(CF_TEXT)), std::string("theirs\0", 7));
    CloseClipboard();
}

TEST(ClipboardBitmap, OfferedAsPngAndReadBackFromAnyImage) {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Unequal sides and one red pixel off the diagonal would show swapped axes or a flipped image.
    picture.setPixel(3, 4, qRgb(255, 0, 0));
    HBITMAP bitmap = platform::CreateBitmapFromImage(picture);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    CloseClipboard();
    QImage png = QImage::fromData(Desktop()->data("image/png"), "PNG");
    ASSERT_EQ(png.size(), QSize(30, 20));
    // The mask drops the alpha byte, leaving only red, green and blue to compare.
    EXPECT_EQ(png.pixel(3, 4) & 0xFFFFFF, 0xFF0000u);

    // From another program, as a BMP only.
    QByteArray bmp;
    {
        QImage other(5, 6, QImage::Format_RGB32);
        other.fill(qRgb(0, 0, 255));
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        other.save(&buffer, "BMP");
    }
    auto* mime = new QMimeData;
    mime->setData("image/bmp", bmp);
    PutFromAnotherProgram(mime);
    EXPECT_FALSE(platform::FindBitmap(bitmap)) << "the clipboard's bitmap goes with its data";
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    ASSERT_TRUE(OpenClipboard(0));
    HBITMAP read = GetClipboardData(CF_BITMAP);
    BITMAP info{};
    ASSERT_TRUE(GetObject(read, sizeof(info), &info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 6);
    EXPECT_EQ(platform::BitmapImage(read)->pixel(2, 2) & 0xFFFFFF, 0x0000FFu);
    CloseClipboard();
    // A bitmap made for reading lasts only until the close, like a block copied from another
    // program.
    EXPECT_FALSE(platform::FindBitmap(read));
}

}  // namespace
