/*
 * Keeps a list of armed faults and decides, call by call, whether a heap operation must fail.
 * Arming stores a countdown, and ConsumeFault moves the countdown of each matching fault on by one
 * call.
 */
#include "platform/kernel/memory_faults.h"

#include <algorithm>
#include <vector>

namespace platform::memory {
namespace {

struct ArmedFault {
    Operation op;
    Heap heap;
    int remaining;  // matching calls still to pass before failing
    bool sticky;    // keeps failing once reached
};

std::vector<ArmedFault>& Faults() {
    static std::vector<ArmedFault> faults;
    return faults;
}

bool Matches(const ArmedFault& fault, Operation op, Heap heap) {
    return fault.op == op && (fault.heap == Heap::Any || fault.heap == heap);
}

}  // namespace

// n = 3 stores 2: two matching calls count down to 0 and the third fails. An n below 1 is taken as
// 1.
void FailNth(Operation op, int n, Heap heap) { Faults().push_back({op, heap, std::max(n, 1) - 1, false}); }

void FailFromNth(Operation op, int n, Heap heap) { Faults().push_back({op, heap, std::max(n, 1) - 1, true}); }

void ResetFaults() { Faults().clear(); }

size_t ArmedFaults() { return Faults().size(); }

bool ConsumeFault(Operation op, Heap heap) {
    bool fail = false;
    auto& faults = Faults();
    for (auto& fault : faults) {
        if (!Matches(fault, op, heap)) continue;
        if (fault.remaining > 0) {
            --fault.remaining;
        } else {
            fail = true;
            if (!fault.sticky) fault.remaining = -1;  // spent
        }
    }
    // Spent faults are removed after the loop, because erasing inside it would invalidate its
    // iterators.
    std::erase_if(faults, [](const ArmedFault& f) { return f.remaining < 0; });
    return fail;
}

}  // namespace platform::memory
