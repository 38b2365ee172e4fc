// The old list and the undo numbers when memory runs out: what the user is
// told and what is left behind.
#include "edit/edit.h"
#include "model/toggles.h"
#include "platform/kernel/memory_faults.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/edit/edit_fixture.h"

namespace edittest {
namespace {

using platform::memory::FailNth;
using platform::memory::Heap;
using platform::memory::Operation;

const char kNoMemory[] =
    "There is not enough memory (RAM) to continue this operation. Try freeing up more memory by closing "
    "applications you are not using.";

TEST_F(EditTest, StartUpWithoutMemoryForTheOldListCloses) {
    // The chart store takes the first two blocks, the old list the third.
    FailNth(Operation::Alloc, 3, Heap::Global);
    // The fault is armed before Run, so the allocations it counts are those of the start-up
    // itself.
    EXPECT_EQ(run.Run(), 0);
    platform::memory::ResetFaults();
    EXPECT_TRUE(SawBox("hOldList = NULL\nFunction: GlobalAlloc\nModule: InitOldListMemory"));
    EXPECT_TRUE(SawBox(kNoMemory));
    EXPECT_TRUE(SawBox("bResults = FALSE\nFunction: InitUndoMemory\nModule: WinMain"));
    EXPECT_TRUE(SawBox("There is not enough memory (RAM) to run this instance of the program."));
    EXPECT_FALSE(IsWindow(Main()));
}

TEST_F(EditTest, UndoNumberThatFindsNoMemoryLeavesTheNumbersAsTheyWere) {
    run.Then([&] {
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 5));
        FailNth(Operation::ReAlloc, 1, Heap::Global);
        EXPECT_FALSE(AddUndoObjectNumber(Main(), 9));
        // The size also counts entry 0, which holds no undo number, so a single number makes it 2.
        EXPECT_EQ(UndoObjectNumbersSize, 2);
        FailNth(Operation::Lock, 1, Heap::Global);
        EXPECT_FALSE(AddUndoObjectNumber(Main(), 9));
        EXPECT_EQ(UndoObjectNumbersSize, 2);
        platform::memory::ResetFaults();
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 9));
        INT16* lpNumbers = (INT16*)GlobalLock(hUndoNumbers);
        // A new number goes in at entry 1 and pushes the earlier ones up, so 9 stands before 5
        // although it was added last.
        EXPECT_EQ(lpNumbers[1], 9);
        EXPECT_EQ(lpNumbers[2], 5);
        GlobalUnlock(hUndoNumbers);
    });
    EXPECT_EQ(run.Run(), 0);
    // Two failures give three boxes: the failed re-allocation shows its diagnostic and then the
    // memory message, while the failed lock shows its diagnostic alone.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "hUndoNumbers = NULL\nFunction: GlobalReAlloc\nModule: AddUndoObjectNumber");
    EXPECT_EQ(boxes[1].text, kNoMemory);
    EXPECT_EQ(boxes[2].text, "lpNumbers = NULL\nFunction: GlobalLock\nModule: AddUndoObjectNumber");
}

TEST_F(EditTest, FailedDeleteOfUndoObjectsLeavesNothingToUndo) {
    run.Then([&] {
        AddShape(0, 4, 4, 0);
        ASSERT_TRUE(AddUndoObjectNumber(Main(), 1));
        // A state other than UNDO_NONE is set first, otherwise the check after the failure would
        // pass without any reset.
        UndoState = IDM_RECTANGLE;
        FailNth(Operation::Lock, 1, Heap::Global);
        EXPECT_FALSE(DeleteUndoObjects(Main()));
        platform::memory::ResetFaults();
        EXPECT_EQ(UndoState, UNDO_NONE);
        // Slot 0 is counted too, so 2 means that the shape in slot 1 is still in the chart.
        EXPECT_EQ(CurHeader.NumberOfObjects, 2);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "lpUndoNumbers = NULL\nFunction: GlobalLock\nModule: DeleteUndoObjects");
}

TEST_F(EditTest, WrapObjectsWithoutTheChartReportAndStop) {
    run.Then([&] {
        AddShape(0, 4, 4, 0);
        bWrapExists = 1;
        // The wrap reaches one grid unit past the shape on every side. Y grows upwards, so top is
        // 5 and bottom is -1.
        SetRect(&rcWrap, -1, 5, 5, -1);
        // Starting at -1 shows that the failing call itself sets the count to 0.
        INT16 count = -1;
        // The first lock after emptying the undo lists is the chart's.
        FailNth(Operation::Lock, 1, Heap::Global);
        EXPECT_FALSE(GetWrapObjects(Main(), &count));
        platform::memory::ResetFaults();
        EXPECT_EQ(count, 0);
        // The same call now finds the shape, so the failure has left both the chart and the wrap
        // usable.
        ASSERT_TRUE(GetWrapObjects(Main(), &count));
        EXPECT_EQ(count, 1);
    });
    EXPECT_EQ(run.Run(), 0);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "lpObjects = NULL\nFunction: GlobalLock\nModule: GetWrapObjects");
    EXPECT_EQ(boxes[1].text, kNoMemory);
}

TEST_F(EditTest, NewShapeWithoutMemoryAddsNothingAndStaysOutOfMoveMode) {
    dialogs.On("TEXTBOX").Type("abc").Do([](HWND) {
        // Emptying the undo lists takes three re-allocations; then the
        // chart's block cannot grow.
        FailNth(Operation::ReAlloc, 4, Heap::Global);
    });
    // The script runs in order: the text is typed, the fault is armed, then OK is clicked. Arming
    // it inside the dialog keeps re-allocations made while the dialog opens and takes the text out
    // of the count.
    dialogs.Click(IDOK);
    run.Then([&] {
        bFreeze = 1;
        Command(IDM_RECTANGLE);
        platform::memory::ResetFaults();
        // An empty chart has a count of 1, for slot 0, so nothing was added.
        EXPECT_EQ(CurHeader.NumberOfObjects, 1);
        // A shape that is placed switches the command to IDM_MOVE; after the failure the drawing
        // command has to stay.
        EXPECT_EQ(CurrentCommand, IDM_RECTANGLE);
        EXPECT_EQ(UndoState, UNDO_NONE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(SawBox("bResults = FALSE\nFunction: AddObjectToBigAndOldList\nModule: AddNewObject"));
    EXPECT_TRUE(SawBox(kNoMemory));
}

}  // namespace
}  // namespace edittest
