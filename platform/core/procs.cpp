/*
 * Turns procedures into numbered tokens and back through one growing list. A token encodes its
 * list index: index 1 gives 0x10001 + 2 * 1 = 0x10003, and resolving it reverses the sum.
 */
#include "platform/core/procs.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Tokens are small odd values that no function pointer can have.
constexpr intptr_t kTokenBase = 0x10001;
constexpr intptr_t kTokenStep = 2;

std::vector<FARPROC>& Instances() {
    static std::vector<FARPROC> instances;
    return instances;
}

bool IsToken(intptr_t value) {
    return value >= kTokenBase && value < kTokenBase + kTokenStep * static_cast<intptr_t>(Instances().size()) &&
           (value - kTokenBase) % kTokenStep == 0;
}

}  // namespace

FARPROC ResolveProc(FARPROC lpProc) {
    auto value = reinterpret_cast<intptr_t>(lpProc);
    if (IsToken(value)) return Instances()[(value - kTokenBase) / kTokenStep];
    return lpProc;
}

FARPROC NewProcInstance(FARPROC proc) {
    if (!proc) return nullptr;
    // A token made from a token holds the procedure itself, so freeing the first leaves the second
    // working.
    proc = ResolveProc(proc);
    Instances().push_back(proc);
    return reinterpret_cast<FARPROC>(kTokenBase + kTokenStep * static_cast<intptr_t>(Instances().size() - 1));
}

void FreeProcToken(FARPROC token) {
    auto value = reinterpret_cast<intptr_t>(token);
    // The entry is cleared, not erased, because erasing would shift the index behind each later
    // token.
    if (IsToken(value)) Instances()[(value - kTokenBase) / kTokenStep] = nullptr;
}

}  // namespace platform
