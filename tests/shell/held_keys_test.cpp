// Keys held down in the main window, fed as Qt reports them: a press, then a
// release and a press flagged as auto-repeat for each repeat, then the real
// release. The program sees one key-down, repeated key-downs and one key-up.
#include "edit/edit.h"
#include "model/chart.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/chart_objects.h"
#include "view/view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace shelltest {
namespace {

HWND Main() { return harness::ProgramRun::MainWindow(); }

// Qt's key event for the main window, at a moment in milliseconds.
void SendKey(QEvent::Type type, Qt::Key key, bool repeat, quint64 at) {
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QString(" ") : QString(), repeat);
    event.setTimestamp(at);
    QApplication::sendEvent(harness::ClientWidget(Main()), &event);
}

// Holds `key` for `repeats` repeats; `each` runs after the press and after
// every repeat, once the program has read it.
void HoldKey(Qt::Key key, int repeats, const std::function<void(int)>& each) {
    quint64 at = 1000;
    SendKey(QEvent::KeyPress, key, false, at);
    harness::DrainMessages();
    each(1);
    for (int k = 2; k <= repeats + 1; ++k) {
        at += 33;
        SendKey(QEvent::KeyRelease, key, true, at);
        SendKey(QEvent::KeyPress, key, true, at);
        harness::DrainMessages();
        each(k);
    }
    SendKey(QEvent::KeyRelease, key, false, at + 200);
    harness::DrainMessages();
}

void AddRectangle(int left, int top, int right, int bottom) {
    testsupport::AddToChart(Main(), testsupport::ShapeRecord(left, top, right, bottom, RECTANGLE, 10, 16));
}

POINT CursorClient() {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(Main(), &pt);
    return pt;
}

void PutCursorAt(POINT client) {
    ClientToScreen(Main(), &client);
    SetCursorPos(client.x, client.y);
    harness::DrainMessages();
}

// Logical (0, 0) in the middle of the window.
void CentreTheOrigin() {
    RECT rc;
    GetClientRect(Main(), &rc);
    INT16 w = rc.right, h = rc.bottom;
    ConvertXDistanceDtoL(Main(), &w);
    ConvertYDistanceDtoL(Main(), &h);
    SetViewOrigin(Main(), -w / 2, h / 2);
    InvalidateRect(Main(), NULL, TRUE);
    harness::DrainMessages();
}

// The space bar is the left button: held down over four nested rectangles
// in Erase mode it is one press and one release, which erase one of them.
TEST_F(ShellTest, HoldingTheSpaceBarInEraseModeErasesOneObject) {
    run.Then([&] {
        CentreTheOrigin();
        for (int i = 0; i < 4; ++i) AddRectangle(-8 + 2 * i, 8 - 2 * i, 8 - 2 * i, -8 + 2 * i);
        Command(IDM_ERASE);
        POINT centre = {0, 0};
        ConvertPointLPtoDP(Main(), &centre);
        PutCursorAt(centre);
        Spy();
        HoldKey(Qt::Key_Space, 6, [](int) {
            EXPECT_EQ(bSpaceButton, 1);
            EXPECT_EQ(CurHeader.NumberOfObjects - 1, 4) << "nothing is erased while the key is held";
        });
        EXPECT_EQ(bSpaceButton, 0);
        EXPECT_EQ(CurHeader.NumberOfObjects - 1, 3);
        EXPECT_EQ(Count(WM_KEYDOWN, VK_SPACE), 7);
        EXPECT_EQ(Count(WM_KEYUP, VK_SPACE), 1);
        EXPECT_EQ(MouseState, MS_IDLE);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// Held, the Right arrow moves the keyboard cursor 1, 2, 3, ... grid steps.
TEST_F(ShellTest, HoldingTheRightArrowMovesByGrowingSteps) {
    run.Then([&] {
        RECT rc;
        GetClientRect(Main(), &rc);
        PutCursorAt(POINT{2, (INT16)(rc.bottom / 2)});
        int previous = 0;
        int grown = 0;
        HoldKey(Qt::Key_Right, 6, [&](int k) {
            POINT pt = CursorClient();
            ASSERT_LT(pt.x, rc.right - 1) << "the window is wide enough for this walk";
            ConvertPointDPtoLP(Main(), &pt);
            EXPECT_EQ(pt.x % xCell, 0) << "on the grid";
            const int index = pt.x / xCell;
            // The first step starts off the grid; every later one is k cells.
            if (k > 1) {
                EXPECT_EQ(index - previous, k) << "repeat " << k;
                ++grown;
            }
            previous = index;
            EXPECT_EQ(KeyRepeat, k + 1);
        });
        EXPECT_EQ(grown, 6);
        EXPECT_EQ(KeyRepeat, 1) << "the release starts over";
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace shelltest
