// String functions: 1252 case mapping, collation order, wsprintf formats and
// the OEM and Qt character-set conversions.
#include "platform/core/codepage.h"
#include "platform/kernel/format.h"
#include "platform/win16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#include <functional>
#include <string>

namespace {

TEST(AnsiCase, MapsCodePage1252LettersInPlace) {
    // à é î õ ü ý þ š œ ž ÿ and the symbols ß µ ÷ × that have no other case.
    char text[] = "abz \xE0\xE9\xEE\xF5\xFC\xFD\xFE \x9A\x9C\x9E\xFF \xDF\xB5\xF7\xD7 1.";
    // The accented letters from E0 to FE here lie 0x20 above their capitals, but š œ ž lie only
    // 0x10 above (9A and 8A), and ÿ goes from FF to 9F. ÷ (F7) and × (D7) are also 0x20 apart, so
    // plain arithmetic over the range would turn one into the other.
    const char upper[] = "ABZ \xC0\xC9\xCE\xD5\xDC\xDD\xDE \x8A\x8C\x8E\x9F \xDF\xB5\xF7\xD7 1.";
    // The text is rewritten where it stands and the argument comes back, so it has to be a
    // writable array.
    EXPECT_EQ(AnsiUpper(text), text);
    EXPECT_STREQ(text, upper);
    AnsiLower(text);
    EXPECT_STREQ(text, "abz \xE0\xE9\xEE\xF5\xFC\xFD\xFE \x9A\x9C\x9E\xFF \xDF\xB5\xF7\xD7 1.");
}

TEST(AnsiCase, ConvertsASingleCharacterPassedInThePointer) {
    // The pointer carries a character code, not an address, and so does the result: it is turned
    // back into a number and must not be dereferenced.
    auto asChar = [](LPSTR p) { return static_cast<int>(reinterpret_cast<uintptr_t>(p)); };
    EXPECT_EQ(asChar(AnsiUpper(reinterpret_cast<LPSTR>(uintptr_t('q')))), 'Q');
    EXPECT_EQ(asChar(AnsiLower(reinterpret_cast<LPSTR>(uintptr_t(0xC9)))), 0xE9);
}

TEST(StringCompare, OrdersAsTheLanguageDriverDoes) {
    struct Case {
        const char* a;
        const char* b;
        int cmp;   // lstrcmp
        int cmpi;  // lstrcmpi
    };
    // In the last row Ä against ä is the first case difference and gives 1; the opposite
    // differences in the letters after it no longer count.
    const Case cases[] = {
        {"abc", "abc", 0, 0},
        {"a", "A", -1, 0},       // case decides last, lower case first
        {"B", "a", 1, 1},        // letters before case: plain byte order would say B < a
        {"abc", "ABD", -1, -1},  // the later letter outweighs the earlier case
        {"", "a", -1, -1},
        {"chart", "CHART.FLO", -1, -1},
        {"\xC4rger", "\xE4RGER", 1, 0},  // Ä / ä fold together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp);
        // Swapping the operands must flip the sign, so a row lists one direction only.
        EXPECT_EQ(lstrcmp(c.b, c.a), -c.cmp);
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi);
    }
}

TEST(AnsiNextPrev, StopAtTheEnds) {
    const char text[] = "ab";
    EXPECT_EQ(AnsiNext(text), text + 1);
    EXPECT_EQ(AnsiNext(text + 2), text + 2);  // never past the NUL
    EXPECT_EQ(AnsiPrev(text, text + 2), text + 1);
    EXPECT_EQ(AnsiPrev(text, text), text);
}

TEST(Wsprintf, FormatsAsWindowsDoes) {
    struct Case {
        const char* expected;
        std::function<int(char*)> format;
    };
    // Lambdas hold the calls because the variadic arguments differ in count and type. 70000 -
    // 65536 leaves 4464. The width counts the sign, so %05d of -42 gives -0042; %-5.2s first cuts
    // abc to ab, then pads it to five.
    const Case cases[] = {
        {"-5|42", [](char* b) { return wsprintf(b, "%d|%i", -5, 42); }},
        {"65535", [](char* b) { return wsprintf(b, "%u", -1); }},    // 16-bit without 'l'
        {"4464", [](char* b) { return wsprintf(b, "%d", 70000); }},  // low 16 bits
        {"ff FF 0xff", [](char* b) { return wsprintf(b, "%x %X %#x", 255, 255, 255); }},
        {"001f|  42|42  |", [](char* b) { return wsprintf(b, "%04x|%4d|%-4d|", 0x1F, 42, 42); }},
        {"-0042", [](char* b) { return wsprintf(b, "%05d", -42); }},
        {"100000 -100000", [](char* b) { return wsprintf(b, "%ld %li", LONG(100000), LONG(-100000)); }},
        {"4000000000 DEADBEEF", [](char* b) { return wsprintf(b, "%lu %lX", LONG(4000000000u), LONG(0xDEADBEEF)); }},
        {"[Z]", [](char* b) { return wsprintf(b, "[%c]", 'Z'); }},
        {"Orvane - CHART.FLO", [](char* b) { return wsprintf(b, "%s - %Fs", "Orvane", "CHART.FLO"); }},
        {"abc|  abc|ab   |x", [](char* b) { return wsprintf(b, "%.3s|%5s|%-5.2s|%ls", "abcdef", "abc", "abc", "x"); }},
        {"100% done", [](char* b) { return wsprintf(b, "%d%% done", 100); }},
        {"Pen Width = 7  (in .01 inch units) ",
         [](char* b) { return wsprintf(b, "Pen Width = %d  (in .01 inch units) ", 7); }},
    };
    for (const Case& c : cases) {
        char buffer[128];
        // The filler exposes a missing terminator: without a NUL the comparison would run on into
        // # characters.
        std::memset(buffer, '#', sizeof buffer);
        int length = c.format(buffer);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected))) << c.expected;
    }
}

