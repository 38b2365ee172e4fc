// Files the drawing layer writes (pictures, disk metafiles): a new file
// made beside the old one through the kernel's replacement functions,
// written, committed and put in the old file's place only when whole, so
// that a failed write leaves the old file as it was and no other file.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// `write` gets the new file's handle and says whether it wrote everything.
// With bDurable false (a preview) neither the file nor its rename is forced
// to the disk.
bool WriteReplacing(const char* lpszPath, const std::function<bool(int hFile)>& write, bool bDurable = true);
// The bytes as the whole file.
bool WriteBytesReplacing(const char* lpszPath, const void* data, size_t size, bool bDurable = true);

}  // namespace platform
