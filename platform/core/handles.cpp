#include "platform/core/handles.h"

#include <deque>

namespace platform {
namespace {

struct Slot {
    HandleKind kind = HandleKind::None;
    void* object = nullptr;
};

// Handle values 0x0100..0xFFFF; below that are reserved (0 is "no handle",
// small values are system colour brushes and library error codes).
constexpr unsigned kFirstHandle = 0x0100;
constexpr unsigned kLastHandle = 0xFFFF;

// The slots are indexed by the handle itself, so a lookup is one load and
// compare; the table is zero-initialised storage, ready before any use.
constinit Slot g_slots[kLastHandle + 1] = {};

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

const Slot* Find(HANDLE h) {
    const Slot& slot = g_slots[h];
    return h >= kFirstHandle && slot.kind != HandleKind::None ? &slot : nullptr;
}

}  // namespace

HANDLE AllocateHandle(HandleKind kind, void* object) {
    std::deque<HANDLE>& free = FreeHandles();
    if (free.empty()) return 0;
    const HANDLE h = free.front();
    free.pop_front();
    g_slots[h] = {kind, object};
    return h;
}

void ReleaseHandle(HANDLE handle) {
    if (handle < kFirstHandle || g_slots[handle].kind == HandleKind::None) return;
    g_slots[handle] = {};
    FreeHandles().push_back(handle);
}

void* LookupHandle(HANDLE handle, HandleKind kind) {
    const Slot& slot = g_slots[handle];
    return slot.kind == kind && kind != HandleKind::None ? slot.object : nullptr;
}

HandleKind KindOfHandle(HANDLE handle) {
    const Slot* slot = Find(handle);
    return slot ? slot->kind : HandleKind::None;
}

HINSTANCE ProgramInstance() {
    static int instanceRecord = 0;
    static HINSTANCE instance = AllocateHandle(HandleKind::Instance, &instanceRecord);
    return instance;
}

}  // namespace platform
