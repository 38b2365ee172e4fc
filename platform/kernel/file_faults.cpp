/*
 * Keeps a list of armed faults that FailNth extends and ConsumeFault counts down, dropping each
 * one once it strikes.
 */
#include "platform/kernel/file_faults.h"

#include <algorithm>
#include <vector>

namespace platform::filefaults {
namespace {

struct ArmedFault {
    Operation op;
    int remaining;  // matching calls still to pass before failing
};

std::vector<ArmedFault>& Faults() {
    static std::vector<ArmedFault> faults;
    return faults;
}

}  // namespace

// n = 3 stores 2, so two calls pass first; n below 1 acts as 1.
void FailNth(Operation op, int n) { Faults().push_back({op, std::max(n, 1) - 1}); }

void ResetFaults() { Faults().clear(); }

size_t ArmedFaults() { return Faults().size(); }

bool ConsumeFault(Operation op) {
    bool fail = false;
    for (auto& fault : Faults()) {
        if (fault.op != op) continue;
        // The loop goes on after a strike, so other faults of this kind count this call too.
        if (fault.remaining-- == 0) fail = true;
    }
    std::erase_if(Faults(), [](const ArmedFault& f) { return f.remaining < 0; });
    return fail;
}

}  // namespace platform::filefaults
