// How the loaders match a requested resource name or type against the
// compiled bundle: names compare without regard to case, and a pointer
// value below 0x10000 (MAKEINTRESOURCE) or a string "#123" is a numeric id.
#pragma once

#include "platform/win16.h"

#include <optional>
#include <string>

namespace platform::res {

// The numeric id a name stands for, if it is one.
std::optional<WORD> IntegerName(LPCSTR name);

// True when a bundle entry (its written name, or its numeric id when the
// written name is nullptr) is the one asked for.
bool NameMatches(LPCSTR requested, const char* entryName, WORD entryId);

// The bundle's spelling of a resource type: predefined numeric types
// (RT_ICON, RT_RCDATA, ...) by their script keyword, others as "#n".
std::string TypeName(LPCSTR type);

}  // namespace platform::res
