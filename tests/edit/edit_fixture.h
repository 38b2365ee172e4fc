// Runs the whole program in-process for the editing tests: message boxes
// are recorded and answered OK, dialogs are answered from a script through
// their real widgets, and small helpers build charts and read the window.
#pragma once

#include "model/chart.h"
#include "platform/harness/dialog_script.h"
#include "platform/harness/program.h"
#include "platform/win16.h"

#include <gtest/gtest.h>
#include <QImage>

#include <string>
#include <vector>

namespace edittest {

struct Box {
    std::string caption;
    std::string text;
    UINT type;
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static HWND Main() { return harness::ProgramRun::MainWindow(); }
    // A menu command as the menu sends it, and what it posts.
    static void Command(WORD id);
    // Adds an object to the chart (grid units); returns its slot.
    static INT16 AddShape(int left, int top, int right, int bottom, BYTE byClass = RECTANGLE, BYTE byType = 10);
    static INT16 AddLine(int x1, int y1, int x2, int y2);
    // The chart object in a slot.
    static OBJECT ChartObject(int iSlot);
    static std::string ChartText(int iSlot);
    // The client point (device units) of a grid point of the drawing area.
    static POINT ClientPointOfGrid(int x, int y);
    // A press, moves and a release of the left button through Qt.
    static void Drag(POINT from, POINT to);
    // The text of a dialog control.
    static std::string ItemText(HWND hDlg, int id);
    // The pixels of a control's or window's surface.
    static QImage Pixels(HWND hWnd);
    // Pixels that are not white.
    static int InkCount(const QImage& image);
    static int InkWidth(const QImage& image);

    bool SawBox(const std::string& text) const;

    harness::ProgramRun run;
    harness::DialogScript dialogs;
    std::vector<Box> boxes;
};

}  // namespace edittest
