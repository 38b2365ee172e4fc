// The pool of worker processes: items done one after another by workers
// made once, each item's output its own, and a worker that dies on an item
// failing only that item and replaced, whether it dies mid-item or idle.
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

namespace {

// What an item does: item numbers to the way its worker ends on it.
struct Plan {
    std::map<size_t, int> deaths;  // item -> how its worker ends (see Item)
};

enum { DIE_ABORT = 1, DIE_EXIT_0, DIE_EXIT_3, DIE_KILL };

int Item(size_t i, void* lpContext) {
    const Plan* lpPlan = (const Plan*)lpContext;
    // Each item says which process did it, on stdout, and its number on
    // stderr, flushed so that a worker that dies has written it.
    printf("pid %d\n", (int)getpid());
    fprintf(stderr, "item %zu\n", i);
    fflush(stdout);
    auto it = lpPlan->deaths.find(i);
    if (it != lpPlan->deaths.end()) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        switch (it->second) {
            case DIE_ABORT: abort();
            case DIE_EXIT_0: _exit(0);
            case DIE_EXIT_3: _exit(3);
            case DIE_KILL: raise(SIGKILL);
        }
    }
    return (int)(i % 3 == 0);  // some items fail in the ordinary way
}

struct Done {
    int status = -1;
    std::string out, err;
};

// Runs items 0..n-1 on nWorkers workers; after the item numbered killIdle
// is done, its worker is killed from here while it waits.
std::map<size_t, Done> RunAll(const Plan& plan, int nWorkers, size_t n, size_t killIdle = SIZE_MAX) {
    std::map<size_t, Done> done;
    EXPECT_EQ(platform::StartWorkers(nWorkers, Item, (void*)&plan), nWorkers);
    size_t next = 0;
    for (;;) {
        while (next < n && platform::GiveWorkItem(next)) next++;
        size_t i = 0;
        Done d;
        if (!platform::WaitWorkItem(&i, &d.status, &d.out, &d.err)) break;
        EXPECT_EQ(done.count(i), 0u) << "item " << i << " reported twice";
        if (i == killIdle) {
            int pid = 0;
            EXPECT_EQ(sscanf(d.out.c_str(), "pid %d", &pid), 1);
            kill(pid, SIGKILL);
            // Dead before the next item is given (not reaped: the pool's).
            siginfo_t info{};
            EXPECT_EQ(waitid(P_PID, (id_t)pid, &info, WEXITED | WNOWAIT), 0);
        }
        done[i] = d;
    }
    platform::StopWorkers();
    return done;
}

TEST(WorkerPool, WorkersMadeOnceDoItemsWithOutputsOfTheirOwn) {
    const Plan plan;
    const std::map<size_t, Done> done = RunAll(plan, 3, 40);
    ASSERT_EQ(done.size(), 40u);
    std::set<std::string> workers;
    for (const auto& [i, d] : done) {
        EXPECT_EQ(d.status, (int)(i % 3 == 0)) << i;
        EXPECT_EQ(d.err, "item " + std::to_string(i) + "\n");
        EXPECT_EQ(d.out.rfind("pid ", 0), 0u) << d.out;
        EXPECT_EQ(d.out.find('\n'), d.out.size() - 1) << "one item's output only: " << d.out;
        workers.insert(d.out);
    }
    EXPECT_LE(workers.size(), 3u) << "a process per item, not per worker";
    EXPECT_EQ(workers.count("pid " + std::to_string(getpid()) + "\n"), 0u);
}

TEST(WorkerPool, AWorkerThatDiesFailsOnlyItsItemAndIsReplaced) {
    const struct {
        int death;
        int status;
    } cases[] = {
        {DIE_ABORT, 128 + SIGABRT},
        {DIE_KILL, 128 + SIGKILL},
        {DIE_EXIT_0, 1},  // ended without answering: failed all the same
        {DIE_EXIT_3, 3},
    };
    for (const auto& c : cases) {
        Plan plan;
        plan.deaths[5] = c.death;
        plan.deaths[6] = c.death;  // twice in a row, on one worker or two
        const std::map<size_t, Done> done = RunAll(plan, 2, 20);
        ASSERT_EQ(done.size(), 20u) << c.death;
        for (const auto& [i, d] : done) {
            const int expected = i == 5 || i == 6 ? c.status : (int)(i % 3 == 0);
            EXPECT_EQ(d.status, expected) << "item " << i << ", death " << c.death;
            // What the item wrote before its worker died is kept.
            EXPECT_EQ(d.err, "item " + std::to_string(i) + "\n") << c.death;
        }
    }
}

TEST(WorkerPool, AWorkerKilledWhileIdleIsReplacedWithoutLosingAnItem) {
    const Plan plan;
    // With one worker, the item after the kill goes to a dead worker first.
    for (int nWorkers : {1, 2}) {
        const std::map<size_t, Done> done = RunAll(plan, nWorkers, 12, 4);
        ASSERT_EQ(done.size(), 12u) << nWorkers;
        for (const auto& [i, d] : done) EXPECT_EQ(d.status, (int)(i % 3 == 0)) << i;
    }
}

}  // namespace
