// What the fuzz targets that run the program share: the program started
// once as WinMain starts it (headless, its message boxes answered at once,
// in a folder of its own with a home without WIN.INI), and a check of the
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
// and every text that starts inside it ending inside it; in the chart
// itself slot 0 empty (a paste never takes slot 0 of its lists).
void CheckStore(const char* what, HANDLE hList, HANDLE hText, const HEADER& header, bool bChart);
// Writes bytes to a file, replacing it.
void WriteBytes(const std::filesystem::path& path, const void* data, size_t size);

}  // namespace fuzz
