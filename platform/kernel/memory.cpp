/*
 * Keeps the program's movable memory blocks behind handles and serves the Global* and Local* calls
 * from one shared table. Each call names its heap to the single Heaps object, which finds the
 * Block by handle and heap kind. Allocations, size changes and locks also ask the list of armed
 * faults whether they must fail before they take effect. The handle table holds a plain pointer to
 * a Block while the map in Heaps owns it, so an entry has to be added to and removed from both
 * together.
 */
#include "platform/kernel/memory.h"

#include "platform/core/handles.h"
#include "platform/core/trace.h"
#include "platform/kernel/memory_faults.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

namespace platform::memory {
namespace {

// Under AddressSanitizer every re-allocation moves the block, so that a
// pointer kept across one is caught; otherwise a block keeps its buffer
// while it is large enough.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAlwaysMove = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAlwaysMove = true;
#else
constexpr bool kAlwaysMove = false;
#endif
#else
constexpr bool kAlwaysMove = false;
#endif

// One block's buffer and state. m_size is what callers see and m_capacity is what was obtained,
// with m_size never above m_capacity. Size 0 means discarded, and then no buffer is held at all.
class Block {
public:
    Block(Heap heap, UINT flags) : m_heap(heap), m_discardable(flags & GMEM_DISCARDABLE) {}

    Heap heap() const { return m_heap; }
    DWORD size() const { return m_size; }
    unsigned locks() const { return m_locks; }
    bool discarded() const { return m_size == 0; }

    // Gives the block a new size, keeping the contents and zero-filling the
    // rest. The buffer is kept when it is large enough and grows by half
    // again when it is not, so that a block grown or shrunk a little at a
    // time costs no copy each time (see kAlwaysMove). False when the memory
    // is not there. A new block asked for without zeroing (`zero` false)
    // keeps whatever its buffer holds, as Windows does.
    bool Resize(DWORD bytes, bool zero = true) {
        // Discarding drops the capacity too, so the next non-zero size takes the allocating path
        // below and starts from a zeroed buffer.
        if (bytes == 0) {
            m_data.reset();
            m_size = m_capacity = 0;
            return true;
        }
        if (bytes <= m_capacity && !kAlwaysMove) {
            // Only the bytes past the old size are cleared. A block cut from 150 to 40 bytes and
            // grown back to 100 has bytes 40 to 99 zeroed here, so its former contents do not
            // reappear.
            if (bytes > m_size) std::memset(m_data.get() + m_size, 0, bytes - m_size);
            m_size = bytes;
            return true;
        }
        // Growing a 100-byte buffer to 101 obtains 150, and later growth up to 150 then stays in
        // place. A new block gets exactly what was asked. Should the one-and-a-half sum wrap
        // around in 32 bits, std::max still yields at least `bytes`.
        const DWORD capacity = m_data && !kAlwaysMove ? std::max(bytes, m_capacity + m_capacity / 2) : bytes;
        // The nothrow form turns a failed allocation into a null pointer. The members are not
        // touched until the copy is done, so on failure the old contents and size remain valid.
        std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[capacity]);
        if (!data) return false;
        const DWORD kept = std::min(bytes, m_size);
        if (m_data) std::memcpy(data.get(), m_data.get(), kept);
        // The clearing runs to the end of the capacity, not just to the new size. An existing
        // block is cleared whatever `zero` says; only a block without a buffer can be left
        // unfilled.
        if (zero || m_data) std::memset(data.get() + kept, 0, capacity - kept);
        m_data = std::move(data);
        m_size = bytes;
        m_capacity = capacity;
        return true;
    }

    // Only for a locked block: it cannot move, so it may only shrink.
    bool ResizeInPlace(DWORD bytes) {
        // Size 0 is refused as well, since discarding would free the buffer under the pointer the
        // lock holder still uses. The capacity stays, so the block can grow back in place once it
        // is unlocked.
        if (bytes > m_size || bytes == 0) return false;
        m_size = bytes;
        return true;
    }

    // Locks nest: each call needs its own Unlock before the block may move again. Heaps::Lock
    // turns discarded blocks away first, so the buffer exists here.
    void* Lock() {
        ++m_locks;
        return m_data.get();
    }
    bool Unlock() {
        if (m_locks == 0) return false;
        --m_locks;
        return true;
    }

