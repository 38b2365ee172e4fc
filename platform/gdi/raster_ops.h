// Raster operations on 32-bit pixels (0xFFRRGGBB).
//
// A binary raster operation (ROP2) with a fixed pen colour is, bit by bit,
// one of 0, 1, D or ~D; it is therefore precomputed as  d = (d & keep) ^ flip.
// Ternary operations (ROP3 of BitBlt) evaluate their truth table bitwise.
#pragma once

#include "platform/win16.h"

#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

// Sets n pixels from p to v. Runs are mostly short (glyph rows, outlines), so
// they are written as a few blocks of two or four pixels; the last block may
// overlap the one before, which a fill does not mind.
inline void FillPixels(uint32_t* p, int n, uint32_t v) {
    if (n < 4) {
        if (n >= 2) {
            const uint32_t two[2] = {v, v};
            std::memcpy(p, two, sizeof(two));
            std::memcpy(p + n - 2, two, sizeof(two));
        } else if (n == 1) {
            *p = v;
        }
        return;
    }
    const uint32_t four[4] = {v, v, v, v};
    uint32_t* const last = p + n - 4;
    for (; p < last; p += 4) std::memcpy(p, four, sizeof(four));
    std::memcpy(last, four, sizeof(four));
}

class PixelOp {
public:
    PixelOp() = default;
    // Inline: every drawing call makes its pen's and brush's operations.
    PixelOp(int rop2, QRgb pen) {
        if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
        // Truth table: bit (2*P + D) of (rop2 - 1) is the result for pen bit P and destination bit D.
        const unsigned table = static_cast<unsigned>(rop2 - 1);
        const uint32_t p = pen & 0x00FFFFFFu;
        const uint32_t np = ~p & 0x00FFFFFFu;
        // Result when D = 0 and when D = 1, for every bit.
        const uint32_t whenD0 = ((table & 1) ? np : 0) | ((table & 4) ? p : 0);
        const uint32_t whenD1 = ((table & 2) ? np : 0) | ((table & 8) ? p : 0);
        m_flip = whenD0;
        m_keep = whenD0 ^ whenD1;
    }
    static PixelOp Invert() { return FromMasks(0x00FFFFFF, 0x00FFFFFF); }
    // The operation that leaves bits under `keep` and then flips bits under `flip`.
    static PixelOp FromMasks(uint32_t keep, uint32_t flip) {
        PixelOp op;
        op.m_keep = keep & 0x00FFFFFFu;
        op.m_flip = flip & 0x00FFFFFFu;
        return op;
    }
    // A ROP3 that does not read its source, with a fixed pattern pixel.
    static PixelOp FromRop3(uint8_t table, uint32_t pattern);

    bool operator==(const PixelOp&) const = default;
    uint32_t Apply(uint32_t d) const { return ((d & m_keep) ^ m_flip) | 0xFF000000u; }
    bool IsNop() const { return m_keep == 0x00FFFFFFu && m_flip == 0; }
    // Whether the result does not depend on the destination (a plain fill), and its value.
    bool IsFill() const { return m_keep == 0; }
    uint32_t FillValue() const { return m_flip | 0xFF000000u; }
    // Applies the operation to n pixels from p.
    void ApplyTo(uint32_t* p, int n) const {
        if (IsFill()) {
            FillPixels(p, n, FillValue());
            return;
        }
        // Four pixels at a time (the compiler's vector type, plain SSE2 on
        // x86-64), the rest one by one: the same result for every pixel.
        using Four = uint32_t __attribute__((vector_size(16)));
        int i = 0;
        if (n >= 4) {
            const Four keep = {m_keep, m_keep, m_keep, m_keep}, flip = {m_flip, m_flip, m_flip, m_flip};
            const Four alpha = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
            for (; i + 4 <= n; i += 4) {
                Four d;
                std::memcpy(&d, p + i, sizeof(d));
                d = ((d & keep) ^ flip) | alpha;
                std::memcpy(p + i, &d, sizeof(d));
            }
        }
        for (; i < n; ++i) p[i] = Apply(p[i]);
    }

private:
    uint32_t m_keep = 0;
    uint32_t m_flip = 0;
};

// The 8-bit truth table of a ROP3 code (the high word's low byte of the DWORD).
inline uint8_t Rop3Table(DWORD rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
// Whether the operation reads the source / the pattern.
bool Rop3UsesSource(uint8_t table);
bool Rop3UsesPattern(uint8_t table);
// Bitwise evaluation; index bit 2 = pattern, bit 1 = source, bit 0 = destination.
uint32_t ApplyRop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d);

}  // namespace platform
