/*
 * Answers profile queries by parsing the settings file into an ordered list of sections and
 * picking names or a value out of it. A query that passes its argument checks starts afresh:
 * ReadProfile builds the list, AddPrinters drops or adds printer entries, and only then is the
 * list searched. String results go through CopyList or CopyString to fit the caller's buffer. What
 * outlasts a call is the override path here and, in profile_devices.cpp, the machine's devices and
 * the refusals already told. Because AcceptPort may show a message box, a plain read can bring one
 * up.
 */
#include "platform/kernel/profile.h"

#include "platform/win16.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/kernel/profile_devices.h"

namespace platform::profile {
namespace {

std::string& OverridePath() {
    static std::string path;
    return path;
}

// Entries stay in file order with repeated keys kept, so a front-to-back search makes the first
// one count.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

// The result is a view into the argument's characters and must not outlive them; text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The casts keep bytes above 0x7F from reaching tolower as negative values, for which its
// behaviour is undefined.
bool EqualNoCase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A file that cannot be opened reads as empty text and gives no sections, so callers treat it like
// an empty profile.
std::vector<Section> ReadProfile() {
    std::vector<Section> sections;
    std::ifstream in(ProfilePath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is UTF-8 as Linux files are; the program sees code page 1252.
    // A newline is never part of a longer UTF-8 sequence, so the whole file
    // converts as its lines would one by one.
    const std::string text = QStringToAnsi(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // The count is close - 1 because the name starts at index 1: for "[ab]", close is 3
            // and two characters are taken. Without a closing bracket the rest of the line is the
            // name.
            size_t close = line.find(']');
            sections.push_back({std::string(Trim(line.substr(
                                    1, close == std::string_view::npos ? std::string_view::npos : close - 1))),
                                {}});
            continue;
        }
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c". A line without one,
        // or ahead of the first section header, is dropped.
        size_t eq = line.find('=');
        if (sections.empty() || eq == std::string_view::npos) continue;
        sections.back().entries.emplace_back(std::string(Trim(line.substr(0, eq))),
                                             std::string(Trim(line.substr(eq + 1))));
    }
    return sections;
}

// The pointer goes into the vector, so adding a section may leave it dangling. Of several sections
// with the same name only the first is found.
Section* FindSection(std::vector<Section>& sections, const char* name) {
    for (auto& s : sections) {
        if (EqualNoCase(s.name, name)) return &s;
    }
    return nullptr;
}

const std::string* FindKey(const Section& section, const char* key) {
    for (const auto& [k, v] : section.entries) {
        if (EqualNoCase(k, key)) return &v;
    }
    return nullptr;
}

// Devices whose port is longer than the program keeps are left out (with a
// message), rather than used with the port cut short.
void RefuseLongPorts(std::vector<Section>& sections) {
    if (Section* windows = FindSection(sections, "windows")) {
        auto& entries = windows->entries;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const auto& entry) {
                                         // Every "device" entry is checked, not just the first, so
                                         // once a refused one is erased a later one can take its
                                         // place. The name handed over for the message is the text
                                         // before the first comma.
                                         return EqualNoCase(entry.first, "device") &&
                                                !AcceptPort(entry.second.substr(0, entry.second.find(',')),
                                                            PortOfEntry(entry.second, true));
                                     }),
                      entries.end());
    }
    if (Section* devices = FindSection(sections, "devices")) {
        auto& entries = devices->entries;
        entries.erase(std::remove_if(
                          entries.begin(), entries.end(),
                          [](const auto& entry) { return !AcceptPort(entry.first, PortOfEntry(entry.second, false)); }),
                      entries.end());
    }
}

// A file that names printers (a [windows] device= or a non-empty
// [devices]) is taken as it is; otherwise both come from the machine.
void AddPrinters(std::vector<Section>& sections) {
    Section* windows = FindSection(sections, "windows");
    Section* devices = FindSection(sections, "devices");
    // This has to be decided before RefuseLongPorts erases entries: a file whose printers are all
    // refused still counts as naming printers and does not get the machine's instead. The two
    // pointers survive that call, as it removes entries but no sections.
    const bool named = (windows && FindKey(*windows, "device")) || (devices && !devices->entries.empty());
    RefuseLongPorts(sections);
    if (named) return;
    const auto& machine = MachineDevices();
    if (!windows) {
        sections.push_back({"windows", {}});
        windows = &sections.back();
    }
    // front() is valid because DevicesFromQueues always puts the PDF printer in the list.
    windows->entries.emplace_back("device", machine.front().DefaultEntry());
    // Searched again because adding "windows" above may have moved the sections and left the
    // earlier pointer dangling.
    devices = FindSection(sections, "devices");
    if (!devices) {
        sections.push_back({"devices", {}});
        devices = &sections.back();
    }
    for (const auto& device : machine) devices->entries.emplace_back(device.name, device.Entry());
}

