/*
 * Starts a command with vfork and follows it through ptrace stops until it exits or a signal kills
 * it. The argument and environment arrays are built before the vfork, so the child only redirects
 * its output, asks to be traced and execs. The parent's wait loop then resumes the child after
 * each stop, and reads its peak memory at the exit stop, while /proc still has the figure.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bench {

namespace {

// The kernel gives VmHWM in kB, hence the factor 1024; the result is 0 if the status file cannot
// be opened or has no such line.
long HighWaterMark(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* f = std::fopen(path, "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb * 1024;
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> words;
    for (const std::string& w : argv) words.push_back(const_cast<char*>(w.c_str()));
    words.push_back(nullptr);
    // The environment made here: the child of vfork only makes system calls.
    std::vector<char*> settings;
    // The comparison takes in the '=', so a setting A=1 replaces an inherited A=2 but leaves AB=2
    // alone.
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& s : environment)
            replaced |= std::strncmp(*e, s.c_str(), s.find('=') + 1) == 0;
        if (!replaced) settings.push_back(*e);
    }
    for (const std::string& s : environment) settings.push_back(const_cast<char*>(s.c_str()));
    settings.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = vfork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        // Stopped at the exec; the parent then asks to see its exit too.
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 || ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(126);
        // On success this does not return; a failed exec ends the child with 127, which reaches
        // the caller as an ordinary exit status with peakBytes still 0.
        execve(words[0], words.data(), settings.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    while (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        int signal = WSTOPSIG(status);
        // A ptrace event stop carries its event number above the low 16 bits of the status; for a
        // plain signal stop these bits are 0.
        const int event = status >> 16;
        if (signal == SIGTRAP && event == PTRACE_EVENT_EXIT) {
            run.peakBytes = HighWaterMark(pid);
            signal = 0;
        } else if (signal == SIGTRAP && event == 0) {
            // The stop after an exec, not a signal of the program's own.
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
            signal = 0;
        }
        // Signals other than the tracing stops are passed on here, so the program still receives
        // them; 0 resumes it without one.
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench
