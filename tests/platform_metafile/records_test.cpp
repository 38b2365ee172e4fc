// The records a metafile DC writes, byte for byte against the metafile
// format, and what happens to the objects selected into it.
#include "tests/platform_metafile/sampler.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using Words = std::vector<int>;

// Runs the callback against an in-memory metafile and returns its finished bytes. The bytes are
// copied out before DeleteMetaFile, because MetaFileBytes hands back a pointer that is looked up
// through the handle. The callback must leave the DC open, since it is closed here.
std::vector<BYTE> Record(std::function<void(HDC)> draw) {
    HDC hDC = CreateMetaFile(nullptr);
    draw(hDC);
    HMETAFILE hMF = CloseMetaFile(hDC);
    std::vector<BYTE> bytes = *platform::MetaFileBytes(hMF);
    DeleteMetaFile(hMF);
    return bytes;
}

// The records as words (size, function, parameters), without the header and end.
std::vector<Words> RecordsOf(const std::vector<BYTE>& bytes) {
    // Passed to the parser alongside the bytes and kept in scope for as long as the records are
    // read.
    std::vector<WORD> storage;
    auto records = platform::ParseMetaFile(bytes, storage);
    EXPECT_TRUE(records.has_value());
    std::vector<Words> out;
    // A failed parse is reported above but does not stop the helper. It yields an empty list, so
    // callers check the count before they index a record.
    for (const auto& r : records.value_or(std::vector<platform::MetaRecord>{})) {
        // The size counts the whole record in words: two for the size itself, one for the
        // function, then the parameters. A LineTo with two parameters gives 5.
        Words w{static_cast<int>(r.params.size() + 3), r.function};
        // Words are read as signed so that negative coordinates compare as they were passed:
        // 0xFFEC becomes -20. Expected values above 0x7FFF must therefore be written as negatives,
        // such as -1 for 0xFFFF.
        for (WORD p : r.params) w.push_back(static_cast<INT16>(p));
        out.push_back(w);
    }
    return out;
}

TEST(MetaFileBytes, ATinyMetafileIsTheDocumentedLayout) {
    const std::vector<BYTE> bytes = Record([](HDC h) {
        MoveTo(h, 10, -20);
        LineTo(h, 30, -40);
    });
    // Words are stored low byte first, so -20 (0xFFEC) appears as EC FF. The total of 22 words is
    // 9 for the header, 5 for each of the two drawing records and 3 for the end record.
    const std::vector<BYTE> expected = {
        1, 0, 9, 0, 0,    3,    22,   0,    0,  0,
        0, 0, 5, 0, 0,    0,    0,    0,            // header: memory, 9 words, 3.0, 22 words, 0 objects, max 5
        5, 0, 0, 0, 0x14, 0x02, 0xEC, 0xFF, 10, 0,  // MoveTo: y, x
        5, 0, 0, 0, 0x13, 0x02, 0xD8, 0xFF, 30, 0,  // LineTo
        3, 0, 0, 0, 0,    0,                        // end
    };
    EXPECT_EQ(bytes, expected);
}

