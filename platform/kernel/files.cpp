// OpenFile and the _l file functions on POSIX file descriptors.
//
// OpenFile fills OFSTRUCT.szPathName with the full path ('/' separators) and
// nErrCode with a DOS error number: 2 file not found, 3 path not found,
// 4 too many open files, 5 access denied. The handle it returns is a file
// descriptor; OF_EXIST and OF_DELETE return 0 or more on success, with
// nothing left open. A path longer than szPathName can hold fails with 3;
// a name with the wildcards '*' or '?' fails with 2 in every mode, as DOS
// opens no file by a pattern (and this file system would take it as a name).
//
// A bare name (no folder) read or tested that is not in the current folder
// is searched where the system keeps its files: the user's Orvane settings
// folder, then the executable's folder (Windows looks in its own folders
// and the PATH).
#include "platform/kernel/files.h"

#include "platform/core/codepage.h"
#include "platform/core/trace.h"
#include "platform/kernel/file_faults.h"
#include "platform/kernel/profile.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform::files {

fs::path FromAnsi(std::string_view ansi) { return fs::path(AnsiToQString(ansi).toStdString()); }

std::string AnsiName(const std::string& nativeName) { return AnsiFileName(nativeName); }

fs::path FullPath(std::string_view ansiName) {
    std::string name(ansiName);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.erase(0, 2);
    fs::path path = FromAnsi(name);
    if (path.is_relative()) {
        std::error_code ec;
        fs::path current = fs::current_path(ec);
        path = current / path;
    }
    return path.lexically_normal();
}

fs::path ResolveOnDisk(const fs::path& full) {
    fs::path resolved = full.root_path();
    bool searching = true;  // stop matching once a component is missing
    for (const fs::path& part : full.relative_path()) {
        fs::path exact = resolved / part;
        std::error_code ec;
        if (!searching || fs::exists(exact, ec)) {
            resolved = exact;
            continue;
        }
        QString wanted = QString::fromStdString(part.string());
        std::vector<fs::path> matches;
        for (const auto& entry : fs::directory_iterator(resolved, ec)) {
            const std::string native = entry.path().filename().string();
            // The name itself in any case, or the alias of a name the
            // program's character set cannot spell.
            const QString candidate = QString::fromStdString(native);
            if (candidate.compare(wanted, Qt::CaseInsensitive) == 0 ||
                AnsiToQString(AnsiName(native)).compare(wanted, Qt::CaseInsensitive) == 0)
                matches.push_back(entry.path());
        }
        if (matches.empty()) {
            // An alias given out for a name that no file has yet.
            const std::string native = NativeNameOfAlias(QStringToAnsi(wanted));
            searching = false;
            resolved = native.empty() ? exact : resolved / native;
        } else {
            resolved = *std::min_element(matches.begin(), matches.end());
        }
    }
    return resolved.empty() ? full : resolved;
}

std::string ToAnsi(const fs::path& path) { return AnsiPath(path.string()); }

namespace {

WORD DosError(int error, const fs::path& path) {
    switch (error) {
        case ENOENT: {
            std::error_code ec;
            return fs::is_directory(path.parent_path(), ec) ? 2 : 3;
        }
        case ENOTDIR:
        case ENAMETOOLONG: return 3;
        case EMFILE:
        case ENFILE: return 4;
        default: return 5;
    }
}

int AccessFlags(UINT style) {
    switch (style & 0x3) {
        case OF_WRITE: return O_WRONLY;
        case OF_READWRITE: return O_RDWR;
        default: return O_RDONLY;
    }
}

int OpenDescriptor(const fs::path& path, int flags) {
    int fd;
    do { fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666); } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens only a regular file, without waiting: a pipe or device that took
// the name's place after it was tested is closed again.
int OpenRegular(const fs::path& path, int flags) {
    int fd = OpenDescriptor(path, flags | O_NONBLOCK);
    if (fd < 0) return fd;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int Fail(LPOFSTRUCT of, WORD error) {
    if (of) of->nErrCode = error;
    return HFILE_ERROR;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// A name without a folder or a drive.
bool IsBareName(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos) return false;
    return !(name.size() >= 2 && name[1] == ':');
}

// Reading or testing a file, as opposed to making, changing or removing one.
bool OnlyReads(UINT style) { return (style & (OF_CREATE | OF_DELETE | OF_PARSE)) == 0 && (style & 0x3) == OF_READ; }

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

// The places a bare name is looked for after the current folder.
std::vector<fs::path> SystemFolders() {
    std::vector<fs::path> folders{fs::path(profile::SettingsFolder())};
    if (QCoreApplication::instance()) folders.emplace_back(QCoreApplication::applicationDirPath().toStdString());
    return folders;
}

// Where OpenFile finds a name: the current folder's file when it is there,
// else for a bare name read or tested the first system folder that has it,
// else the current folder's path (which then fails to open).
fs::path Locate(const std::string& name, UINT style) {
    const fs::path here = ResolveOnDisk(FullPath(name));
    if (IsFile(here) || !IsBareName(name) || !OnlyReads(style)) return here;
    for (const fs::path& folder : SystemFolders()) {
        const fs::path there = ResolveOnDisk((folder / FromAnsi(name)).lexically_normal());
        if (IsFile(there)) return there;
    }
    return here;
}

}  // namespace
}  // namespace platform::files

