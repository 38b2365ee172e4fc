// Global and local memory blocks.
//
// Every block is movable behind its 16-bit handle (kinds GlobalMemory and
// LocalMemory); GMEM_FIXED blocks are handled the same way, since a 16-bit
// handle cannot double as a pointer. Behaviour the program relies on:
// - Contents are always zero-filled on allocation and on growth (which
//   covers GMEM_ZEROINIT; without it Windows would leave garbage).
// - A pointer from GlobalLock stays valid until the block is re-allocated or
//   freed. An unlocked block that grows always moves to a new buffer, as a
//   movable block may on Windows, so a pointer kept across a re-allocation
//   is caught by the sanitizers rather than silently working.
// - Re-allocating a locked block: shrinking (or keeping the size) works in
//   place; growing fails with 0, as a locked block cannot move.
// - A size of 0 gives a discarded block: the handle is valid, GlobalSize is
//   0, GlobalFlags reports GMEM_DISCARDED and GlobalLock returns NULL until a
//   re-allocation gives it a size again. Re-allocating an unlocked block to 0
//   discards it the same way.
// - GlobalFree of a locked block frees it (returns 0); a stale or foreign
//   handle makes it return the handle unchanged.
#pragma once

#include "platform/win16.h"

#ifndef GMEM_DISCARDED
#define GMEM_DISCARDED 0x4000
#endif
#ifndef GMEM_LOCKCOUNT
#define GMEM_LOCKCOUNT 0x00FF
#endif
#ifndef GMEM_INVALID_HANDLE
#define GMEM_INVALID_HANDLE 0x8000
#endif

namespace platform::memory {

// Bytes the process could still obtain: MemAvailable of /proc/meminfo, capped
// to 32 bits (what GlobalCompact reports).
DWORD AvailableSystemMemory();

}  // namespace platform::memory
