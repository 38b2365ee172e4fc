// Metafiles from other programs' clipboards are untrusted: damaged ones are
// refused or played only as far as their records are whole, never read past
// their bytes (the sanitizer pass of scripts/test runs this suite).
#include "tests/platform_metafile/sampler.h"

#include "platform/core/handles.h"
#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"
#include "platform/gdi/recording.h"

#include <gtest/gtest.h>
#include <random>

namespace {

std::vector<BYTE> SamplerBytes() {
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    HMETAFILE hMF = CloseMetaFile(hDC);
    std::vector<BYTE> bytes = *platform::MetaFileBytes(hMF);
    DeleteMetaFile(hMF);
    return bytes;
}

// A metafile of one record with the given words (size word included by us).
std::vector<BYTE> OneRecord(WORD function, std::vector<WORD> params) {
    platform::MetaRecordWriter w;
    w.Begin(function);
    for (WORD p : params) w.Word(p);
    return w.Finish(1);
}

// The pens, brushes, fonts, bitmaps and regions alive now.
int LiveGdiObjects() {
    int n = 0;
    for (unsigned h = 1; h <= 0xFFFF; ++h) {
        switch (platform::KindOfHandle(static_cast<HANDLE>(h))) {
            case platform::HandleKind::Pen:
            case platform::HandleKind::Brush:
            case platform::HandleKind::Font:
            case platform::HandleKind::Bitmap:
            case platform::HandleKind::Region: ++n; break;
            default: break;
        }
    }
    return n;
}

// Plays the bytes on a memory DC when they make a metafile, and checks that
// the playback succeeds, leaves no object behind and gives the DC back with
// the objects it had. Whether the bytes were taken as a metafile.
bool PlayBytes(const std::vector<BYTE>& bytes) {
    HMETAFILE hMF = platform::MetaFileFromBytes(bytes);
    if (!hMF) return false;
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ pen = GetStockObject(WHITE_PEN), brush = GetStockObject(GRAY_BRUSH), font = GetStockObject(ANSI_VAR_FONT);
    SelectObject(memory, pen);
    SelectObject(memory, brush);
    SelectObject(memory, font);
    const int objects = LiveGdiObjects();
    EXPECT_TRUE(PlayMetaFile(memory, hMF)) << "a metafile that was taken plays";
    EXPECT_EQ(LiveGdiObjects(), objects) << "the objects its records made are deleted";
    EXPECT_EQ(SelectObject(memory, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(memory, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(memory, GetStockObject(SYSTEM_FONT)), font);
    DeleteDC(memory);
    DeleteMetaFile(hMF);
    return true;
}

TEST(UntrustedMetaFiles, RecordsThatClaimMoreThanTheyHoldArePassedOver) {
    for (const auto& bytes : {
             OneRecord(META_POLYLINE, {30000, 1, 2}),   // 30000 points in 2 words
             OneRecord(META_POLYGON, {0xFFFF}),         // a negative count
             OneRecord(META_TEXTOUT, {5000, 'a'}),      // a long text in one word
             OneRecord(META_CREATEFONTINDIRECT, {20}),  // a font record cut short
             OneRecord(META_SELECTOBJECT, {7}),         // no such slot
             OneRecord(META_DELETEOBJECT, {0xFFFF}),    // nor this one
             OneRecord(META_CREATEPENINDIRECT, {}),     // no parameters at all
             OneRecord(META_ARC, {1, 2}),               // too few
         })
        EXPECT_TRUE(PlayBytes(bytes)) << "the record's size is whole: the metafile is taken";
}

TEST(UntrustedMetaFiles, ObjectsLeftSelectedOrNeverDeletedGoAtTheEnd) {
    // Creates a pen, a brush and a font, selects them and deletes none.
    HDC hDC = CreateMetaFile(nullptr);
    SelectObject(hDC, CreatePen(PS_DASH, 1, RGB(1, 2, 3)));
    SelectObject(hDC, CreateSolidBrush(RGB(4, 5, 6)));
    SelectObject(hDC, SamplerFont(40));
    LineTo(hDC, 5, 5);
    HMETAFILE hMF = CloseMetaFile(hDC);
    std::vector<BYTE> bytes = *platform::MetaFileBytes(hMF);
    DeleteMetaFile(hMF);
    EXPECT_TRUE(PlayBytes(bytes));
}

TEST(UntrustedMetaFiles, WithoutItsEndRecordAMetafilePlaysAndWithARecordCutItIsRefused) {
    platform::MetaRecordWriter w;
    w.Begin(META_MOVETO).Word(2).Word(1);
    w.Begin(META_LINETO).Word(4).Word(3);
    const std::vector<BYTE> whole = w.Finish(1);
    std::vector<BYTE> bytes = whole;
    bytes.resize(whole.size() - 6);  // the end record
    HMETAFILE hMF = platform::MetaFileFromBytes(bytes);
    ASSERT_NE(hMF, 0);
    platform::RecordingOptions options;
    HDC recorder = platform::CreateRecordingDC(options);
    EXPECT_TRUE(PlayMetaFile(recorder, hMF));
    EXPECT_EQ(platform::FormatCalls(platform::GeometryCalls(platform::RecordedCalls(recorder))),
              "MoveTo(1, 2)\nLineTo(3, 4)\n");
    DeleteDC(recorder);
    DeleteMetaFile(hMF);

    bytes.resize(bytes.size() - 2);  // and the last word of the LineTo
    EXPECT_EQ(platform::MetaFileFromBytes(bytes), 0);
    EXPECT_FALSE(PlayBytes(bytes));
}

TEST(UntrustedMetaFiles, MutatedAndCutBytesNeverReadPastTheirEnd) {
    const std::vector<BYTE> good = SamplerBytes();
    std::mt19937 random(14);
    int taken = 0;
    for (int round = 0; round < 120; ++round) {
        std::vector<BYTE> bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<BYTE>(random());
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        taken += PlayBytes(bytes);
        // And with a placeable header in front whose key is right.
        std::vector<BYTE> placeable = platform::WithPlaceableHeader(bytes, RECT{0, 0, 10, 10}, 100);
        taken += PlayBytes(placeable);
    }
    EXPECT_GT(taken, 40) << "most damaged copies are still metafiles whose records are played";
}

}  // namespace
