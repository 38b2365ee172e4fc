// File names as the command line, a file manager or a dialog may give them,
// of any length and any bytes, through the messages and titles that carry
// them: the chart that cannot be opened ("Cannot open: %s"), every export
// whose output cannot be written ("Error writing %s"), the read error and
// the window title. Every name sits in a folder that does not exist (its
// separators are taken out), so nothing is ever written; the sanitizers
// catch a text that runs past its buffer.
#include "files/files.h"
#include "fuzz/fuzz_program.h"
#include "model/chartfile.h"
#include "model/diagnostic.h"
#include "output/export.h"
#include "shell/shell.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

std::string g_missingFolder;

// A chart of one box with text, for the exports to draw.
void FillChart() {
    OBJECT o{};
    o.byClass = RECTANGLE;
    o.byType = 10;
    o.byStyle = TEXT_CENTER;
    o.rcBound = {-4, 2, 4, -2};
    o.byTextMag = 1;
    o.byPenColor = 20;
    char szText[] = "Box";
    INT16 iIndex = 0;
    AddObject(hWnd, &hObjects, &hData, &o, szText, &CurHeader, &iIndex);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_missingFolder = (fuzz::StartProgram("path_fuzzer") / "no-such-folder").string() + "/";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string name;
    for (size_t i = 0; i < size; i++) {
        char c = static_cast<char>(data[i]);
        if (c == '\0') continue;
        name += c == '/' || c == '\\' ? '_' : c;
    }
    const std::string path = g_missingFolder + name;
    const char* lpszPath = path.c_str();

    FillChart();
    ExportChartBitmap(lpszPath, 9);
    ExportChartSvg(lpszPath, 9);
    ExportChartPdf(lpszPath);
    ExportChartMetaFile(lpszPath);
    ExportChartFile(lpszPath);
    ShowReadError(hWnd, lpszPath);
    SetTitle(hWnd, lpszPath);
    SetTitle(hWnd, name.c_str());
    LoadChartForExport(lpszPath);
    LoadChartForExport(name.c_str());
    fuzz::Drain();
    fuzz::CheckStore("chart store", hObjects, hData, CurHeader);
    ClearOurFileData(hWnd);
    szFileName[0] = '\0';
    return 0;
}
