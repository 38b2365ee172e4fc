// WIN.INI as the user (or another program) may have left it, read through
// GetProfileString and GetProfileInt as the program reads it: the default
// printer, the device list and one device's entry, into buffers of several
// sizes. Each answer must fit its buffer, end with its NUL (a list with two)
// and say its true length.
#include "fuzz/fuzz_program.h"
#include "output/output.h"
#include "platform/kernel/profile.h"
#include "shell/shell.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

std::filesystem::path g_iniPath;

void Check(bool ok) {
    if (!ok) std::abort();
}

// One answer into a buffer of nSize bytes with guard bytes after it.
std::vector<char> Ask(LPCSTR lpApp, LPCSTR lpKey, int nSize) {
    std::vector<char> buffer(nSize + 8, '\x7F');
    int n = GetProfileString(lpApp, lpKey, "dflt", buffer.data(), nSize);
    Check(n >= 0 && n <= (nSize > 1 ? nSize - 1 : 0));
    for (int i = nSize; i < nSize + 8; i++) Check(buffer[i] == '\x7F');
    if (nSize > 0) {
        Check(memchr(buffer.data(), 0, nSize) != nullptr);
        if (!lpApp || !lpKey) {
            // Two NULs end a list: the last name's and one more (or, cut,
            // two at the end of the buffer).
            Check(buffer[n] == '\0');
            Check(nSize < 2 || n == 0 || buffer[n - 1] == '\0' || (n + 1 < nSize && buffer[n + 1] == '\0'));
        } else {
            Check(buffer[n] == '\0');
        }
    }
    buffer.resize(nSize);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_iniPath = fuzz::StartProgram("profile_fuzzer") / "win.ini";
    platform::profile::SetProfilePath(g_iniPath.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteBytes(g_iniPath, data, size);
    for (int nSize : {1, 2, 16, 256}) {
        Ask("windows", "device", nSize);
        Ask("devices", NULL, nSize);
        Ask(NULL, NULL, nSize);
    }
    // The first keys of the list, each asked for as the program asks for a
    // device's entry (every lookup reads the whole file again: more keys add
    // time, not paths).
    std::vector<char> keys = Ask("devices", NULL, 256);
    int nKeys = 0;
    for (const char* lp = keys.data(); *lp && nKeys < 8; lp += strlen(lp) + 1, nKeys++) {
        Ask("devices", lp, 80);
        GetProfileInt("devices", lp, 7);
    }
    GetProfileInt("windows", "device", -1);
    szDevice[0] = '\0';
    DefaultOutputDevice(hWnd);
    szDevice[0] = '\0';
    return 0;
}
