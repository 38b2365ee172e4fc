// Work in worker processes. Each worker is a fork of this process, made
// once, that does one item after another: it waits on a socket of its own for
// the next item, which comes with two nameless files that the item's stdout
// and stderr go into, does it, and answers with its status. The files stay
// open here, so what an item wrote is read even when its worker died on it;
// a worker that dies is replaced by a fresh fork, so the items after it go on.
#include "platform/win16.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A file descriptor closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void Reset(int fd = -1) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// A nameless file in the temporary folder.
Fd NamelessFile() {
    const char* tmp = std::getenv("TMPDIR");
    int fd = open(tmp && *tmp ? tmp : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        FILE* f = tmpfile();
        if (f) {
            fd = dup(fileno(f));
            fclose(f);
        }
    }
    return Fd(fd);
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[16384];
    off_t offset = 0;
    for (;;) {
        ssize_t n = pread(fd, buffer, sizeof(buffer), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, (size_t)n);
        offset += n;
    }
    return text;
}

struct Answer {
    uint64_t item;
    int32_t status;
};

struct Worker {
    pid_t pid = -1;
    Fd socket;          // this end of the worker's socket
    bool busy = false;  // an item is out with it
    size_t item = 0;
    Fd out, err;  // the item's stdout and stderr
};

class Pool {
public:
    int (*lpfnItem)(size_t, void*) = nullptr;
    void* lpContext = nullptr;
    std::vector<std::unique_ptr<Worker>> workers;

    bool Start();
    bool Give(size_t item);
    bool Wait(size_t* lpItem, int* lpnStatus, std::string* lpOut, std::string* lpErr);
    void Stop();

private:
    void Serve(int fd);
    void Reap(Worker& w, int* lpnStatus);
    bool Send(Worker& w, size_t item, Fd& out, Fd& err);
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// The worker's side: items until the other end is closed.
void Pool::Serve(int fd) {
    for (;;) {
        uint64_t item = 0;
        char control[CMSG_SPACE(2 * sizeof(int))];
        iovec iov{&item, sizeof(item)};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof(control);
        ssize_t n;
        do { n = recvmsg(fd, &msg, MSG_CMSG_CLOEXEC); } while (n < 0 && errno == EINTR);
        if (n != (ssize_t)sizeof(item)) return;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        if (!c || c->cmsg_type != SCM_RIGHTS || c->cmsg_len != CMSG_LEN(2 * sizeof(int))) return;
        int files[2];
        memcpy(files, CMSG_DATA(c), sizeof(files));
        fflush(stdout);
        fflush(stderr);
        dup2(files[0], STDOUT_FILENO);
        dup2(files[1], STDERR_FILENO);
        close(files[0]);
        close(files[1]);
        Answer answer{item, lpfnItem((size_t)item, lpContext) & 0xFF};
        fflush(stdout);
        fflush(stderr);
        if (send(fd, &answer, sizeof(answer), MSG_NOSIGNAL) != (ssize_t)sizeof(answer)) return;
    }
}

bool Pool::Start() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) < 0) return false;
    Fd mine(pair[0]), theirs(pair[1]);
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The other workers' sockets and files are not this one's.
        for (auto& w : workers) {
            w->socket.Reset();
            w->out.Reset();
            w->err.Reset();
        }
        mine.Reset();
        // Whatever happens, the worker never returns into the caller's
        // code, and none of the caller's objects is destroyed here.
        try {
            Serve(theirs.Get());
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    auto w = std::make_unique<Worker>();
    w->pid = pid;
    w->socket = std::move(mine);
    workers.push_back(std::move(w));
    return true;
}

// The worker has ended (or is made to): its exit status, its place freed.
void Pool::Reap(Worker& w, int* lpnStatus) {
    w.socket.Reset();
    int status = 0;
    pid_t pid;
    do { pid = waitpid(w.pid, &status, 0); } while (pid < 0 && errno == EINTR);
    if (lpnStatus) {
        if (pid < 0)
            *lpnStatus = 1;
        else if (WIFSIGNALED(status))
            *lpnStatus = 128 + WTERMSIG(status);
        else
            // A worker that ends before it answers has failed its item.
            *lpnStatus = WEXITSTATUS(status) ? WEXITSTATUS(status) : 1;
    }
}

