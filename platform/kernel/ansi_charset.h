// Character-level facts about the Windows ANSI character set (code page
// 1252) that the string functions and the Qt boundary share.
#pragma once

namespace platform::charset {

// The Unicode character of an ANSI byte. The five bytes 1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, so that every byte survives a round trip through Unicode.
char32_t AnsiToUnicode(unsigned char ch);
// The ANSI byte of a Unicode character, or 0 when 1252 has none.
unsigned char UnicodeToAnsiByte(char32_t ch);

// Case mapping of 1252 letters, accented ones included (a-z, à-þ except ÷,
// š œ ž ÿ). Letters without a counterpart (ß, µ) stay as they are.
unsigned char AnsiUpperChar(unsigned char ch);
unsigned char AnsiLowerChar(unsigned char ch);

}  // namespace platform::charset
