/*
 * Makes shape and line records and adds them to the global chart store through AddObject, the
 * program's own routine. The record makers touch no store, so a test can change a record before
 * AddToChart stores it.
 */
#include "tests/support/chart_objects.h"

#include "edit/edit.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

OBJECT ShapeRecord(int left, int top, int right, int bottom, BYTE byClass, BYTE byType, BYTE byStyle) {
    OBJECT object = {};
    object.byClass = byClass;
    object.byType = byType;
    object.byStyle = byStyle;
    object.byPenColor = 20;
    object.byTextMag = 1;
    SetRect(&object.rcBound, left, top, right, bottom);
    // Left 0, top 4, right 6, bottom 0 give the centre (3, 2).
    object.pt1.x = (INT16)((left + right) / 2);
    object.pt1.y = (INT16)((top + bottom) / 2);
    return object;
}

INT16 AddToChart(HWND hWnd, OBJECT object, const char* text) {
    std::string copy = text;
    INT16 index = 0;
    EXPECT_TRUE(AddObject(hWnd, &hObjects, &hData, &object, copy.data(), &CurHeader, &index));
    return index;
}

OBJECT LineRecord(int x1, int y1, int x2, int y2, BYTE byStyle) {
    OBJECT object = {};
    object.byClass = LINE;
    object.byType = 100;
    object.byStyle = byStyle;
    object.byPenColor = 20;
    object.pt1 = {(INT16)x1, (INT16)y1};
    object.pt2 = {(INT16)x2, (INT16)y2};
    return object;
}

void SetRectAroundEnds(LPOBJECT lpObject, int nMargin) {
    const int x1 = lpObject->pt1.x, y1 = lpObject->pt1.y, x2 = lpObject->pt2.x, y2 = lpObject->pt2.y;
    // Grid y grows upwards, so top takes the larger y: ends (7, 2) and (13, 2) with margin 1 give
    // left 6, top 3, right 14, bottom 1.
    SetRect(&lpObject->rcBound, (x1 < x2 ? x1 : x2) - nMargin, (y1 > y2 ? y1 : y2) + nMargin,
            (x1 > x2 ? x1 : x2) + nMargin, (y1 < y2 ? y1 : y2) - nMargin);
}

INT16 AddChartLine(HWND hWnd, int x1, int y1, int x2, int y2, BYTE byStyle) {
    OBJECT object = LineRecord(x1, y1, x2, y2, byStyle);
    object.byTextMag = 1;
    SetLineRect(&object);
    return AddToChart(hWnd, object);
}

}  // namespace testsupport