// Copies a list of strings, each NUL-terminated, with a second NUL at the
// end. When it does not fit, the last string is cut and the result is
// nSize - 2, as on Windows.
int CopyList(const std::vector<std::string>& items, LPSTR out, int nSize) {
    // With "ab" and "cd", nSize 7 holds everything and returns 6, counting each string's NUL but
    // not the final one. With nSize 6 the second string is cut to "c" and the result is 4.
    if (nSize <= 0) return 0;
    if (nSize == 1) {
        out[0] = '\0';
        return 0;
    }
    int pos = 0;
    for (const auto& item : items) {
        for (char c : item) {
            // The last two bytes are held back for the closing NULs, so characters go no further
            // than index nSize - 3.
            if (pos >= nSize - 2) {
                out[nSize - 2] = '\0';
                out[nSize - 1] = '\0';
                return nSize - 2;
            }
            out[pos++] = c;
        }
        // Only an empty name can meet this condition, when the string before it has used up the
        // space; a name with characters would already have returned from the loop above.
        if (pos >= nSize - 1) {
            out[nSize - 2] = '\0';
            out[nSize - 1] = '\0';
            return nSize - 2;
        }
        out[pos++] = '\0';
    }
    out[pos] = '\0';
    return pos;
}

// The result leaves out the NUL: "hello" with nSize 4 becomes "hel" and returns 3.
int CopyString(const std::string& text, LPSTR out, int nSize) {
    if (nSize <= 0) return 0;
    int n = static_cast<int>(std::min<size_t>(text.size(), static_cast<size_t>(nSize - 1)));
    std::memcpy(out, text.data(), static_cast<size_t>(n));
    out[n] = '\0';
    return n;
}

// Returns a copy, since the sections die with this call. A missing section or key gives nullopt,
// which keeps it distinct from a key whose value is empty.
std::optional<std::string> Lookup(LPCSTR app, LPCSTR key) {
    std::vector<Section> sections = ReadProfile();
    AddPrinters(sections);
    Section* section = FindSection(sections, app);
    if (!section) return std::nullopt;
    const std::string* value = FindKey(*section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace

// Takes effect with the next query, as the path is worked out anew for each read.
void SetProfilePath(const std::string& path) { OverridePath() = path; }

std::string SettingsFolder() {
    // A variable that is set but empty counts as unset. Without HOME the folder is relative to the
    // current directory.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/orvane";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.config/orvane";
}

std::string ProfilePath() {
    if (!OverridePath().empty()) return OverridePath();
    if (const char* env = std::getenv("ORVANE_WININI"); env && *env) return env;
    return SettingsFolder() + "/win.ini";
}

}  // namespace platform::profile

using namespace platform::profile;

// A NULL section name lists the sections, a NULL key the keys of the section.
int GetProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, int nSize) {
    if (!lpReturnedString || nSize <= 0) return 0;
    // A NULL section name wins over the key, which is then ignored. In both listings lpDefault
    // plays no part, and an unknown section gives an empty list.
    if (!lpAppName || !lpKeyName) {
        std::vector<Section> sections = ReadProfile();
        AddPrinters(sections);
        std::vector<std::string> names;
        if (!lpAppName) {
            for (const auto& s : sections) names.push_back(s.name);
        } else if (Section* section = FindSection(sections, lpAppName)) {
            for (const auto& entry : section->entries) {
                const std::string& k = entry.first;
                // A repeated key is listed once, in its first spelling, since a lookup can reach
                // only the first of them.
                if (std::none_of(names.begin(), names.end(),
                                 [&](const std::string& n) { return EqualNoCase(n, k.c_str()); }))
                    names.push_back(k);
            }
        }
        return CopyList(names, lpReturnedString, nSize);
    }
    std::optional<std::string> value = Lookup(lpAppName, lpKeyName);
    // The default stands in only for a missing key; "key=" returns an empty string.
    return CopyString(value ? *value : std::string(lpDefault ? lpDefault : ""), lpReturnedString, nSize);
}

// The value's leading decimal number (with an optional minus sign); 0 when it
// does not start with one; nDefault when the key is missing.
int GetProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault) {
    if (!lpAppName || !lpKeyName) return nDefault;
    std::optional<std::string> value = Lookup(lpAppName, lpKeyName);
    if (!value) return nDefault;
    // Trim has already removed leading blanks, so the sign or first digit must be the first
    // character: "-12 pt" gives -12, while "+5" gives 0.
    const char* p = value->c_str();
    bool negative = *p == '-';
    if (negative) ++p;
    long result = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)) && result < 0x7FFFFFFF) result = result * 10 + (*p++ - '0');
    return static_cast<int>(negative ? -result : result);
}
