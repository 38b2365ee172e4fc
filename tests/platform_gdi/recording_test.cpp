// The recording DC: what it keeps, how it maps, and playback.
#include "canvas.h"

#include "platform/gdi/recording.h"

#include <gtest/gtest.h>

namespace {

using platform::CallId;
using platform::RecordedCall;

// Draws on a recording DC through ordinary GDI calls, then reads the calls back as data. One test
// compares the list with what the program passed, and the others cover its text form, the device
// figures the DC reports, and rendering. The last test ties the parts together: it replays the
// recorded list on a second canvas and expects the same image. Arguments stay in logical units, so
// MM_LOENGLISH coordinates come back with their negative y values. CreatePen leaves no entry; the
// pen shows up when it is selected, as style, width and colour.
TEST(Recording, KeepsCallsWithTheProgramsOwnArguments) {
    HDC dc = platform::CreateRecordingDC({});
    SetMapMode(dc, MM_LOENGLISH);
    HPEN pen = CreatePen(PS_DOT, 2, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, 10, -20);
    LineTo(dc, 30, -40);
    POINT pts[] = {{0, 0}, {5, -5}, {9, 0}};
    Polyline(dc, pts, 3);
    Rectangle(dc, 1, -1, 50, -30);
    Arc(dc, 0, 0, 10, -10, 10, -5, 5, 0);
    SetROP2(dc, R2_NOTXORPEN);
    TextOut(dc, 3, -4, "Hi", 2);
    RECT r = {0, 0, 100, -50};
    DrawText(dc, "Box", -1, &r, DT_CENTER | DT_NOCLIP);
    SelectObject(dc, old);

    // The count of -1 passed to DrawText is resolved, so the text arrives as Box and only the
    // rectangle and format remain as numbers. The last entry is the DC's initial pen coming back.
    const std::vector<RecordedCall> expected = {
        {CallId::SetMapMode, {MM_LOENGLISH}, ""},
        {CallId::SelectPen, {PS_DOT, 2, static_cast<int>(RGB(255, 0, 0))}, ""},
        {CallId::MoveTo, {10, -20}, ""},
        {CallId::LineTo, {30, -40}, ""},
        {CallId::Polyline, {0, 0, 5, -5, 9, 0}, ""},
        {CallId::Rectangle, {1, -1, 50, -30}, ""},
        {CallId::Arc, {0, 0, 10, -10, 10, -5, 5, 0}, ""},
        {CallId::SetROP2, {R2_NOTXORPEN}, ""},
        {CallId::TextOut, {3, -4}, "Hi"},
        {CallId::DrawText, {0, 0, 100, -50, DT_CENTER | DT_NOCLIP}, "Box"},
        {CallId::SelectPen, {PS_SOLID, 0, 0}, ""},
    };
    EXPECT_EQ(platform::RecordedCalls(dc), expected) << platform::FormatCalls(platform::RecordedCalls(dc));

    // Entries 2 to 6 run from MoveTo to Arc; mapping mode, pen, raster operation and text do not
    // count as geometry.
    const std::vector<RecordedCall> geometry = {
        expected[2], expected[3], expected[4], expected[5], expected[6],
    };
    EXPECT_EQ(platform::GeometryCalls(platform::RecordedCalls(dc)), geometry);
    platform::ClearRecordedCalls(dc);
    EXPECT_TRUE(platform::RecordedCalls(dc).empty());
    DeleteDC(dc);
    DeleteObject(pen);
}

TEST(Recording, FormatsCallsReadably) {
    EXPECT_EQ(platform::FormatCall({CallId::LineTo, {10, -20}, ""}), "LineTo(10, -20)");
    EXPECT_EQ(platform::FormatCall({CallId::TextOut, {1, 2}, "Hi"}), "TextOut(1, 2, \"Hi\")");
    // A newline follows the last call too.
    EXPECT_EQ(platform::FormatCalls({{CallId::MoveTo, {0, 0}, ""}, {CallId::LineTo, {1, 1}, ""}}),
              "MoveTo(0, 0)\nLineTo(1, 1)\n");
}

TEST(Recording, ReportsTheDeviceItStandsFor) {
    platform::RecordingOptions plotter;
    plotter.technology = DT_PLOTTER;
    plotter.pixelsPerInch = 300;
    plotter.size = QSize(3000, 2400);
    HDC dc = platform::CreateRecordingDC(plotter);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_PLOTTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3000);
    // 2400 pixels at 300 per inch are 8 inches, or 203.2 mm, reported as a whole number.
    EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 203);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    SetMapMode(dc, MM_LOENGLISH);
    // A unit is 0.01 inch and y points up, so 100 becomes 300 pixels and -200 becomes 600 pixels
    // down.
    POINT p = {100, -200};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 600);
    // Without renderImage there are no pixels to read, and GetPixel gives CLR_INVALID.
    EXPECT_EQ(platform::RecordingImage(dc), nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFFFu);
    DeleteDC(dc);
}

TEST(Recording, RendersWhenAskedAndPlaysBackToTheSamePixels) {
    platform::RecordingOptions options;
    options.size = QSize(40, 30);
    options.renderImage = true;
    HDC rec = platform::CreateRecordingDC(options);
    SelectObject(rec, GetStockObject(NULL_BRUSH));
    HPEN pen = CreatePen(PS_DASH, 0, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(rec, pen);
    Ellipse(rec, 2, 2, 38, 28);
    SetROP2(rec, R2_NOTXORPEN);
    MoveTo(rec, 0, 15);
    LineTo(rec, 40, 15);
    SelectObject(rec, old);
    // The pen is gone before playback, so the recorded style, width and colour must be enough to
    // draw with.
    DeleteObject(pen);
    ASSERT_NE(platform::RecordingImage(rec), nullptr);
    QImage recorded = platform::RecordingImage(rec)->copy();
    // R2_NOTXORPEN over white leaves the pen colour, hence plain blue here.
    EXPECT_EQ(recorded.pixel(5, 15), qRgb(0, 0, 255));

    Canvas target(40, 30);
    platform::PlayRecordedCalls(target.dc, platform::RecordedCalls(rec));
    EXPECT_EQ(target.Image(), recorded);
    DeleteDC(rec);
}

}  // namespace
