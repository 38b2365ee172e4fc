// Shared helpers of the shape tests: objects in logical units, recording
// DCs, the expected drawing calls written as each test's table of types lists
// them, and
// the diagnostics the drawers report (message boxes are answered here).
#pragma once

#include "model/chart.h"
#include "platform/gdi/recording.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace shapestest {

// Expected geometry calls, formatted as the recording DC formats them.
class Expect {
public:
    Expect& M(int x, int y) { return Add(platform::CallId::MoveTo, {x, y}); }
    Expect& L(int x, int y) { return Add(platform::CallId::LineTo, {x, y}); }
    Expect& Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
        return Add(platform::CallId::Arc, {l, t, r, b, x3, y3, x4, y4});
    }
    Expect& Ellipse(int l, int t, int r, int b) { return Add(platform::CallId::Ellipse, {l, t, r, b}); }
    Expect& Rect(int l, int t, int r, int b) { return Add(platform::CallId::Rectangle, {l, t, r, b}); }
    Expect& RoundRect(int l, int t, int r, int b, int w, int h) {
        return Add(platform::CallId::RoundRect, {l, t, r, b, w, h});
    }
    Expect& Poly(const std::vector<int>& xy) { return Add(platform::CallId::Polyline, xy); }
    Expect& Pixel(int x, int y, COLORREF cr) { return Add(platform::CallId::SetPixel, {x, y, (int)cr}); }
    // Move to the first point, a line to each of the others.
    Expect& Path(std::initializer_list<std::pair<int, int>> pts);
    // The outline box: one Rectangle for a wide pen, four lines for width 0.
    Expect& Box(int l, int t, int r, int b, int w);

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    Expect& Add(platform::CallId id, const std::vector<int>& args);
    std::vector<std::string> m_calls;
};

// The geometry calls recorded on hDC since the last clear.
std::vector<std::string> Recorded(HDC hDC);

// A shape of the given class and type whose rectangle (logical units) is rc
// and whose pt1 is the rectangle's centre; black solid pen of width 0.
OBJECT MakeShape(BYTE byClass, BYTE byType, RECT rc);
OBJECT MakeLine(BYTE byType, BYTE byStyle, POINT pt1, POINT pt2);

// A recording DC (no image unless asked) with a fixed-pitch font selected,
// in MM_LOENGLISH when bLoEnglish.
HDC NewRecordingDC(int nTechnology = DT_RASDISPLAY, bool bImage = false, bool bLoEnglish = false, int nWidth = 800,
                   int nHeight = 600);

// Every test: diagnostics are collected instead of shown; globals of the
// drawers start as on the screen.
class ShapesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> diagnostics;
};

// "(x, y) ..." of a call list, for failure messages.
std::string Joined(const std::vector<std::string>& calls);

}  // namespace shapestest