TEST(MetaFileBytes, EveryCallOfTheDrawersHasItsRecord) {
    struct Case {
        const char* call;
        std::function<void(HDC)> draw;
        // Scalar arguments are stored last to first, so Rectangle(1, -2, 3, -4) becomes -4, 3, -2,
        // 1. Point arrays keep their order after a count. A 32-bit value takes two words, low word
        // first: RGB(1, 2, 3) is 0x00030201 and gives 0x0201, 3. Text is packed two characters to
        // a word, the first in the low byte.
        Words record;
    };
    POINT tri[3] = {{1, 2}, {3, 4}, {5, 6}};
    const Case cases[] = {
        {"SetMapMode", [](HDC h) { SetMapMode(h, MM_LOENGLISH); }, {4, META_SETMAPMODE, 4}},
        {"SetWindowOrg", [](HDC h) { SetWindowOrg(h, 7, -8); }, {5, META_SETWINDOWORG, -8, 7}},
        {"SetWindowExt", [](HDC h) { SetWindowExt(h, 400, 300); }, {5, META_SETWINDOWEXT, 300, 400}},
        {"SetROP2", [](HDC h) { SetROP2(h, R2_NOTXORPEN); }, {4, META_SETROP2, R2_NOTXORPEN}},
        {"SetBkMode", [](HDC h) { SetBkMode(h, TRANSPARENT); }, {4, META_SETBKMODE, TRANSPARENT}},
        {"SetTextAlign", [](HDC h) { SetTextAlign(h, TA_CENTER | TA_TOP); }, {4, META_SETTEXTALIGN, TA_CENTER}},
        {"SetTextColor", [](HDC h) { SetTextColor(h, RGB(1, 2, 3)); }, {5, META_SETTEXTCOLOR, 0x0201, 3}},
        {"SetBkColor", [](HDC h) { SetBkColor(h, RGB(255, 255, 255)); }, {5, META_SETBKCOLOR, -1, 255}},
        {"Rectangle", [](HDC h) { Rectangle(h, 1, -2, 3, -4); }, {7, META_RECTANGLE, -4, 3, -2, 1}},
        {"Ellipse", [](HDC h) { Ellipse(h, 1, -2, 3, -4); }, {7, META_ELLIPSE, -4, 3, -2, 1}},
        {"RoundRect", [](HDC h) { RoundRect(h, 1, -2, 3, -4, 5, 6); }, {9, META_ROUNDRECT, 6, 5, -4, 3, -2, 1}},
        {"Arc", [](HDC h) { Arc(h, 1, 2, 3, 4, 5, 6, 7, 8); }, {11, META_ARC, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"Pie", [](HDC h) { Pie(h, 1, 2, 3, 4, 5, 6, 7, 8); }, {11, META_PIE, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"SetPixel", [](HDC h) { SetPixel(h, 9, -9, RGB(0, 0, 255)); }, {7, META_SETPIXEL, 0, 255, -9, 9}},
        {"Polyline", [&](HDC h) { Polyline(h, tri, 3); }, {10, META_POLYLINE, 3, 1, 2, 3, 4, 5, 6}},
        {"Polygon", [&](HDC h) { Polygon(h, tri, 3); }, {10, META_POLYGON, 3, 1, 2, 3, 4, 5, 6}},
        {"TextOut", [](HDC h) { TextOut(h, 5, -6, "abc", 3); }, {8, META_TEXTOUT, 3, 'a' | 'b' << 8, 'c', -6, 5}},
        {"PatBlt", [](HDC h) { PatBlt(h, 1, 2, 3, 4, PATCOPY); }, {9, META_PATBLT, 0x0021, 0x00F0, 4, 3, 2, 1}},
        {"IntersectClipRect", [](HDC h) { IntersectClipRect(h, 1, 2, 3, 4); }, {7, META_INTERSECTCLIPRECT, 4, 3, 2, 1}},
        {"SaveDC and RestoreDC",
         [](HDC h) {
             SaveDC(h);
             RestoreDC(h, -1);
         },
         {3, META_SAVEDC}},
    };
    for (const Case& c : cases) {
        // Each case records into a fresh metafile, so the record under test is at index 0.
        auto records = RecordsOf(Record(c.draw));
        ASSERT_FALSE(records.empty()) << c.call;
        EXPECT_EQ(records[0], c.record) << c.call;
    }
}

TEST(MetaFileBytes, CallsWithNoRecordFailAndLeaveNone) {
    struct Case {
        const char* call;
        std::function<int(HDC)> draw;  // what the call returns
    };
    RECT r = {1, 2, 30, 40};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // A real source DC for the two blits; it has to outlive the loop because the cases capture it
    // by reference.
    HDC hMemory = CreateCompatibleDC(0);
    const Case cases[] = {
        {"FillRect", [&](HDC h) { return FillRect(h, &r, black); }},
        {"FrameRect", [&](HDC h) { return FrameRect(h, &r, black); }},
        {"DrawText", [&](HDC h) { return DrawText(h, "abc", 3, &r, DT_LEFT); }},
        {"BitBlt", [&](HDC h) { return BitBlt(h, 0, 0, 5, 5, hMemory, 0, 0, SRCCOPY); }},
        {"StretchBlt", [&](HDC h) { return StretchBlt(h, 0, 0, 5, 5, hMemory, 0, 0, 2, 2, SRCCOPY); }},
    };
    for (const Case& c : cases) {
        // Starts at a value other than 0, so the 0 expected below can only come from the call.
        int result = -1;
        auto records = RecordsOf(Record([&](HDC h) {
            result = c.draw(h);
            // InvertRect must leave no record either: only the LineTo that follows is counted.
            InvertRect(h, &r);
            LineTo(h, 7, 8);
        }));
        EXPECT_EQ(result, 0) << c.call;
        ASSERT_EQ(records.size(), 1u) << c.call;
        EXPECT_EQ(records[0], (Words{5, META_LINETO, 8, 7})) << c.call << ": the next call is kept";
    }
    DeleteDC(hMemory);
}

// The eight records are a create and select for the pen (slot 0), the same for the font (slot 1),
// a lone select of slot 0, the delete of slot 1, and a create and select for the brush, which
// reuses slot 1.
TEST(MetaFileObjects, SelectingCreatesOnceAndDeletingFreesTheSlot) {
    HPEN red = CreatePen(PS_DASH, 2, RGB(255, 0, 0));
    auto records = RecordsOf(Record([&](HDC h) {
        SelectObject(h, red);
        HFONT font = SamplerFont(30);
        SelectObject(h, font);
        SelectObject(h, red);  // already in the table
        // DeleteObject is given no DC, yet record 5 shows that the deletion reaches the open
        // metafile whose table holds the font.
        DeleteObject(font);
        HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
        SelectObject(h, brush);  // takes the freed slot
    }));
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0], (Words{8, META_CREATEPENINDIRECT, PS_DASH, 2, 0, 255, 0}));
    EXPECT_EQ(records[1], (Words{4, META_SELECTOBJECT, 0}));
    EXPECT_EQ(records[2][1], META_CREATEFONTINDIRECT);
    // The 16-bit LOGFONT is 50 bytes, hence 25 words: five integers, eight single bytes and a
    // 32-byte face name.
    EXPECT_EQ(records[2][0], 3 + 25);  // the whole LOGFONT, face name included
    EXPECT_EQ(records[2][2], 30);
    // The face name follows five integer words and four words of single bytes, so it starts nine
    // words into the parameters, which themselves start at index 2. The mask keeps the low byte,
    // the first character.
    EXPECT_EQ(records[2][2 + 9] & 0xFF, 'H');  // lfFaceName "Helv"
    EXPECT_EQ(records[3], (Words{4, META_SELECTOBJECT, 1}));
    EXPECT_EQ(records[4], (Words{4, META_SELECTOBJECT, 0}));
    EXPECT_EQ(records[5], (Words{4, META_DELETEOBJECT, 1}));
    // The low colour word 0xFF00 reads as -256 once signed.
    EXPECT_EQ(records[6], (Words{7, META_CREATEBRUSHINDIRECT, BS_SOLID, -256, 0, 0}));  // green: 0x0000FF00
    EXPECT_EQ(records[7], (Words{4, META_SELECTOBJECT, 1}));
    DeleteObject(red);
}

