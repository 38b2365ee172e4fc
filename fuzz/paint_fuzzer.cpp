// Chart files through the program's own reader, then painted: the input is
// written to a file, read with ReadOurFileData as File Open reads it, and the
// main window is painted at the starting zoom level and at every level from
// the smallest one that shows text up to the largest, and back.
//
// The main window is made once, as WinMain makes it; message boxes are
// answered at once (the reader shows them for damaged files), so an input
// runs without anyone at the keyboard.
#include "files/files.h"
#include "model/chart.h"
#include "model/diagnostic.h"
#include "platform/core/handles.h"
#include "platform/dialog/message_box.h"
#include "platform/window/system.h"
#include "render/render.h"
#include "shell/shell.h"
#include "shell/view.h"

#include <unistd.h>
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path g_chartPath;

// Handles what the window was sent, and every paint it needs.
void Drain() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    UpdateWindow(hWnd);
}

void Zoom(WORD wCommand) {
    SendMessage(hWnd, WM_COMMAND, wCommand, 0);
    Drain();
}

int Dismiss(const platform::MessageBoxRecord& record) {
    switch (record.type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL: return IDCANCEL;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A folder of its own for the chart file, and a home without WIN.INI.
    char pattern[] = "/tmp/orvane-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    std::filesystem::path folder = pattern;
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
    g_chartPath = folder / "CHART.FLO";

    static int argc = 1;
    static char name[] = "paint_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    platform::InitializeSystem();
    platform::SetMessageBoxHandler(Dismiss);

    hInst = platform::ProgramInstance();
    if (!InitOrvane(hInst, 0)) std::abort();
    hWnd = CreateWindow(szAppName, szAppName, WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, NULL, NULL, hInst, (LPVOID) "");
    if (hWnd == NULL) std::abort();
    ShowWindow(hWnd, SW_SHOWNORMAL);
    // A small window: what a paint costs grows with it, what it reaches
    // does not.
    MoveWindow(hWnd, 0, 0, 400, 300, TRUE);
    Drain();
    Zoom(IDM_ZOOMOUT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(g_chartPath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (OpenFile(g_chartPath.c_str(), &ofCurrent, OF_PARSE) == HFILE_ERROR) std::abort();
    lstrcpy(szFileName, "CHART.FLO");
    ReadOurFileData(hWnd);
    AdjustChartLimits(hWnd);
    InvalidateRect(hWnd, NULL, TRUE);
    Drain();

    // Every level from the smallest but two (no text) to the largest: the
    // inputs sweep up and down in turn, so each starts where the last ended.
    static bool bUp = true;
    for (int i = 0; i < 4; i++) Zoom(bUp ? IDM_ZOOMIN : IDM_ZOOMOUT);
    bUp = !bUp;

    ClearOurFileData(hWnd);
    return 0;
}
