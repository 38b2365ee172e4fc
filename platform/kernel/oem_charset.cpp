// AnsiToOem / OemToAnsi: code page 1252 <-> code page 437. A character the
// other set does not have becomes its nearest look-alike (the base letter of
// an accented one, straight quotes for curly ones, '-', '|' or '+' for box
// drawing) or '?' when there is none.
#include "platform/kernel/ansi_charset.h"
#include "platform/win16.h"

#include <QChar>
#include <QString>
#include <array>
#include <unordered_map>

namespace platform::charset {
namespace {

// Indexed by the OEM byte minus 0x80, so the first entry belongs to byte 0x80 and the last to
// 0xFF. The order is the mapping itself; both directions are built from it.
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The plain ASCII character closest to `ch`, or 0.
unsigned char AsciiLookAlike(char32_t ch) {
    switch (ch) {
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x2039:
        case 0x203A: return '\'';
        case 0x201C:
        case 0x201D:
        case 0x201E: return '"';
        // The straight box lines, single and double, must be caught here, before the range test
        // after the switch would turn them into '+'.
        case 0x2013:
        case 0x2014:
        case 0x2500:
        case 0x2550: return '-';
        case 0x2502:
        case 0x2551:
        case 0x00A6: return '|';
        case 0x2022:
        case 0x2219:
        case 0x00B7: return '.';
        case 0x02C6: return '^';
        case 0x02DC: return '~';
        case 0x00A9: return 'c';
        case 0x00AE: return 'r';
        case 0x00D7: return 'x';
        default: break;
    }
    if (ch >= 0x2500 && ch <= 0x257F) return '+';  // box-drawing corners and crossings
    // A QChar holds 16 bits, so larger code points are not looked up. The first character of a
    // decomposition is the base letter: 0x00C0 splits into 'A' and a combining grave accent and
    // gives 'A'.
    if (ch < 0x10000) {
        QString decomposed = QChar(static_cast<char16_t>(ch)).decomposition();
        if (!decomposed.isEmpty() && decomposed[0].unicode() < 0x80)
            return static_cast<unsigned char>(decomposed[0].unicode());
    }
    return 0;
}

struct Tables {
    std::array<unsigned char, 256> ansiToOem{};
    std::array<unsigned char, 256> oemToAnsi{};
};

// Built once, on first use, and read-only from then on.
const Tables& TheTables() {
    static const Tables tables = [] {
        Tables t;
        std::unordered_map<char32_t, unsigned char> oemOf;
        // Inverts kOemHigh: 0x00C7 at index 0 becomes byte 0x80.
        for (unsigned i = 0; i < kOemHigh.size(); ++i) oemOf.emplace(kOemHigh[i], static_cast<unsigned char>(0x80 + i));
        for (unsigned b = 0; b < 256; ++b) {
            // ASCII is the same in both sets. This also maps 0 to 0, which Translate relies on to
            // end the string.
            if (b < 0x80) {
                t.ansiToOem[b] = t.oemToAnsi[b] = static_cast<unsigned char>(b);
                continue;
            }
            char32_t fromAnsi = AnsiToUnicode(static_cast<unsigned char>(b));
            auto it = oemOf.find(fromAnsi);
            // An exact match wins over a look-alike, and '?' stands in when neither exists. No
            // byte other than 0 therefore maps to 0. Look-alikes are one-way: 0xC0 becomes 'A' and
            // comes back as 'A'.
            unsigned char oem = it != oemOf.end() ? it->second : AsciiLookAlike(fromAnsi);
            t.ansiToOem[b] = oem ? oem : '?';

            char32_t fromOem = kOemHigh[b - 0x80];
            // A result of 0 counts as "not in the set" and leads to the look-alike.
            unsigned char ansi = UnicodeToAnsiByte(fromOem);
            if (!ansi) ansi = AsciiLookAlike(fromOem);
            t.oemToAnsi[b] = ansi ? ansi : '?';
        }
        return t;
    }();
    return tables;
}

// Translates byte for byte, so the destination needs the length of the source plus its terminator.
// A null pointer on either side leaves everything as it was.
void Translate(const std::array<unsigned char, 256>& table, LPCSTR from, LPSTR to) {
    if (!from || !to) return;
    for (;; ++from, ++to) {
        *to = static_cast<char>(table[static_cast<unsigned char>(*from)]);
        // Tested after the write so that the terminator is copied too. When both pointers share a
        // buffer, this reads the byte just translated, which is zero only if the source byte was.
        if (!*from) break;
    }
}

}  // namespace

}  // namespace platform::charset

// Source and destination may be the same buffer.
void AnsiToOem(LPCSTR lpAnsiStr, LPSTR lpOemStr) {
    platform::charset::Translate(platform::charset::TheTables().ansiToOem, lpAnsiStr, lpOemStr);
}

void OemToAnsi(LPCSTR lpOemStr, LPSTR lpAnsiStr) {
    platform::charset::Translate(platform::charset::TheTables().oemToAnsi, lpOemStr, lpAnsiStr);
}
