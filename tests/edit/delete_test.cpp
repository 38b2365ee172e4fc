// The deletion of the undo objects as one batch against the deletion one
// object at a time: for every group and every failing allocation, lock or
// re-allocation, the store, the old list, the undo numbers, the heap and the
// message boxes come out byte for byte the same.
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "platform/kernel/memory_faults.h"
#include "shell/shell.h"
#include "tests/edit/edit_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace edittest {
namespace {

using platform::memory::Heap;
using platform::memory::Operation;

// The deletion as it was: one DeleteGraphicsObject per undo number.
BOOL DeleteUndoObjectsOneByOne(HWND hWnd) {
    INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
    if (lpNumbers == NULL) {
        ReportDiagnostic(hWnd, "lpUndoNumbers = NULL\nFunction: GlobalLock\nModule: DeleteUndoObjects");
        ClearUndoState();
        return FALSE;
    }
    for (int k = 1; k < UndoObjectNumbersSize; k++) {
        if (!DeleteGraphicsObject(hWnd, lpNumbers[k])) {
            GlobalUnlock(hUndoNumbers);
            ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: DeleteGraphicsObject\nModule: DeleteUndoObjects");
            ShowNoMemory(hWnd);
            ClearUndoState();
            return FALSE;
        }
    }
    GlobalUnlock(hUndoNumbers);
    if (!ClearUndoObjectNumbers(hWnd)) {
        ReportDiagnostic(hWnd, "bResults = FALSE\nFunction: ClearUndoObjectNumbers\nModule: DeleteUndoObjects");
        ShowNoMemory(hWnd);
        ClearUndoState();
        return FALSE;
    }
    return TRUE;
}

std::string BlockBytes(HANDLE h) {
    if (!h) return "none";
    DWORD size = GlobalSize(h);
    const char* p = (const char*)GlobalLock(h);
    std::string s = p ? std::string(p, size) : "unlockable";
    if (p) GlobalUnlock(h);
    return std::to_string(size) + ":" + s;
}

// Everything the deletion can change, and the message boxes it showed.
struct Outcome {
    BOOL bResult;
    std::string header, objects, data, oldHeader, oldObjects, oldData, numbers;
    INT16 nNumbers, undoState;
    size_t liveBlocks, lockedBlocks, liveBytes;
    std::vector<std::string> boxes;