using namespace platform::files;

// The calls themselves; the program's entry points below trace them.
namespace {
namespace untraced {

int OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    if (!lpReOpenBuff) return HFILE_ERROR;
    std::string name = (uStyle & OF_REOPEN)
                           ? std::string(lpReOpenBuff->szPathName, strnlen(lpReOpenBuff->szPathName, OFS_MAXPATHNAME))
                           : std::string(lpFileName ? lpFileName : "");
    lpReOpenBuff->cBytes = sizeof(OFSTRUCT);
    lpReOpenBuff->fFixedDisk = 1;
    lpReOpenBuff->nErrCode = 0;
    if (name.empty() || HasWildcard(name)) return Fail(lpReOpenBuff, 2);

    fs::path path = (uStyle & OF_PARSE) ? FullPath(name) : Locate(name, uStyle);
    std::string ansiPath = ToAnsi(path);
    if (ansiPath.size() >= OFS_MAXPATHNAME) return Fail(lpReOpenBuff, 3);
    std::memset(lpReOpenBuff->szPathName, 0, OFS_MAXPATHNAME);
    std::memcpy(lpReOpenBuff->szPathName, ansiPath.c_str(), ansiPath.size());
    if (uStyle & OF_PARSE) return 0;

    if (uStyle & OF_DELETE) {
        if (::unlink(path.c_str()) != 0) return Fail(lpReOpenBuff, DosError(errno, path));
        return 0;
    }

    int flags = AccessFlags(uStyle);
    if (uStyle & OF_CREATE) flags = (flags == O_RDONLY ? O_RDWR : flags) | O_CREAT | O_TRUNC;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Fail(lpReOpenBuff, 5);
    // A pipe or a device exists but holds no file to read or write: it is
    // not opened (opening a pipe would wait for a writer), only found.
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if ((uStyle & OF_EXIST) && !(uStyle & OF_CREATE)) return 0;
        return Fail(lpReOpenBuff, 5);
    }
    int fd = OpenRegular(path, flags);
    if (fd < 0) return Fail(lpReOpenBuff, DosError(errno, path));
    if (uStyle & OF_EXIST) ::close(fd);
    return fd;
}

int _lopen(LPCSTR lpPathName, int iReadWrite) {
    if (!lpPathName) return HFILE_ERROR;
    fs::path path = ResolveOnDisk(FullPath(lpPathName));
    return OpenRegular(path, AccessFlags(static_cast<UINT>(iReadWrite)));
}

// iAttribute 1 (read-only) makes the new file read-only; the handle still writes.
int _lcreat(LPCSTR lpPathName, int iAttribute) {
    if (!lpPathName) return HFILE_ERROR;
    fs::path path = ResolveOnDisk(FullPath(lpPathName));
    int fd = OpenDescriptor(path, O_RDWR | O_CREAT | O_TRUNC);
    if (fd >= 0 && (iAttribute & 1)) ::fchmod(fd, 0444);
    return fd;
}

int _lclose(int hFile) { return ::close(hFile) == 0 ? 0 : HFILE_ERROR; }

