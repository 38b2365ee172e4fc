// What the fuzz targets that run the program share: the program started
// once as WinMain starts it (headless, its message boxes answered at once,
// with a home of its own without WIN.INI), and a check of the
// chart store that aborts, as a finding, when the store does not describe
// itself.
#pragma once

#include "model/chart.h"

#include <filesystem>
#include <string>

namespace fuzz {

// Starts the program; returns the folder the target may write in.
std::filesystem::path StartProgram(const char* name);
// Handles what the main window was sent.
void Drain();
// Aborts unless a store's header, objects and data agree: a count within
// the slots, blocks large enough for them, the data area ending with a NUL
// and every text that starts inside it ending inside it. Slot 0 is not
// looked at: every walk over a list starts at slot 1, so whatever a file or
// another program left there is never used.
void CheckStore(const char* what, HANDLE hList, HANDLE hText, const HEADER& header);
// Writes bytes to a file, replacing it.
void WriteBytes(const std::filesystem::path& path, const void* data, size_t size);

}  // namespace fuzz
