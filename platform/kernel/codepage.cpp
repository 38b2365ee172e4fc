// Code page 1252 both ways, at the boundary to Qt.
#include "platform/core/codepage.h"

#include "platform/kernel/ansi_charset.h"

#include <QList>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

namespace platform {
namespace charset {
namespace {

// 0x80..0x9F; 0 marks the bytes 1252 leaves undefined.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
};

// The inverse of kHighControls, built on the first call and kept for the life of the process.
const std::unordered_map<char32_t, unsigned char>& ReverseHighControls() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (unsigned i = 0; i < kHighControls.size(); ++i) {
            // An undefined entry stands for its own value, so U+0081 leads back to byte 0x81 and
            // the round trip holds.
            char32_t u = kHighControls[i] ? kHighControls[i] : 0x80 + i;
            map.emplace(u, static_cast<unsigned char>(0x80 + i));
        }
        return map;
    }();
    return table;
}

}  // namespace

char32_t AnsiToUnicode(unsigned char ch) {
    if (ch < 0x80 || ch >= 0xA0) return ch;
    char16_t u = kHighControls[ch - 0x80];
    return u ? u : ch;
}

unsigned char UnicodeToAnsiByte(char32_t ch) {
    // These ranges are the same in both sets. U+0080 is not among them and is not in the table
    // either, since byte 0x80 is the euro sign, so it yields 0.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    const auto& reverse = ReverseHighControls();
    auto it = reverse.find(ch);
    return it == reverse.end() ? 0 : it->second;
}

unsigned char AnsiUpperChar(unsigned char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 0x20;
    // Accented small letters lie 0x20 above their capitals: 0xE0 becomes 0xC0. 0xF7 is the
    // division sign, and subtracting would turn it into the multiplication sign 0xD7. 0xFF stays
    // out because its capital is at 0x9F.
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 0x20;
    switch (ch) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return ch;
    }
}

unsigned char AnsiLowerChar(unsigned char ch) {
    if (ch >= 'A' && ch <= 'Z') return ch + 0x20;
    // Mirror of the upper-case range: 0xD7 is the multiplication sign, and the range ends at 0xDE
    // because 0xDF is ß, which has no capital here.
    if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
    switch (ch) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return ch;
    }
}

}  // namespace charset

QString AnsiToQString(std::string_view ansi) {
    QString text;
    text.reserve(static_cast<qsizetype>(ansi.size()));
    // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed.
    for (char c : ansi)
        text.append(QChar(static_cast<char16_t>(charset::AnsiToUnicode(static_cast<unsigned char>(c)))));
    return text;
}

char UnicodeToAnsi(char32_t ch) {
    unsigned char byte = charset::UnicodeToAnsiByte(ch);
    // A 0 byte is a real result only for U+0000; for any other character it means 1252 has none.
    if (byte == 0 && ch != 0) return '?';
    return static_cast<char>(byte);
}

std::string QStringToAnsi(const QString& text) {
    std::string ansi;
    ansi.reserve(static_cast<size_t>(text.size()));
    // Going through UCS-4 joins surrogate pairs, so a character beyond U+FFFF becomes one '?'
    // rather than two.
    for (char32_t ch : text.toUcs4()) ansi.push_back(UnicodeToAnsi(ch));
    return ansi;
}

namespace {

// Whether a name survives the trip to ANSI unchanged. Names holding '*' or '?' fail too, since
// OpenFile refuses those as wildcards; U+FFFD marks bytes that did not decode as UTF-8.
bool Spellable(const QString& name) {
    for (char32_t ch : name.toUcs4()) {
        if (ch == '*' || ch == '?' || ch == 0xFFFD || UnicodeToAnsi(ch) == '?') return false;
    }
    return true;
}

char UpperAscii(char32_t ch) { return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch); }

// The range test comes first because isalnum is undefined for values an unsigned char cannot hold.
bool AsciiAlnum(char32_t ch) { return ch < 0x80 && std::isalnum(static_cast<int>(ch)); }

// Every alias given out, in capitals, with the name it stands for: a name
// the program was handed as an alias (a command line's output file that
// does not exist yet) is made under its own name. The first name to get an
// alias keeps it.
std::map<std::string, std::string>& IssuedAliases() {
    static std::map<std::string, std::string> aliases;
    return aliases;
}

std::string UpperAnsi(std::string text) {
    for (char& c : text) c = UpperAscii(static_cast<unsigned char>(c));
    return text;
}

}  // namespace

// Gives a spellable name back as it is, and any other an alias in 8.3 form: up to two ASCII
// letters or digits, four hex digits of a hash, "~1", and up to three characters of extension.
// "Żaba.data" becomes AB, the four digits, then ~1.DAT.
std::string AnsiFileName(const std::string& nativeName) {
    const QString name = QString::fromStdString(nativeName);
    if (Spellable(name)) return QStringToAnsi(name);
    const qsizetype dot = name.lastIndexOf('.');
    // A dot in first place starts no extension; the whole name is then the base.
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
    std::string alias;
    for (char32_t ch : base.toUcs4())
        if (AsciiAlnum(ch) && alias.size() < 2) alias.push_back(UpperAscii(ch));
    // FNV-1a over the name's bytes, folded to 16 bits.
    uint32_t hash = 2166136261u;
    // Hashing the native bytes gives a name the same alias on each run, whatever else is in its
    // folder.
    for (unsigned char byte : nativeName) hash = (hash ^ byte) * 16777619u;
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%04X", static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF)));
    alias += digits;
    alias += "~1";
    std::string ext;
    for (char32_t ch : extension.toUcs4())
        if (AsciiAlnum(ch) && ext.size() < 3) ext.push_back(UpperAscii(ch));
    if (!ext.empty()) alias += "." + ext;
    IssuedAliases().emplace(alias, nativeName);
    return alias;
}

// Looks the name up in any ASCII case, as the keys are in capitals; empty when AnsiFileName has
// issued no such alias in this process.
std::string NativeNameOfAlias(const std::string& ansiName) {
    const auto issued = IssuedAliases().find(UpperAnsi(ansiName));
    return issued == IssuedAliases().end() ? std::string() : issued->second;
}

// Converts each component on its own, so that only unspellable ones become aliases and the slashes
// stay where they are.
std::string AnsiPath(const std::string& nativePath) {
    std::string ansi;
    size_t start = 0;
    while (start <= nativePath.size()) {
        size_t slash = nativePath.find('/', start);
        if (slash == std::string::npos) slash = nativePath.size();
        const std::string name = nativePath.substr(start, slash - start);
        ansi += name.empty() ? name : AnsiFileName(name);
        if (slash < nativePath.size()) ansi += '/';
        // For "/tmp/x" start runs 0, 1, 5, then 7, which is past the size of 6 and ends the loop.
        start = slash + 1;
    }
    return ansi;
}

}  // namespace platform
