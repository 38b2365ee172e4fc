// The keyboard cursor through real key events: arrow keys move the pointer
// by growing grid steps and keep it in the client area, the space bar
// stands in for the left button without capturing the mouse.
#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/view/view_fixture.h"

namespace viewtest {
namespace {

using KeyboardTest = ViewTest;

POINT CursorClient(HWND hWnd) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hWnd, &pt);
    return pt;
}

void PutCursorAt(HWND hWnd, int x, int y) {
    POINT pt = {(INT16)x, (INT16)y};
    ClientToScreen(hWnd, &pt);
    SetCursorPos(pt.x, pt.y);
    harness::DrainMessages();
}

// The grid point nearest to a client point, in cells, along one axis.
int GridIndex(HWND hWnd, POINT device, bool horizontal) {
    ConvertPointDPtoLP(hWnd, &device);
    SnapPoint(&device, xCell);
    return (horizontal ? device.x : device.y) / xCell;
}

TEST_F(KeyboardTest, HoldingAnArrowMovesByGrowingStepsAndStopsAtTheEdge) {
    struct Case {
        Qt::Key key;
        bool horizontal;
        int sign;  // in logical units: right and up are positive
    } cases[] = {
        {Qt::Key_Right, true, +1}, {Qt::Key_Left, true, -1}, {Qt::Key_Up, false, +1}, {Qt::Key_Down, false, -1}};
    run.Then([&] {
        RECT rc;
        GetClientRect(Main(), &rc);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "key " << c.key);
            PutCursorAt(Main(), rc.right / 2, rc.bottom / 2);
            INT16 fixed = 0;
            int previous = 0;
            int repeats = 0;
            POINT pt = {};
            for (int k = 1; k <= 60; ++k) {
                harness::KeyPress(Main(), c.key, Qt::NoModifier, QString(), k > 1);
                harness::DrainMessages();
                pt = CursorClient(Main());
                ASSERT_GE(pt.x, rc.left);
                ASSERT_LT(pt.x, rc.right);
                ASSERT_GE(pt.y, rc.top);
                ASSERT_LT(pt.y, rc.bottom);
                // The first step puts the pointer on the grid in both axes.
                if (k == 1) fixed = c.horizontal ? pt.y : pt.x;
                EXPECT_EQ(c.horizontal ? pt.y : pt.x, fixed) << "the other axis stays";
                int index = GridIndex(Main(), pt, c.horizontal);
                bool clamped = c.horizontal ? (pt.x == rc.left || pt.x == rc.right - 1)
                                            : (pt.y == rc.top || pt.y == rc.bottom - 1);
                if (clamped) break;
                // The first step starts off the grid; every later one is k cells.
                if (k > 1) { EXPECT_EQ((index - previous) * c.sign, k) << "repeat " << k; }
                previous = index;
                ++repeats;
            }
            EXPECT_GE(repeats, 3);
            // Held on, the pointer stays at the edge.
            for (int k = 0; k < 3; ++k) {
                harness::KeyPress(Main(), c.key, Qt::NoModifier, QString(), true);
                harness::DrainMessages();
                POINT now = CursorClient(Main());
                EXPECT_EQ(now.x, pt.x);
                EXPECT_EQ(now.y, pt.y);
            }
            harness::KeyRelease(Main(), c.key);
            harness::DrainMessages();
            EXPECT_EQ(KeyRepeat, 1);
        }
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(KeyboardTest, AfterTheReleaseTheNextPressMovesOneStep) {
    run.Then([&] {
        PutCursorAt(Main(), 200, 150);
        harness::KeyPress(Main(), Qt::Key_Right);
        harness::KeyPress(Main(), Qt::Key_Right, Qt::NoModifier, QString(), true);
        harness::KeyRelease(Main(), Qt::Key_Right);
        harness::DrainMessages();
        int start = GridIndex(Main(), CursorClient(Main()), true);
        harness::KeyPress(Main(), Qt::Key_Left);
        harness::DrainMessages();
        EXPECT_EQ(GridIndex(Main(), CursorClient(Main()), true), start - 1);
        EXPECT_EQ(KeyRepeat, 2);
        // Keys other than the arrows leave the pointer and the view alone.
        POINT before = CursorClient(Main());
        harness::KeyClick(Main(), Qt::Key_PageDown);
        harness::KeyClick(Main(), Qt::Key_Home);
        harness::DrainMessages();
        POINT after = CursorClient(Main());
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(after.y, before.y);
        EXPECT_EQ(xOrigin, 0);
        EXPECT_EQ(yOrigin, 0);
        EXPECT_EQ(KeyRepeat, 1) << "any key's release resets the step";
    });
    run.Run();
}

TEST_F(KeyboardTest, TheSpaceBarIsTheLeftButtonWithoutCapture) {
    run.Then([&] {
        Command(IDM_ERASE);  // a mode whose button-down would capture the mouse
        PutCursorAt(Main(), 120, 90);
        harness::KeyPress(Main(), Qt::Key_Right);
        harness::KeyPress(Main(), Qt::Key_Right, Qt::NoModifier, QString(), true);
        harness::DrainMessages();
        ASSERT_EQ(KeyRepeat, 3);

        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(bSpaceButton, 1);
        EXPECT_EQ(GetCapture(), 0);
        harness::KeyPress(Main(), Qt::Key_Space, Qt::NoModifier, QString(), true);
        harness::DrainMessages();
        EXPECT_EQ(bSpaceButton, 1) << "auto-repeat is not a second press";
        EXPECT_EQ(GetCapture(), 0);

        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(bSpaceButton, 0);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(KeyRepeat, 3) << "the space bar's release keeps the arrow's step";
    });
    run.Run();
}

// Drawing without a mouse: the space bar presses the button where the
// keyboard cursor is, the arrows drag, the release finishes the wrap.
TEST_F(KeyboardTest, TheKeysDrawAWrapRectangle) {
    run.Then([&] {
        Command(IDM_WRAP);
        PutCursorAt(Main(), 100, 100);
        harness::KeyClick(Main(), Qt::Key_Right);  // onto the grid
        harness::KeyPress(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_NEW_WRAP);
        EXPECT_EQ(GetCapture(), 0);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
            harness::KeyClick(Main(), key);
        harness::KeyRelease(Main(), Qt::Key_Space);
        harness::DrainMessages();
        EXPECT_EQ(MouseState, MS_IDLE);
        EXPECT_EQ(bWrapExists, 1);
        EXPECT_EQ(rcWrap.right - rcWrap.left, 3);
        EXPECT_EQ(rcWrap.top - rcWrap.bottom, 2);
        EXPECT_EQ(GetCapture(), 0);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace viewtest
