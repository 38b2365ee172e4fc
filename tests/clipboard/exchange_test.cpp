// Cut, copy and paste of the wrapped objects through the real window: the
// Edit menu's state, the blocks on the clipboard, the fixed wrap a paste
// makes, and Clipboard Undo.
#include "clipboard/clipboard.h"
#include "edit/edit.h"
#include "edit/undolist.h"
#include "files/files.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/clipboard/clip_fixture.h"
#include "tests/support/mouse_drag.h"

namespace cliptest {
namespace {

// Drives the clipboard commands through the program's own window and checks its globals, the chart
// and the clipboard blocks afterwards. A test first scripts the message boxes it expects and
// queues its steps with run.Then; nothing happens until run.Run() carries them out, and its result
// must be 0. The steps work on one chart, one wrap and one clipboard, so a later check depends on
// what the earlier commands left. NumberOfObjects counts slot 0, so an empty chart reads 1 and the
// first object drawn has slot 1.
const char kNoObjects[] =
    "The wrap rectangle has no objects completely inside it.  Click on \"Wrap\" and try making the wrap rectangle "
    "larger.";

// Copies the bytes out instead of casting the string's buffer, which need not be aligned for a
// HEADER. A block that is too short gives an all-zero header, so the caller's comparison fails
// without a read past the end.
HEADER HeaderOf(const std::string& bytes) {
    HEADER header = {};
    if (bytes.size() >= sizeof(HEADER)) memcpy(&header, bytes.data(), sizeof(HEADER));
    return header;
}

// One chain of states: the wrap enables cut and copy, the copy enables paste, the cut enables
// Clipboard Undo, and the next command ends it. The steps cannot be reordered, because each menu
// reading builds on the one before.
TEST_F(ClipTest, EditMenuFollowsTheWrapTheClipboardAndClipboardUndo) {
    run.Then([&] {
        auto menu = EditMenu();
        EXPECT_FALSE(menu[IDM_CLIPCUT]);
        EXPECT_FALSE(menu[IDM_CLIPCOPY]);
        EXPECT_FALSE(menu[IDM_COPYWRAP]);
        EXPECT_FALSE(menu[IDM_CLIPPASTE]) << "nothing of ours on the clipboard";
        EXPECT_FALSE(menu[IDM_CLIPUNDO]);
        EXPECT_TRUE(menu[IDM_COPYSCREEN]);

        // Grid y falls downwards. The shape covers 2..6 by -2..-5 and the wrap 1..8 by -1..-7, so
        // it lies wholly inside.
        AddShape(2, -2, 6, -5, "a");
        DrawWrap(1, -1, 8, -7);
        menu = EditMenu();
        EXPECT_TRUE(menu[IDM_CLIPCUT]);
        EXPECT_TRUE(menu[IDM_CLIPCOPY]);
        EXPECT_TRUE(menu[IDM_COPYWRAP]);
        EXPECT_FALSE(menu[IDM_CLIPPASTE]);

        // The copy leaves the wrap standing, and the cut below relies on that: no new wrap is
        // drawn for it.
        Key(Qt::Key_Insert, Qt::ControlModifier);  // Clipboard Copy
        EXPECT_EQ(CurrentCommand, IDM_CLIPCOPY);
        menu = EditMenu();
        EXPECT_TRUE(menu[IDM_CLIPPASTE]);
        EXPECT_FALSE(menu[IDM_CLIPUNDO]) << "a copy leaves nothing to undo";

        Key(Qt::Key_Delete);  // Clipboard Cut
        EXPECT_EQ(CurrentCommand, IDM_CLIPCUT);
        EXPECT_FALSE(bWrapExists);
        menu = EditMenu();
        EXPECT_TRUE(menu[IDM_CLIPUNDO]);
        EXPECT_FALSE(menu[IDM_CLIPCUT]) << "the cut took the wrap away";

        // Any command ends Clipboard Undo: here Erase.
        Command(IDM_ERASE);
        menu = EditMenu();
        EXPECT_FALSE(menu[IDM_CLIPUNDO]);
        EXPECT_TRUE(menu[IDM_CLIPPASTE]);
    });
    EXPECT_EQ(run.Run(), 0);
}

// The wrap spans 1..20 by -1..-10. It takes in two shapes and the line, while the shape starting
// at 30 lies past its right edge and must not reach the clipboard.
TEST_F(ClipTest, CopyPutsTheHeaderTheObjectsAndTheTextsOnTheClipboard) {
    run.Then([&] {
        AddShape(2, -2, 6, -5, "ab");
        AddLine(3, -8, 9, -8);
        AddShape(12, -2, 16, -5, "wxyz");
        AddShape(30, -2, 34, -5, "outside");
        DrawWrap(1, -1, 20, -10);
        Key(Qt::Key_Insert, Qt::ControlModifier);

        std::string header = ClipBlock(wHeaderFormat);
        ASSERT_EQ(header.size(), 12u);
        HEADER h = HeaderOf(header);
        EXPECT_STREQ(h.szId, "CHRT3");
        // The unary plus hands the macro a temporary value, so no reference to the record's own
        // field is taken.
        EXPECT_EQ(+h.NumberOfObjects, 4) << "three wrapped objects and slot 0";
        // Byte 0 counts 1, "ab" with its NUL 3 and "wxyz" with its NUL 5, which makes 9.
        EXPECT_EQ(+h.dwDataSize, 1u + 3u + 5u) << "byte 0, then each text with its NUL; the line adds none";
        std::string objects = ClipBlock(wObjectsFormat);
        ASSERT_EQ(objects.size(), 4u * 28u);
        EXPECT_EQ(objects.substr(0, 28), std::string(28, '\0')) << "slot 0 is all zero";
        std::string text = ClipBlock(wDataFormat);
        ASSERT_EQ(text.size(), +h.dwDataSize);
        // The order of the copied objects is left open: a shape may carry either text, and the
        // line must lead to an empty one. Slot 0 was checked above, so the loop starts at 1.
        for (int i = 1; i < 4; i++) {
            OBJECT o;
            memcpy(&o, objects.data() + i * 28, 28);
            // Stops the step before an offset outside the block is used as a pointer on the next
            // line.
            ASSERT_LT(+o.dwTextOffset, text.size());
            std::string t = text.c_str() + o.dwTextOffset;
            EXPECT_TRUE(o.byClass == LINE ? t.empty() : (t == "ab" || t == "wxyz")) << t;
        }
        // The chart and the wrap stay as they were.
        EXPECT_EQ(+CurHeader.NumberOfObjects, 5);
        EXPECT_TRUE(bWrapExists);
        EXPECT_FALSE(bClipUndo);
    });
    EXPECT_EQ(run.Run(), 0);
}

// One command that needs wrapped objects. The name becomes the suffix of the test's name, and
// diagnostic is the first of the two boxes the command must show.
struct EmptyCase {
    const char* name;
    WORD command;
    const char* diagnostic;
};

class EmptyWrapTest : public ClipTest, public ::testing::WithParamInterface<EmptyCase> {};

// The shape spans 2..6 but the wrap begins at 4, so its left edge cuts through the shape. Overlap
// is not enough to be taken: the chart keeps its count of 2, the wrap stays and the clipboard gets
// no header block.
TEST_P(EmptyWrapTest, AWrapWithNothingWhollyInsideGivesTheMessageAndChangesNothing) {
    boxes.Expect(GetParam().diagnostic, IDOK).Expect(kNoObjects, IDOK);
    run.Then([&] {
        AddShape(2, -2, 6, -5, "half in");
        DrawWrap(4, -1, 10, -7);
        Command(GetParam().command);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2);
        EXPECT_TRUE(bWrapExists);
        EXPECT_FALSE(bClipUndo);
        EXPECT_FALSE(IsClipboardFormatAvailable(wHeaderFormat));
    });
    EXPECT_EQ(run.Run(), 0);
    // Asserted, not just expected, because the second entry is indexed next.
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[1].text, kNoObjects);
    EXPECT_EQ(boxes.Seen()[1].caption, "Orvane");
}

