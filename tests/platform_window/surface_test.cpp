// Painting into the backing image, sizes, scroll bars.
#include "platform/harness/input.h"
#include "window_fixture.h"

#include <QScrollBar>
#include <QWidget>

namespace {

// The mask drops the alpha byte, so opaque red compares as 0xFF0000. QRgb has red in the high byte
// and COLORREF in the low one: a pixel set with RGB(0, 0, 255) reads back here as 0x0000FF.
QRgb Pixel(HWND hwnd, int x, int y) { return harness::SurfaceImage(hwnd).pixel(x, y) & 0xFFFFFF; }

// Searches the whole widget tree and finds hidden bars as well, which lets a test ask whether a
// bar is visible. Returns null when no bar has this orientation.
QScrollBar* Bar(HWND hwnd, Qt::Orientation orientation) {
    for (QScrollBar* bar : harness::OuterWidget(hwnd)->findChildren<QScrollBar*>())
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

// Keeps the order of the log and pairs the scroll code in wParam with the position in the low word
// of lParam. The high word is dropped, so a test that cares about it has to look at the log
// entries.
std::vector<std::pair<WPARAM, WORD>> ScrollMessages(const std::vector<Logged>& log, UINT message) {
    std::vector<std::pair<WPARAM, WORD>> result;
    for (const Logged& l : log)
        if (l.message == message) result.emplace_back(l.wParam, LOWORD(l.lParam));
    return result;
}

}  // namespace

TEST_F(WindowTest, EraseFillsOnlyTheInvalidPartWithTheClassBrush) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 0, red);
    DispatchAll();  // the first paint erases everything
    EXPECT_EQ(Pixel(hwnd, 1, 1), 0xFF0000u);

    // Paint the window white, then erase a part.
    HDC hdc = GetDC(hwnd);
    // Taller than the window, so it covers the client area whatever the frame takes; drawing
    // outside is clipped.
    RECT all = {0, 0, 200, 200};
    FillRect(hdc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    ReleaseDC(hwnd, hdc);
    // Starts as TRUE so that the check below fails if the handler never runs.
    BOOL fErase = TRUE;
    handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        fErase = ps.fErase;
        EndPaint(h, &ps);
        return 0;
    };
    RECT part = {10, 10, 20, 20};
    InvalidateRect(hwnd, &part, TRUE);
    DispatchAll();
    EXPECT_FALSE(fErase);  // the class brush did it
    // The right and bottom edges of a RECT are exclusive: (19,19) is the last pixel erased, while
    // (20,20) and, one pixel to the left of the part, (9,15) stay white.
    EXPECT_EQ(Pixel(hwnd, 10, 10), 0xFF0000u);
    EXPECT_EQ(Pixel(hwnd, 19, 19), 0xFF0000u);
    EXPECT_EQ(Pixel(hwnd, 20, 20), 0xFFFFFFu);
    EXPECT_EQ(Pixel(hwnd, 9, 15), 0xFFFFFFu);

    // Without erase the old pixels stay.
    ClearLog();
    // The handler still calls BeginPaint, but with no erase requested it sends no WM_ERASEBKGND,
    // and the white stays.
    InvalidateRect(hwnd, &all, FALSE);
    DispatchAll();
    EXPECT_TRUE(Messages(WM_ERASEBKGND).empty());
    EXPECT_EQ(Pixel(hwnd, 30, 30), 0xFFFFFFu);
    // The window class refers to this brush for its erasing, so it is deleted only after the last
    // paint.
    DeleteObject(red);
}

TEST_F(WindowTest, SystemColourBrushesErase) {
    // A class background may be a system colour index plus one in place of a brush handle; the
    // added one keeps index 0 apart from a null brush.
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 0, (HBRUSH)(COLOR_BACKGROUND + 1));
    DispatchAll();
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    // COLORREF and QRgb order their bytes differently, so the colour is rebuilt from its parts.
    // Comparing the raw values would swap red and blue.
    EXPECT_EQ(Pixel(hwnd, 5, 5), qRgb(GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)) & 0xFFFFFFu);
}

