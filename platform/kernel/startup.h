// What both of the program's entry points do before WinMain: the private
// runtime folder Qt wants, and the command line made from the arguments.
#pragma once

#include <string>

namespace platform {

// Qt wants a private runtime folder; where the session gives none, one of
// the program's own is made (mode 0700) rather than letting Qt warn on
// every run.
void EnsureRuntimeDirectory();

// The command line WinMain gets from argv[1] on. Each argument is a file
// name: names the program's character set cannot spell reach it by their
// short aliases. With bQuoted, arguments holding spaces or quotes are
// quoted so that they reach the program whole.
std::string CommandLineOf(int argc, char** argv, bool bQuoted);

}  // namespace platform