UINT _lread(int hFile, LPVOID lpBuffer, UINT uBytes) {
    auto* out = static_cast<char*>(lpBuffer);
    size_t done = 0;
    while (done < uBytes) {
        ssize_t n = ::read(hFile, out + done, uBytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return static_cast<UINT>(HFILE_ERROR);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

// Writing 0 bytes cuts the file at the current position, as on DOS.
UINT _lwrite(int hFile, const void* lpBuffer, UINT uBytes) {
    if (uBytes == 0) {
        off_t position = ::lseek(hFile, 0, SEEK_CUR);
        if (position < 0 || ::ftruncate(hFile, position) != 0) return static_cast<UINT>(HFILE_ERROR);
        return 0;
    }
    const auto* in = static_cast<const char*>(lpBuffer);
    size_t done = 0;
    while (done < uBytes) {
        ssize_t n = ::write(hFile, in + done, uBytes - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return done ? static_cast<UINT>(done) : static_cast<UINT>(HFILE_ERROR);
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

LONG _llseek(int hFile, LONG lOffset, int iOrigin) {
    int whence = iOrigin == 1 ? SEEK_CUR : iOrigin == 2 ? SEEK_END : SEEK_SET;
    off_t position = ::lseek(hFile, lOffset, whence);
    if (position < 0 || position > 0x7FFFFFFF) return HFILE_ERROR;
    return static_cast<LONG>(position);
}

}  // namespace untraced
}  // namespace

// The calls as the program makes them, each traced with its result.
using platform::trace::Hex;
using platform::trace::kFiles;
using platform::trace::Returns;

using platform::filefaults::ConsumeFault;
using FileOp = platform::filefaults::Operation;

int OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpReOpenBuff, UINT uStyle) {
    if (!(uStyle & OF_PARSE) && ConsumeFault(FileOp::Open)) {
        if (lpReOpenBuff) lpReOpenBuff->nErrCode = 5;
        return Returns(kFiles, "OpenFile", HFILE_ERROR, lpFileName, Hex(uStyle));
    }
    return Returns(kFiles, "OpenFile", untraced::OpenFile(lpFileName, lpReOpenBuff, uStyle), lpFileName, Hex(uStyle));
}
int _lopen(LPCSTR lpPathName, int iReadWrite) {
    const int result = ConsumeFault(FileOp::Open) ? HFILE_ERROR : untraced::_lopen(lpPathName, iReadWrite);
    return Returns(kFiles, "_lopen", result, lpPathName, iReadWrite);
}
int _lcreat(LPCSTR lpPathName, int iAttribute) {
    const int result = ConsumeFault(FileOp::Open) ? HFILE_ERROR : untraced::_lcreat(lpPathName, iAttribute);
    return Returns(kFiles, "_lcreat", result, lpPathName, iAttribute);
}
int _lclose(int hFile) { return Returns(kFiles, "_lclose", untraced::_lclose(hFile), hFile); }
UINT _lread(int hFile, LPVOID lpBuffer, UINT uBytes) {
    const UINT result =
        ConsumeFault(FileOp::Read) ? static_cast<UINT>(HFILE_ERROR) : untraced::_lread(hFile, lpBuffer, uBytes);
    return Returns(kFiles, "_lread", result, hFile, uBytes);
}
UINT _lwrite(int hFile, const void* lpBuffer, UINT uBytes) {
    const UINT result =
        ConsumeFault(FileOp::Write) ? static_cast<UINT>(HFILE_ERROR) : untraced::_lwrite(hFile, lpBuffer, uBytes);
    return Returns(kFiles, "_lwrite", result, hFile, uBytes);
}
LONG _llseek(int hFile, LONG lOffset, int iOrigin) {
    const LONG result = ConsumeFault(FileOp::Seek) ? HFILE_ERROR : untraced::_llseek(hFile, lOffset, iOrigin);
    return Returns(kFiles, "_llseek", result, hFile, lOffset, iOrigin);
}

namespace platform {
namespace {

bool Commit(int hFile) {
    int result;
    do { result = ::fsync(hFile); } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool Replace(const char* from, const char* to) {
    if (!from || !to) return false;
    std::error_code ec;
    fs::path target = files::ResolveOnDisk(files::FullPath(to));
    const fs::path replacement = files::ResolveOnDisk(files::FullPath(from));
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec);
        if (ec) return false;
    }
    const fs::file_status status = fs::status(target, ec);
    if (!ec && fs::exists(status)) fs::permissions(replacement, status.permissions(), ec);
    fs::rename(replacement, target, ec);
    if (ec) return false;
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace

bool CommitFile(int hFile) {
    const bool result = !filefaults::ConsumeFault(filefaults::Operation::Commit) && Commit(hFile);
    return trace::Returns(trace::kFiles, "CommitFile", result, hFile);
}

bool ReplaceFile(const char* from, const char* to) {
    const bool result = !filefaults::ConsumeFault(filefaults::Operation::Replace) && Replace(from, to);
    return trace::Returns(trace::kFiles, "ReplaceFile", result, from, to);
}

}  // namespace platform
