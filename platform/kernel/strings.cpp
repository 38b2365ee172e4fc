// The string functions of the Windows kernel and user libraries, on
// NUL-terminated code page 1252 strings.
//
// Comparison follows the order a Windows 3.0 language driver gives, reduced
// to a simple rule: characters compare by their code after folding case
// (1252 letters, accented ones included); only when two strings are equal
// that way does case decide, at the first position where they differ, with
// the lower-case letter first ("a" < "A" < "b"). lstrcmpi stops after the
// first step. The results are -1, 0 or 1.
#include "platform/kernel/ansi_charset.h"
#include "platform/win16.h"

#include <cstdint>
#include <cstring>

namespace {

using platform::charset::AnsiLowerChar;
using platform::charset::AnsiUpperChar;

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

int Sign(int v) { return (v > 0) - (v < 0); }

int CompareFolded(LPCSTR a, LPCSTR b) {
    for (;; ++a, ++b) {
        int d = AnsiLowerChar(Byte(*a)) - AnsiLowerChar(Byte(*b));
        if (d != 0 || !*a) return Sign(d);
    }
}

// Called when the strings are equal after folding case.
int CompareCase(LPCSTR a, LPCSTR b) {
    for (; *a; ++a, ++b) {
        if (*a == *b) continue;
        bool aLower = AnsiLowerChar(Byte(*a)) == Byte(*a);
        return aLower ? -1 : 1;
    }
    return 0;
}

// AnsiUpper/AnsiLower take a string, or a single character in the low byte
// of a pointer-sized value whose upper part is zero.
bool IsCharArgument(LPCSTR p) { return reinterpret_cast<uintptr_t>(p) <= 0xFFFF; }

template <typename Map>
LPSTR MapCase(LPSTR s, Map map) {
    if (IsCharArgument(s)) {
        auto ch = static_cast<unsigned char>(reinterpret_cast<uintptr_t>(s) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(map(ch)));
    }
    for (char* p = s; *p; ++p) *p = static_cast<char>(map(Byte(*p)));
    return s;
}

}  // namespace

LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2) return nullptr;
    return std::strcpy(lpString1, lpString2);
}

LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2) {
    if (!lpString1 || !lpString2) return nullptr;
    return std::strcat(lpString1, lpString2);
}

int lstrlen(LPCSTR lpString) { return lpString ? static_cast<int>(std::strlen(lpString)) : 0; }

int lstrcmp(LPCSTR lpString1, LPCSTR lpString2) {
    if (!lpString1) lpString1 = "";
    if (!lpString2) lpString2 = "";
    int folded = CompareFolded(lpString1, lpString2);
    return folded != 0 ? folded : CompareCase(lpString1, lpString2);
}

int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2) {
    if (!lpString1) lpString1 = "";
    if (!lpString2) lpString2 = "";
    return CompareFolded(lpString1, lpString2);
}

LPSTR AnsiUpper(LPSTR lpString) { return MapCase(lpString, AnsiUpperChar); }

LPSTR AnsiLower(LPSTR lpString) { return MapCase(lpString, AnsiLowerChar); }

// Single-byte character set: the next character is the next byte, except
// that the terminating NUL is never passed.
LPSTR AnsiNext(LPCSTR lpCurrentChar) {
    if (!lpCurrentChar) return nullptr;
    return const_cast<LPSTR>(*lpCurrentChar ? lpCurrentChar + 1 : lpCurrentChar);
}

LPSTR AnsiPrev(LPCSTR lpStart, LPCSTR lpCurrentChar) {
    if (!lpCurrentChar) return nullptr;
    return const_cast<LPSTR>(lpCurrentChar > lpStart ? lpCurrentChar - 1 : lpStart);
}
