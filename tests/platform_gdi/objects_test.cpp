// GDI objects, selection, saved DC state and the system colours.
#include "canvas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// DeleteObject answers TRUE for a stock handle but must not release it, so each id is looked up
// again and the handle is queried after the call.
TEST(StockObjects, HaveFixedHandlesThatSurviveDeleteObject) {
    for (int id :
         {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
          OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
        HGDIOBJ h = GetStockObject(id);
        ASSERT_NE(h, 0) << id;
        EXPECT_EQ(GetStockObject(id), h);
        EXPECT_TRUE(DeleteObject(h));
        EXPECT_EQ(GetStockObject(id), h);
        // The null buffer asks only for the size; a positive answer shows that the handle still
        // resolves.
        EXPECT_GT(GetObject(h, 64, nullptr), 0) << "still alive: " << id;
    }
    EXPECT_EQ(GetStockObject(DEFAULT_PALETTE), 0);
    EXPECT_EQ(GetStockObject(99), 0);
}

TEST(Objects, GetObjectReturnsTheLogicalDescription) {
    HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(static_cast<COLORREF>(lp.lopnColor), RGB(1, 2, 3));  // a copy: the field is packed

    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_SOLID);
    // The cast makes a temporary: EXPECT_EQ takes its arguments by reference and would otherwise
    // refer to the packed field itself.
    EXPECT_EQ(static_cast<COLORREF>(lb.lbColor), RGB(4, 5, 6));

    HFONT font = CreateFont(-12, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, "Tms Rmn");
    LOGFONT lf{};
    // The literal pins the 16-bit layout: five two-byte fields, eight single bytes and a 32-byte
    // face name make 10 + 8 + 32 = 50. A sizeof would follow a change to the struct unnoticed.
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), 50);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Tms Rmn");

    HBITMAP bitmap = CreateBitmap(33, 7, 1, 1, nullptr);
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 33);
    EXPECT_EQ(bm.bmHeight, 7);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Rows of a device-dependent bitmap are padded to 16-bit words: 33 one-bit pixels need three
    // words, so 6 bytes, not the 5 that would just hold them.
    EXPECT_EQ(bm.bmWidthBytes, 6);

    EXPECT_EQ(GetObject(pen, 4, &lp), 4) << "a short buffer takes what fits";
    for (HGDIOBJ h : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(h));
    // The result 0 is the only sign of failure here, since lp still holds the pen's values from
    // the first call.
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), 0) << "deleted";
    EXPECT_FALSE(DeleteObject(pen));
}

