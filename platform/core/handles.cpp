#include "platform/core/handles.h"


namespace platform {
namespace {

// Handle values 0x0100..0xFFFF; below that are reserved (0 is "no handle",
// small values are system colour brushes and library error codes).
constexpr unsigned kFirstHandle = 0x0100;
constexpr unsigned kLastHandle = 0xFFFF;

constexpr unsigned kHandleCount = kLastHandle - kFirstHandle + 1;

// Free handle values, oldest first: freed ones go to the back, so that a
// stale handle stays invalid long. A ring over a fixed array: taking and
// giving back a handle touches no allocator.
class FreeHandleRing {
public:
    constexpr FreeHandleRing() {
        for (unsigned i = 0; i < kHandleCount; ++i) m_values[i] = static_cast<HANDLE>(kFirstHandle + i);
    }
    bool Empty() const { return m_count == 0; }
    HANDLE Take() {
        const HANDLE h = m_values[m_head];
        m_head = (m_head + 1) % kHandleCount;
        --m_count;
        return h;
    }
    void Give(HANDLE h) {
        m_values[(m_head + m_count) % kHandleCount] = h;
        ++m_count;
    }

private:
    HANDLE m_values[kHandleCount]{};
    unsigned m_head = 0;
    unsigned m_count = kHandleCount;
};

constinit FreeHandleRing g_freeHandles;

}  // namespace

// Zero-initialised storage, ready before any use.
constinit HandleSlot g_handleSlots[0x10000] = {};

HANDLE AllocateHandle(HandleKind kind, void* object) {
    if (g_freeHandles.Empty()) return 0;
    const HANDLE h = g_freeHandles.Take();
    g_handleSlots[h] = {kind, object};
    return h;
}

void ReleaseHandle(HANDLE handle) {
    if (handle < kFirstHandle || g_handleSlots[handle].kind == HandleKind::None) return;
    g_handleSlots[handle] = {};
    g_freeHandles.Give(handle);
}

HINSTANCE ProgramInstance() {
    static int instanceRecord = 0;
    // The record only supplies a non-null address; the handle is reserved on the first call and
    // kept.
    static HINSTANCE instance = AllocateHandle(HandleKind::Instance, &instanceRecord);
    return instance;
}

}  // namespace platform
