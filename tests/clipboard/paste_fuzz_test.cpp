// MoveClipboardToList against whatever another program may put on the
// clipboard under our format names: random and mutated header, object and
// text blocks. Run under AddressSanitizer, a read past any block fails; here
// every call must either refuse and leave the lists and the chart as they
// were, or give lists whose header describes them.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "model/oldlist.h"
#include "platform/dialog/message_box.h"
#include "tests/clipboard/clip_fixture.h"

#include <cstddef>
#include <random>

namespace cliptest {
namespace {

// Each round builds three blocks, either pure noise or a well-formed group, usually damages them,
// and puts those whose flag is set on the clipboard. MoveClipboardToList then tries to load them
// into the old list. A refusal is compared with snapshots taken just before the call, and an
// acceptance is checked for the sizes, offsets and closing NUL that later readers of the list
// depend on. One generator with a fixed seed makes all the choices, so adding or removing a draw
// changes every later round.
struct Blocks {
    std::string header, objects, text;
    bool hasHeader = true, hasObjects = true, hasText = true;
};

// A well-formed group of n - 1 objects with texts, as Copy would put it.
Blocks WellFormed(std::mt19937& rng) {
    Blocks b;
    // n is 1 to 6 and counts slot 0, so a group can hold from none to five objects.
    int n = 1 + (int)(rng() % 6);
    // The text starts with one NUL and the list with one zeroed record for slot 0, so the text
    // size is at least 1 even when there are no objects.
    std::string text(1, '\0');
    std::string objects(28, '\0');
    for (int i = 1; i < n; i++) {
        OBJECT o = {};
        o.byClass = (BYTE)(1 + rng() % 7);
        o.byPenColor = 20;
        // Left is 0 to 39 and right 40 to 79, top is 0 to -39 and bottom -40 to -79, so no
        // rectangle comes out empty or turned over.
        o.rcBound = {(INT16)(rng() % 40), (INT16) - (int)(rng() % 40), (INT16)(40 + rng() % 40),
                     (INT16) - (int)(40 + rng() % 40)};
        // The offset is taken before the text is appended. The first object gets 1, and after a
        // text of three letters and its NUL the next one gets 5.
        o.dwTextOffset = (DWORD)text.size();
        int len = (int)(rng() % 12);
        for (int k = 0; k < len; k++) text += (char)('a' + rng() % 26);
        text += '\0';
        // 28 bytes is the step from one record to the next in the block, and the size checks in
        // the test use the same number.
        objects.append((const char*)&o, 28);
    }
    HEADER h = {};
    strcpy(h.szId, "CHRT3");
    h.dwDataSize = (DWORD)text.size();
    h.NumberOfObjects = (INT16)n;
    b.header.assign((const char*)&h, sizeof h);
    b.objects = objects;
    b.text = text;
    return b;
}

// One to three rounds follow each other on the same blocks, so a later round has to cope with what
// an earlier one cut short or emptied. The result can still be valid.
void Mutate(Blocks& b, std::mt19937& rng) {
    int rounds = 1 + (int)(rng() % 3);
    for (int r = 0; r < rounds; r++) {
        // Each block is picked one time in three. Only the first three kinds of damage use this
        // choice; the others name their own block.
        std::string* target = rng() % 3 == 0 ? &b.header : rng() % 2 ? &b.objects : &b.text;
        switch (rng() % 8) {
            case 0:  // flip a byte
                // The mask is 1 to 255 and so not zero, which means the chosen byte really
                // changes.
                if (!target->empty()) (*target)[rng() % target->size()] ^= (char)(1 + rng() % 255);
                break;
            case 1:  // cut the end off
                // The new length is 0 to size - 1, so the block gets shorter by at least one byte
                // and may end up empty.
                if (!target->empty()) target->resize(rng() % target->size());
                break;
            case 2:  // grow with garbage
                for (int k = (int)(rng() % 40); k > 0; k--) target->push_back((char)rng());
                break;
            case 3: {  // a count that does not fit
                HEADER h = {};
                // An earlier round may have cut the header, so only the bytes present are copied
                // and the remaining fields stay zero.
                memcpy(&h, b.header.data(), std::min(b.header.size(), sizeof h));
                // Half of the counts lie between -100 and 4899, the other half can be any 16-bit
                // value, negative ones included.
                h.NumberOfObjects = (INT16)(rng() % 2 ? (int)(rng() % 5000) - 100 : (INT16)rng());
                b.header.assign((const char*)&h, std::max(b.header.size(), sizeof h));
                break;
            }
            case 4: {  // a text size that does not fit
                HEADER h = {};
                memcpy(&h, b.header.data(), std::min(b.header.size(), sizeof h));
                // Either any 32-bit size or one from 0 to 79, which is close to the length of a
                // real text block.
                h.dwDataSize = rng() % 2 ? (DWORD)rng() : (DWORD)(rng() % 80);
                b.header.assign((const char*)&h, std::max(b.header.size(), sizeof h));
                break;
            }
            case 5:  // an offset outside the text
                // 56 bytes are two records, slot 0 and the first object, whose offset is the one
                // overwritten.
                if (b.objects.size() >= 56) {
                    // The near values start exactly at the text's size, the first offset that is
                    // already outside.
                    DWORD off = (DWORD)(rng() % 2 ? rng() : b.text.size() + rng() % 4);
                    memcpy(&b.objects[28 + offsetof(OBJECT, dwTextOffset)], &off, 4);
                }
                break;
            case 6:  // a text without its closing NUL
                if (!b.text.empty()) b.text.back() = 'x';
                break;
            case 7:  // a format missing
                (rng() % 3 == 0 ? b.hasHeader : rng() % 2 ? b.hasObjects : b.hasText) = false;
                break;
        }
    }
}

// The flags stay set, so all three formats are offered. Lengths run from 0 to 199, with 12 drawn
// more often than the others.
Blocks Random(std::mt19937& rng) {
    Blocks b;
    for (std::string* s : {&b.header, &b.objects, &b.text}) {
        size_t n = rng() % 4 == 0 ? 12 : rng() % 200;
        for (size_t k = 0; k < n; k++) s->push_back((char)rng());
    }
    return b;
}

// n must not exceed the size of the block, as nothing here checks it. A handle that cannot be
// locked gives an empty string.
std::string Bytes(HANDLE h, DWORD n) {
    std::string s;
    const char* p = (const char*)GlobalLock(h);
    if (p) s.assign(p, n);
    GlobalUnlock(h);
    return s;
}

TEST_F(ClipTest, PasteBlocksFromAnyProgramAreCheckedAgainstTheirHeader) {
    int accepted = 0, refused = 0;
    // Answers OK to any box raised during the calls, so that the 4000 rounds run without waiting
    // for a user.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRecord&) { return IDOK; });
    run.Then([&] {
        AddShape(2, -2, 6, -5, "chart");
        std::mt19937 rng(20261220);
        for (int iteration = 0; iteration < 4000; iteration++) {
            Blocks b = rng() % 5 == 0 ? Random(rng) : WellFormed(rng);
            // Three in four are damaged. Of the well-formed four fifths a quarter stays whole,
            // about 800 of the 4000, which is why more than 400 acceptances can be asked for
            // below.
            if (rng() % 4) Mutate(b, rng);
            std::map<UINT, std::string> put;
            if (b.hasHeader) put[wHeaderFormat] = b.header;
            if (b.hasObjects) put[wObjectsFormat] = b.objects;
            if (b.hasText) put[wDataFormat] = b.text;
            PutClipBlocks(put);

            // Taken anew in each round, because an accepted paste replaces the old list and its
            // header.
            HEADER before = OldHeader;
            std::string listBefore = Bytes(hOldList, (DWORD)before.NumberOfObjects * 28);
            std::string dataBefore = Bytes(hOldData, before.dwDataSize);
            INT16 chartCount = CurHeader.NumberOfObjects;
            if (MoveClipboardToList(Main(), &hOldList, &hOldData, &OldHeader)) {
                accepted++;
                // This comes first because the next check converts the count to an unsigned
                // number, where a negative count would turn into a huge one.
                ASSERT_GE(OldHeader.NumberOfObjects, 1);
                ASSERT_LE((DWORD)OldHeader.NumberOfObjects * 28, GlobalSize(hOldList));
                ASSERT_GE(OldHeader.dwDataSize, 1u);
                ASSERT_LE(OldHeader.dwDataSize, GlobalSize(hOldData));
                const OBJECT* lp = (const OBJECT*)GlobalLock(hOldList);
                LPSTR lpData = (LPSTR)GlobalLock(hOldData);
                // The closing NUL is checked before the loop. With it in place, and each offset
                // inside the text, strlen must stop within the block.
                ASSERT_EQ(lpData[OldHeader.dwDataSize - 1], '\0');
                for (int i = 1; i < OldHeader.NumberOfObjects; i++) {
                    ASSERT_LT(lp[i].dwTextOffset, OldHeader.dwDataSize);
                    ASSERT_LT(strlen(lpData + lp[i].dwTextOffset), OldHeader.dwDataSize);
                }
                GlobalUnlock(hOldList);
                GlobalUnlock(hOldData);
            } else {
                refused++;
                ASSERT_EQ(memcmp(&OldHeader, &before, sizeof before), 0) << "iteration " << iteration;
                ASSERT_EQ(Bytes(hOldList, (DWORD)before.NumberOfObjects * 28), listBefore);
                ASSERT_EQ(Bytes(hOldData, before.dwDataSize), dataBefore);
            }
            ASSERT_EQ(CurHeader.NumberOfObjects, chartCount) << "the chart is not touched";
            ASSERT_EQ(ChartText(1), "chart");
        }
    });
    EXPECT_EQ(run.Run(), 0);
    // The handler is global, so it is taken out again before other tests run. A failed ASSERT in
    // the body leaves only the lambda and still gets here.
    platform::SetMessageBoxHandler(nullptr);
    // Both paths were taken often enough to mean something.
    EXPECT_GT(accepted, 400);
    EXPECT_GT(refused, 400);
}

}  // namespace
}  // namespace cliptest
