// One table of 16-bit handles for every kind of object the layer hands out.
//
// A handle is unique among live objects of all kinds; freed values go to the
// back of a queue so that a stale handle is not reused soon. Looking a handle
// up with the wrong kind, or after it was freed, yields nullptr.
#pragma once

#include "platform/win16.h"

#include <cstdint>

namespace platform {

enum class HandleKind : uint8_t {
    None,
    Window,
    Menu,
    Accelerators,
    Cursor,
    Icon,
    Pen,
    Brush,
    Font,
    Bitmap,
    Region,
    DeviceContext,
    GlobalMemory,
    LocalMemory,
    Resource,
    MetaFile,
    Instance,
};

// Reserves a new handle for `object`. Returns 0 when the table is full.
HANDLE AllocateHandle(HandleKind kind, void* object);
// Forgets the handle; lookups fail from now on.
void ReleaseHandle(HANDLE handle);

// The table itself, indexed by the handle value (every 16-bit value has its
// slot; the reserved ones below the first handle stay empty), so that a
// lookup is one load and compare, inlined where it is made.
struct HandleSlot {
    HandleKind kind = HandleKind::None;
    void* object = nullptr;
};
extern HandleSlot g_handleSlots[0x10000];

// The object of a live handle of the given kind, or nullptr.
inline void* LookupHandle(HANDLE handle, HandleKind kind) {
    const HandleSlot& slot = g_handleSlots[handle];
    return slot.kind == kind && kind != HandleKind::None ? slot.object : nullptr;
}
inline HandleKind KindOfHandle(HANDLE handle) { return g_handleSlots[handle].kind; }

template <typename T>
T* Lookup(HANDLE handle, HandleKind kind) {
    return static_cast<T*>(LookupHandle(handle, kind));
}

// The single program instance and module handle.
HINSTANCE ProgramInstance();

}  // namespace platform
