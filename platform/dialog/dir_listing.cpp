/*
 * Turns a path pattern into the lines of a list box. The pattern is split into directory and file
 * pattern, the directory is looked up on disk, and its entries are then filtered, spelled for
 * display and sorted. Names and patterns meet in upper case, so case never decides a match.
 * Nothing is kept between calls; a missing directory gives nullopt, and a read error during the
 * walk just ends the list early.
 */
#include "platform/dialog/dir_listing.h"

#include "platform/kernel/files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string Upper(std::string s) {
    AnsiUpper(s.data());
    return s;
}

// Windows paths in a pathSpec use '\\'; this system uses '/'.
std::string NativeSeparators(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Compares exactly, so callers pass both sides in upper case. On a mismatch the last '*' takes one
// more character and matching resumes behind it. For "ABAC" and "*AC" the 'B' fails against 'C',
// and the star grows until "AC" is left.
bool Glob(const char* name, const char* pattern) {
    // Iterative matching with one backtrack point for the last '*'.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || (*pattern && *pattern == *name)) {
            ++pattern;
            ++name;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// The name a list shows: upper case when that spelling opens the same file
// (as on a case-insensitive disk), else the name as it is.
std::string DisplayName(const fs::path& directory, const std::string& name) {
    std::string upper = Upper(name);
    if (upper == name) return name;
    std::error_code ec;
    // Asking for the same file, not just for an existing one, keeps two files that differ only in
    // case apart. If the upper case spelling does not exist, the call yields false.
    if (fs::equivalent(directory / files::FromAnsi(upper), directory / files::FromAnsi(name), ec)) return upper;
    return name;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) < 0; }

}  // namespace

// "DATA\*.TXT" gives "DATA" and "*.TXT". "DATA\" has an empty last part and gives "DATA" and
// "*.*", the same as plain "DATA".
PathSpec SplitPathSpec(const std::string& rawPathSpec) {
    std::string pathSpec = rawPathSpec.empty() ? std::string("*.*") : rawPathSpec;
    size_t cut = std::string::npos;
    for (size_t i = pathSpec.size(); i-- > 0;) {
        if (IsSeparator(pathSpec[i])) {
            cut = i;
            break;
        }
    }
    std::string last = cut == std::string::npos ? pathSpec : pathSpec.substr(cut + 1);
    if (!last.empty() && !HasWildcard(last)) return {NativeSeparators(pathSpec), "*.*"};
    std::string directory = cut == std::string::npos ? std::string() : pathSpec.substr(0, cut + 1);
    // A lone separator is the root and must stay, since an empty directory would mean the current
    // one.
    if (directory.size() > 1 && IsSeparator(directory.back())) directory.pop_back();
    return {NativeSeparators(directory), last.empty() ? std::string("*.*") : last};
}

fs::path ResolveDirectory(const std::string& directory) {
    if (directory.empty()) {
        std::error_code ec;
        return fs::current_path(ec);
    }
    return files::ResolveOnDisk(files::FullPath(directory));
}

bool MatchesDosPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    const std::string n = Upper(name);
    std::string p = Upper(pattern);
    if (Glob(n.c_str(), p.c_str())) return true;
    // "NAME.*" also matches a name without an extension, and "*." matches
    // exactly the names without one, as DOS matches.
    if (n.find('.') == std::string::npos && p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0)
        return Glob(n.c_str(), p.substr(0, p.size() - 2).c_str());
    if (p.size() >= 1 && p.back() == '.' && n.find('.') == std::string::npos)
        return Glob(n.c_str(), p.substr(0, p.size() - 1).c_str());
    return false;
}

std::optional<std::vector<std::string>> ListDirectoryEntries(const std::string& pathSpec, UINT attributes) {
    const PathSpec parts = SplitPathSpec(pathSpec);
    std::error_code ec;
    const fs::path directory = ResolveDirectory(parts.directory);
    if (directory.empty() || !fs::is_directory(directory, ec)) return std::nullopt;

    const bool exclusive = attributes & DDL_EXCLUSIVE;
    // DDL_EXCLUSIVE drops the files unless a file attribute bit is also set, so together with
    // DDL_DIRECTORY alone it lists only directories.
    const bool listFiles = !exclusive || (attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)) != 0;
    const bool listDirectories = attributes & DDL_DIRECTORY;
    const bool showHidden = attributes & DDL_HIDDEN;

    std::vector<std::string> files;
    std::vector<std::string> directories;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        // In the program's character set, or the short alias of a name it
        // cannot spell.
        const std::string native = it->path().filename().string();
        if (native.empty() || (native[0] == '.' && !showHidden)) continue;
        const std::string name = files::AnsiName(native);
        // A separate error code, because the loop stops when ec is set. An entry whose type cannot
        // be read counts as a file.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            // The file pattern does not filter directories.
            if (listDirectories) directories.push_back("[" + DisplayName(directory, name) + "]");
        } else if (listFiles && MatchesDosPattern(name, parts.pattern)) {
            files.push_back(DisplayName(directory, name));
        }
    }
    std::sort(files.begin(), files.end(), LessIgnoringCase);
    std::sort(directories.begin(), directories.end(), LessIgnoringCase);
    // Inserted after the sort so that it leads the directories. The root has no parent and gets no
    // such entry.
    if (listDirectories && fs::absolute(directory, ec) != fs::absolute(directory, ec).root_path())
        directories.insert(directories.begin(), "[..]");
    files.insert(files.end(), directories.begin(), directories.end());
    return files;
}

}  // namespace platform
