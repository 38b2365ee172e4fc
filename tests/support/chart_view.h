// The main window's view of the chart for a test: logical (0, 0) brought to
// the middle of the client area, so that charts around it are in view, and
// the whole client area painted afresh.
#pragma once

#include "platform/win16.h"

namespace testsupport {

void CentreViewOrigin(HWND hWnd);
void RepaintWhole(HWND hWnd);

}  // namespace testsupport