// Copy and Cut must behave alike here; their diagnostics differ just in the module they name.
INSTANTIATE_TEST_SUITE_P(
    Commands, EmptyWrapTest,
    ::testing::Values(
        EmptyCase{"Copy", IDM_CLIPCOPY, "LocalNumberOfWrapObjects = 0\nFunction: GetWrapObjects\nModule: DoClipCopy"},
        EmptyCase{"Cut", IDM_CLIPCUT, "LocalNumberOfWrapObjects = 0\nFunction: GetWrapObjects\nModule: DoClipCut"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipTest, PasteIntoAnotherChartLandsAtTheWindowsTopLeftInAFixedWrap) {
    // Answers the Wrap command at the very end, which is refused while a fixed wrap exists.
    boxes.Expect("A fixed wrap rectangle cannot be modified. Use Unwrap to delete it.", IDOK);
    run.Then([&] {
        AddShape(20, -20, 26, -24, "moved");
        AddLine(20, -30, 30, -30);
        DrawWrap(18, -18, 32, -32);
        Key(Qt::Key_Insert, Qt::ControlModifier);
        // Another chart, scrolled elsewhere.
        Command(IDM_NEW);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 1);
        // Moves the view away from where the group was copied, so a paste at the old coordinates
        // would fail the checks below.
        SetViewOrigin(Main(), 10 * xCell, -5 * xCell);
        POINT ptView = {xOrigin, yOrigin};
        // Turns the window's origin into grid units in place; the pasted positions are compared
        // with it.
        PointToGrid(&ptView, xCell);

        Key(Qt::Key_Insert, Qt::ShiftModifier);  // Clipboard Paste
        ASSERT_EQ(+CurHeader.NumberOfObjects, 3);
        EXPECT_EQ(ChartText(1), "moved");
        // The group's border (19..31 across, -20..-31 down, the line's
        // rectangle included) widened by 2 has its corner at the window's.
        OBJECT box = ChartObject(1);
        // The border's left side, 19, widened by 2 gives 17, and the shape began at 20, so it
        // lands 3 units right of the corner. Its top, -20, lies 2 below the widened top of -18.
        EXPECT_EQ(+box.rcBound.left, ptView.x + 2 + 1);
        EXPECT_EQ(+box.rcBound.top, ptView.y - 2);
        EXPECT_EQ(+box.rcBound.right - +box.rcBound.left, 6);
        OBJECT line = ChartObject(2);
        EXPECT_EQ(+line.pt2.x - +line.pt1.x, 10) << "both ends of a line move";
        // The line was drawn at -30 and the shape's top at -20, so the distance of 10 must survive
        // the move.
        EXPECT_EQ(+line.pt1.y, +box.rcBound.top - 10);
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(WrapKind, WRAP_FIXED);
        EXPECT_EQ(+rcWrap.left, ptView.x);
        EXPECT_EQ(+rcWrap.top, ptView.y);
        // The border is 31 - 19 = 12 wide and 31 - 20 = 11 high, and the 2 units on either side
        // add 4 to both.
        EXPECT_EQ(+rcWrap.right - +rcWrap.left, 12 + 4);
        EXPECT_EQ(+rcWrap.top - +rcWrap.bottom, 11 + 4);
        EXPECT_TRUE(bChartChanged);
        EXPECT_TRUE(bClipUndo);
        EXPECT_EQ(UndoState, UNDO_NONE) << "the main Undo does not undo a paste";

        Command(IDM_WRAP);
        EXPECT_EQ(CurrentCommand, IDM_CLIPPASTE) << "the mode stays";
    });
    EXPECT_EQ(run.Run(), 0);
}

// The count goes 4, 3, 4, 3. Clipboard Undo swaps between the states before and after the second
// paste and never reaches back to the first, so it does not fall to 2.
TEST_F(ClipTest, PasteTwiceGivesTwoCopiesAndClipboardUndoTogglesOnlyTheSecond) {
    run.Then([&] {
        AddShape(2, -2, 6, -5, "one");
        DrawWrap(1, -1, 8, -7);
        Key(Qt::Key_Insert, Qt::ControlModifier);
        Command(IDM_UNWRAP);
        Key(Qt::Key_Insert, Qt::ShiftModifier);
        Key(Qt::Key_Insert, Qt::ShiftModifier);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 4) << "the original and two copies";

        Key(Qt::Key_Backspace);  // Clipboard Undo
        EXPECT_EQ(CurrentCommand, IDM_CLIPUNDO);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 3);
        EXPECT_FALSE(bWrapExists) << "the fixed wrap goes with its objects";
        EXPECT_TRUE(bClipUndo) << "Clipboard Undo can be repeated";
        Key(Qt::Key_Backspace);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 4);
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(WrapKind, WRAP_FIXED);
        // The restored copy is back in the last slot, after the original in 1 and the first copy
        // in 2.
        EXPECT_EQ(ChartText(3), "one");
        Key(Qt::Key_Backspace);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 3);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(ClipTest, APastedGroupMovesWithItsFixedWrap) {
    run.Then([&] {
        AddShape(2, -2, 6, -5, "group");
        DrawWrap(1, -1, 8, -7);
        Key(Qt::Key_Insert, Qt::ControlModifier);
        Command(IDM_UNWRAP);
        Key(Qt::Key_Insert, Qt::ShiftModifier);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 3);
        // Shape and wrap are kept by value before the drag, so the distances below compare old and
        // new positions.
        OBJECT pasted = ChartObject(2);
        RECT wrap = rcWrap;
        // Move mode: a drag from inside the wrap takes the whole group.
        Command(IDM_MOVE);
        // The drag starts one unit inside the shape's lower left corner. It runs from left + 1 to
        // left + 11 and from bottom + 1 to bottom - 4, a move of 10 across and -5 down.
        POINT from = ClientPointOfGrid(pasted.rcBound.left + 1, pasted.rcBound.bottom + 1);
        POINT to = ClientPointOfGrid(pasted.rcBound.left + 11, pasted.rcBound.bottom - 4);
        testsupport::DragInSteps(Main(), from, to, 1);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 3);
        OBJECT moved = ChartObject(2);
        EXPECT_EQ(ChartText(2), "group");
        EXPECT_EQ(moved.rcBound.left - pasted.rcBound.left, 10);
        EXPECT_EQ(moved.rcBound.top - pasted.rcBound.top, -5);
        EXPECT_EQ(rcWrap.left - wrap.left, 10) << "the wrap goes with its group";
        EXPECT_EQ(+WrapKind, WRAP_FIXED);
        EXPECT_EQ(ChartText(1), "group") << "the original stays";
    });
    EXPECT_EQ(run.Run(), 0);
}

