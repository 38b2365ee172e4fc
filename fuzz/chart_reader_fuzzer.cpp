// Chart files through the program's own reader alone, as File Open reads
// them: whatever the reader accepts must leave a chart store that describes
// itself; whatever it refuses, the store it leaves as well.
#include "files/files.h"
#include "fuzz/fuzz_program.h"
#include "model/diagnostic.h"
#include "shell/shell.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {
std::filesystem::path g_chartPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_chartPath = fuzz::StartProgram("chart_reader_fuzzer") / "CHART.FLO";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteBytes(g_chartPath, data, size);
    if (OpenFile(g_chartPath.c_str(), &ofCurrent, OF_PARSE) == HFILE_ERROR) std::abort();
    lstrcpy(szFileName, "CHART.FLO");
    ReadOurFileData(hWnd);
    fuzz::CheckStore("chart store", hObjects, hData, CurHeader);
    ClearOurFileData(hWnd);
    return 0;
}