// However long the arguments, wsprintf writes 1024 bytes at most, its NUL
// included, as on Windows; the bounded form cuts at any size it is given.
TEST(Wsprintf, StopsAtItsLimitAndTheBoundedFormAtItsSize) {
    const std::string path(4096, 'p');
    std::vector<char> buffer(2048, '#');
    EXPECT_EQ(wsprintf(buffer.data(), "Cannot open: %s", path.c_str()), 1023);
    EXPECT_EQ(std::string(buffer.data()), ("Cannot open: " + path).substr(0, 1023));
    EXPECT_EQ(std::count(buffer.begin() + 1024, buffer.end(), '#'), 1024) << "nothing written past 1024 bytes";

    struct Case {
        size_t size;
        const char* expected;
    } cases[] = {{1, ""}, {2, "E"}, {8, "Error w"}, {64, "Error writing out.png"}};
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), '#');
        int n = platform::FormatBounded(buffer.data(), c.size, "Error writing %s", "out.png");
        EXPECT_STREQ(buffer.data(), c.expected) << c.size;
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
        EXPECT_EQ(buffer[c.size], '#') << c.size;
    }
    buffer[0] = '#';
    EXPECT_EQ(platform::FormatBounded(buffer.data(), 0, "%s", "x"), 0);
    EXPECT_EQ(buffer[0], '#');
}

TEST(OemConversion, MapsSharedCharactersAndApproximatesTheRest) {
    char oem[64];
    AnsiToOem("\xE9\xC4\xDF\xA3\xBD\xC0\xA9", oem);  // é Ä ß £ ½ À ©
    // The literal is split because A and c are hex digits and would be read as part of the \xAB
    // escape.
    EXPECT_STREQ(oem,
                 "\x82\x8E\xE1\x9C\xAB"
                 "Ac");  // À and © have no OEM form

    char ansi[64];
    OemToAnsi("\x82\xC4\xB3\xDA\xB0", ansi);  // é ─ │ ┌ ░
    EXPECT_STREQ(ansi, "\xE9-|+?");

    const char shared[] =
        "\xC7"
        "a va? D\xE9j\xE0 vu \xA3"
        "5 \xBD \xF1";
    char roundTrip[64];
    AnsiToOem(shared, roundTrip);
    // Source and destination are one buffer, so each byte has to be read before its place is
    // overwritten.
    OemToAnsi(roundTrip, roundTrip);  // in place
    EXPECT_STREQ(roundTrip, shared);
}

TEST(CodePage, EveryByteSurvivesTheTripThroughQt) {
    std::string all;
    // NUL is left out, so byte b stands at index b - 1. This needs exactly one QChar for each
    // byte, even for those that 1252 leaves undefined, such as 0x81.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    QString text = platform::AnsiToQString(all);
    EXPECT_EQ(text[0x80 - 1], QChar(0x20AC));  // €
    EXPECT_EQ(text[0x9F - 1], QChar(0x0178));  // Ÿ
    EXPECT_EQ(text[0xE9 - 1], QChar(0x00E9));  // é
    EXPECT_EQ(platform::QStringToAnsi(text), all);
}

TEST(CodePage, CharactersOutside1252BecomeQuestionMarks) {
    // Ω is not in 1252, while the dash U+2014 is 0x97. The last character takes two QChars in the
    // QString but must give a single question mark.
    EXPECT_EQ(platform::QStringToAnsi(QString::fromUtf8("\xCE\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80")), "? \x97 ?");
    EXPECT_EQ(platform::UnicodeToAnsi(U'\u2122'), '\x99');
    EXPECT_EQ(platform::UnicodeToAnsi(U'\u4E00'), '?');
}

}  // namespace
