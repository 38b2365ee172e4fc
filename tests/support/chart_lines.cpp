/*
 * Builds a line record, has SetLineRect work out its rectangle from the finished fields, and adds
 * it with empty text to the global chart store.
 */
#include "tests/support/chart_lines.h"

#include "edit/edit.h"
#include "model/chart.h"

#include <gtest/gtest.h>

namespace testsupport {

INT16 AddChartLine(HWND hWnd, int x1, int y1, int x2, int y2, BYTE byStyle) {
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
    // A failed add marks the test failed but still returns.
    EXPECT_TRUE(AddObject(hWnd, &hObjects, &hData, &object, (LPSTR) "", &CurHeader, &index));
    return index;
}

}  // namespace testsupport
