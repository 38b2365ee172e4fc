// Runs the whole program in-process for the view tests: message boxes are
// recorded and answered OK, a subclass procedure counts what the main
// window receives, and small helpers build charts and read the view.
#pragma once

#include "model/chart.h"
#include "platform/harness/program.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {

struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static HWND Main() { return harness::ProgramRun::MainWindow(); }

    // Counts the messages the main window receives from now on.
    void Spy();
    int Count(UINT message) const;
    bool SawBox(const std::string& text) const;
    int CountBoxes(const std::string& text) const;

public:
    // A menu command as the menu sends it, with the highlight it posts.
    static void Command(WORD id);
    // Adds an object with the given bounds (grid units) to the chart.
    static void AddObjectAt(int left, int top, int right, int bottom);
    // The client area's size in logical units.
    static INT16 ClientWidthLP();
    static INT16 ClientHeightLP();
    // What a bar shows for a scroll position (kept within its range).
    static int BarPosFor(int nBar, int nPos);
    // Menu-bar positions shown highlighted.
    static std::vector<UINT> HighlightedPositions();

    harness::ProgramRun run;
    std::vector<Box> boxes;
};

}  // namespace viewtest
