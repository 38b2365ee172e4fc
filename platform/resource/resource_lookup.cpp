/*
 * Finds menus, accelerators, dialogs, strings and raw data by linear search through the bundle in
 * use, either the program's own or one set by UseResourceBundle. Requested names go through
 * IntegerName first, so ids are compared with ids and text with text. The Find functions return
 * pointers into the bundle's tables, while LoadString copies its text into the caller's buffer.
 */
#include "platform/resource/resource_names.h"
#include "platform/resource/resource_types.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace platform::res {
namespace {

const ResourceBundle* g_bundle = nullptr;  // nullptr: the program's own

const ResourceBundle& Bundle() { return g_bundle ? *g_bundle : kProgramResources; }

bool EqualNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    }
    // True only when both strings ended together: ICON against ICONS stops at the end of the first
    // and fails.
    return *a == *b;
}

template <typename Def>
const Def* FindIn(const Def* defs, size_t count, LPCSTR name) {
    if (!name || !defs) return nullptr;
    for (const Def& def : std::span(defs, count)) {
        if (NameMatches(name, def.name, def.intId)) return &def;
    }
    return nullptr;
}

}  // namespace

std::optional<WORD> IntegerName(LPCSTR name) {
    auto value = reinterpret_cast<uintptr_t>(name);
    // Tested before anything is read through name, since a small value is an id and not an
    // address. "#123" gives 123, while "#12a" and "#70000" remain ordinary names.
    if (value < 0x10000) return static_cast<WORD>(value);
    if (name[0] == '#' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        char* end = nullptr;
        unsigned long id = std::strtoul(name + 1, &end, 10);
        if (*end == '\0' && id <= 0xFFFF) return static_cast<WORD>(id);
    }
    return std::nullopt;
}

bool NameMatches(LPCSTR requested, const char* entryName, WORD entryId) {
    // An entry with a written name is not found by number, even if its intId is equal.
    if (auto id = IntegerName(requested)) return !entryName && entryId == *id;
    return entryName && EqualNoCase(requested, entryName);
}

std::string TypeName(LPCSTR type) {
    if (auto id = IntegerName(type)) {
        switch (*id) {
            case 1: return "CURSOR";
            case 2: return "BITMAP";
            // Both icon types map to one keyword, so a request by either finds the same entry.
            case 3:
            case 14: return "ICON";  // RT_ICON, RT_GROUP_ICON
            case 10: return "RCDATA";
            default: return "#" + std::to_string(*id);
        }
    }
    std::string name(type);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

const MenuDef* FindMenu(LPCSTR name) { return FindIn(Bundle().menus, Bundle().menuCount, name); }

const AccelTableDef* FindAccelerators(LPCSTR name) {
    return FindIn(Bundle().accelerators, Bundle().acceleratorCount, name);
}

const DialogDef* FindDialog(LPCSTR name) { return FindIn(Bundle().dialogs, Bundle().dialogCount, name); }

const RawDef* FindRaw(LPCSTR name, LPCSTR type) {
    if (!name || !type || !Bundle().raws) return nullptr;
    std::string wanted = TypeName(type);
    for (const RawDef& raw : std::span(Bundle().raws, Bundle().rawCount)) {
        if (EqualNoCase(raw.type, wanted.c_str()) && NameMatches(name, raw.name, raw.intId)) return &raw;
    }
    return nullptr;
}

const char* FindString(WORD id) {
    if (!Bundle().strings) return nullptr;
    for (const StringDef& s : std::span(Bundle().strings, Bundle().stringCount)) {
        if (s.id == id) return s.text;
    }
    return nullptr;
}

// Only the pointer is kept, so the bundle must outlive its use.
void UseResourceBundle(const ResourceBundle* bundle) { g_bundle = bundle; }

}  // namespace platform::res

int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int nBufferMax) {
    if (!lpBuffer || nBufferMax <= 0) return 0;
    // Larger ids are refused rather than cut to 16 bits, where 0x10001 would find string 1.
    const char* text = uID <= 0xFFFF ? platform::res::FindString(static_cast<WORD>(uID)) : nullptr;
    if (!text) {
        lpBuffer[0] = '\0';
        return 0;
    }
    int length = 0;
    // One place is kept for the NUL: with nBufferMax 4, "Hello" is stored as "Hel" and 3 is
    // returned.
    while (text[length] && length < nBufferMax - 1) {
        lpBuffer[length] = text[length];
        ++length;
    }
    lpBuffer[length] = '\0';
    return length;
}
