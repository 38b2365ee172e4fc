// Clicks and drags on the drawing area with the real mouse, as Qt delivers
// it: the client point of a grid or logical point, a click, and a drag of
// the left button from one point to another, with what each event posts run
// before the next.
#pragma once

#include "platform/win16.h"

namespace testsupport {

// The client point (device units) of a grid point of the drawing area.
POINT GridToClient(HWND hWnd, int x, int y);
// The client point of a logical point (the chart's own units).
POINT LogicalToClient(HWND hWnd, int x, int y);
// A left click.
void ClickAt(HWND hWnd, POINT at);
// A press, a move half-way, a move to the end and the release.
void DragThroughMiddle(HWND hWnd, POINT from, POINT to);
// A press, `nSteps` moves at even steps along the way and the release.
void DragInSteps(HWND hWnd, POINT from, POINT to, int nSteps);

}  // namespace testsupport
