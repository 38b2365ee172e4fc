// Files the drawing layer writes (pictures, disk metafiles): a new file
// made beside the old one through the kernel's replacement functions,
// written, committed and put in the old file's place only when whole, so
// that a failed write leaves the old file as it was and no other file.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// `write` gets the new file's handle and says whether it wrote everything.
bool WriteReplacing(const char* lpszPath, const std::function<bool(int hFile)>& write);
// The bytes as the whole file.
bool WriteBytesReplacing(const char* lpszPath, const void* data, size_t size);

}  // namespace platform