TEST(MetaFileObjects, WhatWasMadeForThePictureAndLeftSelectedIsReleasedOnClose) {
    HPEN before = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));  // the program's own: it stays
    HDC hDC = CreateMetaFile(nullptr);
    SelectObject(hDC, before);
    HPEN left[3];
    for (HPEN& pen : left) {
        pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
        SelectObject(hDC, pen);  // never selected back nor deleted, as the drawers do
    }
    HFONT font = SamplerFont(20);
    SelectObject(hDC, font);
    SelectObject(hDC, GetStockObject(NULL_BRUSH));
    HMETAFILE hMF = CloseMetaFile(hDC);
    ASSERT_TRUE(hMF);
    // The three pens were created while the metafile was open, so closing it releases them,
    // including the two that later pens had replaced in the DC.
    for (HPEN pen : left) EXPECT_FALSE(platform::FindPen(pen));
    EXPECT_FALSE(platform::FindFont(font));
    EXPECT_TRUE(platform::FindPen(before));
    EXPECT_TRUE(platform::FindBrush(GetStockObject(NULL_BRUSH)));
    // The header counts the slots the records use.
    const std::vector<BYTE>& bytes = *platform::MetaFileBytes(hMF);
    // Byte 10 is the low byte of the header's object count. Nothing was deleted while recording,
    // so no slot was reused: the program's own pen, three pens, the font and the stock brush make
    // 6.
    EXPECT_EQ(bytes[10], 6);
    DeleteMetaFile(hMF);
    DeleteObject(before);
}