TEST(Objects, SelectObjectReturnsThePreviousObjectOfThatKind) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HBRUSH brush = CreateSolidBrush(0);
    HFONT font = CreateFont(10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    EXPECT_EQ(SelectObject(c.dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(c.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc, font), GetStockObject(SYSTEM_FONT));
    // Getting pen back proves that the earlier selection took hold, and it also leaves pen out of
    // the DC, ready to be deleted below.
    EXPECT_EQ(SelectObject(c.dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(c.dc, 0x7777), 0) << "a bad handle";
    EXPECT_EQ(SelectObject(0x7777, pen), 0) << "a bad DC";
    // The pen has already been replaced by NULL_PEN; the brush and font are swapped for stock
    // objects too, so that none of the three is selected when it is deleted.
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
}

TEST(Bitmaps, MemoryDCStartsWithAOneByOneMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP mine = CreateBitmap(8, 8, 1, 24, nullptr);
    // The DC's initial bitmap is reached through the return value of this first selection. The
    // handle is kept to examine it and to put it back later.
    HGDIOBJ original = SelectObject(dc, mine);
    BITMAP bm{};
    GetObject(original, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_FALSE(DeleteObject(mine)) << "selected bitmaps cannot be deleted";
    HDC other = CreateCompatibleDC(0);
    EXPECT_EQ(SelectObject(other, mine), 0) << "a bitmap is in one DC at a time";
    // The return value shows that neither the refused deletion nor the refused selection into the
    // other DC moved the bitmap. Once it is out of the DC, the same DeleteObject call succeeds.
    EXPECT_EQ(SelectObject(dc, original), mine);
    EXPECT_TRUE(DeleteObject(mine));
    DeleteDC(other);
    DeleteDC(dc);
}

TEST(Bitmaps, CompatibleBitmapFollowsTheDCsCurrentBitmap) {
    Canvas colour(4, 4);
    HBITMAP a = CreateCompatibleBitmap(colour.dc, 10, 5);
    BITMAP bm{};
    GetObject(a, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 10);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    HDC fresh = CreateCompatibleDC(0);
    // The depth comes from the bitmap selected in the DC passed in, not from the screen: 24 bits
    // through the canvas above, 1 bit through this untouched DC.
    HBITMAP b = CreateCompatibleBitmap(fresh, 10, 5);
    GetObject(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a new memory DC still holds its monochrome bitmap";
    ASSERT_NE(platform::BitmapImage(a), nullptr);
    EXPECT_EQ(platform::BitmapImage(a)->size(), QSize(10, 5));
    DeleteDC(fresh);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(Bitmaps, ImagesCrossIntoBitmapsAndBack) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(9, 8, 7));
    HBITMAP h = platform::CreateBitmapFromImage(image);
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, h);
    // QRgb keeps red in the high colour byte and COLORREF in the low one. Three different channel
    // values make a red and blue swap visible, which a grey would hide.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(9, 8, 7));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3);
    // The DC goes first because its bitmap is still selected, and a selected bitmap cannot be
    // deleted.
    DeleteDC(dc);
    DeleteObject(h);
}

// A PNG keeps every pixel; one byte a pixel only when all pixels are grey.
// A pixel with one channel off the other two makes it a colour picture.
TEST(Bitmaps, PngKeepsEveryPixelAndIsGreyOnlyWhenThePictureIs) {
    struct Case {
        const char* name;
        QRgb odd;  // the last pixel
        int colourType;  // of the PNG header: 0 grey, 2 colour
    } cases[] = {
        {"all grey", qRgb(77, 77, 77), 0},
        {"red apart", qRgb(78, 77, 77), 2},
        {"green apart", qRgb(77, 78, 77), 2},
        {"blue apart", qRgb(77, 77, 78), 2},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        // With 256 columns, each grey level from 0 to 255 has its own column.
        QImage image(256, 3, QImage::Format_RGB32);
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 3; ++y) image.setPixel(x, y, qRgb(x, x, x));
        // The odd pixel is the very last one, so a check for grey that stops before the end of the
        // picture would miss it.
        image.setPixel(255, 2, c.odd);
        HBITMAP h = platform::CreateBitmapFromImage(image);
        const QString path = dir.filePath(QString("%1.png").arg(c.name));
        ASSERT_TRUE(platform::SaveBitmapFile(h, path.toLocal8Bit().constData(), 0)) << c.name;
        DeleteObject(h);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A PNG starts with 8 signature bytes, then the header chunk's length and type (8 more),
        // width and height (8) and bit depth (1). The colour type is therefore byte 25, the last
        // of the 26 read.
        EXPECT_EQ(f.read(26).at(25), c.colourType) << c.name;
        const QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(back.size(), image.size()) << c.name;
        // Mismatches are counted so that a bad picture gives one failure, not up to 768. The alpha
        // byte is forced to opaque on both sides, as it carries no meaning in RGB32.
        int differing = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 256; ++x) differing += (back.pixel(x, y) | 0xFF000000) != (image.pixel(x, y) | 0xFF000000);
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// Deleted pens and brushes lend their records to the next ones made: a new
// object has its own description, and the deleted handle stays dead.
TEST(Objects, ObjectsMadeAfterADeletionAreNewObjects) {
    HPEN first = CreatePen(PS_DOT, 0, RGB(1, 2, 3));
    HBRUSH firstBrush = CreateSolidBrush(RGB(4, 5, 6));
    // Both deletions come before the new objects are made, so that there are records to reuse.
    ASSERT_TRUE(DeleteObject(first));
    ASSERT_TRUE(DeleteObject(firstBrush));
    HPEN second = CreatePen(PS_SOLID, 2, RGB(7, 8, 9));
    HBRUSH secondBrush = CreateSolidBrush(RGB(10, 11, 12));
    // If a reused record brought back its old handle value, a stale handle would silently name the
    // new object.
    EXPECT_NE(second, first);
    EXPECT_NE(secondBrush, firstBrush);
    LOGPEN lp{};
    EXPECT_EQ(GetObject(first, sizeof lp, &lp), 0) << "the deleted pen";
    // ASSERT stops the test here, because the reads below mean nothing unless lp was filled.
    // Style, width and colour all differ from the first pen's, so leftovers would show.
    ASSERT_EQ(GetObject(second, sizeof lp, &lp), static_cast<int>(sizeof lp));
    // The records are packed: their fields are read into locals first.
    const UINT style = lp.lopnStyle;
    const int width = lp.lopnWidth.x;
    const COLORREF color = lp.lopnColor;
    EXPECT_EQ(style, (UINT)PS_SOLID);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(color, RGB(7, 8, 9));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(firstBrush, sizeof lb, &lb), 0) << "the deleted brush";
    ASSERT_EQ(GetObject(secondBrush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    const COLORREF brushColor = lb.lbColor;
    EXPECT_EQ(brushColor, RGB(10, 11, 12));
    DeleteObject(second);
    DeleteObject(secondBrush);
}

TEST(SavedState, RestoreDCPutsBackObjectsModesAndMapping) {
    Canvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    // Level 1 holds the untouched defaults; everything changed from here on must be undone by
    // returning to it.
    int first = SaveDC(c.dc);
    EXPECT_EQ(first, 1);
    SelectObject(c.dc, pen);
    SetROP2(c.dc, R2_NOTXORPEN);
    SetMapMode(c.dc, MM_LOENGLISH);
    SetWindowOrg(c.dc, 5, 5);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(1, 1, 1));
    MoveTo(c.dc, 3, 3);
    EXPECT_EQ(SaveDC(c.dc), 2);
    SetROP2(c.dc, R2_XORPEN);
    // A negative argument counts back from the newest save, so -1 restores level 2, taken while
    // R2_NOTXORPEN was set. The positive one below names a level directly.
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetROP2(c.dc), R2_NOTXORPEN);
    EXPECT_TRUE(RestoreDC(c.dc, first));
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    // The origin comes back as x and y packed in one value, so 0 means that both are zero.
    EXPECT_EQ(GetWindowOrg(c.dc), 0u);
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentPosition(c.dc), 0u);
    // Selecting the black pen again returns whatever was selected before, which shows that
    // RestoreDC brought back the old pen. The red one is thus free to be deleted.
    EXPECT_EQ(SelectObject(c.dc, GetStockObject(BLACK_PEN)), GetStockObject(BLACK_PEN));
    EXPECT_FALSE(RestoreDC(c.dc, 1)) << "that state was used up";
    DeleteObject(pen);
}

TEST(SavedState, NewDCDefaults) {
    Canvas c(4, 4);
    EXPECT_EQ(GetMapMode(c.dc), MM_TEXT);
    EXPECT_EQ(GetROP2(c.dc), R2_COPYPEN);
    EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
    EXPECT_EQ(GetBkColor(c.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetTextAlign(c.dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    EXPECT_EQ(GetViewportOrg(c.dc), 0u);
    // The setter returns the previous mode on success, and 0 is not a valid mode, so it can stand
    // for failure.
    EXPECT_EQ(SetBkMode(c.dc, 7), 0) << "not a mode";
}

TEST(SystemColours, WindowsThreeDefaults) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(0, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    // An unknown index gives 0, which is also the value of black, so the result alone does not
    // tell the two apart.
    EXPECT_EQ(GetSysColor(99), 0u);
    Canvas c(2, 2);
    // The canvas has 24 bits a pixel, so each RGB colour can be shown exactly and comes back
    // unchanged.
    EXPECT_EQ(GetNearestColor(c.dc, RGB(1, 2, 3)), RGB(1, 2, 3));
}

}  // namespace