TEST_F(WindowTest, PaintingOnlyTouchesTheUpdateRegion) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    handler = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        RECT all = {0, 0, 300, 300};
        // The fill asks for far more than was invalidated; the device context from BeginPaint
        // clips it to the update region.
        FillRect(hdc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
        EndPaint(h, &ps);
        return 0;
    };
    RECT a = {0, 0, 10, 10};
    RECT b = {50, 50, 60, 60};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    DispatchAll();
    EXPECT_EQ(Pixel(hwnd, 5, 5), 0u);
    EXPECT_EQ(Pixel(hwnd, 55, 55), 0u);
    // The pixel (30,30) lies inside the bounding box (0,0)-(60,60) of the two squares. That it
    // stays white shows that the clipping follows the region itself and not rcPaint.
    EXPECT_EQ(Pixel(hwnd, 30, 30), 0xFFFFFFu);  // between the two: not in the region
    harness::SavePng(harness::SurfaceImage(hwnd), "window_update_region");
}

TEST_F(WindowTest, ResizingTheFramePostsSizeAndRedrawsAsTheClassAsks) {
    struct Case {
        UINT classStyle;
        bool wholeInvalid;
    };
    // With both redraw styles a change of size invalidates the whole client area, so the update
    // starts at 0. Without them only the new strip is invalid, which starts at the old right edge.
    for (Case c : {Case{CS_HREDRAW | CS_VREDRAW, true}, Case{0, false}}) {
        HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, c.classStyle);
        DispatchAll();
        HDC hdc = GetDC(hwnd);
        SetPixel(hdc, 3, 3, RGB(0, 0, 255));
        ReleaseDC(hwnd, hdc);
        RECT before;
        GetClientRect(hwnd, &before);
        ClearLog();
        // The width goes from 200 to 260 and the height stays, so the client area must grow by
        // exactly 60 in one direction.
        harness::OuterWidget(hwnd)->resize(260, 150);
        EXPECT_TRUE(Messages(WM_SIZE).empty());  // posted, not sent
        RECT update;
        // The update region and the surface already have their new state here, before the posted
        // WM_SIZE has been read.
        ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
        EXPECT_EQ(update.left, c.wholeInvalid ? 0 : before.right);
        EXPECT_EQ(Pixel(hwnd, 3, 3), 0x0000FFu);  // the surface keeps its pixels
        MSG msg;
        // The filter picks WM_SIZE out of whatever else the resize left waiting.
        ASSERT_TRUE(PeekMessage(&msg, hwnd, WM_SIZE, WM_SIZE, PM_REMOVE));
        EXPECT_EQ(msg.wParam, SIZENORMAL);
        EXPECT_EQ(LOWORD(msg.lParam), before.right + 60);
        EXPECT_EQ(HIWORD(msg.lParam), before.bottom);
        EXPECT_EQ(harness::SurfaceImage(hwnd).width(), before.right + 60);
    }
}

TEST_F(WindowTest, ScrollBarActionsArePostedAndTheBarDoesNotMoveByItself) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
    SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
    SetScrollPos(hwnd, SB_VERT, 50, TRUE);
    DispatchAll();
    QScrollBar* vbar = Bar(hwnd, Qt::Vertical);
    ASSERT_NE(vbar, nullptr);
    ASSERT_TRUE(vbar->isVisible());
    ClearLog();
    // Each action turns into a posted WM_VSCROLL. A QScrollBar left to itself would end at its
    // minimum after these three; here it has to stay at 50 until the program calls SetScrollPos.
    vbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    vbar->triggerAction(QAbstractSlider::SliderPageStepSub);
    vbar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(vbar->value(), 50);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 50);

    // Dragging the thumb: tracking positions, the final position, the end.
    vbar->setSliderDown(true);
    // Moving the held slider gives SB_THUMBTRACK with 70. Letting go gives SB_THUMBPOSITION with
    // 70 and then SB_ENDSCROLL, and the value still remains 50.
    vbar->setSliderPosition(70);
    vbar->setSliderDown(false);
    EXPECT_EQ(vbar->value(), 50);
    DispatchAll();
    // Only the two thumb codes carry a position; the others have 0 there.
    const std::vector<std::pair<WPARAM, WORD>> expected = {
        {SB_LINEDOWN, 0}, {SB_PAGEUP, 0}, {SB_TOP, 0}, {SB_THUMBTRACK, 70}, {SB_THUMBPOSITION, 70}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(ScrollMessages(log, WM_VSCROLL), expected);
    // The high word is where a scroll bar control would give its handle; 0 means the window's own
    // bar.
    for (const Logged& l : Messages(WM_VSCROLL)) EXPECT_EQ(HIWORD(l.lParam), 0);

    // The program moves it.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 70, TRUE), 50);
    EXPECT_EQ(vbar->value(), 70);
    // SetScrollPos returns the previous position, here 70, and not the one it sets. The 500 is cut
    // to the upper limit of 100.
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 500, TRUE), 70);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 100);  // kept in the range

    QScrollBar* hbar = Bar(hwnd, Qt::Horizontal);
    ClearLog();
    hbar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    DispatchAll();
    // Horizontal bars share the codes of vertical ones: SB_LINEUP is one step to the left.
    EXPECT_EQ(ScrollMessages(log, WM_HSCROLL), (std::vector<std::pair<WPARAM, WORD>>{{SB_LINEUP, 0}}));
}

