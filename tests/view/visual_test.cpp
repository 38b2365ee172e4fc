// What a user sees: an existing chart on the screen grows and shrinks about
// the window's centre with Zoom In and Zoom Out, and moves with the scroll
// bars and with a right-button drag. The pictures are saved for a look.
#include "model/toggles.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/ink.h"
#include "tests/view/view_fixture.h"

#include <QAbstractSlider>
#include <QImage>
#include <QScrollBar>
#include <QWidget>

namespace viewtest {
namespace {

using VisualTest = ViewTest;

// Everything drawn dark in the client area is darker than this.
constexpr int kDrawnGray = 96;

QImage Shot(HWND hWnd, const char* name) {
    UpdateWindow(hWnd);
    QImage image = harness::SurfaceImage(hWnd);
    harness::SavePng(image, QString("view_") + name);
    return image;
}

TEST_F(VisualTest, ZoomScrollAndDragVisiblyMoveTheChart) {
    run.Then([&] {
        bShowCenter = 0;
        FontNumber = PrevFontNumber = 8;
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        RECT rc;
        GetClientRect(Main(), &rc);
        // Three boxes and a line around the grid point at the window's centre.
        POINT centre = {(INT16)(rc.right / 2), (INT16)(rc.bottom / 2)};
        ConvertPointDPtoGrid(Main(), &centre);
        AddObjectAt(centre.x - 12, centre.y + 6, centre.x - 2, centre.y + 1);
        AddObjectAt(centre.x + 2, centre.y + 6, centre.x + 12, centre.y + 1);
        AddObjectAt(centre.x - 5, centre.y - 2, centre.x + 5, centre.y - 8);
        AdjustChartLimits(Main());
        SendMessage(Main(), WM_COMMAND, IDM_REDRAW, 0);
        QRect start = testsupport::InkBox(Shot(Main(), "1_start"), kDrawnGray);
        ASSERT_FALSE(start.isEmpty());
        double cell = xCell;

        // The picture grows or shrinks by the cells' ratio about the
        // window's centre.
        auto expectScaledAboutTheCentre = [&](const QRect& now, double ratio) {
            double cx = rc.right / 2.0, cy = rc.bottom / 2.0;
            EXPECT_NEAR(now.width(), start.width() * ratio, 3 + ratio);
            EXPECT_NEAR(now.left() - cx, (start.left() - cx) * ratio, 3 + ratio);
            EXPECT_NEAR(now.top() - cy, (start.top() - cy) * ratio, 3 + ratio);
        };
        Command(IDM_ZOOMIN);
        QRect in = testsupport::InkBox(Shot(Main(), "2_zoomed_in"), kDrawnGray);
        EXPECT_GT(in.width(), start.width() * 3 / 2);
        expectScaledAboutTheCentre(in, xCell / cell);

        Command(IDM_ZOOMOUT);
        Command(IDM_ZOOMOUT);
        QRect out = testsupport::InkBox(Shot(Main(), "3_zoomed_out"), kDrawnGray);
        EXPECT_LT(out.width(), start.width() * 3 / 4);
        expectScaledAboutTheCentre(out, xCell / cell);

        Command(IDM_ZOOMIN);
        QRect back = testsupport::InkBox(Shot(Main(), "4_back"), kDrawnGray);
        EXPECT_NEAR(back.width(), start.width(), 4);

        // The horizontal bar's right arrow: the view moves right, the chart left.
        QScrollBar* hbar = nullptr;
        for (QScrollBar* bar : harness::OuterWidget(Main())->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Horizontal) hbar = bar;
        ASSERT_TRUE(hbar);
        hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        harness::DrainMessages();
        QRect scrolled = testsupport::InkBox(Shot(Main(), "5_scrolled"), kDrawnGray);
        EXPECT_NEAR(scrolled.left(), back.left() - rc.right / 4, 3);
        EXPECT_EQ(scrolled.top(), back.top());

        harness::MousePress(Main(), 400, 300, Qt::RightButton);
        harness::MouseMove(Main(), 380, 320, Qt::RightButton);
        harness::MouseRelease(Main(), 370, 320, Qt::RightButton);
        harness::DrainMessages();
        QRect dragged = testsupport::InkBox(Shot(Main(), "6_dragged"), kDrawnGray);
        EXPECT_NEAR(dragged.left(), scrolled.left() - 30, 1);
        EXPECT_NEAR(dragged.top(), scrolled.top() + 20, 1);
    });
    run.Run();
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

}  // namespace
}  // namespace viewtest
