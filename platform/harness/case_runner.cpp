/*
 * Decides whether gtest cases run in this process or one by one in children, and drives the
 * children. RunsInProcess reads the environment and the parsed gtest flags, so gtest must be
 * initialised before it is called. RunCasesInChildren learns the case names from the output of a
 * listing child, then starts a child per name, waiting for each before the next, and turns its
 * wait status into a pass or a failure. Each child carries the in-process variable, which keeps it
 * from spawning children in turn.
 */
#include "platform/harness/case_runner.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace harness {
namespace {

constexpr const char* kInProcess = "ORVANE_TEST_IN_PROCESS";

// A filter that names exactly one case: no wildcard, list or negation.
bool NamesOneCase(const std::string& filter) {
    // "Suite.Case" passes, while "Suite.*", "A.x:B.y" and "-A.x" do not. An empty filter fails
    // too, for want of a dot.
    return filter.find_first_of("*?:-") == std::string::npos && filter.find('.') != std::string::npos;
}

// The environment of a child: this one with kInProcess set.
class ChildEnvironment {
public:
    ChildEnvironment() {
        // An inherited setting is dropped first, so a parent value of 0 cannot compete with the 1
        // added below.
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, kInProcess, std::strlen(kInProcess)) != 0) m_entries.push_back(*e);
        m_entries.push_back(std::string(kInProcess) + "=1");
        // Pointers are taken only once m_entries is complete, because a growing vector moves its
        // strings and would leave earlier pointers dangling.
        for (std::string& entry : m_entries) m_pointers.push_back(entry.data());
        m_pointers.push_back(nullptr);
    }
    char** get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_entries;
    std::vector<char*> m_pointers;
};

// Runs argv[0] with `args` (argv[0] first); returns the wait status, or -1
// when it could not start. With `output`, the child's stdout is collected.
int Spawn(const std::vector<std::string>& args, std::string* output) {
    // Built on the first call and kept, so children do not see changes made to the environment
    // after that.
    static ChildEnvironment environment;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipeFds) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    }
    pid_t pid = 0;
    // Starting through /proc/self/exe makes the child the same binary even when argv[0] is
    // relative or the working directory has changed.
    int error = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environment.get());
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        // The parent's write end must be closed before reading, or read would never report end of
        // file. Reading also comes before waitpid, since a child blocked on a full pipe would
        // never exit.
        close(pipeFds[1]);
        if (error == 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, size_t(n));
        }
        close(pipeFds[0]);
    }
    if (error != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

// The full names of the cases the command line selects, as the test
// executable itself lists them (so every gtest flag and GTEST_* variable
// applies as it would in-process).
bool SelectedCases(const std::vector<std::string>& args, std::vector<std::string>& cases) {
    std::vector<std::string> listing = args;
    listing.push_back("--gtest_list_tests");
    std::string text;
    int status = Spawn(listing, &text);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;

    bool disabledToo = GTEST_FLAG_GET(also_run_disabled_tests);
    std::string suite;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        std::string name = line.substr(0, line.find("  #"));  // drop "# GetParam() = ..."
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Suite lines start at the margin and case lines are indented, so "Suite." followed by "
        // Adds/0  # GetParam() = 3" yields "Suite.Adds/0".
        if (line[0] != ' ') {
            suite = name;  // "Suite." (the dot included)
            continue;
        }
        name.erase(0, name.find_first_not_of(' '));
        // The gtest listing includes disabled cases. Unless they are enabled, a child started for
        // one would run nothing and count as passed.
        bool disabled = suite.rfind("DISABLED_", 0) == 0 || name.rfind("DISABLED_", 0) == 0;
        if (!disabled || disabledToo) cases.push_back(suite + name);
    }
    return true;
}

std::string Describe(int status) {
    if (status < 0) return "could not start";
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

bool RunsInProcess() {
    const char* forced = std::getenv(kInProcess);
    if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
    if (GTEST_FLAG_GET(list_tests)) return true;
    return NamesOneCase(GTEST_FLAG_GET(filter));
}

int RunCasesInChildren(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::vector<std::string> cases;
    if (!SelectedCases(args, cases)) {
        std::fprintf(stderr, "%s: could not list its test cases\n", argv[0]);
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<std::string> failed;
    for (const std::string& name : cases) {
        std::vector<std::string> child = args;
        // The last --gtest_filter given wins in gtest, so the appended one overrides a filter
        // already among the arguments.
        child.push_back("--gtest_filter=" + name);
        // The child writes to the same stdout, so text still buffered here has to go out first to
        // keep the order.
        std::fflush(stdout);
        int status = Spawn(child, nullptr);
        if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed.push_back(name + " (" + Describe(status) + ")");
            std::printf("[  FAILED  ] %s in its own process: %s\n", name.c_str(), Describe(status).c_str());
        }
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("[==========] %zu test cases ran, each in a process of its own (%lld ms total)\n", cases.size(),
                (long long)ms.count());
    std::printf("[  PASSED  ] %zu test cases.\n", cases.size() - failed.size());
    if (!failed.empty()) {
        std::printf("[  FAILED  ] %zu test cases, listed below:\n", failed.size());
        for (const std::string& name : failed) std::printf("[  FAILED  ] %s\n", name.c_str());
    }
    std::fflush(stdout);
    return failed.empty() ? 0 : 1;
}

}  // namespace harness
