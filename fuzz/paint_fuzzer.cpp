// Chart files through the program's own reader, then painted: the input is
// written to a file, read with ReadOurFileData as File Open reads it, and the
// main window is painted at the starting zoom level and at every level from
// the smallest one that shows text up to the largest, and back.
#include "files/files.h"
#include "fuzz/fuzz_program.h"
#include "model/diagnostic.h"
#include "shell/shell.h"
#include "view/view.h"

#include <cstdint>
#include <filesystem>

namespace {

std::filesystem::path g_chartPath;

// Handles what the window was sent, and every paint it needs.
void DrainAndPaint() {
    fuzz::Drain();
    UpdateWindow(hWnd);
}

void Zoom(WORD wCommand) {
    SendMessage(hWnd, WM_COMMAND, wCommand, 0);
    DrainAndPaint();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_chartPath = fuzz::StartProgram("paint_fuzzer") / "CHART.FLO";
    Zoom(IDM_ZOOMOUT);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteBytes(g_chartPath, data, size);
    if (OpenFile(g_chartPath.c_str(), &ofCurrent, OF_PARSE) == HFILE_ERROR) std::abort();
    lstrcpy(szFileName, "CHART.FLO");
    ReadOurFileData(hWnd);
    fuzz::CheckStore("chart store", hObjects, hData, CurHeader);
    AdjustChartLimits(hWnd);
    InvalidateRect(hWnd, NULL, TRUE);
    DrainAndPaint();

    // Every level from the smallest but two (no text) to the largest: the
    // inputs sweep up and down in turn, so each starts where the last ended.
    static bool bUp = true;
    for (int i = 0; i < 4; i++) Zoom(bUp ? IDM_ZOOMIN : IDM_ZOOMOUT);
    bUp = !bUp;

    ClearOurFileData(hWnd);
    return 0;
}
