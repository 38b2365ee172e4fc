/*
 * Adds shapes and lines to the running program's chart, drags the mouse in its window, and
 * measures what was drawn. The builders and the drag act on the main window through the shared
 * test helpers. The ink measures read just the image they are given, so a test grabs a surface
 * with Pixels first and then measures that copy.
 */
#include "tests/edit/edit_fixture.h"

#include "platform/harness/input.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/support/chart_objects.h"
#include "tests/support/mouse_drag.h"

#include <cstring>

namespace edittest {

INT16 EditTest::AddShape(int left, int top, int right, int bottom, BYTE byClass, BYTE byType) {
    return testsupport::AddToChart(Main(), testsupport::ShapeRecord(left, top, right, bottom, byClass, byType, 16));
}

INT16 EditTest::AddLine(int x1, int y1, int x2, int y2) {
    OBJECT object = testsupport::LineRecord(x1, y1, x2, y2, 14);
    // A line's rectangle reaches past its ends.
    testsupport::SetRectAroundEnds(&object, 3);
    return testsupport::AddToChart(Main(), object);
}

POINT EditTest::ClientPointOfGrid(int x, int y) { return testsupport::GridToClient(Main(), x, y); }

void EditTest::Drag(POINT from, POINT to) { testsupport::DragThroughMiddle(Main(), from, to); }

QImage EditTest::Pixels(HWND hWnd) { return harness::SurfaceImage(hWnd); }

int EditTest::InkCount(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

int EditTest::InkWidth(const QImage& image) {
    // These starting values make an image without ink return 0. Ink in columns 3 and 7 alone gives
    // 7 - 3 + 1 = 5, gaps included.
    int lo = image.width(), hi = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return hi < lo ? 0 : hi - lo + 1;
}

}  // namespace edittest