TEST_F(WindowTest, AnEmptyRangeHidesTheBarAndGrowsTheClientArea) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
    DispatchAll();
    RECT before;
    GetClientRect(hwnd, &before);
    ClearLog();
    // Equal limits leave nothing to scroll, so the bar goes away and its width, SM_CXVSCROLL, is
    // added to the client area. The height does not change.
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    RECT after;
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.right, before.right + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_FALSE(Bar(hwnd, Qt::Vertical)->isVisible());
    std::vector<Logged> sizes = Messages(WM_SIZE);  // sent at once
    // The message is in the log with no dispatch in between, unlike the WM_SIZE after a resize of
    // the frame, which is posted.
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), after.right);
    EXPECT_EQ(harness::SurfaceImage(hwnd).width(), after.right);

    SetScrollRange(hwnd, SB_HORZ, 0, 0, TRUE);
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.bottom, before.bottom + GetSystemMetrics(SM_CYHSCROLL));
    // Limits may be negative; the bar is shown because they differ. The client area returns to its
    // first width.
    SetScrollRange(hwnd, SB_VERT, -200, 0, TRUE);  // back again
    GetClientRect(hwnd, &after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_TRUE(Bar(hwnd, Qt::Vertical)->isVisible());
    int lo, hi;
    GetScrollRange(hwnd, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, -200);
    EXPECT_EQ(hi, 0);
}

TEST_F(WindowTest, ScrollWindowMovesPixelsAndInvalidatesWhatIsUncovered) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    HDC hdc = GetDC(hwnd);
    SetPixel(hdc, 20, 30, RGB(0, 255, 0));
    ReleaseDC(hwnd, hdc);
    // Moves the content 5 to the right and 10 up, so the pixel at (20,30) lands on (25,20). Its
    // old place receives the white pixel from (15,40).
    ScrollWindow(hwnd, 5, -10, nullptr, nullptr);
    EXPECT_EQ(Pixel(hwnd, 25, 20), 0x00FF00u);
    EXPECT_EQ(Pixel(hwnd, 20, 30), 0xFFFFFFu);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    RECT client;
    GetClientRect(hwnd, &client);
    // The update rectangle is the box around both strips: the left one, 5 wide, reaches the top,
    // and the lower one, 10 high, reaches the bottom.
    EXPECT_EQ(update.left, 0);  // the strip at the left and the one at the bottom
    EXPECT_EQ(update.bottom, client.bottom);
    EXPECT_EQ(update.top, 0);
}

TEST_F(WindowTest, DrawingOutsidePaintStaysOnScreen) {
    HWND hwnd = MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DispatchAll();
    HDC hdc = GetDC(hwnd);
    RECT r = {0, 0, 8, 8};
    FillRect(hdc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    ReleaseDC(hwnd, hdc);
    QWidget* client = harness::ClientWidget(hwnd);
    client->repaint();  // an exposure only shows the image again
    QImage shown = client->grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2) & 0xFFFFFF, 0u);
    EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    RECT update;
    // Showing the image again is no invalidation, so the program is not asked to paint.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

