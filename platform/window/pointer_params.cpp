/*
 * Maps pointers to 32-bit message parameters and back through a fixed ring of slots. Values below
 * kFirstStandIn pass as they are; larger ones are stored and travel as kFirstStandIn plus their
 * slot index.
 */
#include "platform/window/pointer_params.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr uint32_t kSlotCount = 4096;
constexpr uint32_t kFirstStandIn = 0x7E000000;  // far above where small pointers live

struct StandIns {
    std::array<void*, kSlotCount> slots{};
    uint32_t next = 0;
};

StandIns& Table() {
    static StandIns table;
    return table;
}

}  // namespace

LPARAM PointerToParam(const void* pointer) {
    auto value = reinterpret_cast<uintptr_t>(pointer);
    if (value < kFirstStandIn) return static_cast<LPARAM>(value);
    StandIns& t = Table();
    uint32_t index = t.next;
    // After the last slot the ring wraps and overwrites the oldest entry. Slot 5 travels as
    // 0x7E000005, and ParamToPointer subtracts the base again.
    t.next = (t.next + 1) % kSlotCount;
    t.slots[index] = const_cast<void*>(pointer);
    return static_cast<LPARAM>(kFirstStandIn + index);
}

void* ParamToPointer(LPARAM lParam) {
    auto value = static_cast<uint32_t>(lParam);
    if (value >= kFirstStandIn && value < kFirstStandIn + kSlotCount) return Table().slots[value - kFirstStandIn];
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

}  // namespace platform
