// Device contexts on a real window: drawing lands in the window's backing
// image at once and the touched rectangle is reported for showing.
#include "platform/window/window_dc.h"
#include "platform/window/window_record.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

// Leaves all messages to DefWindowProc, so the window adds no drawing of its own to what a test
// puts in the image.
LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// Before a test body runs, the window's backing image is a white 120 by 80 field, so an untouched
// pixel reads 0xFFFFFF through At and a drawn black one reads 0. Rectangles the surface reports
// are united in dirty.
class WindowDC : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "GdiTestWindow";
        // The result is not asserted because SetUp registers the same class name again for later
        // tests; the window handle below is what must be valid.
        RegisterClass(&wc);
        hwnd = CreateWindow("GdiTestWindow", "gdi", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, wc.hInstance, nullptr);
        ASSERT_NE(hwnd, 0);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        QCoreApplication::processEvents();
        window = platform::FindWindowRecord(hwnd);
        ASSERT_NE(window, nullptr);
        window->surface.Resize(QSize(120, 80));
        window->surface.Image().fill(Qt::white);
        // The handler goes in after the resize and the fill, so neither of them counts as drawing
        // and dirty starts empty.
        window->surface.SetDirtyHandler([this](const QRect& r) { dirty |= r; });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is taken off before the window goes. The pointer
        // is null when SetUp stopped early or the test destroyed the window itself.
        if (window) window->surface.SetDirtyHandler(nullptr);
        DestroyWindow(hwnd);
    }
    QRgb At(int x, int y) { return window->surface.Image().pixel(x, y) & 0xFFFFFF; }

    HWND hwnd = 0;
    platform::Window* window = nullptr;
    QRegion dirty;
};

// The window is told once, when the DC is released, of all that changed.
TEST_F(WindowDC, DrawingOutsidePaintLandsInTheImageAtOnceAndIsShownOnRelease) {
    HDC dc = GetDC(hwnd);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    MoveTo(dc, 10, 10);
    LineTo(dc, 40, 10);
    EXPECT_EQ(At(10, 10), 0u);
    EXPECT_EQ(At(39, 10), 0u);
    // LineTo leaves out its end point: from x = 10 to 40 it sets 10 to 39, the 30 pixels looked
    // for in dirty below.
    EXPECT_EQ(At(40, 10), 0xFFFFFFu);
    RECT r = {50, 50, 60, 60};
    InvertRect(dc, &r);
    EXPECT_TRUE(dirty.isEmpty()) << "gathered until the release";
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_TRUE(dirty.contains(QRect(10, 10, 30, 1)));
    EXPECT_TRUE(dirty.contains(QRect(50, 50, 10, 10)));
    EXPECT_EQ(At(55, 55), 0u) << "drawing stays after the DC is gone";
    EXPECT_EQ(GetMapMode(dc), 0) << "released";
}

// A DC that is kept (or a control drawing itself) is shown when the
// program next asks for a message.
TEST_F(WindowDC, WhatAKeptDCDrewIsShownAtTheNextMessage) {
    HDC dc = GetDC(hwnd);
    MoveTo(dc, 25, 20);
    LineTo(dc, 25, 30);
    EXPECT_TRUE(dirty.isEmpty());
    // Gives GetMessage something to return, so the loop ends at WM_USER instead of waiting.
    PostMessage(hwnd, WM_USER, 0, 0);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0) && msg.message != WM_USER) DispatchMessage(&msg);
    EXPECT_TRUE(dirty.contains(QRect(25, 20, 1, 10)));
    ReleaseDC(hwnd, dc);
}

TEST_F(WindowDC, PaintDCIsClippedToThePaintRegion) {
    HDC dc = platform::CreateWindowDC(hwnd, QRegion(QRect(0, 0, 20, 20)));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 100, 60, PATCOPY);
    EXPECT_EQ(At(19, 19), 0u);
    // The fill asks for 100 by 60, but the clip ends at x = 19, so column 20 stays white.
    EXPECT_EQ(At(20, 19), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(dc, 30, 30), 0xFFFFFFFFu);
    platform::FreeWindowDC(dc);
}

TEST_F(WindowDC, ADCOutlivingItsWindowFailsQuietly) {
    HDC dc = GetDC(hwnd);
    window->surface.SetDirtyHandler(nullptr);
    // Cleared so that TearDown does not follow a record whose window is already destroyed.
    window = nullptr;
    DestroyWindow(hwnd);
    MoveTo(dc, 0, 0);
    // With no image left LineTo still reports success, while GetPixel gives 0xFFFFFFFF, its value
    // for no pixel.
    EXPECT_TRUE(LineTo(dc, 10, 10));
    EXPECT_EQ(GetPixel(dc, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(GetDC(hwnd), 0);
    ReleaseDC(hwnd, dc);
}

TEST(ScreenDC, MeasuresWithoutPixels) {
    HDC dc = GetDC(0);
    ASSERT_NE(dc, 0);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    // A screen DC can be measured and drawn on without error, yet has no pixel to read back.
    EXPECT_TRUE(LineTo(dc, 10, 10));
    EXPECT_EQ(GetPixel(dc, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ReleaseDC(0, dc), 1);
}

}  // namespace
