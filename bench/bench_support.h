// Shared set-up for benchmarks that paint: the program's main window at a
// given client size, and charts of many objects.
#pragma once

#include "model/chart.h"
#include "platform/win16.h"

namespace bench {

// Registers the program's classes once and creates its main window with the
// given client size; diagnostics are answered without showing a box.
HWND MainWindow(int width, int height);

// Replaces the chart by `count` objects of the given classes in turn, laid
// out on a grid that covers about `spanX` x `spanY` grid units around the
// drawing area's origin.
void FillChart(HWND hWnd, int count, const BYTE* classes, int classCount, int spanX, int spanY);

}  // namespace bench
