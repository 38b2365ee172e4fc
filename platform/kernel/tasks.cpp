// Work in child processes: each task runs in a fork of this process, so
// nothing of the program's global state is shared between two tasks, and
// what it writes on stdout and stderr is kept in nameless files until the
// caller takes it, in whatever order the tasks end.
#include "platform/win16.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

namespace platform {

namespace {

struct Task {
    FILE* out = nullptr;
    FILE* err = nullptr;
};

// The tasks started and not yet waited for, by process id.
std::map<int, Task>& Tasks() {
    static std::map<int, Task> tasks;
    return tasks;
}

std::string ReadAll(FILE* f) {
    std::string text;
    if (!f) return text;
    fflush(f);
    rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0) text.append(buffer, n);
    fclose(f);
    return text;
}

}  // namespace

int StartTask(int (*lpfnTask)(void* lpContext), void* lpContext) {
    Task task;
    task.out = tmpfile();
    task.err = tmpfile();
    if (!task.out || !task.err) {
        if (task.out) fclose(task.out);
        if (task.err) fclose(task.err);
        return -1;
    }
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        fclose(task.out);
        fclose(task.err);
        return -1;
    }
    if (pid == 0) {
        dup2(fileno(task.out), STDOUT_FILENO);
        dup2(fileno(task.err), STDERR_FILENO);
        int status = lpfnTask(lpContext);
        fflush(stdout);
        fflush(stderr);
        // No destructors of the parent's objects run in the child.
        _exit(status & 0xFF);
    }
    Tasks()[pid] = task;
    return pid;
}

int WaitAnyTask(int* lpnStatus, std::string* lpOut, std::string* lpErr) {
    if (Tasks().empty()) return -1;
    int status = 0;
    pid_t pid;
    do { pid = waitpid(-1, &status, 0); } while (pid < 0 && errno == EINTR);
    auto it = pid > 0 ? Tasks().find(pid) : Tasks().end();
    if (it == Tasks().end()) {
        // Not one of ours (or no child left): the tasks are lost.
        if (pid < 0) {
            for (auto& [id, task] : Tasks()) {
                ReadAll(task.out);
                ReadAll(task.err);
            }
            Tasks().clear();
            return -1;
        }
        return WaitAnyTask(lpnStatus, lpOut, lpErr);
    }
    *lpnStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    *lpOut = ReadAll(it->second.out);
    *lpErr = ReadAll(it->second.err);
    Tasks().erase(it);
    return pid;
}

int ProcessorCount() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : std::max(1u, std::thread::hardware_concurrency());
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace platform
