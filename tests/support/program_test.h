// The fixture the program's suites share: the whole program run in-process
// (harness::ProgramRun), every message box it shows recorded and answered
// (the next of `answers`, else OK), menu commands sent as the menu sends
// them, and the chart store read slot by slot.
#pragma once

#include "model/chart.h"
#include "platform/harness/program.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace testsupport {

struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static HWND Main() { return harness::ProgramRun::MainWindow(); }
    // A menu command as the menu sends it, and what it posts.
    static void Command(WORD id);
    // The chart object in a slot (slot 0 included) and its text.
    static OBJECT ChartObject(int iSlot);
    static std::string ChartText(int iSlot);
    // The text of a dialog control.
    static std::string ItemText(HWND hDlg, int id);

    bool SawBox(const std::string& text) const { return CountBoxes(text) > 0; }
    int CountBoxes(const std::string& text) const;

    harness::ProgramRun run;
    std::vector<Box> boxes;
    std::deque<int> answers;  // answers for the next boxes (IDOK, IDYES, ...); then IDOK
};

}  // namespace testsupport
