// Procedure instances: MakeProcInstance returns a small token that stands for
// a procedure, so that it fits a LONG (SetWindowLong) as on Windows.
// Every call that takes a FARPROC resolves it here; a plain function
// pointer passes through unchanged.
#pragma once

#include "platform/win16.h"

namespace platform {

// The callable behind a token or plain pointer; nullptr for a freed token.
FARPROC ResolveProc(FARPROC lpProc);

// A token for `proc` (a new one every call, as each instance is its own thunk).
FARPROC NewProcInstance(FARPROC proc);
void FreeProcToken(FARPROC token);

template <typename Fn>
Fn ResolveAs(FARPROC lpProc) {
    return reinterpret_cast<Fn>(ResolveProc(lpProc));
}

}  // namespace platform
