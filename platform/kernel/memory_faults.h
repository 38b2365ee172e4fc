// Test support for the global and local heaps: make a chosen allocation,
// re-allocation or lock fail, and look at what is still allocated or locked.
//
// Each armed fault watches one operation kind (Alloc = GlobalAlloc/LocalAlloc,
// ReAlloc = GlobalReAlloc/LocalReAlloc that change the size, Lock =
// GlobalLock/LocalLock on a valid block) on one heap (Global, Local) or on
// both (Any). Every matching call from the moment of arming counts: with
// n = 1 the very next matching call fails. Several faults may be armed at
// once; each counts on its own. A failed call leaves the block untouched.
#pragma once

#include "platform/win16.h"

#include <cstddef>

namespace platform::memory {

enum class Operation { Alloc, ReAlloc, Lock };
enum class Heap { Global, Local, Any };

// The n-th matching call from now fails (n >= 1); later ones succeed.
void FailNth(Operation op, int n, Heap heap = Heap::Any);
// The n-th matching call from now and every one after it fail, until Reset.
void FailFromNth(Operation op, int n, Heap heap = Heap::Any);
// Disarms every fault.
void ResetFaults();
// Faults armed and not yet spent (a sticky one stays): after an action, a
// FailNth fault still armed means the action made fewer such calls.
size_t ArmedFaults();

struct HeapStatistics {
    size_t liveBlocks = 0;    // allocated and not yet freed
    size_t lockedBlocks = 0;  // lock count above zero
    size_t liveBytes = 0;
};
HeapStatistics Statistics(Heap heap = Heap::Any);

// Used by the heaps: true when an armed fault says this call must fail.
bool ConsumeFault(Operation op, Heap heap);

}  // namespace platform::memory
