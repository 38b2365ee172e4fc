// The real executable run in a child process under resource limits set with
// setrlimit before it starts: address space and processor time bound what
// a conversion may cost whatever the chart holds, and a file size limit
// makes every write past it fail as on a full disk (EFBIG, with SIGXFSZ
// ignored so the write returns the error).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace exporttest {

// A sanitized build reserves terabytes of shadow memory and runs several
// times slower: limits of address space, time and peak size do not apply.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

struct Limits {
    rlim_t addressSpace = RLIM_INFINITY;  // bytes
    rlim_t cpuSeconds = RLIM_INFINITY;
    rlim_t fileSize = RLIM_INFINITY;  // bytes
    unsigned wallSeconds = 60;         // SIGALRM ends a child that waits for ever
};

struct LimitedResult {
    bool exited = false;  // ended by itself, not by a signal
    int status = -1;      // its exit status when it did
    int signal = 0;       // the signal that ended it otherwise
    std::string err;      // what it wrote on stderr
    long maxRssKb = 0;    // its peak resident size
};

inline LimitedResult RunLimited(const QStringList& arguments, const QString& cwd, const Limits& limits) {
    const std::string program = (QCoreApplication::applicationDirPath() + "/orvane").toStdString();
    const std::string folder = cwd.toStdString();
    // stderr through a pipe: a file there would be cut by the file size limit.
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    // The environment without a display: the program has to choose its platform.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words{program};
    for (const QString& a : arguments) words.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::dup2(errPipe[1], 2);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        ::signal(SIGXFSZ, SIG_IGN);
        ::alarm(limits.wallSeconds);
        const rlimit as{limits.addressSpace, limits.addressSpace};
        const rlimit cpu{limits.cpuSeconds, limits.cpuSeconds};
        const rlimit fsize{limits.fileSize, limits.fileSize};
        ::setrlimit(RLIMIT_AS, &as);
        ::setrlimit(RLIMIT_CPU, &cpu);
        ::setrlimit(RLIMIT_FSIZE, &fsize);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    LimitedResult r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof(buffer))) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        r.err.append(buffer, static_cast<size_t>(n));
    }
    ::close(errPipe[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return r;
    r.maxRssKb = usage.ru_maxrss;
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

}  // namespace exporttest
