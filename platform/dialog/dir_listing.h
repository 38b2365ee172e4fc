// Directory listings for list boxes (LB_DIR, DlgDirList): a path pattern
// (a file pattern) split into directory and DOS pattern, matched without
// regard to case, and formatted as Windows lists entries ("NAME.FLO",
// "[SUBDIR]", "[..]").
#pragma once

#include "platform/win16.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PathSpec {
    std::string directory;  // empty: the current directory
    std::string pattern;    // "*.*" when the pathSpec names no pattern
};

// Splits at the last '/' or '\\'. A last part without wildcards names a
// directory: the whole pathSpec is the directory and the pattern is "*.*".
PathSpec SplitPathSpec(const std::string& pathSpec);

// The directory part of a pathSpec as it exists on disk: relative to the
// current directory, each component matched without regard to case where
// the exact spelling does not exist (the program turns what the user typed
// to upper case). Empty: the current directory.
std::filesystem::path ResolveDirectory(const std::string& directory);

// DOS wildcards: '*' any run, '?' any one character; case is ignored. A
// pattern "*.*" matches every name, with or without a dot.
bool MatchesDosPattern(const std::string& name, const std::string& pattern);

// The entries of `pathSpec` (relative to the current directory) as a list box
// shows them, files first in name order, then directories; nullopt when the
// directory does not exist.
std::optional<std::vector<std::string>> ListDirectoryEntries(const std::string& pathSpec, UINT attributes);

}  // namespace platform
