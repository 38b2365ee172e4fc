// Replacing a file as a whole. The system's file calls have no commit or
// rename, so these two go to the disk directly: file handles are the
// system's descriptors, and paths are mapped as the file calls map them.
#include "files/files.h"

#include "platform/kernel/files.h"

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

BOOL CommitFile(int iFileHandle) { return ::fsync(iFileHandle) == 0 ? TRUE : FALSE; }

// The new file takes the old one's permissions and then its place, in one
// step: at every moment the path names either the old or the new file. A
// path that is a symbolic link keeps the link; the file it points to is
// replaced.
BOOL ReplaceFileWith(LPCSTR lpszPath, LPCSTR lpszNewPath) {
    std::error_code ec;
    fs::path target = platform::files::FullPath(lpszPath);
    const fs::path replacement = platform::files::FullPath(lpszNewPath);
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec) return FALSE;
    }
    const fs::file_status status = fs::status(target, ec);
    if (!ec && fs::exists(status)) fs::permissions(replacement, status.permissions(), ec);
    fs::rename(replacement, target, ec);
    if (ec) return FALSE;
    // The rename itself reaches the disk with its folder.
    int iDir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iDir >= 0) {
        ::fsync(iDir);
        ::close(iDir);
    }
    return TRUE;
}