TEST(MetaFileHandles, ClosedDeletedAndWrongHandlesFail) {
    HDC hDC = CreateMetaFile(nullptr);
    EXPECT_EQ(GetDeviceCaps(hDC, TECHNOLOGY), DT_METAFILE);
    HMETAFILE hMF = CloseMetaFile(hDC);
    ASSERT_TRUE(hMF);
    EXPECT_EQ(CloseMetaFile(hDC), 0);  // the DC went with the close
    HDC memory = CreateCompatibleDC(0);
    EXPECT_EQ(CloseMetaFile(memory), 0);  // not a metafile DC
    // The refused close leaves the memory DC usable, so it can serve as the playback target here.
    EXPECT_TRUE(PlayMetaFile(memory, hMF));
    EXPECT_TRUE(DeleteMetaFile(hMF));
    EXPECT_FALSE(DeleteMetaFile(hMF));
    EXPECT_FALSE(PlayMetaFile(memory, hMF));
    DeleteDC(memory);
}

TEST(MetaFileHandles, BitsTravelAsAGlobalBlockAndBadBitsAreRefused) {
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    HMETAFILE hMF = CloseMetaFile(hDC);
    // A copy, not a reference, because GetMetaFileBits below ends the handle's access to these
    // bytes.
    const std::vector<BYTE> bytes = *platform::MetaFileBytes(hMF);
    HGLOBAL bits = GetMetaFileBits(hMF);
    ASSERT_TRUE(bits);
    EXPECT_FALSE(platform::MetaFileBytes(hMF)) << "the handle is the block's now";
    EXPECT_EQ(GlobalSize(bits), bytes.size());
    HMETAFILE again = SetMetaFileBits(bits);
    ASSERT_TRUE(again);
    EXPECT_EQ(*platform::MetaFileBytes(again), bytes);
    DeleteMetaFile(again);

    // A record whose size runs past the end, a truncated header, a bad type.
    for (auto damage : std::vector<std::function<void(std::vector<BYTE>&)>>{
             [](std::vector<BYTE>& b) { b[18] = 0xFF, b[19] = 0x7F; }, [](std::vector<BYTE>& b) { b.resize(10); },
             [](std::vector<BYTE>& b) { b[0] = 7; },
             [](std::vector<BYTE>& b) { b[18] = 1, b[19] = 0; },  // a record shorter than its own head
         }) {
        // Each damage starts from an intact copy. Bytes 18 and 19 follow the 18-byte header and
        // are the low word of the first record's size: 0x7FFF claims 32767 words, while 1 is less
        // than the three-word head. Byte 0 is the metafile type.
        std::vector<BYTE> bad = bytes;
        damage(bad);
        EXPECT_EQ(platform::MetaFileFromBytes(bad), 0);
    }
}

TEST(MetaFileFiles, RecordedToAFileAndReadBack) {
    // The directory and the picture in it are removed when this goes out of scope, so it must
    // outlive the reads below.
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("picture.wmf").toStdString();
    HDC hDC = CreateMetaFile(path.c_str());
    DrawSampler(hDC);
    HMETAFILE hMF = CloseMetaFile(hDC);
    ASSERT_TRUE(hMF);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
    // iterators read raw bytes and skip no whitespace.
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops the test before file[0] is indexed if nothing beyond a header was written.
    ASSERT_GT(file.size(), platform::kMetaHeaderBytes);
    EXPECT_EQ(file[0], 2) << "the disk type";
    EXPECT_EQ(file, *platform::MetaFileBytes(hMF));
    HMETAFILE read = GetMetaFile(path.c_str());
    ASSERT_TRUE(read);
    // Compares parsed records and not raw bytes, so the header of the metafile read back is not
    // part of the comparison.
    EXPECT_EQ(RecordsOf(*platform::MetaFileBytes(read)), RecordsOf(file));
    EXPECT_EQ(GetMetaFile((path + ".none").c_str()), 0);
    DeleteMetaFile(hMF);
    DeleteMetaFile(read);
}

}  // namespace
