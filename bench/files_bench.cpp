// Reading and writing the largest chart on disk: 2338 objects and about
// 60000 bytes of text, through the file commands' routines with a real file
// in a temporary folder.
#include "bench/bench_support.h"
#include "files/files.h"
#include "model/chart.h"
#include "model/chartfile.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}

// The main window with a chart of 2338 shapes whose texts fill some 60000
// bytes, to be saved as CHART.FLO in a fresh temporary folder.
HWND SetUpChart() {
    if (Folder().empty()) {
        char pattern[] = "/tmp/orvbench-XXXXXX";
        Folder() = mkdtemp(pattern);
        std::filesystem::current_path(Folder());
        std::atexit(RemoveFolder);
    }
    HWND hMain = bench::MainWindow(800, 600);
    ClearOurFileData(hMain);
    for (int i = 1; i < MAXOBJECTSLOTS; ++i) {
        OBJECT o{};
        o.byClass = (BYTE)(RECTANGLE + i % 3);
        o.byType = 10;
        o.byStyle = TEXT_CENTER;
        o.rcBound = {(INT16)(i % 50 * 10), (INT16)(i / 50 * 10 + 4), (INT16)(i % 50 * 10 + 8), (INT16)(i / 50 * 10)};
        o.pt1 = {(INT16)(i % 50 * 10 + 4), (INT16)(i / 50 * 10 + 2)};
        o.byTextMag = 1;
        o.byPenColor = 20;
        std::string text(i < 1547 ? 25 : 24, (char)('A' + i % 26));
        INT16 iIndex;
        AddObject(hMain, &hObjects, &hData, &o, text.data(), &CurHeader, &iIndex);
    }
    lstrcpy(szFileName, "CHART.FLO");
    OpenFile("CHART.FLO", &ofCurrent, OF_CREATE | OF_WRITE);
    _lclose(OpenFile("CHART.FLO", &ofCurrent, OF_REOPEN | OF_WRITE));
    return hMain;
}

void Counters(benchmark::State& state) {
    state.counters["objects"] = CurHeader.NumberOfObjects - 1;
    state.counters["text_bytes"] = (double)CurHeader.dwDataSize;
    state.SetBytesProcessed((int64_t)state.iterations() *
                            (int64_t)(sizeof(HEADER) + sizeof(INIPARMS) + sizeof(INIPARM3) +
                                      CurHeader.NumberOfObjects * sizeof(OBJECT) + CurHeader.dwDataSize));
}

// Save: a new file beside the old one, committed to the disk and renamed
// over it.
void BM_WriteOurFileData(benchmark::State& state) {
    HWND hMain = SetUpChart();
    for (auto _ : state) {
        if (!WriteOurFileData(hMain)) state.SkipWithError("write failed");
    }
    Counters(state);
}

// The file format alone: the records and the data area on an open handle,
// without commit and rename.
void BM_WriteObjectsAndData(benchmark::State& state) {
    HWND hMain = SetUpChart();
    OFSTRUCT of;
    int iFile = OpenFile("FORMAT.FLO", &of, OF_CREATE | OF_WRITE);
    for (auto _ : state) {
        _llseek(iFile, 0L, 0);
        if (!WriteObjects(hMain, iFile) || !WriteData(hMain, iFile)) state.SkipWithError("write failed");
    }
    _lclose(iFile);
    Counters(state);
}

// Open: the whole file read back into the chart's blocks.
void BM_ReadOurFileData(benchmark::State& state) {
    HWND hMain = SetUpChart();
    WriteOurFileData(hMain);
    for (auto _ : state) {
        if (!ReadOurFileData(hMain)) state.SkipWithError("read failed");
    }
    Counters(state);
}

}  // namespace

BENCHMARK(BM_WriteOurFileData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteObjectsAndData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOurFileData)->Unit(benchmark::kMicrosecond);
