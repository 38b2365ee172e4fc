// Objects put into the chart store as the drawing modes leave them.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

namespace testsupport {

// The record of a shape of class `byClass` in the rectangle (grid units),
// its centre pt1, in the default pen colour at 1X.
OBJECT ShapeRecord(int left, int top, int right, int bottom, BYTE byClass, BYTE byType, BYTE byStyle);
// The record of a line from (x1, y1) to (x2, y2) (grid units) with the
// direction `byStyle` in the default pen colour, its rectangle not yet set.
OBJECT LineRecord(int x1, int y1, int x2, int y2, BYTE byStyle);
// The rectangle of the line's ends, widened by `nMargin` on every side.
void SetRectAroundEnds(LPOBJECT lpObject, int nMargin);
// Adds the object with its text to the chart; returns its slot.
INT16 AddToChart(HWND hWnd, OBJECT object, const char* text = "");
// A line from (x1, y1) to (x2, y2) (grid units) with the direction `byStyle`
// and its rectangle set as the program sets it; returns its slot.
INT16 AddChartLine(HWND hWnd, int x1, int y1, int x2, int y2, BYTE byStyle);

}  // namespace testsupport
