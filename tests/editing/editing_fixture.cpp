#include "tests/editing/editing_fixture.h"

#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"

#include <cstring>

namespace editingtest {

void EditingTest::SetUp() {
    ProgramTest::SetUp();
    // Logical (0, 0) in the middle of the window, so that charts around it
    // are in view.
    run.Then([] {
        RECT rc;
        GetClientRect(Main(), &rc);
        INT16 w = rc.right, h = rc.bottom;
        ConvertXDistanceDtoL(Main(), &w);
        ConvertYDistanceDtoL(Main(), &h);
        SetViewOrigin(Main(), -w / 2, h / 2);
        FreshPaint();
    });
}

INT16 EditingTest::AddShape(int left, int top, int right, int bottom, BYTE byClass, const char* text) {
    OBJECT object = {};
    object.byClass = byClass;
    switch (byClass) {
        case DECISION: object.byType = 70; break;
        case CIRCLE: object.byType = 40; break;
        case TEXT: object.byType = 0; break;
        case MOREOBJECTS1:
        case MOREOBJECTS2: object.byType = 160; break;
        default: object.byType = 10; break;
    }
    object.byStyle = 16;
    object.byPenColor = 20;
    object.byTextMag = 1;
    SetRect(&object.rcBound, left, top, right, bottom);
    object.pt1.x = (INT16)((left + right) / 2);
    object.pt1.y = (INT16)((top + bottom) / 2);
    INT16 index = 0;
    EXPECT_TRUE(AddObject(Main(), &hObjects, &hData, &object, (LPSTR)text, &CurHeader, &index));
    return index;
}

INT16 EditingTest::AddLine(int x1, int y1, int x2, int y2, BYTE byStyle) {
    OBJECT object = {};
    object.byClass = LINE;
    object.byType = 100;
    object.byStyle = byStyle;
    object.byPenColor = 20;
    object.byTextMag = 1;
    object.pt1 = {(INT16)x1, (INT16)y1};
    object.pt2 = {(INT16)x2, (INT16)y2};
    SetLineRect(&object);
    INT16 index = 0;
    EXPECT_TRUE(AddObject(Main(), &hObjects, &hData, &object, (LPSTR) "", &CurHeader, &index));
    return index;
}

POINT EditingTest::GridPoint(int x, int y) { return LogicalPoint(x * xCell, y * xCell); }

POINT EditingTest::LogicalPoint(int x, int y) {
    POINT pt = {(INT16)x, (INT16)y};
    ConvertPointLPtoDP(Main(), &pt);
    return pt;
}

void EditingTest::Drag(POINT from, POINT to, int nSteps) {
    harness::MousePress(Main(), from.x, from.y);
    harness::DrainMessages();
    for (int i = 1; i <= nSteps; i++) {
        harness::MouseMove(Main(), from.x + (to.x - from.x) * i / nSteps, from.y + (to.y - from.y) * i / nSteps,
                           Qt::LeftButton);
        harness::DrainMessages();
    }
    harness::MouseRelease(Main(), to.x, to.y);
    harness::DrainMessages();
}

void EditingTest::Click(POINT at) {
    harness::Click(Main(), at.x, at.y);
    harness::DrainMessages();
}

QImage EditingTest::Pixels() { return harness::SurfaceImage(Main()); }

QImage EditingTest::FreshPaint() {
    InvalidateRect(Main(), NULL, TRUE);
    UpdateWindow(Main());
    harness::DrainMessages();
    return Pixels();
}

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

}  // namespace editingtest
