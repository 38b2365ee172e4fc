#include "tests/editing/editing_fixture.h"

#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/chart_lines.h"
#include "tests/support/chart_view.h"
#include "tests/support/mouse_drag.h"

#include <cstring>

namespace editingtest {

void EditingTest::SetUp() {
    ProgramTest::SetUp();
    // Logical (0, 0) in the middle of the window, so that charts around it
    // are in view.
    run.Then([] {
        testsupport::CentreViewOrigin(Main());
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
    return testsupport::AddChartLine(Main(), x1, y1, x2, y2, byStyle);
}

POINT EditingTest::GridPoint(int x, int y) { return testsupport::GridToClient(Main(), x, y); }

POINT EditingTest::LogicalPoint(int x, int y) {
    POINT pt = {(INT16)x, (INT16)y};
    ConvertPointLPtoDP(Main(), &pt);
    return pt;
}

void EditingTest::Drag(POINT from, POINT to, int nSteps) { testsupport::DragInSteps(Main(), from, to, nSteps); }

void EditingTest::Click(POINT at) {
    harness::Click(Main(), at.x, at.y);
    harness::DrainMessages();
}

QImage EditingTest::Pixels() { return harness::SurfaceImage(Main()); }

QImage EditingTest::FreshPaint() {
    testsupport::RepaintWhole(Main());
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