bool Pool::Send(Worker& w, size_t item, Fd& out, Fd& err) {
    uint64_t number = item;
    int files[2] = {out.Get(), err.Get()};
    char control[CMSG_SPACE(sizeof(files))] = {};
    iovec iov{&number, sizeof(number)};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof(control);
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(files));
    memcpy(CMSG_DATA(c), files, sizeof(files));
    ssize_t n;
    do { n = sendmsg(w.socket.Get(), &msg, MSG_NOSIGNAL); } while (n < 0 && errno == EINTR);
    if (n != (ssize_t)sizeof(number)) return false;
    w.busy = true;
    w.item = item;
    w.out = std::move(out);
    w.err = std::move(err);
    return true;
}

bool Pool::Give(size_t item) {
    auto idle = std::find_if(workers.begin(), workers.end(), [](const auto& w) { return !w->busy; });
    if (idle == workers.end()) return false;
    Fd out = NamelessFile(), err = NamelessFile();
    if (!out || !err) return false;
    if (Send(**idle, item, out, err)) return true;
    // An idle worker that is gone: another in its place.
    Reap(**idle, nullptr);
    workers.erase(idle);
    return Start() && Send(*workers.back(), item, out, err);
}

bool Pool::Wait(size_t* lpItem, int* lpnStatus, std::string* lpOut, std::string* lpErr) {
    std::vector<pollfd> polls;
    std::vector<size_t> which;
    for (size_t k = 0; k < workers.size(); k++)
        if (workers[k]->busy) {
            polls.push_back(pollfd{workers[k]->socket.Get(), POLLIN, 0});
            which.push_back(k);
        }
    if (polls.empty()) return false;
    for (;;) {
        int n = poll(polls.data(), polls.size(), -1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Cannot wait: the first worker out is stopped, so that its
            // item ends as failed and no item is left without an end.
            kill(workers[which[0]]->pid, SIGKILL);
            polls.resize(1);
            polls[0].revents = POLLHUP;
        }
        for (size_t p = 0; p < polls.size(); p++) {
            if (!polls[p].revents) continue;
            Worker& w = *workers[which[p]];
            Answer answer{};
            ssize_t got;
            do { got = recv(w.socket.Get(), &answer, sizeof(answer), 0); } while (got < 0 && errno == EINTR);
            *lpItem = w.item;
            w.busy = false;
            const Fd out = std::move(w.out), err = std::move(w.err);
            if (got == (ssize_t)sizeof(answer) && answer.item == w.item) {
                *lpnStatus = answer.status;
            } else {
                // The worker died on its item: the item has failed, and a
                // fresh worker takes the place.
                Reap(w, lpnStatus);
                workers.erase(workers.begin() + (long)which[p]);
                Start();
            }
            *lpOut = ReadAll(out.Get());
            *lpErr = ReadAll(err.Get());
            return true;
        }
    }
}

void Pool::Stop() {
    // Every worker told first, so that they end together.
    for (auto& w : workers) w->socket.Reset();
    for (auto& w : workers) Reap(*w, nullptr);
    workers.clear();
}

}  // namespace

int StartWorkers(int nWorkers, int (*lpfnItem)(size_t i, void* lpContext), void* lpContext) {
    Pool& pool = ThePool();
    pool.Stop();
    pool.lpfnItem = lpfnItem;
    pool.lpContext = lpContext;
    for (int k = 0; k < nWorkers; k++)
        if (!pool.Start()) break;
    return (int)pool.workers.size();
}

BOOL GiveWorkItem(size_t i) { return ThePool().Give(i) ? TRUE : FALSE; }

BOOL WaitWorkItem(size_t* lpi, int* lpnStatus, std::string* lpOut, std::string* lpErr) {
    return ThePool().Wait(lpi, lpnStatus, lpOut, lpErr) ? TRUE : FALSE;
}

void StopWorkers() { ThePool().Stop(); }

int ProcessorCount() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? (int)n : std::max(1u, std::thread::hardware_concurrency());
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace platform
