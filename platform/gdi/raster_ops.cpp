/*
 * Evaluates ROP3 truth tables bitwise, and folds one with a fixed pattern into a PixelOp by
 * probing it with destination bits all 0 and all 1.
 */
#include "platform/gdi/raster_ops.h"

namespace platform {

PixelOp PixelOp::FromRop3(uint8_t table, uint32_t pattern) {
    uint32_t whenD0 = ApplyRop3(table, pattern, 0, 0);
    uint32_t whenD1 = ApplyRop3(table, pattern, 0, 0x00FFFFFF);
    // Bits whose two results differ depend on the destination; 0x55 gives keep and flip all ones,
    // an inversion.
    return FromMasks(whenD0 ^ whenD1, whenD0);
}

// Compares entries differing only in index bit 1: 0xCC gives 0x33 against 0, so the source
// matters.
bool Rop3UsesSource(uint8_t t) { return ((t >> 2) & 0x33) != (t & 0x33); }
bool Rop3UsesPattern(uint8_t t) { return ((t >> 4) & 0x0F) != (t & 0x0F); }

uint32_t ApplyRop3(uint8_t t, uint32_t p, uint32_t s, uint32_t d) {
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(t & (1 << i))) continue;
        uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        result |= term;
    }
    return (result & 0x00FFFFFFu) | 0xFF000000u;
}

}  // namespace platform
