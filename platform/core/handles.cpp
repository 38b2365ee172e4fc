#include "platform/core/handles.h"

#include <deque>

namespace platform {
namespace {

// Handle values 0x0100..0xFFFF; below that are reserved (0 is "no handle",
// small values are system colour brushes and library error codes).
constexpr unsigned kFirstHandle = 0x0100;
constexpr unsigned kLastHandle = 0xFFFF;

// Free handle values, oldest first: freed ones go to the back, so that a
// stale handle stays invalid long.
std::deque<HANDLE>& FreeHandles() {
    static std::deque<HANDLE> free = [] {
        std::deque<HANDLE> values;
        for (unsigned h = kFirstHandle; h <= kLastHandle; ++h) values.push_back(static_cast<HANDLE>(h));
        return values;
    }();
    return free;
}

}  // namespace

// Zero-initialised storage, ready before any use.
constinit HandleSlot g_handleSlots[0x10000] = {};

HANDLE AllocateHandle(HandleKind kind, void* object) {
    std::deque<HANDLE>& free = FreeHandles();
    if (free.empty()) return 0;
    const HANDLE h = free.front();
    free.pop_front();
    g_handleSlots[h] = {kind, object};
    return h;
}

void ReleaseHandle(HANDLE handle) {
    if (handle < kFirstHandle || g_handleSlots[handle].kind == HandleKind::None) return;
    g_handleSlots[handle] = {};
    FreeHandles().push_back(handle);
}

HINSTANCE ProgramInstance() {
    static int instanceRecord = 0;
    static HINSTANCE instance = AllocateHandle(HandleKind::Instance, &instanceRecord);
    return instance;
}

}  // namespace platform
