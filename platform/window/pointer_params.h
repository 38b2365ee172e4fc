// Pointers in 32-bit message parameters. On this 64-bit system a pointer does
// not fit an LPARAM, so messages that carry one (WM_CREATE's CREATESTRUCT,
// WM_SETTEXT, WM_GETTEXT, list box strings, ...) carry a stand-in value that
// stands for the pointer until at least 4096 more have been made; receivers
// turn it back. Pointers that fit (below 2 GB) pass unchanged.
#pragma once

#include "platform/win16.h"

namespace platform {

LPARAM PointerToParam(const void* pointer);
void* ParamToPointer(LPARAM lParam);

template <typename T>
T* ParamAs(LPARAM lParam) {
    return static_cast<T*>(ParamToPointer(lParam));
}

}  // namespace platform