// Removal closes the gap, so "stay" moves from slot 2 to slot 1. Undo puts the object back at the
// end and not in its old place, which is why "cut me" is then looked for in slot 2.
TEST_F(ClipTest, CutRemovesTheWrappedObjectsAndClipboardUndoBringsThemBack) {
    run.Then([&] {
        AddShape(2, -2, 6, -5, "cut me");
        AddShape(20, -2, 26, -5, "stay");
        DrawWrap(1, -1, 8, -7);
        Key(Qt::Key_Delete);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartText(1), "stay");
        EXPECT_FALSE(bWrapExists);
        // The cut object and slot 0.
        EXPECT_EQ(HeaderOf(ClipBlock(wHeaderFormat)).NumberOfObjects, 2);
        bChartChanged = 0;

        Key(Qt::Key_Backspace);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 3);
        EXPECT_EQ(ChartText(2), "cut me");
        EXPECT_TRUE(bWrapExists) << "a drawn wrap comes back with its objects";
        Key(Qt::Key_Backspace);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(ClipTest, ACutWhoseClipboardStepFailsStillRemovesAndClipboardUndoRestores) {
    // The failure is reported from the innermost step outwards, ending with the message meant for
    // the user.
    boxes.Expect("Some Application has left the clipboard open!", IDOK)
        .Expect("bResults = FALSE\nFunction: OpenClipboard\nModule: MoveOldListToClipboard", IDOK)
        .Expect("bResults = FALSE\nFunction: MoveOldListToClipboard\nModule: DoClipCut", IDOK)
        .Expect("There is not enough memory", IDOK);
    run.Then([&] {
        AddShape(2, -2, 6, -5, "kept");
        DrawWrap(1, -1, 8, -7);
        // Another window holds the clipboard open.
        HWND hOther = CreateWindow("STATIC", "", WS_POPUP, 0, 0, 10, 10, 0, 0, hInst, NULL);
        // While another window has the clipboard open, the program's own OpenClipboard fails. The
        // cut therefore has to run before CloseClipboard below.
        ASSERT_TRUE(OpenClipboard(hOther));
        Key(Qt::Key_Delete);
        CloseClipboard();
        DestroyWindow(hOther);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 1) << "the objects are out all the same";
        EXPECT_TRUE(bWrapExists) << "the wrap stays when the clipboard step failed";
        EXPECT_TRUE(bClipUndo);
        // The restore does not depend on the clipboard, which never received the object.
        Key(Qt::Key_Backspace);
        ASSERT_EQ(+CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartText(1), "kept");
    });
    EXPECT_EQ(run.Run(), 0);
}

