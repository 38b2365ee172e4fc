/*
 * Builds the window and the charts that painting benchmarks run on. MainWindow keeps its window in
 * the global hWnd, so a second call resizes the existing one. FillChart empties the program's
 * global chart and adds its objects one by one through AddObject. It hands the window on for
 * clearing, sizing and adding, so MainWindow comes first.
 */
#include "bench/bench_support.h"

#include "model/diagnostic.h"
#include "platform/core/handles.h"
#include "platform/dialog/message_box.h"
#include "render/render.h"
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
        hWnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN, 0, 0,
                            width, height, 0, 0, hInst, (LPSTR) "");
        ShowWindow(hWnd, SW_SHOWNORMAL);
    }
    // Grow the frame until the client area has the wanted size.
    for (int i = 0; i < 3; ++i) {
        RECT rcClient, rcWindow;
        GetClientRect(hWnd, &rcClient);
        GetWindowRect(hWnd, &rcWindow);
        // With 1920 wanted and a client width of 1904, dw is 16 and the frame widens by 16. After
        // three passes the window is returned at whatever size it has.
        int dw = width - rcClient.right, dh = height - rcClient.bottom;
        if (dw == 0 && dh == 0) break;
        MoveWindow(hWnd, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left + dw,
                   rcWindow.bottom - rcWindow.top + dh, TRUE);
    }
    return hWnd;
}

void FillChart(HWND hWnd, int count, const BYTE* classes, int classCount, int spanX, int spanY) {
    ClearOurFileData(hWnd);
    // The smallest column count that makes the cells about square: 100 objects on 200 x 100 units
    // give 15 columns, 7 rows and steps of 13 and 14. spanY must be above zero for the search to
    // end.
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
        // The same length of text for every object, so that charts of any size
        // are made of the same objects.
        std::snprintf(text, sizeof(text), "Step %04d", i);
        // Every type of each family in turn, sized around its text.
        int variant = (i / classCount) % 24;
        // The variant moves on once per round of classes: with seven classes, objects 0 to 6 get 0
        // and object 7 gets 1.
        switch (o.byClass) {
            case RECTANGLE: o.byType = (BYTE)(10 + variant); break;
            case DECISION: o.byType = (BYTE)(70 + variant); break;
            case CIRCLE: o.byType = (BYTE)(40 + variant); break;
            case LINE: o.byType = (BYTE)(100 + variant); break;
            case TEXT: o.byType = 130; break;
            default: o.byType = (BYTE)(160 + variant); break;
        }
        if (o.byClass == LINE) {
            o.byStyle = (BYTE)(ARROWUP + variant % 5);
            o.pt1 = {(INT16)(cx - 3), (INT16)cy};
            o.pt2 = {(INT16)(cx + 3), (INT16)cy};
            o.rcBound = {(INT16)(cx - 3), (INT16)(cy + 1), (INT16)(cx + 3), (INT16)(cy - 1)};
        } else {
            // An odd length is rounded up to even, so the 9 characters of "Step 0007" are sized as
            // 10.
            int nChars = (int)strlen(text);
            SetUpBoundingRect(hWnd, &o, nChars + (nChars & 1), 2, 1);
        }
        INT16 index;
        AddObject(hWnd, &hObjects, &hData, &o, text, &CurHeader, &index);
    }
}

}  // namespace bench
