#include "platform/kernel/startup.h"

#include "platform/core/codepage.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace platform {

namespace {

std::string Quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

// An existing folder of that name is used only when it is this user's own,
// a real folder, and closed to others.
void EnsureRuntimeDirectory() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/orvane-runtime-" + std::to_string(getuid());
    struct stat st {};
    if (::mkdir(path.c_str(), 0700) != 0) {
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
            return;  // someone else's: Qt makes its own and says so
    }
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
}

std::string CommandLineOf(int argc, char** argv, bool bQuoted) {
    std::string cmdline;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdline += ' ';
        cmdline += bQuoted ? Quoted(AnsiPath(argv[i])) : AnsiPath(argv[i]);
    }
    return cmdline;
}

}  // namespace platform
