// The new file of a save, made without a name where the file system allows
// it (O_TMPFILE) and linked in only once it is complete, so that a crash
// leaves no file behind. It is made in the folder of the file it replaces,
// following symbolic links, because a rename cannot cross file systems.
#include "platform/kernel/file_faults.h"
#include "platform/kernel/files.h"
#include "platform/win16.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace platform {
namespace {

// The passing names of the handles made with one (files made without a name
// are absent). The system's table of open files, in effect.
std::map<int, fs::path>& PassingNames() {
    static std::map<int, fs::path> names;
    return names;
}

// The file the path names on disk: the target of a link (of a chain of
// links), or the path itself when there is no file yet.
fs::path RealTarget(const char* path) {
    fs::path target = files::ResolveOnDisk(files::FullPath(path));
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) return real;
    }
    return target;
}

WORD DosErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return 3;
        case EMFILE:
        case ENFILE: return 4;
        default: return 5;
    }
}

// A passing name in the folder that no file has.
fs::path PassingName(const fs::path& folder, unsigned attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[16];
    std::snprintf(name, sizeof(name), "~ORV%04X.TMP", static_cast<unsigned>((ticks + attempt * 7919u) & 0xFFFF));
    return folder / name;
}

// Where the file system cannot make a nameless file.
bool NoNamelessFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

int CreateReplacement(const char* path, WORD* lpnErrCode) {
    if (lpnErrCode) *lpnErrCode = 0;
    if (!path) return HFILE_ERROR;
    if (filefaults::ConsumeFault(filefaults::Operation::Open)) {
        if (lpnErrCode) *lpnErrCode = 5;
        return HFILE_ERROR;
    }
    const fs::path folder = RealTarget(path).parent_path();
    int fd;
    do { fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    if (NoNamelessFiles(errno)) {
        for (unsigned attempt = 0; attempt < 64; attempt++) {
            const fs::path name = PassingName(folder, attempt);
            fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                PassingNames()[fd] = name;
                return fd;
            }
            if (errno != EEXIST) break;
        }
    }
    if (lpnErrCode) *lpnErrCode = DosErrorOf(errno);
    return HFILE_ERROR;
}

bool InstallReplacement(int hFile, const char* path) {
    if (!path) return false;
    if (filefaults::ConsumeFault(filefaults::Operation::Replace)) {
        DiscardReplacement(hFile);
        return false;
    }
    const fs::path target = RealTarget(path);
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) ::fchmod(hFile, old.st_mode & 07777);

    auto named = PassingNames().find(hFile);
    fs::path passing;
    if (named != PassingNames().end()) {
        passing = named->second;
        PassingNames().erase(named);
    } else {
        // The nameless file gets a name only now, just before the rename.
        const std::string self = "/proc/self/fd/" + std::to_string(hFile);
        for (unsigned attempt = 0; attempt < 64 && passing.empty(); attempt++) {
            const fs::path name = PassingName(target.parent_path(), attempt);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                passing = name;
            else if (errno != EEXIST)
                break;
        }
        if (passing.empty()) {
            ::close(hFile);
            return false;
        }
    }
    if (::rename(passing.c_str(), target.c_str()) != 0) {
        ::unlink(passing.c_str());
        ::close(hFile);
        return false;
    }
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void DiscardReplacement(int hFile) {
    auto named = PassingNames().find(hFile);
    if (named != PassingNames().end()) {
        ::unlink(named->second.c_str());
        PassingNames().erase(named);
    }
    ::close(hFile);
}

}  // namespace platform
