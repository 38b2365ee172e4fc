#include "bench/bench_support.h"

#include "platform/core/handles.h"
#include "platform/dialog/message_box.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

namespace bench {

HWND MainWindow(int width, int height) {
    static bool registered = false;
    platform::SetMessageBoxHandler([](const platform::MessageBoxRecord&) { return IDOK; });
    if (!registered) {
        hInst = platform::ProgramInstance();
        InitOrvaneFirst(hInst);
        registered = true;
    }
    if (!IsWindow(hWnd)) {
        hWnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                            0, 0, width, height, NULL, NULL, hInst, (LPSTR) "");
        ShowWindow(hWnd, SW_SHOWNORMAL);
    }
    // Grow the frame until the client area has the wanted size.
    for (int i = 0; i < 3; ++i) {
        RECT rcClient, rcWindow;
        GetClientRect(hWnd, &rcClient);
        GetWindowRect(hWnd, &rcWindow);
        int dw = width - rcClient.right, dh = height - rcClient.bottom;
        if (dw == 0 && dh == 0) break;
        MoveWindow(hWnd, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left + dw,
                   rcWindow.bottom - rcWindow.top + dh, TRUE);
    }
    return hWnd;
}

void FillChart(HWND hWnd, int count, const BYTE* classes, int classCount, int spanX, int spanY) {
    ClearOurFileData(hWnd);
    int columns = 1;
    while (columns * columns * spanY < count * spanX) ++columns;
    int rows = (count + columns - 1) / columns;
    int stepX = spanX / columns, stepY = spanY / (rows ? rows : 1);
    if (stepX < 1) stepX = 1;
    if (stepY < 1) stepY = 1;
    for (int i = 0; i < count; ++i) {
        OBJECT o;
        memset(&o, 0, sizeof(o));
        o.byClass = classes[i % classCount];
        int cx = -spanX / 2 + (i % columns) * stepX;
        int cy = spanY / 2 - (i / columns) * stepY;
        o.pt1 = {(INT16)cx, (INT16)cy};
        o.byPenColor = 20;
        o.byTextMag = 1;
        o.byStyle = 16;
        char text[32];
        std::snprintf(text, sizeof(text), "Step %d", i);
        if (o.byClass == LINE) {
            o.byStyle = 13;
            o.pt1 = {(INT16)(cx - 3), (INT16)cy};
            o.pt2 = {(INT16)(cx + 3), (INT16)cy};
            o.rcBound = {(INT16)(cx - 3), (INT16)(cy + 1), (INT16)(cx + 3), (INT16)(cy - 1)};
        } else {
            o.rcBound = {(INT16)(cx - 5), (INT16)(cy + 2), (INT16)(cx + 5), (INT16)(cy - 2)};
        }
        INT16 index;
        AddObject(hWnd, &hObjects, &hData, &o, text, &CurHeader, &index);
    }
}

}  // namespace bench
