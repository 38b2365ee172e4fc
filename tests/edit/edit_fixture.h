// Runs the whole program in-process for the editing tests: message boxes
// are recorded and answered OK, dialogs are answered from a script through
// their real widgets, and small helpers build charts and read the window.
#pragma once

#include "platform/harness/dialog_script.h"
#include "tests/support/program_test.h"

#include <QImage>

#include <string>

namespace edittest {

using testsupport::Box;

class EditTest : public testsupport::ProgramTest {
public:
    // Adds an object to the chart (grid units); returns its slot.
    static INT16 AddShape(int left, int top, int right, int bottom, BYTE byClass = RECTANGLE, BYTE byType = 10);
    static INT16 AddLine(int x1, int y1, int x2, int y2);
    // The client point (device units) of a grid point of the drawing area.
    static POINT ClientPointOfGrid(int x, int y);
    // A press, moves and a release of the left button through Qt.
    static void Drag(POINT from, POINT to);
    // The pixels of a control's or window's surface.
    static QImage Pixels(HWND hWnd);
    // Pixels that are not white.
    static int InkCount(const QImage& image);
    static int InkWidth(const QImage& image);

    harness::DialogScript dialogs;
};

}  // namespace edittest
