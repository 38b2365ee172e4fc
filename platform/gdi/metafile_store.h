// Closed metafiles behind their handles, for the other units of the layer
// (the clipboard takes and gives metafiles as bytes).
#pragma once

#include "platform/win16.h"

#include <span>
#include <vector>

namespace platform {

// The bytes of a live metafile (header and records, no placeable header),
// or nullptr.
const std::vector<BYTE>* MetaFileBytes(HMETAFILE hMF);
// A new metafile handle holding a copy of the bytes; 0 when they are not a
// metafile (a placeable header in front is accepted and dropped).
HMETAFILE MetaFileFromBytes(std::span<const BYTE> bytes);

}  // namespace platform
