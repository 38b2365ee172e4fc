/*
 * Gives registered clipboard format names their numbers and turns the names into MIME types and
 * back. A number is kFirstRegistered plus the name's position in one table; entries are never
 * removed or moved, so a number stays valid while the program runs.
 */
#include "platform/clipboard/formats.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform::clipboard {
namespace {

const QString kRegisteredPrefix = QStringLiteral("application/x-orvane-");

// The system's table of registered names, in the order they came.
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

UINT Register(const std::string& name) {
    if (name.empty()) return 0;
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], name)) return kFirstRegistered + static_cast<UINT>(i);
    // At most 16,383 names fit. The search comes first, so a known name still gets its number when
    // the table is full.
    if (names.size() >= 0x3FFF) return 0;
    names.push_back(name);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

std::optional<std::string> RegisteredName(UINT format) {
    if (format < kFirstRegistered || format - kFirstRegistered >= Names().size()) return std::nullopt;
    return Names()[format - kFirstRegistered];
}

// Other characters become a percent sign and two hex digits: "Rich Text" ends in "Rich%20Text".
// The percent sign is escaped too, which keeps the way back unambiguous.
QString RegisteredMime(const std::string& name) {
    QString out = kRegisteredPrefix;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '.' || c == '-')
            out += QChar(c);
        else
            out += QStringLiteral("%%1").arg(c, 2, 16, QChar('0')).toUpper();
    }
    return out;
}

std::optional<std::string> NameOfMime(const QString& mime) {
    if (!mime.startsWith(kRegisteredPrefix)) return std::nullopt;
    const QString rest = mime.mid(kRegisteredPrefix.size());
    std::string name;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        // A percent sign without two characters after it is taken literally; one followed by
        // something that is not hex rejects the whole type.
        if (rest[i] == '%' && i + 2 < rest.size()) {
            bool ok = false;
            const int v = rest.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok) return std::nullopt;
            name += static_cast<char>(v);
            i += 2;
        } else {
            name += static_cast<char>(rest[i].toLatin1());
        }
    }
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace platform::clipboard
