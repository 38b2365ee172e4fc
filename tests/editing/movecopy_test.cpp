// Move and Copy through the real window: the pick, the drag as an XOR
// image, the drop on the grid at the end of the chart, the wrap following
// a group, and the window left as a fresh paint would draw it.
#include "edit/edit.h"
#include "edit/undolist.h"
#include "model/chart.h"
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "platform/kernel/memory_faults.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/chart_objects.h"

#include <cmath>

namespace editingtest {
namespace {

const char kEmptyWrap[] = "The wrap rectangle is empty. Click on \"Wrap\" and try making the wrap rectangle larger.";

void DrawWrap(int l, int t, int r, int b) {
    EditingTest::Command(IDM_WRAP);
    EditingTest::Drag(EditingTest::GridPoint(l, t), EditingTest::GridPoint(r, b));
    ASSERT_TRUE(bWrapExists);
}

// A device distance whose logical length is exactly `logical`.
int DeviceDxFor(int logical) {
    for (int d = -400; d <= 400; d++) {
        INT16 x = (INT16)d;
        ConvertXDistanceDtoL(EditingTest::Main(), &x);
        if (x == logical) return d;
    }
    ADD_FAILURE() << "no device distance gives " << logical;
    return 0;
}

// A chart with shapes, text and lines crossing each other.
void AddBusyChart() {
    EditingTest::AddShape(8, -12, 18, -18, RECTANGLE, "one");
    EditingTest::AddShape(14, -15, 26, -23, CIRCLE, "two");
    EditingTest::AddShape(20, -10, 30, -20, DECISION, "three");
    EditingTest::AddLine(6, -20, 34, -20, ARROWRIGHT);
    EditingTest::AddLine(23, -8, 23, -30, ARROWDOWN);
    EditingTest::AddShape(10, -24, 28, -29, TEXT, "text");
    EditingTest::FreshPaint();
}

TEST_F(EditingTest, PressOnNothingDoesNothingAndKeepsTheUndoState) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        bFreeze = 1;
        Command(IDM_LINE);
        Drag(GridPoint(20, 0), GridPoint(25, 0));
        ASSERT_EQ(UndoState, IDM_LINE);
        for (WORD mode : {IDM_MOVE, IDM_COPY}) {
            Command(mode);
            Drag(GridPoint(-20, -10), GridPoint(-10, -10));
            EXPECT_EQ(MouseState, MS_IDLE);
            EXPECT_EQ(CurrentCommand, mode);
            EXPECT_EQ(UndoState, IDM_LINE);
            EXPECT_EQ(Count(), 2);
            EXPECT_EQ(+ChartObject(1).rcBound.left, 0);
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditingTest, EmptyWrapGivesItsMessageAndNoDrag) {
    run.Then([&] {
        AddShape(0, 4, 6, 0);
        DrawWrap(-20, 15, -10, 10);
        for (WORD mode : {IDM_MOVE, IDM_COPY}) {
            boxes.clear();
            Command(mode);
            Drag(GridPoint(-15, 12), GridPoint(0, 0));
            EXPECT_EQ(MouseState, MS_IDLE);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, kEmptyWrap);
            EXPECT_EQ(boxes[0].caption, "Orvane");
            EXPECT_EQ(+ChartObject(1).rcBound.left, 0);
            EXPECT_TRUE(bWrapExists);
        }
        // From the keyboard the message also ends the space bar's press.
        boxes.clear();
        POINT pt = GridPoint(-15, 12);
        ClientToScreen(Main(), &pt);
        SetCursorPos(pt.x, pt.y);
        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(bSpaceButton, 0);
        EXPECT_EQ(boxes.size(), 1u);
        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(boxes.size(), 1u);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, PressAndReleaseInPlacePutsTheObjectAtTheEnd) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "first");
        AddShape(10, 4, 16, 0, RECTANGLE, "second");
        Command(IDM_MOVE);
        Click(GridPoint(3, 2));
        EXPECT_EQ(MouseState, MS_IDLE);
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(ChartText(1), "second");
        EXPECT_EQ(ChartText(2), "first");
        EXPECT_EQ(+ChartObject(2).rcBound.left, 0);
        EXPECT_EQ(+ChartObject(2).rcBound.top, 4);
        EXPECT_EQ(UndoState, IDM_MOVE);
        EXPECT_EQ(xUndoOffset, 0);
        EXPECT_EQ(yUndoOffset, 0);
        EXPECT_TRUE(bDrawText);
        EXPECT_EQ(GetCapture(), (HWND)0);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, OverlappingObjectsArePickedOldestFirstThenTheOther) {
    run.Then([&] {
        AddShape(0, 6, 8, 0, RECTANGLE, "old");
        AddShape(4, 10, 12, 2, RECTANGLE, "new");
        Command(IDM_MOVE);
        Drag(GridPoint(6, 4), GridPoint(6, -10));  // the overlap, 14 cells down
        EXPECT_EQ(ChartText(2), "old");
        EXPECT_EQ(+ChartObject(2).rcBound.top, -8);
        AddShape(0, 6, 8, 0, RECTANGLE, "another");  // something at the old place again
        Drag(GridPoint(6, 4), GridPoint(16, 4));     // "new" is now the oldest there
        EXPECT_EQ(ChartText(3), "new");
        EXPECT_EQ(+ChartObject(3).rcBound.left, 14);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, DropSnapsToTheNearestCellTiesGoingUp) {
    run.Then([&] {
        Command(IDM_ZOOMIN);
        ASSERT_EQ(xCell % 2, 0) << "a cell with an exact half";
        AddShape(0, 4, 6, 0);
        Command(IDM_MOVE);
        struct Case {
            double cells;
            int landed;
        };
        for (Case c : {Case{1.4, 1}, Case{1.5, 2}, Case{-1.5, -1}}) {
            SCOPED_TRACE(c.cells);
            int before = ChartObject(1).rcBound.left;
            int logical = (int)std::lround(c.cells * xCell);
            int d = DeviceDxFor(logical);
            POINT from = GridPoint(before + 3, 2);
            Drag(from, {(INT16)(from.x + d), from.y}, 1);
            EXPECT_EQ(ChartObject(1).rcBound.left - before, c.landed);
            EXPECT_EQ(+ChartObject(1).rcBound.top, 4);
            EXPECT_EQ(xUndoOffset, -c.landed);
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, MovedLineTailLandingOnAHeadRemovesThatHead) {
    run.Then([&] {
        AddLine(0, 0, 5, 0, ARROWRIGHT);
        AddLine(10, 0, 10, -5, ARROWDOWN);
        Command(IDM_MOVE);
        Drag(GridPoint(10, -2), GridPoint(5, -2));
        ASSERT_EQ(Count(), 2);
        EXPECT_EQ(+ChartObject(2).pt1.x, 5);
        EXPECT_EQ(ChartObject(1).byStyle, NOARROW);
        EXPECT_EQ(ChartObject(2).byStyle, ARROWDOWN);
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST_F(EditingTest, CopiedGroupKeepsTheOriginalsAndTakesTheWrap) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "a");
        AddLine(0, -2, 6, -2, ARROWRIGHT);
        AddShape(20, 4, 26, 0, RECTANGLE, "outside");
        DrawWrap(-1, 5, 7, -3);
        Command(IDM_COPY);
        Drag(GridPoint(3, 2), GridPoint(3, -10));
        ASSERT_EQ(Count(), 5);
        EXPECT_EQ(UndoState, IDM_COPY);
        EXPECT_EQ(+ChartObject(1).rcBound.top, 4);  // the originals stay
        EXPECT_EQ(ChartText(4), "a");
        EXPECT_EQ(+ChartObject(4).rcBound.top, -8);
        EXPECT_EQ(+ChartObject(5).pt1.y, -14);
        EXPECT_TRUE(bWrapExists);
        EXPECT_EQ(rcWrap.top, -7);
        EXPECT_EQ(rcWrap.bottom, -15);
        OBJECT original = ChartObject(1), copy = ChartObject(4);
        EXPECT_FALSE(IsObjectWrapped(&original, &rcWrap));
        EXPECT_TRUE(IsObjectWrapped(&copy, &rcWrap));
        // Undo takes the copies away, redo brings them back.
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 3);
        Command(IDM_UNDO);
        EXPECT_EQ(Count(), 5);
        EXPECT_EQ(ChartText(4), "a");
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditingTest, SpaceBarMovesAnObjectWithoutCapture) {
    run.Then([&] {
        AddShape(0, 4, 6, 0, RECTANGLE, "kb");
        Command(IDM_MOVE);
        POINT pt = GridPoint(3, 2);
        ClientToScreen(Main(), &pt);
        SetCursorPos(pt.x, pt.y);
        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_MOVE_ONE);
        EXPECT_EQ(GetCapture(), (HWND)0);
        for (int i = 0; i < 4; i++) {
            harness::KeyClick(Main(), Qt::Key_Right);
            harness::DrainMessages();
        }
        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_GT(+ChartObject(1).rcBound.left, 0);
        EXPECT_EQ(+ChartObject(1).rcBound.top, 4);
        EXPECT_EQ(UndoState, IDM_MOVE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// The drag through several steps over a busy chart, then the drop: the
// window must be what a fresh paint draws.
void DragAndCompare(POINT from, POINT to) {
    harness::MousePress(EditingTest::Main(), from.x, from.y);
    harness::DrainMessages();
    EXPECT_FALSE(bDrawText);
    const int nSteps = 5;
    for (int i = 1; i <= nSteps; i++) {
        harness::MouseMove(EditingTest::Main(), from.x + (to.x - from.x) * i / nSteps + (i % 2) * 3,
                           from.y + (to.y - from.y) * i / nSteps, Qt::LeftButton);
        harness::DrainMessages();
    }
    harness::MouseRelease(EditingTest::Main(), to.x, to.y);
    harness::DrainMessages();
    QImage dropped = EditingTest::Pixels();
    QImage fresh = EditingTest::FreshPaint();
    EXPECT_EQ(DifferentPixels(dropped, fresh), 0);
    if (DifferentPixels(dropped, fresh) != 0) {
        harness::SavePng(dropped, QString("dropped%1").arg(CurrentCommand));
        harness::SavePng(fresh, QString("fresh%1").arg(CurrentCommand));
    }
}

TEST_F(EditingTest, DragOfOneObjectLeavesTheWindowAsAFreshPaint) {
    run.Then([&] {
        AddBusyChart();
        Command(IDM_MOVE);
        DragAndCompare(GridPoint(9, -13), GridPoint(21, -19));
        EXPECT_EQ(ChartText(Count()), "one");
        Command(IDM_COPY);
        DragAndCompare(GridPoint(25, -13), GridPoint(12, -25));
        EXPECT_EQ(ChartText(Count()), "three");
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(EditingTest, DragOfAWrappedGroupLeavesTheWindowAsAFreshPaint) {
    run.Then([&] {
        AddBusyChart();
        DrawWrap(7, -11, 27, -24);
        Command(IDM_MOVE);
        DragAndCompare(GridPoint(15, -14), GridPoint(22, -21));
        EXPECT_EQ(rcWrap.left, 14);
        // The moved wrap holds the group: copy it back across the chart.
        Command(IDM_COPY);
        DragAndCompare(GridPoint(23, -22), GridPoint(13, -12));
        EXPECT_EQ(rcWrap.left, 4);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Every type of a family in a block of 6 x 4 places, in boxes of three
// sizes (lines in every direction and of three lengths), pens and fill pens
// of several widths, short texts; all of it
// in the undo numbers and, in logical units, in the old list, as after the
// drop of a move. The block's rectangle on the screen goes to lpRect.
void AddEveryTypeAsDropped(BYTE byClass, LPRECT lpRect) {
    HWND hWnd = EditingTest::Main();
    Unwrap(hWnd);
    ClearOurFileData(hWnd);
    ClearUndoLists(hWnd);
    for (int i = 0; i < 24; i++) {
        const int x = (i % 6) * 7 - 21, y = 8 - (i / 6) * 5;
        const int w = i % 3 == 0 ? 5 : i % 3 == 1 ? 2 : 9, h = i % 3 == 0 ? 3 : i % 3 == 1 ? 1 : 4;
        OBJECT Object;
        if (byClass == LINE) {
            const BYTE byStyle = (BYTE)(ARROWUP + i % 5);
            Object = byStyle == ARROWUP || byStyle == ARROWDOWN ? testsupport::LineRecord(x + 2, y, x + 2, y - h, byStyle)
                                                                 : testsupport::LineRecord(x, y - 1, x + w, y - 1, byStyle);
            Object.byType = (BYTE)(100 + i);
            Object.byTextMag = 1;
            SetLineRect(&Object);
        } else {
            const BYTE byFirst = byClass == RECTANGLE ? 10 : byClass == DECISION ? 70 : byClass == CIRCLE ? 40 : 160;
            Object = testsupport::ShapeRecord(x, y, x + w, y - h, byClass,
                                              byClass == TEXT ? (BYTE)130 : (BYTE)(byFirst + i),
                                              byClass == TEXT && i % 2 ? TEXT_LEFT : TEXT_CENTER);
        }
        Object.byPenWidth = (BYTE)(i % 4 * 3);
        Object.byFillPenWidth = (BYTE)(i % 4);
        const INT16 iSlot = testsupport::AddToChart(hWnd, Object, byClass == LINE ? "" : i % 3 ? "ab" : "Step 0001");
        ASSERT_TRUE(AddUndoObjectNumber(hWnd, iSlot));
        ObjectFromGrid(&Object, xCell);
        INT16 iOld;
        char szText[] = "ab";
        ASSERT_TRUE(AddObject(hWnd, &hOldList, &hOldData, &Object, szText, &OldHeader, &iOld));
    }
    const POINT ptTopLeft = EditingTest::GridPoint(-21, 8), ptBottomRight = EditingTest::GridPoint(23, -15);
    SetRect(lpRect, ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y);
}

// A paint of the given mode as the drop of a move makes it (the picked
// rectangle repainted next) or as drawing every object makes it, from a
// fresh paint.
QImage PaintAsDrop(INT16 nMode, BOOL bDrop) {
    EditingTest::FreshPaint();
    bPickedRepaintFollows = bDrop;
    PaintMode = nMode;
    InvalidateRect(EditingTest::Main(), NULL, FALSE);
    UpdateWindow(EditingTest::Main());
    bPickedRepaintFollows = FALSE;
    return EditingTest::Pixels();
}

// Pixels that differ outside lpRect.
int DifferentPixelsAround(const QImage& a, const QImage& b, const RECT* lpRect) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (x < lpRect->left || x >= lpRect->right || y < lpRect->top || y >= lpRect->bottom)
                n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// The drop erases the image and draws the moved objects only for the objects
// that reach out of the picked rectangle, which it repaints next: around the
// rectangle, the window is what drawing every object gives, for every type
// of every family, with text and without, at several levels, with the
// rectangle's edges at many places across the objects.
TEST_F(EditingTest, DropDrawsAroundThePickedRectangleWhatDrawingEveryObjectDraws) {
    run.Then([&] {
        for (int level : {7, 9, 11}) {
            FontNumber = PrevFontNumber = (INT16)level;
            Command(IDM_REDRAW);
            for (BYTE byClass : {RECTANGLE, DECISION, CIRCLE, LINE, TEXT, MOREOBJECTS1, MOREOBJECTS2}) {
                RECT rcBlock;
                AddEveryTypeAsDropped(byClass, &rcBlock);
                const int nStep = (rcBlock.right - rcBlock.left) / 23;
                for (INT16 bText : {0, 1}) {
                    bDrawText = bText;
                    for (int i = -2; i <= 2; i++) {
                        for (int j = -2; j <= 2; j++) {
                            SCOPED_TRACE(testing::Message() << "level " << level << ", family " << (int)byClass
                                                            << (bText ? ", text" : "") << ", shift " << i << "," << j);
                            rcPicked = rcBlock;
                            OffsetRect(&rcPicked, i * nStep + j, j * nStep - i);
                            for (INT16 nMode : {PAINT_UNDOLIST, PAINT_OLDLIST_XOR}) {
                                const QImage drop = PaintAsDrop(nMode, TRUE);
                                const QImage every = PaintAsDrop(nMode, FALSE);
                                EXPECT_EQ(DifferentPixelsAround(drop, every, &rcPicked), 0) << "mode " << nMode;
                            }
                        }
                    }
                }
            }
        }
        bDrawText = 1;
        ClearUndoLists(Main());
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A chart whose texts are wider than their boxes and the wrap, so that
// they reach past the picked rectangle on both sides, the group wrapped and
// Move chosen.
void AddWideTextsAndWrap() {
    Unwrap(EditingTest::Main());
    ClearOurFileData(EditingTest::Main());
    ClearUndoLists(EditingTest::Main());
    EditingTest::AddShape(12, -12, 16, -16, TEXT, "Averylongwordthatreachesfarpastitsbox");
    EditingTest::AddShape(12, -18, 16, -22, RECTANGLE, "another long word: overflowing");
    EditingTest::AddShape(21, -17, 25, -21, CIRCLE, "outside the wrap");
    EditingTest::AddLine(10, -24, 20, -24, ARROWRIGHT);
    EditingTest::FreshPaint();
    DrawWrap(10, -10, 19, -26);
    EditingTest::Command(IDM_MOVE);
}

void PickAndDrag(POINT from, POINT to) {
    harness::MousePress(EditingTest::Main(), from.x, from.y);
    harness::DrainMessages();
    for (int i = 1; i <= 3; i++) {
        harness::MouseMove(EditingTest::Main(), from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3,
                           Qt::LeftButton);
        harness::DrainMessages();
    }
}

// The drop of a group as it was drawn before the undo list was left out of
// the picked rectangle: the list over the whole window, then the rectangle
// repainted. Drawing the whole list again over the list drawn around the
// rectangle leaves the pixels of the whole list drawn once (each pixel keeps
// the last figure that writes it).
void DropWithTheWholeList(POINT to) {
    HWND hWnd = EditingTest::Main();
    ASSERT_EQ(MouseState, MS_MOVE_WRAP);
    ASSERT_TRUE(FinalMoveGlobalObject(hWnd, to.x, to.y));
    PaintMode = PAINT_UNDOLIST;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
    SetUndoState();
    AdjustChartLimits(hWnd);
    AdjustUndoListArrows(hWnd);
    OffsetWrap();
    bWrapExists = 0;
    InvalidateRect(hWnd, &rcPicked, TRUE);
    UpdateWindow(hWnd);
    bWrapExists = 1;
    ToggleWrapDisplay(hWnd);
    MouseState = MS_IDLE;
    ReleaseCapture();
    harness::DrainMessages();
}

// Texts reaching past the picked rectangle, before and after the move: the
// drop leaves the window as the drop with the whole undo list drawn did.
TEST_F(EditingTest, DropOfTextsReachingPastTheWrapDrawsAsTheWholeList) {
    run.Then([&] {
        const POINT from = GridPoint(14, -14);
        for (POINT to : {GridPoint(17, -11), GridPoint(11, -19), GridPoint(20, -14)}) {
            AddWideTextsAndWrap();
            PickAndDrag(from, to);
            harness::MouseRelease(Main(), to.x, to.y);
            harness::DrainMessages();
            const QImage dropped = Pixels();

            AddWideTextsAndWrap();
            PickAndDrag(from, to);
            DropWithTheWholeList(to);
            const QImage whole = Pixels();
            EXPECT_EQ(DifferentPixels(dropped, whole), 0) << to.x << "," << to.y;
            EXPECT_GT(DifferentPixels(dropped, FreshPaint()), 0);  // the old place's overflow stays
            if (DifferentPixels(dropped, whole) != 0) {
                harness::SavePng(dropped, "dropped-wide");
                harness::SavePng(whole, "whole-list-wide");
            }
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A drop whose deletion or re-adding fails at any allocation or
// re-allocation: a message box, and the window as a fresh paint draws the
// chart, without any part of the dragged image (the erase leaves the picked
// rectangle to the repaint).
TEST_F(EditingTest, FailedDropLeavesNoImageOnTheScreen) {
    namespace mem = platform::memory;
    run.Then([&] {
        for (mem::Operation op : {mem::Operation::ReAlloc, mem::Operation::Alloc}) {
            for (bool bGroup : {false, true}) {
                for (int n = 1;; n++) {
                    Unwrap(Main());
                    ClearOurFileData(Main());
                    ClearUndoLists(Main());
                    AddBusyChart();
                    if (bGroup) DrawWrap(7, -11, 27, -24);
                    Command(IDM_MOVE);
                    const POINT from = bGroup ? GridPoint(15, -14) : GridPoint(9, -13);
                    const POINT to = bGroup ? GridPoint(22, -21) : GridPoint(21, -19);
                    PickAndDrag(from, to);
                    boxes.clear();
                    mem::FailNth(op, n, mem::Heap::Global);
                    harness::MouseRelease(Main(), to.x, to.y);
                    harness::DrainMessages();
                    const bool bFailed = mem::ArmedFaults() == 0;
                    mem::ResetFaults();
                    if (!bFailed) break;
                    EXPECT_FALSE(boxes.empty());
                    EXPECT_EQ(MouseState, MS_IDLE);
                    const QImage dropped = Pixels();
                    const QImage fresh = FreshPaint();
                    EXPECT_EQ(DifferentPixels(dropped, fresh), 0)
                        << (bGroup ? "group" : "one") << ", operation " << (int)op << " fails at " << n;
                    if (DifferentPixels(dropped, fresh) != 0) {
                        harness::SavePng(dropped, QString("failed-drop-%1-%2").arg(bGroup).arg(n));
                        harness::SavePng(fresh, QString("failed-drop-fresh-%1-%2").arg(bGroup).arg(n));
                    }
                    ASSERT_LT(n, 100);
                }
            }
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

// A drag step as it was before the image was taken off by its kept pixel
// runs: the image drawn again at its old place, then at the new one.
void OldDragStep(POINT to) {
    HWND hWnd = EditingTest::Main();
    PaintMode = PAINT_OLDLIST_XOR;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
    INT16 dx = (INT16)(to.x - ptLastMouse.x), dy = (INT16)(ptLastMouse.y - to.y);
    ConvertXDistanceDtoL(hWnd, &dx);
    ConvertYDistanceDtoL(hWnd, &dy);
    ptLastMouse = to;
    AddOffsetToObjects(hWnd, hOldList, &OldHeader, dx, dy);
    PaintMode = PAINT_OLDLIST_XOR;
    InvalidateRect(hWnd, NULL, FALSE);
    UpdateWindow(hWnd);
}

// Gives the shapes of the busy chart dashed and dotted outlines.
void DashSomeOutlines() {
    LPOBJECT lpObjects = (LPOBJECT)GlobalLock(hObjects);
    lpObjects[1].byPenStyle = PS_DASH;
    lpObjects[2].byPenStyle = PS_DOT;
    lpObjects[3].byPenStyle = PS_DASHDOT;
    GlobalUnlock(hObjects);
    EditingTest::FreshPaint();
}

// What happens between two steps of a drag.
enum class Between { Nothing, Scroll };

struct DragCase {
    int level;
    bool bGroup, bDashed;
    Between between;  // before the fourth step
};

// The window after every step of a drag (over other objects, back and
// forth, partly out of the window over each edge, far out and back, with
// the view scrolled between two steps), and after the drop, is what drawing
// the image again to take it off gave, for one object, a group, solid and
// dashed outlines, at several levels.
TEST_F(EditingTest, DragStepsShowWhatDrawingTheImageAgainShowed) {
    // (Levels 10 and 11 do not show the busy chart in the test's window.)
    const DragCase cases[] = {
        {7, false, false, Between::Nothing}, {7, true, true, Between::Scroll},  {8, true, false, Between::Nothing},
        {8, false, true, Between::Scroll},   {9, false, true, Between::Nothing}, {9, true, false, Between::Scroll},
        {9, true, true, Between::Nothing},
    };
    run.Then([&] {
        for (const DragCase& c : cases) {
            const std::string name = "level " + std::to_string(c.level) + (c.bGroup ? ", group" : ", one object") +
                                     (c.bDashed ? ", dashed" : "") + (c.between == Between::Scroll ? ", scrolled" : "");
            std::vector<QImage> frames[2];
            for (int pass = 0; pass < 2; pass++) {
                Unwrap(Main());
                ClearOurFileData(Main());
                ClearUndoLists(Main());
                FontNumber = PrevFontNumber = (INT16)c.level;
                Command(IDM_REDRAW);
                AddBusyChart();
                if (c.bDashed) DashSomeOutlines();
                if (c.bGroup) DrawWrap(7, -11, 27, -24);
                Command(IDM_MOVE);
                const POINT from = c.bGroup ? GridPoint(15, -14) : GridPoint(9, -13);
                RECT rcClient;
                GetClientRect(Main(), &rcClient);
                std::vector<POINT> path;
                for (int i = 1; i <= 6; i++)
                    path.push_back({(INT16)(from.x + 37 * i - (i % 2) * 11), (INT16)(from.y + 23 * i)});
                // Back and forth over places taken before, so that figures come again as drawn there.
                for (int i : {2, 1, 2, 1, 0}) path.push_back(path[(size_t)i]);
                path.push_back({(INT16)(rcClient.right - 15), from.y});   // over the right edge
                path.push_back({(INT16)(rcClient.right - 22), from.y});
                path.push_back({from.x, (INT16)(rcClient.bottom - 9)});   // over the bottom edge
                path.push_back({(INT16)(rcClient.right - 15), from.y});
                path.push_back({(INT16)(from.x - 400), (INT16)(from.y - 300)});  // far out of the window
                path.push_back({(INT16)(from.x + 5), (INT16)(from.y + 3)});
                harness::MousePress(Main(), from.x, from.y);
                harness::DrainMessages();
                ASSERT_NE(MouseState, MS_IDLE) << name;
                for (size_t i = 0; i < path.size(); i++) {
                    if (i == 3 && c.between == Between::Scroll) {
                        SendMessage(Main(), WM_HSCROLL, SB_LINEDOWN, 0);
                        harness::DrainMessages();
                    }
                    const POINT to = path[i];
                    if (pass == 0) {
                        harness::MouseMove(Main(), to.x, to.y, Qt::LeftButton);
                        harness::DrainMessages();
                    } else {
                        OldDragStep(to);
                    }
                    frames[pass].push_back(Pixels());
                }
                harness::MouseRelease(Main(), path.back().x, path.back().y);
                harness::DrainMessages();
                frames[pass].push_back(Pixels());
                if (c.between == Between::Scroll) {  // the view back for the next pass
                    SendMessage(Main(), WM_HSCROLL, SB_LINEUP, 0);
                    harness::DrainMessages();
                }
            }
            ASSERT_EQ(frames[0].size(), frames[1].size());
            for (size_t i = 0; i < frames[0].size(); i++) {
                EXPECT_EQ(DifferentPixels(frames[0][i], frames[1][i]), 0) << name << ", step " << i + 1;
                EXPECT_GT(DifferentPixels(frames[0][i], FreshPaint()), i + 1 < frames[0].size() ? 0 : -1);
            }
        }
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace editingtest
