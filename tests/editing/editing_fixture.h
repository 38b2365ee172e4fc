// Runs the whole program in-process for the editing-mode tests: message
// boxes are recorded and answered OK, dialogs are answered from a script,
// and small helpers build charts, drive the real mouse and read the window.
#pragma once

#include "platform/harness/dialog_script.h"
#include "tests/support/program_test.h"

#include <QImage>

#include <string>

namespace editingtest {

using testsupport::Box;

class EditingTest : public testsupport::ProgramTest {
protected:
    void SetUp() override;

public:
    // Adds a shape (grid units, pt1 at the centre) or a line with the
    // given direction; returns its slot.
    static INT16 AddShape(int left, int top, int right, int bottom, BYTE byClass = 10, const char* text = "");
    static INT16 AddLine(int x1, int y1, int x2, int y2, BYTE byStyle);
    static int Count() { return CurHeader.NumberOfObjects - 1; }
    // The client point (device units) of a grid point, and of a logical one.
    static POINT GridPoint(int x, int y);
    static POINT LogicalPoint(int x, int y);
    // The left button through Qt: press, moves along the way, release.
    static void Drag(POINT from, POINT to, int nSteps = 2);
    static void Click(POINT at);
    static QImage Pixels();
    // The window as a fresh paint of the whole client area draws it.
    static QImage FreshPaint();

    harness::DialogScript dialogs;
};

// Two images differ in this many pixels.
int DifferentPixels(const QImage& a, const QImage& b);

}  // namespace editingtest