// A chart with room for two more objects: a paste of six adds two, one by
// one, and stops at the limit with the messages of each level; the two stay,
// shown and saved, and the chart reads back.
TEST_F(ClipTest, PasteAtTheObjectLimitKeepsWhatFits) {
    boxes.Expect("dwBytes > (DWORD)MAXMEMORY, NumberOfObjects\nModule: AddObject", IDOK)
        .Expect("This program can use 64K bytes of memory for objects", IDOK)
        .Expect("bResults = FALSE\nFunction: AddObject or AddUndoObjectNumber\nModule: AddOldListToBigList", IDOK)
        .Expect("bResults = FALSE\nFunction: AddOldListToBigList\nModule: DoClipPaste", IDOK)
        .Expect("There is not enough memory (RAM) to continue this operation.", IDOK);
    run.Then([&] {
        // The shapes start at 2, 8, 14 and so on; the sixth covers 32..36 and still fits the wrap,
        // which ends at 40. Their texts alternate, so the two that get in can be told apart.
        for (int i = 0; i < 6; ++i) AddShape(2 + 6 * i, -2, 6 + 6 * i, -5, i % 2 ? "odd" : "even");
        DrawWrap(1, -1, 40, -7);
        Key(Qt::Key_Insert, Qt::ControlModifier);  // Clipboard Copy
        Command(IDM_UNWRAP);
        // Fill the chart to 2336 objects: room for two more.
        while (CurHeader.NumberOfObjects < 2337) {
            // Fills up with copies of the first shape that have no text. At 2337, slot 0 included,
            // the loop stops, and the paste then takes slots 2337 and 2338.
            OBJECT box = ChartObject(1);
            INT16 index = 0;
            ASSERT_TRUE(AddObject(Main(), &hObjects, &hData, &box, (LPSTR) "", &CurHeader, &index));
        }
        // Cleared so that the check below shows the paste itself marking the chart as changed,
        // even though it stopped part way.
        bChartChanged = 0;
        Key(Qt::Key_Insert, Qt::ShiftModifier);  // Clipboard Paste
        ASSERT_EQ(+CurHeader.NumberOfObjects, 2339) << "the two that fitted stay";
        EXPECT_EQ(ChartText(2337), "even");
        EXPECT_EQ(ChartText(2338), "odd");
        EXPECT_EQ(bChartChanged, 1);
        // A paste that broke off offers no Clipboard Undo, although two objects were added.
        EXPECT_FALSE(bClipUndo);
        Command(IDM_SAVEAS);
    });
    // The answer to the dialog is scripted here, after the step that opens it, which works because
    // the steps do not run before run.Run().
    dialogs.On("SAVEAS").SetText(IDC_SAVEASNAME, "FULL.FLO").Click(IDOK);
    run.Then([&] {
        // The same count and last text must come back from the file, so the objects of the
        // broken-off paste were saved too.
        ASSERT_TRUE(ReadOurFileData(Main()));
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2339);
        EXPECT_EQ(ChartText(2338), "odd");
    });
    EXPECT_EQ(run.Run(), 0);
}

