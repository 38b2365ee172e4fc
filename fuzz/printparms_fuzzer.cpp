// The printing parameters a chart file stores (device, driver, port, the 1X
// and title fonts, page size and print scale), read with ReadOurFileData and
// taken as "Use existing printing parameters." takes them: the device looked
// up in the profile, the device context opened, both fonts measured and the
// page layout made. The profile lists a few devices; a device context that
// opens on anything the profile does not list, or on a port it does not
// give for that device, is a finding. No port names a file that exists, and
// no document is started, so nothing is written.
#include "files/files.h"
#include "fuzz/fuzz_program.h"
#include "model/diagnostic.h"
#include "model/printparms.h"
#include "output/output.h"
#include "shell/shell.h"
#include "shell/view.h"

#include <strings.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path g_chartPath;

struct Listed {
    const char* device;
    const char* driver;
    const char* port;
};
const Listed kListed[] = {{"PDF Printer", "PDF", "FILE:"},
                          {"Pen Plotter", "HPGL", "FILE:"},
                          {"Pen Plotter", "HPGL", "no-such-folder/plot.hpgl"},
                          {"Draft Printer", "DRAFT", "no-such-folder/draft.txt"}};

bool IsListed() {
    for (const Listed& l : kListed)
        if (strcasecmp(szDevice, l.device) == 0 && strcasecmp(szDriver, l.driver) == 0 && strcmp(szPort, l.port) == 0)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::path folder = fuzz::StartProgram("printparms_fuzzer");
    std::filesystem::create_directories(folder / ".config/orvane");
    std::ofstream(folder / ".config/orvane/win.ini") << "[windows]\ndevice=PDF Printer,PDF,FILE:\n"
                                                        "[devices]\nPDF Printer=PDF,FILE:\n"
                                                        "Pen Plotter=HPGL,FILE:,no-such-folder/plot.hpgl\n"
                                                        "Draft Printer=DRAFT,no-such-folder/draft.txt\n";
    std::filesystem::current_path(folder);
    g_chartPath = folder / "CHART.FLO";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteBytes(g_chartPath, data, size);
    if (OpenFile(g_chartPath.c_str(), &ofCurrent, OF_PARSE) == HFILE_ERROR) std::abort();
    lstrcpy(szFileName, "CHART.FLO");
    ReadOurFileData(hWnd);
    AdjustChartLimits(hWnd);
    if (UsePrinterDefaults(hWnd)) {
        if (!hPrinterDC || !IsListed()) {
            std::fprintf(stderr, "fuzz: a device the profile does not list was opened: %s,%s,%s\n", szDevice,
                         szDriver, szPort);
            std::abort();
        }
        GetNewFontHandle(hWnd, &lf1XFont);
        SetUpPageLayout(hWnd, hPrinterDC);
    }
    DeletePrinterDC(hWnd);
    fuzz::Drain();
    ClearOurFileData(hWnd);
    return 0;
}