    bool operator==(const Outcome&) const = default;
};

// A chart of shapes and lines whose texts are given; "=k" shares the text
// of slot k, "+k" points at the last character of slot k's text and "!" is
// an offset outside the text area, as a chart file may have them.
void BuildChart(HWND hWnd, const std::vector<const char*>& texts) {
    ClearOurFileData(hWnd);
    ClearUndoLists(hWnd);
    for (size_t i = 0; i < texts.size(); i++) {
        const int x = (int)i * 10;
        if (texts[i] == nullptr) {
            EditTest::AddLine(x, 0, x + 6, 0);
            continue;
        }
        const char* text = texts[i][0] == '=' || texts[i][0] == '+' || texts[i][0] == '!' ? "" : texts[i];
        INT16 slot = EditTest::AddShape(x, 6, x + 6, 0, i % 3 ? RECTANGLE : TEXT, i % 3 ? 10 : 130);
        if (text != texts[i]) {
            LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
            const int k = std::atoi(texts[i] + 1);
            if (texts[i][0] == '=') lpObjects[slot].dwTextOffset = lpObjects[k].dwTextOffset;
            if (texts[i][0] == '+')
                lpObjects[slot].dwTextOffset = lpObjects[k].dwTextOffset + (DWORD)std::strlen(texts[k - 1]) - 1;
            if (texts[i][0] == '!') lpObjects[slot].dwTextOffset = 0x7000;
            GlobalUnlock(hObjects);
        }
    }
}

struct Group {
    const char* name;
    std::vector<const char*> texts;  // slot 1, 2, ...; nullptr: a line
    std::vector<int> members;        // the undo numbers
};

const std::vector<const char*> kPlain = {"Start", nullptr, "Read the card", "", nullptr, "Stop", "Yes", "No"};
const std::vector<const char*> kShared = {"Shared text", "=1", "Other", "+1", "!", nullptr, "=3", "Last"};

const Group kGroups[] = {
    {"whole chart", kPlain, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"middle", kPlain, {3, 4, 6}},
    {"first and last", kPlain, {1, 8}},
    {"lines only", kPlain, {2, 5}},
    {"one text", kPlain, {4}},
    {"shared whole chart", kShared, {1, 2, 3, 4, 5, 6, 7, 8}},
    {"shared owners first", kShared, {1, 3}},
    {"shared sharers", kShared, {2, 4, 5, 7}},
};

class DeleteBatchTest : public EditTest {
protected:
    Outcome Run(const Group& group, BOOL (*lpfnDelete)(HWND), Operation op, int n, bool bFromNth) {
        HWND hWnd = Main();
        BuildChart(hWnd, group.texts);
        for (int slot : group.members) AddUndoObjectNumber(hWnd, slot);
        // The old list holds copies, as after a pick.
        LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
        LPSTR lpData = (LPSTR)GlobalLock(hData);
        for (int slot : group.members) {
            INT16 index;
            OBJECT Object = lpObjects[slot];
            AddObject(hWnd, &hOldList, &hOldData, &Object, ObjectText(lpData, CurHeader.dwDataSize, &Object),
                      &OldHeader, &index);
        }
        GlobalUnlock(hData);
        GlobalUnlock(hObjects);
        UndoState = IDM_MOVE;
        boxes.clear();
        if (n > 0) {
            if (bFromNth)
                platform::memory::FailFromNth(op, n, Heap::Global);
            else
                platform::memory::FailNth(op, n, Heap::Global);
        }
        Outcome out;
        out.bResult = lpfnDelete(hWnd);
        platform::memory::ResetFaults();
        out.header = std::string((const char*)&CurHeader, sizeof(CurHeader));
        out.objects = BlockBytes(hObjects);
        out.data = BlockBytes(hData);
        out.oldHeader = std::string((const char*)&OldHeader, sizeof(OldHeader));
        out.oldObjects = BlockBytes(hOldList);
        out.oldData = BlockBytes(hOldData);
        out.numbers = BlockBytes(hUndoNumbers);
        out.nNumbers = UndoObjectNumbersSize;
        out.undoState = UndoState;
        auto stats = platform::memory::Statistics(Heap::Global);
        out.liveBlocks = stats.liveBlocks;
        out.lockedBlocks = stats.lockedBlocks;
        out.liveBytes = stats.liveBytes;
        for (const Box& box : boxes) out.boxes.push_back(box.text);
        return out;
    }
};

TEST_F(DeleteBatchTest, SameAsOneByOneForEveryGroupAndFailure) {
    run.Then([&] {
        const Operation kOps[] = {Operation::Lock, Operation::ReAlloc, Operation::Alloc};
        for (const Group& group : kGroups) {
            const Outcome whole = Run(group, DeleteUndoObjectsOneByOne, Operation::Lock, 0, false);
            ASSERT_TRUE(whole.bResult) << group.name;
            EXPECT_EQ(Run(group, DeleteUndoObjects, Operation::Lock, 0, false), whole) << group.name;
            for (Operation op : kOps) {
                for (bool bFromNth : {false, true}) {
                    // Every failure point until the deletion no longer meets one.
                    for (int n = 1;; n++) {
                        const Outcome ref = Run(group, DeleteUndoObjectsOneByOne, op, n, bFromNth);
                        const Outcome got = Run(group, DeleteUndoObjects, op, n, bFromNth);
                        EXPECT_EQ(got, ref) << group.name << ": operation " << (int)op << " fails at " << n
                                            << (bFromNth ? " and after" : "");
                        if (ref.bResult) break;
                        ASSERT_LT(n, 200) << group.name;
                    }
                }
            }
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

}  // namespace
}  // namespace edittest