// The blocks agree with their header: one record, the zero slot 0, and one byte of text. The list
// is well formed but holds no object, so the user gets the plain message and not the one about a
// mismatch.
TEST_F(ClipTest, PasteWithOnlyAnEmptyListSaysThereIsNothing) {
    boxes.Expect("There is nothing in the clipboard to paste.", IDOK);
    run.Then([&] {
        HEADER h = {};
        strcpy(h.szId, "CHRT3");
        h.dwDataSize = 1;
        h.NumberOfObjects = 1;
        PutClipBlocks({{wHeaderFormat, std::string((const char*)&h, sizeof h)},
                       {wObjectsFormat, std::string(28, '\0')},
                       {wDataFormat, std::string(1, '\0')}});
        Command(IDM_CLIPPASTE);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 1);
        EXPECT_FALSE(bWrapExists);
        EXPECT_FALSE(bClipUndo);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(boxes.Seen()[0].icon, (UINT)MB_ICONEXCLAMATION);
}

TEST_F(ClipTest, PasteRefusesBlocksSmallerThanTheirHeaderAndLeavesTheChart) {
    boxes.Expect("does not match its header", IDOK);
    run.Then([&] {
        AddShape(2, -2, 6, -5, "mine");
        HEADER h = {};
        strcpy(h.szId, "CHRT3");
        h.dwDataSize = 4;
        // Three records would need 3 * 28 = 84 bytes, but the block has 56. The text block does
        // have its 4 bytes, so the object count is the one thing that disagrees. Its length is
        // given explicitly because the text starts with a NUL, where a plain C string would end.
        h.NumberOfObjects = 3;  // but only two records follow
        PutClipBlocks({{wHeaderFormat, std::string((const char*)&h, sizeof h)},
                       {wObjectsFormat, std::string(56, '\0')},
                       {wDataFormat, std::string("\0ab\0", 4)}});
        Command(IDM_CLIPPASTE);
        EXPECT_EQ(+CurHeader.NumberOfObjects, 2);
        EXPECT_EQ(ChartText(1), "mine");
        EXPECT_FALSE(bWrapExists);
        EXPECT_FALSE(bClipUndo);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(ClipTest, ScreenToClipboardPutsTheClientAreaUnlessCancelledOrMinimised) {
    // The answers are used up in order: the first command is cancelled, the second goes ahead.
    boxes.Expect("If you select Ok, a bitmap of this application's window", IDCANCEL)
        .Expect("If you select Ok, a bitmap of this application's window", IDOK);
    run.Then([&] {
        AddShape(2, -2, 6, -5, "pixels");
        Command(IDM_COPYSCREEN);
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP)) << "Cancel puts nothing";
        Command(IDM_COPYSCREEN);
        ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
        // GetClipboardData needs the clipboard open. The bitmap it returns still belongs to the
        // clipboard, so it is measured before the close and not deleted.
        ASSERT_TRUE(OpenClipboard(Main()));
        HBITMAP hBitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
        BITMAP bm = {};
        EXPECT_TRUE(GetObject(hBitmap, sizeof bm, &bm));
        CloseClipboard();
        RECT rc;
        GetClientRect(Main(), &rc);
        // A client rectangle starts at 0, 0, so right and bottom are its width and height.
        EXPECT_EQ(bm.bmWidth, +rc.right);
        EXPECT_EQ(bm.bmHeight, +rc.bottom);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(boxes.Seen().size(), 2u);
}

TEST_F(ClipTest, ScreenToClipboardOfAMinimisedWindowDoesNothing) {
    // Lives outside the step, which sets it by reference during run.Run(), so that the end of the
    // test can still read it.
    bool bEmpty = false;
    run.Then([&] {
        ShowWindow(Main(), SW_MINIMIZE);
        // Lets the pending messages of the minimising through before the client area is measured.
        harness::DrainMessages();
        RECT rc;
        GetClientRect(Main(), &rc);
        bEmpty = rc.right == 0 || rc.bottom == 0;
        // Leaves just this step; the program still runs to its end, and the test is marked as
        // skipped afterwards.
        if (!bEmpty) return;
        Command(IDM_COPYSCREEN);  // no question: an unexpected box fails the test
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    });
    EXPECT_EQ(run.Run(), 0);
    if (!bEmpty) GTEST_SKIP() << "this platform keeps the client area of a minimised window";
}

}  // namespace
}  // namespace cliptest
