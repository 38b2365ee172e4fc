// Metafiles from other programs' clipboards are untrusted: damaged ones are
// refused or played only as far as their records are whole, never read past
// their bytes (the sanitizer pass of scripts/test runs this suite).
#include "tests/platform_metafile/sampler.h"

#include "platform/gdi/metafile_records.h"
#include "platform/gdi/metafile_store.h"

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

void PlayBytes(const std::vector<BYTE>& bytes) {
    HMETAFILE hMF = platform::MetaFileFromBytes(bytes);
    if (!hMF) return;
    HDC memory = CreateCompatibleDC(0);
    PlayMetaFile(memory, hMF);
    DeleteDC(memory);
    DeleteMetaFile(hMF);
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
        PlayBytes(bytes);
}

TEST(UntrustedMetaFiles, MutatedAndCutBytesNeverReadPastTheirEnd) {
    const std::vector<BYTE> good = SamplerBytes();
    std::mt19937 random(14);
    for (int round = 0; round < 120; ++round) {
        std::vector<BYTE> bytes = good;
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<BYTE>(random());
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        PlayBytes(bytes);
        // And with a placeable header in front whose key is right.
        std::vector<BYTE> placeable = platform::WithPlaceableHeader(bytes, RECT{0, 0, 10, 10}, 100);
        PlayBytes(placeable);
    }
}

}  // namespace
