// File names as the program writes them (code page 1252, DOS style) mapped
// to the Linux file system.
//
// '\\' separates components as '/' does; a leading drive ("C:") is dropped,
// as there are no drives; a relative name is taken from the current
// directory. Names compare without regard to case, as on DOS: each
// component that does not exist as written is looked up case-insensitively
// in its folder (the first match in name order wins).
#pragma once

#include "platform/win16.h"

#include <filesystem>
#include <string_view>

namespace platform::files {

// The absolute, normalised path of a name, without touching the disk.
std::filesystem::path FullPath(std::string_view ansiName);

// The path as it exists on disk, components matched case-insensitively
// where needed; components that do not exist keep the spelling given.
std::filesystem::path ResolveOnDisk(const std::filesystem::path& full);

// The path in the program's character set, with '/' separators. A name
// that code page 1252 cannot spell (or that holds a wildcard) is given a
// short alias, as Windows gives a long name a short one: up to two of its
// letters or digits, four hexadecimal digits from the name, "~1" and the
// extension's letters, as in "CH3F0A~1.FLO". ResolveOnDisk finds the file
// by its alias again.
std::string ToAnsi(const std::filesystem::path& path);
// One file name (no folder) in the program's character set, or its alias.
std::string AnsiName(const std::string& nativeName);
// A path in the program's character set as this system spells it.
std::filesystem::path FromAnsi(std::string_view ansi);

// Replacing a file by a path of this system, as CreateReplacement,
// InstallReplacement and DiscardReplacement do for the program's names
// (without their injected faults): the new file is made in the folder of
// the file the path names (through symbolic links), nameless or under a
// random name made exclusively, and renamed over it once complete. A path
// that names anything but a regular file is refused (-1, *lpError EACCES,
// or EISDIR for a folder); otherwise *lpError is the errno of the failure.
int CreateReplacementAt(const std::filesystem::path& path, int* lpError);
bool InstallReplacementAt(int hFile, const std::filesystem::path& path, bool bDurable = true);
void DiscardReplacementAt(int hFile);

}  // namespace platform::files
