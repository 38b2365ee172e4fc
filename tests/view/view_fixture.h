// Runs the whole program in-process for the view tests: message boxes are
// recorded and answered OK, a subclass procedure counts what the main
// window receives, and small helpers build charts and read the view.
#pragma once

#include "tests/support/program_test.h"

#include <vector>

namespace viewtest {

using testsupport::Box;

class ViewTest : public testsupport::ProgramTest {
protected:
    // Counts the messages the main window receives from now on.
    void Spy();
    int Count(UINT message) const;

public:
    // Adds an object with the given bounds (grid units) to the chart.
    static void AddObjectAt(int left, int top, int right, int bottom);
    // The client area's size in logical units.
    static INT16 ClientWidthLP();
    static INT16 ClientHeightLP();
    // What a bar shows for a scroll position (kept within its range).
    static int BarPosFor(int nBar, int nPos);
    // Menu-bar positions shown highlighted.
    static std::vector<UINT> HighlightedPositions();
};

}  // namespace viewtest
