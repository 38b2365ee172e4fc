/*
 * Maps 16-bit handle values to typed object pointers through one process-wide table. The value is
 * the index of its slot, so a lookup is a bounds test and a comparison of kinds. Free values wait
 * in a queue, taken from the front and returned to the back. The table stores the pointers but
 * does not delete the objects.
 */
#include "platform/core/handles.h"

#include <deque>
#include <vector>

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

class HandleTable {
public:
    // One slot for each 16-bit value, so no upper bound test is needed; 0x0100 to 0xFFFF gives
    // 65280 usable handles.
    HandleTable() : m_slots(kLastHandle + 1) {
        for (unsigned h = kFirstHandle; h <= kLastHandle; ++h) m_free.push_back(static_cast<HANDLE>(h));
    }

    HANDLE Allocate(HandleKind kind, void* object) {
        if (m_free.empty()) return 0;
        HANDLE h = m_free.front();
        m_free.pop_front();
        m_slots[h] = {kind, object};
        return h;
    }

    void Release(HANDLE h) {
        // A second release of the same handle stops here; otherwise its value would be queued
        // twice and given to two objects.
        if (h < kFirstHandle || m_slots[h].kind == HandleKind::None) return;
        m_slots[h] = {};
        m_free.push_back(h);  // reused last, so stale handles stay invalid long
    }

    const Slot* Find(HANDLE h) const {
        if (h < kFirstHandle || m_slots[h].kind == HandleKind::None) return nullptr;
        return &m_slots[h];
    }

private:
    std::vector<Slot> m_slots;
    std::deque<HANDLE> m_free;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

HANDLE AllocateHandle(HandleKind kind, void* object) { return Table().Allocate(kind, object); }

void ReleaseHandle(HANDLE handle) { Table().Release(handle); }

void* LookupHandle(HANDLE handle, HandleKind kind) {
    const Slot* slot = Table().Find(handle);
    return slot && slot->kind == kind ? slot->object : nullptr;
}

HandleKind KindOfHandle(HANDLE handle) {
    const Slot* slot = Table().Find(handle);
    return slot ? slot->kind : HandleKind::None;
}

HINSTANCE ProgramInstance() {
    static int instanceRecord = 0;
    // The record only supplies a non-null address; the handle is reserved on the first call and
    // kept.
    static HINSTANCE instance = AllocateHandle(HandleKind::Instance, &instanceRecord);
    return instance;
}

}  // namespace platform
