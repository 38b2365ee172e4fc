/*
 * Records the traffic of test windows: one static window procedure appends each message to the
 * running fixture's log, offers it to the test's handler and falls back to DefWindowProc when
 * there is no answer. The procedure finds the fixture through the static current pointer, so SetUp
 * has to run before a window is made or its messages go unlogged. A test creates windows, pumps
 * the queue with DispatchAll and then reads the log filtered by message or by window.
 */
#include "window_fixture.h"

#include <QCoreApplication>
#include <string>

WindowTest* WindowTest::current = nullptr;

void WindowTest::SetUp() { current = this; }

void WindowTest::TearDown() {
    // Handlers often capture the test body's locals by reference, and those are gone by now.
    handler = nullptr;
    current = nullptr;
}

LRESULT WindowTest::TestProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (current) {
        // Logging comes before the handler, so messages the handler sends itself appear after the
        // one that caused them.
        current->log.push_back({hWnd, message, wParam, lParam});
        if (current->handler)
            if (auto answer = current->handler(hWnd, message, wParam, lParam)) return *answer;
    }
    return DefWindowProc(hWnd, message, wParam, lParam);
}

const char* WindowTest::RegisterTestClass(UINT style, HBRUSH background) {
    classNames.push_back("TestWnd" + std::to_string(++classCount));
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = TestProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = classNames.back().c_str();
    EXPECT_TRUE(RegisterClass(&wc));
    return classNames.back().c_str();
}

HWND WindowTest::MakeTopLevel(DWORD style, int width, int height, UINT classStyle, HBRUSH background) {
    const char* cls = RegisterTestClass(classStyle, background);
    HWND hwnd = CreateWindow(cls, "Test", style, 10, 10, width, height, 0, 0, GetModuleHandle(nullptr), nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

HWND WindowTest::MakeChild(HWND parent, int x, int y, int width, int height, int id, DWORD style) {
    // Children share the first registered class, including its style and brush.
    const char* cls = classNames.empty() ? RegisterTestClass() : classNames.front().c_str();
    HWND hwnd = CreateWindow(cls, "Child", WS_CHILD | style, x, y, width, height, parent, static_cast<HMENU>(id),
                             GetModuleHandle(nullptr), nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
}

int WindowTest::DispatchAll() {
    MSG msg;
    int count = 0;
    QCoreApplication::processEvents();
    // The cap ends the loop even if a window keeps posting to itself.
    while (count < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has already removed WM_QUIT, so it is posted again with its exit code
            // for the next loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        ++count;
    }
    return count;
}

std::vector<Logged> WindowTest::Messages(UINT message) const {
    std::vector<Logged> result;
    for (const Logged& l : log)
        if (l.message == message) result.push_back(l);
    return result;
}

std::vector<UINT> WindowTest::MessagesOf(HWND hwnd) const {
    std::vector<UINT> result;
    for (const Logged& l : log)
        if (l.hwnd == hwnd) result.push_back(l.message);
    return result;
}
