// wsprintf's formatting into a buffer of a given size, for the layer's own
// use; wsprintf itself writes at most kWsprintfSize bytes, as on Windows.
#pragma once

#include "platform/win16.h"

#include <cstdarg>
#include <cstddef>

namespace platform {

// The most wsprintf writes, its NUL included.
constexpr size_t kWsprintfSize = 1024;

// Formats as wsprintf does into nSize bytes, cutting a longer result; the
// result is NUL-terminated (when nSize > 0) and its length is returned.
int FormatBounded(LPSTR lpOutput, size_t nSize, LPCSTR lpFormat, va_list args);
int FormatBounded(LPSTR lpOutput, size_t nSize, LPCSTR lpFormat, ...);

}  // namespace platform
