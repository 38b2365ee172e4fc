// The new file of a save, made without a name where the file system allows
// it (O_TMPFILE) and linked in only once it is complete, so that a crash
// leaves no file behind. It is made in the folder of the file it replaces,
// following symbolic links, because a rename cannot cross file systems.
// Where a passing name is needed it is made with O_EXCL under a random
// name, so that nothing planted in the folder (a link, a pipe) is ever
// followed or written. Only a regular file, or a name no file has yet, is
// replaced: a pipe, a device or a folder is refused at once.
#include "platform/kernel/file_faults.h"
#include "platform/kernel/files.h"
#include "platform/win16.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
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

// The file a path of this system names on disk: the target of a link (of a
// chain of links), or the path itself when there is no file yet.
fs::path RealTarget(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path real = fs::canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

// A full path longer than the system takes (PATH_MAX) is used relative to
// the current folder, where it is shorter, as the user may have given it.
fs::path Reachable(const fs::path& path) {
    if (path.native().size() < PATH_MAX) return path;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    fs::path relative = ec ? fs::path() : path.lexically_relative(here);
    if (!relative.empty() && relative.native().size() < PATH_MAX) return relative;
    return path;
}

fs::path AnsiTarget(const char* path) { return RealTarget(files::ResolveOnDisk(files::FullPath(path))); }

WORD DosErrorOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return 3;
        case EMFILE:
        case ENFILE: return 4;
        default: return 5;
    }
}

// A passing name in the folder that cannot be guessed: 64 random bits.
fs::path PassingName(const fs::path& folder) {
    unsigned long long bits = 0;
    if (::getrandom(&bits, sizeof(bits), 0) != static_cast<ssize_t>(sizeof(bits))) {
        static unsigned long long counter = 0;
        bits ^= static_cast<unsigned long long>(::getpid()) << 32 ^ reinterpret_cast<uintptr_t>(&bits) ^ ++counter;
    }
    char name[32];
    std::snprintf(name, sizeof(name), ".~ORV%016llX.TMP", bits);
    return folder / name;
}

// Where the file system cannot make a nameless file.
bool NoNamelessFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

}  // namespace

namespace files {

int CreateReplacementAt(const fs::path& path, int* lpError) {
    const fs::path target = Reachable(RealTarget(path));
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (lpError) *lpError = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        return -1;
    }
    const fs::path folder = target.parent_path();
    int fd;
    do { fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); } while (fd < 0 && errno == EINTR);
    if (fd >= 0) return fd;
    if (NoNamelessFiles(errno)) {
        for (unsigned attempt = 0; attempt < 16; attempt++) {
            const fs::path name = PassingName(folder);
            fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
            if (fd >= 0) {
                PassingNames()[fd] = name;
                return fd;
            }
            if (errno != EEXIST) break;
        }
    }
    if (lpError) *lpError = errno;
    return -1;
}

bool InstallReplacementAt(int hFile, const fs::path& path, bool bDurable) {
    const fs::path target = Reachable(RealTarget(path));
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        // What took the name's place since the file was made is not replaced.
        if (!S_ISREG(old.st_mode)) {
            DiscardReplacementAt(hFile);
            return false;
        }
        ::fchmod(hFile, old.st_mode & 07777);
    }

    auto named = PassingNames().find(hFile);
    fs::path passing;
    if (named != PassingNames().end()) {
        passing = named->second;
        PassingNames().erase(named);
    } else {
        // The nameless file gets a name only now, just before the rename;
        // linkat makes no name that exists already.
        const std::string self = "/proc/self/fd/" + std::to_string(hFile);
        for (unsigned attempt = 0; attempt < 16 && passing.empty(); attempt++) {
            const fs::path name = PassingName(target.parent_path());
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
    if (!bDurable) return true;
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void DiscardReplacementAt(int hFile) {
    auto named = PassingNames().find(hFile);
    if (named != PassingNames().end()) {
        ::unlink(named->second.c_str());
        PassingNames().erase(named);
    }
    ::close(hFile);
}

}  // namespace files

int CreateReplacement(const char* path, WORD* lpnErrCode) {
    if (lpnErrCode) *lpnErrCode = 0;
    if (!path) return HFILE_ERROR;
    if (filefaults::ConsumeFault(filefaults::Operation::Open)) {
        if (lpnErrCode) *lpnErrCode = 5;
        return HFILE_ERROR;
    }
    int error = 0;
    const int fd = files::CreateReplacementAt(AnsiTarget(path), &error);
    if (fd >= 0) return fd;
    if (lpnErrCode) *lpnErrCode = DosErrorOf(error);
    return HFILE_ERROR;
}

bool InstallReplacement(int hFile, const char* path, bool bDurable) {
    if (!path) return false;
    if (filefaults::ConsumeFault(filefaults::Operation::Replace)) {
        DiscardReplacement(hFile);
        return false;
    }
    return files::InstallReplacementAt(hFile, AnsiTarget(path), bDurable);
}

void DiscardReplacement(int hFile) { files::DiscardReplacementAt(hFile); }

}  // namespace platform
