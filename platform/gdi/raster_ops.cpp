#include "platform/gdi/raster_ops.h"

namespace platform {

PixelOp::PixelOp(int rop2, QRgb pen) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
    // Truth table: bit (2*P + D) of (rop2 - 1) is the result for pen bit P and destination bit D.
    const unsigned table = static_cast<unsigned>(rop2 - 1);
    const uint32_t p = pen & 0x00FFFFFFu;
    const uint32_t np = ~p & 0x00FFFFFFu;
    // Result when D = 0 and when D = 1, for every bit.
    uint32_t whenD0 = ((table & 1) ? np : 0) | ((table & 4) ? p : 0);
    uint32_t whenD1 = ((table & 2) ? np : 0) | ((table & 8) ? p : 0);
    m_flip = whenD0;
    m_keep = whenD0 ^ whenD1;
}

PixelOp PixelOp::FromRop3(uint8_t table, uint32_t pattern) {
    uint32_t whenD0 = ApplyRop3(table, pattern, 0, 0);
    uint32_t whenD1 = ApplyRop3(table, pattern, 0, 0x00FFFFFF);
    return FromMasks(whenD0 ^ whenD1, whenD0);
}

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