    void SetDiscardable(bool on) { m_discardable = on; }

    UINT Flags() const {
        // The count is capped before masking: 300 locks report as 255, where masking alone would
        // give 44.
        UINT flags = std::min(m_locks, 0xFFu) & GMEM_LOCKCOUNT;
        if (m_discardable) flags |= GMEM_DISCARDABLE;
        if (discarded()) flags |= GMEM_DISCARDED;
        return flags;
    }

private:
    Heap m_heap;
    bool m_discardable;
    std::unique_ptr<unsigned char[]> m_data;
    DWORD m_size = 0;
    DWORD m_capacity = 0;
    unsigned m_locks = 0;
};

// Anything but Local maps to the global kind. Any is meant for filtering statistics and arming
// faults, not for looking up a handle.
HandleKind KindOf(Heap heap) { return heap == Heap::Local ? HandleKind::LocalMemory : HandleKind::GlobalMemory; }

// Owns the blocks of both heaps in one map; the heap stored in each block tells them apart.
class Heaps {
public:
    HANDLE Alloc(Heap heap, UINT flags, DWORD bytes) {
        if (ConsumeFault(Operation::Alloc, heap)) return 0;
        // The unique_ptr holds the block until it is in the map, so a failed Resize or a missing
        // handle frees it on return. Moving the pointer into the map leaves the Block at the
        // address the handle table was given.
        auto block = std::make_unique<Block>(heap, flags);
        if (!block->Resize(bytes, (flags & GMEM_ZEROINIT) != 0)) return 0;
        HANDLE handle = AllocateHandle(KindOf(heap), block.get());
        if (!handle) return 0;
        m_blocks.emplace(handle, std::move(block));
        return handle;
    }

    HANDLE ReAlloc(Heap heap, HANDLE handle, DWORD bytes, UINT flags) {
        Block* block = Find(heap, handle);
        if (!block) return 0;
        // With GMEM_MODIFY only the discardable attribute changes and `bytes` is ignored. It
        // returns before the fault check, so such calls do not count towards an armed ReAlloc
        // fault.
        if (flags & GMEM_MODIFY) {
            block->SetDiscardable(flags & GMEM_DISCARDABLE);
            return handle;
        }
        if (ConsumeFault(Operation::ReAlloc, heap)) return 0;
        if (block->locks() > 0) return block->ResizeInPlace(bytes) ? handle : 0;
        return block->Resize(bytes) ? handle : 0;
    }

    void* Lock(Heap heap, HANDLE handle) {
        Block* block = Find(heap, handle);
        // Tested before the fault check, so a bad handle or a discarded block does not use up an
        // armed Lock fault.
        if (!block || block->discarded()) return nullptr;
        if (ConsumeFault(Operation::Lock, heap)) return nullptr;
        return block->Lock();
    }

    // Windows' result: nonzero while the block stays locked.
    BOOL Unlock(Heap heap, HANDLE handle) {
        Block* block = Find(heap, handle);
        // FALSE has two meanings: the last lock was just released, or there was none to release.
        // With two locks, the first call returns TRUE and the second FALSE.
        if (!block || !block->Unlock()) return FALSE;
        return block->locks() > 0;
    }

    HANDLE Free(Heap heap, HANDLE handle) {
        if (!Find(heap, handle)) return handle;
        // The handle goes first, so that the handle table never points to a destroyed block. The
        // lock count is not consulted, and pointers from Lock end with the erase.
        ReleaseHandle(handle);
        m_blocks.erase(handle);
        return 0;
    }

    DWORD Size(Heap heap, HANDLE handle) {
        Block* block = Find(heap, handle);
        return block ? block->size() : 0;
    }

    UINT Flags(Heap heap, HANDLE handle) {
        Block* block = Find(heap, handle);
        return block ? block->Flags() : GMEM_INVALID_HANDLE;
    }

    HeapStatistics Statistics(Heap heap) const {
        HeapStatistics stats;
        for (const auto& [handle, block] : m_blocks) {
            if (heap != Heap::Any && block->heap() != heap) continue;
            ++stats.liveBlocks;
            if (block->locks() > 0) ++stats.lockedBlocks;
            stats.liveBytes += block->size();
        }
        return stats;
    }

private:
    static Block* Find(Heap heap, HANDLE handle) { return Lookup<Block>(handle, KindOf(heap)); }