// A child window with WS_BORDER: a one-pixel black frame inside its
// rectangle, the client area inside the frame.
TEST_F(WindowTest, BorderedChildShowsABlackFrameAroundItsClientArea) {
    HWND parent =
        MakeTopLevel(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // For a child window the menu argument holds its id, here 7. The position 20, 10 is relative
    // to the parent's client area.
    HWND child = CreateWindow(RegisterTestClass(0, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))), "Memory",
                              WS_CHILD | WS_BORDER, 20, 10, 60, 30, parent, static_cast<HMENU>(7),
                              GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(child, 0);
    ShowWindow(child, SW_SHOWNORMAL);
    UpdateWindow(child);
    DispatchAll();

    RECT client;
    GetClientRect(child, &client);
    // The frame takes one pixel on each side: 60 - 2 = 58 and 30 - 2 = 28, while the window
    // rectangle keeps its full 60 by 30.
    EXPECT_EQ(client.right, 58);
    EXPECT_EQ(client.bottom, 28);
    RECT outer;
    GetWindowRect(child, &outer);
    EXPECT_EQ(outer.right - outer.left, 60);
    EXPECT_EQ(outer.bottom - outer.top, 30);
    POINT origin = {0, 0};
    ClientToScreen(child, &origin);
    EXPECT_EQ(origin.x - outer.left, 1);
    EXPECT_EQ(origin.y - outer.top, 1);

    // What the screen shows of the parent's client area, the child on it.
    const QImage shown = harness::ClientWidget(parent)->grab().toImage();
    // Coordinates are those of the parent's client area. The child covers x from 20 to 20 + 60 - 1
    // = 79 and y from 10 to 39, which gives the probes below.
    auto at = [&](int x, int y) { return shown.pixel(x, y) & 0xFFFFFF; };
    const QRgb black = 0, white = 0xFFFFFF, gray = 0xC0C0C0;
    struct Probe {
        int x, y;
        QRgb expected;
    };
    const Probe probes[] = {
        {20, 10, black}, {79, 10, black}, {20, 39, black}, {79, 39, black},  // the corners
        {50, 10, black}, {50, 39, black}, {20, 25, black}, {79, 25, black},  // the edges
        {21, 11, gray},  {78, 38, gray},  {50, 25, gray},                    // the client area
        {19, 25, white}, {80, 25, white}, {50, 9, white},  {50, 40, white},  // the parent outside
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;

    // The window's own widget holds the frame; its client image (what the
    // program paints) is the inside only.
    const QImage own = harness::OuterWidget(child)->grab().toImage();
    ASSERT_EQ(own.size(), QSize(60, 30));
    EXPECT_EQ(own.pixel(0, 0) & 0xFFFFFF, black);
    EXPECT_EQ(own.pixel(59, 29) & 0xFFFFFF, black);
    EXPECT_EQ(own.pixel(1, 1) & 0xFFFFFF, gray);
    // Two pixels smaller each way than the widget, so a program that paints its whole client area
    // cannot overwrite the frame.
    EXPECT_EQ(harness::SurfaceImage(child).size(), QSize(58, 28));

    // Drawing at the client's origin lands inside the frame.
    HDC hdc = GetDC(child);
    SetPixel(hdc, 0, 0, RGB(255, 0, 0));
    ReleaseDC(child, hdc);
    DispatchAll();
    // The child's client pixel (0,0) lies at 20 + 1, 10 + 1 in the parent.
    EXPECT_EQ(harness::ClientWidget(parent)->grab().toImage().pixel(21, 11) & 0xFFFFFF, 0xFF0000u);

    // Moved and made larger, the frame follows its rectangle.
    MoveWindow(child, 30, 20, 80, 40, TRUE);
    DispatchAll();
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 78);
    EXPECT_EQ(client.bottom, 38);
    const QImage moved = harness::ClientWidget(parent)->grab().toImage();
    EXPECT_EQ(moved.pixel(30, 20) & 0xFFFFFF, black);
    // The last pixel of the moved window: 30 + 80 - 1 = 109 and 20 + 40 - 1 = 59. The client area
    // ends one pixel before it, at (108,58).
    EXPECT_EQ(moved.pixel(109, 59) & 0xFFFFFF, black);
    // The old rectangle did not reach this point, so grey here also shows that the added area was
    // erased.
    EXPECT_EQ(moved.pixel(108, 58) & 0xFFFFFF, gray);
    EXPECT_EQ(moved.pixel(110, 59) & 0xFFFFFF, white);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
}
