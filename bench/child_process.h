// A program run to its end as a child process of the benchmark, with its
// own peak resident size. The peak that wait4 reports (ru_maxrss) is no use
// here: the child starts as a copy of the benchmark (fork) or on its memory
// (vfork, posix_spawn), and the kernel keeps the larger of that and the new
// program's high-water mark. A zombie has no memory left to ask about, so
// the child is traced and its VmHWM read when it stops on the way out,
// before its memory is released.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
    int status = -1;       // the exit status, -1 when it did not start or was killed
    double seconds = 0;    // from start to end
    long peakBytes = 0;    // VmHWM of the program at its exit, 0 when unknown
};

// Runs argv[0] with argv (no search of PATH), its output thrown away;
// `environment` adds NAME=VALUE settings to the benchmark's own.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

}  // namespace bench
