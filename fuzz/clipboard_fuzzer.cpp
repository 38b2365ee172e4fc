// Whatever another program may put on the clipboard under the program's
// three format names, read with MoveClipboardToList as Paste reads it. The
// input is the header block (its first 12 bytes, or fewer), then a byte
// pair giving the length of the objects block (little-endian), the objects
// block, and the text block (the rest). Bit 0 to 2 of the length's high
// byte leave out one of the three formats. A call that accepts must give
// lists that describe themselves; one that refuses leaves the lists it was
// given as they were; the chart is never touched.
#include "clipboard/clipboard.h"
#include "fuzz/fuzz_program.h"
#include "model/diagnostic.h"
#include "model/oldlist.h"
#include "shell/shell.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An empty block is not put: the heap gives no block of 0 bytes.
void Put(UINT uFormat, const uint8_t* data, size_t size) {
    if (size == 0) return;
    HANDLE h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (!h) std::abort();
    void* p = GlobalLock(h);
    memcpy(p, data, size);
    GlobalUnlock(h);
    SetClipboardData(uFormat, h);
}

std::string Bytes(HANDLE h, DWORD n) {
    std::string s;
    const char* p = (const char*)GlobalLock(h);
    if (p) s.assign(p, n);
    GlobalUnlock(h);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartProgram("clipboard_fuzzer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t nHeader = size < sizeof(HEADER) ? size : sizeof(HEADER);
    const uint8_t* p = data + nHeader;
    size_t rest = size - nHeader;
    unsigned leaveOut = 0;
    size_t nObjects = 0;
    if (rest >= 2) {
        nObjects = p[0] | ((p[1] & 0x1F) << 8);
        leaveOut = p[1] >> 5;
        p += 2;
        rest -= 2;
    }
    if (nObjects > rest) nObjects = rest;

    if (!OpenClipboard(hWnd)) std::abort();
    EmptyClipboard();
    if (!(leaveOut & 1)) Put(wHeaderFormat, data, nHeader);
    if (!(leaveOut & 2)) Put(wObjectsFormat, p, nObjects);
    if (!(leaveOut & 4)) Put(wDataFormat, p + nObjects, rest - nObjects);
    CloseClipboard();

    HEADER before = OldHeader;
    std::string listBefore = Bytes(hOldList, (DWORD)before.NumberOfObjects * sizeof(OBJECT));
    std::string textBefore = Bytes(hOldData, before.dwDataSize);
    HEADER chart = CurHeader;
    if (MoveClipboardToList(hWnd, &hOldList, &hOldData, &OldHeader)) {
        fuzz::CheckStore("pasted lists", hOldList, hOldData, OldHeader);
    } else if (memcmp(&before, &OldHeader, sizeof before) != 0 ||
               Bytes(hOldList, (DWORD)before.NumberOfObjects * sizeof(OBJECT)) != listBefore ||
               Bytes(hOldData, before.dwDataSize) != textBefore) {
        std::abort();  // a refusal that changed the lists
    }
    if (memcmp(&chart, &CurHeader, sizeof chart) != 0) std::abort();
    return 0;
}