    std::unordered_map<HANDLE, std::unique_ptr<Block>> m_blocks;
};

Heaps& TheHeaps() {
    static Heaps heaps;
    return heaps;
}

}  // namespace

HeapStatistics Statistics(Heap heap) { return TheHeaps().Statistics(heap); }

DWORD AvailableSystemMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long kilobytes = 0;
    std::string unit;
    // Reads name, number and unit as a triple, which fits the lines of /proc/meminfo up to the one
    // wanted.
    while (meminfo >> key >> kilobytes >> unit) {
        if (key == "MemAvailable:") {
            unsigned long long bytes = kilobytes * 1024ull;
            // Capped rather than truncated: 5,000,000 kB is 5,120,000,000 bytes, which does not
            // fit in 32 bits and is reported as 4,294,967,295.
            return static_cast<DWORD>(std::min<unsigned long long>(bytes, 0xFFFFFFFFull));
        }
    }
    return 16u * 1024u * 1024u;  // no figure from the system: report a plain 16 MB
}

}  // namespace platform::memory

using platform::memory::Heap;
using platform::memory::TheHeaps;
using platform::trace::Hex;
using platform::trace::kMemory;
using platform::trace::Returns;

HGLOBAL GlobalAlloc(UINT uFlags, DWORD dwBytes) {
    return Returns(kMemory, "GlobalAlloc", TheHeaps().Alloc(Heap::Global, uFlags, dwBytes), Hex(uFlags), dwBytes);
}
HGLOBAL GlobalReAlloc(HGLOBAL hMem, DWORD dwBytes, UINT uFlags) {
    return Returns(kMemory, "GlobalReAlloc", TheHeaps().ReAlloc(Heap::Global, hMem, dwBytes, uFlags), Hex(hMem),
                   dwBytes, Hex(uFlags));
}
LPVOID GlobalLock(HGLOBAL hMem) {
    return Returns(kMemory, "GlobalLock", TheHeaps().Lock(Heap::Global, hMem), Hex(hMem));
}
BOOL GlobalUnlock(HGLOBAL hMem) {
    return Returns(kMemory, "GlobalUnlock", TheHeaps().Unlock(Heap::Global, hMem), Hex(hMem));
}
HGLOBAL GlobalFree(HGLOBAL hMem) {
    return Returns(kMemory, "GlobalFree", TheHeaps().Free(Heap::Global, hMem), Hex(hMem));
}
DWORD GlobalSize(HGLOBAL hMem) { return TheHeaps().Size(Heap::Global, hMem); }
UINT GlobalFlags(HGLOBAL hMem) { return TheHeaps().Flags(Heap::Global, hMem); }
// The requested size is ignored and nothing is compacted; the answer is the system's figure.
DWORD GlobalCompact(DWORD) { return platform::memory::AvailableSystemMemory(); }

HLOCAL LocalAlloc(UINT uFlags, UINT uBytes) {
    return Returns(kMemory, "LocalAlloc", TheHeaps().Alloc(Heap::Local, uFlags, uBytes), Hex(uFlags), uBytes);
}
HLOCAL LocalReAlloc(HLOCAL hMem, UINT uBytes, UINT uFlags) {
    return Returns(kMemory, "LocalReAlloc", TheHeaps().ReAlloc(Heap::Local, hMem, uBytes, uFlags), Hex(hMem), uBytes,
                   Hex(uFlags));
}
PSTR LocalLock(HLOCAL hMem) {
    return Returns(kMemory, "LocalLock", static_cast<PSTR>(TheHeaps().Lock(Heap::Local, hMem)), Hex(hMem));
}
BOOL LocalUnlock(HLOCAL hMem) {
    return Returns(kMemory, "LocalUnlock", TheHeaps().Unlock(Heap::Local, hMem), Hex(hMem));
}
HLOCAL LocalFree(HLOCAL hMem) { return Returns(kMemory, "LocalFree", TheHeaps().Free(Heap::Local, hMem), Hex(hMem)); }
UINT LocalSize(HLOCAL hMem) { return TheHeaps().Size(Heap::Local, hMem); }
