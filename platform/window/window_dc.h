// Device contexts on a window's backing image, for BeginPaint and GetDC.
#pragma once

#include "platform/win16.h"

#include <QRegion>

namespace platform {

// A DC that draws into the window's Surface, clipped to `clip` (device
// pixels of the client area; an empty region means the whole client area).
// Returns 0 for a window without a surface.
HDC CreateWindowDC(HWND hWnd, const QRegion& clip);
// Frees a DC made by CreateWindowDC and marks what it drew as dirty.
void FreeWindowDC(HDC hDC);

}  // namespace platform
