/*
 * Builds charts and sends mouse input in the running program's main window, then reads its pixels
 * back, so that a test can compare what editing left on the screen with a full repaint. The
 * helpers keep no state of their own and act on the chart and view current at the call.
 */
#include "tests/editing/editing_fixture.h"

#include "edit/edit.h"
#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/chart_objects.h"
#include "tests/support/chart_view.h"
#include "tests/support/mouse_drag.h"

#include <cstring>

namespace editingtest {

void EditingTest::SetUp() {
    // The base set-up comes first, then the centring step is queued ahead of the steps a test
    // adds.
    ProgramTest::SetUp();
    // Logical (0, 0) in the middle of the window, so that charts around it
    // are in view.
    run.Then([] {
        testsupport::CentreViewOrigin(Main());
        FreshPaint();
    });
}

INT16 EditingTest::AddShape(int left, int top, int right, int bottom, BYTE byClass, const char* text) {
    BYTE byType;
    // The class picks a type from its own family, so DECISION gets 70 and both MOREOBJECTS classes
    // share 160.
    switch (byClass) {
        case DECISION: byType = 70; break;
        case CIRCLE: byType = 40; break;
        case TEXT: byType = 0; break;
        case MOREOBJECTS1:
        case MOREOBJECTS2: byType = 160; break;
        default: byType = 10; break;
    }
    return testsupport::AddToChart(Main(), testsupport::ShapeRecord(left, top, right, bottom, byClass, byType, 16),
                                   text);
}

INT16 EditingTest::AddLine(int x1, int y1, int x2, int y2, BYTE byStyle) {
    return testsupport::AddChartLine(Main(), x1, y1, x2, y2, byStyle);
}

POINT EditingTest::GridPoint(int x, int y) { return testsupport::GridToClient(Main(), x, y); }

POINT EditingTest::LogicalPoint(int x, int y) { return testsupport::LogicalToClient(Main(), x, y); }

void EditingTest::Drag(POINT from, POINT to, int nSteps) { testsupport::DragInSteps(Main(), from, to, nSteps); }

void EditingTest::Click(POINT at) { testsupport::ClickAt(Main(), at); }

QImage EditingTest::Pixels() { return harness::SurfaceImage(Main()); }

QImage EditingTest::FreshPaint() {
    // This replaces what is on the screen, so take Pixels() first when the two are to be compared.
    testsupport::RepaintWhole(Main());
    return Pixels();
}

int DifferentPixels(const QImage& a, const QImage& b) {
    // Sizes that differ give -1, which no count can equal, so a check for 0 fails.
    if (a.size() != b.size()) return -1;
    int n = 0;
    // The mask drops alpha: 0xFF102030 and 0x00102030 count as equal.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

}  // namespace editingtest
