/*
 * Writes a file through a replacement handle: the content is written, committed if asked,
 * installed under the path and the handle closed. A failed write or commit discards the
 * replacement before anything is installed.
 */
#include "platform/gdi/file_output.h"

#include "platform/win16.h"

#include <algorithm>

namespace platform {

bool WriteReplacing(const char* lpszPath, const std::function<bool(int hFile)>& write, bool bDurable) {
    if (!lpszPath) return false;
    WORD nErrCode = 0;
    const int hFile = CreateReplacement(lpszPath, &nErrCode);
    if (hFile == HFILE_ERROR) return false;
    // The commit must precede the install, so that the content is on the disk before it takes the
    // path.
    if (!write(hFile) || (bDurable && !CommitFile(hFile))) {
        DiscardReplacement(hFile);
        return false;
    }
    if (!InstallReplacement(hFile, lpszPath, bDurable)) return false;
    return _lclose(hFile) == 0;
}

bool WriteBytesReplacing(const char* lpszPath, const void* data, size_t size, bool bDurable) {
    return WriteReplacing(
        lpszPath,
        [&](int hFile) {
            // _lwrite takes at most a UINT at a time.
            const char* bytes = static_cast<const char*>(data);
            for (size_t done = 0; done < size;) {
                // 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB; a size of 0 writes nothing and
                // succeeds.
                const UINT n = static_cast<UINT>(std::min<size_t>(size - done, 1u << 30));
                if (_lwrite(hFile, bytes + done, n) != n) return false;
                done += n;
            }
            return true;
        },
        bDurable);
}

}  // namespace platform
