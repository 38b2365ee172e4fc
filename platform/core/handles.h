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
// The object of a live handle of the given kind, or nullptr.
void* LookupHandle(HANDLE handle, HandleKind kind);
HandleKind KindOfHandle(HANDLE handle);

template <typename T>
T* Lookup(HANDLE handle, HandleKind kind) {
    return static_cast<T*>(LookupHandle(handle, kind));
}

// The single program instance and module handle.
HINSTANCE ProgramInstance();

}  // namespace platform
