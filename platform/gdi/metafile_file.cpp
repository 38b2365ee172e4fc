// A metafile picture in the placeable form, as a global block the program
// writes to a .wmf file: the same bytes the clipboard offers other programs.
#include "platform/gdi/metafile_render.h"
#include "platform/win16.h"

#include <cstring>

namespace platform {

HGLOBAL PlaceableMetaFileBits(HMETAFILE hMF, int mm, int xExt, int yExt) {
    const std::vector<BYTE> bytes = PlaceableMetaFile(hMF, MetaPicture{mm, xExt, yExt});
    if (bytes.empty()) return 0;
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (hMem == 0) return 0;
    void* p = GlobalLock(hMem);
    if (p == nullptr) {
        GlobalFree(hMem);
        return 0;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    return hMem;
}

}  // namespace platform
