// Lines put into the chart store as the Lines mode leaves them.
#pragma once

#include "platform/win16.h"

namespace testsupport {

// A line from (x1, y1) to (x2, y2) (grid units) with the direction `byStyle`
// and its rectangle set as the program sets it; returns its slot.
INT16 AddChartLine(HWND hWnd, int x1, int y1, int x2, int y2, BYTE byStyle);

}  // namespace testsupport
