// Icons: the program's ICON resources and the system's standard icons.
#pragma once

#include "platform/win16.h"

#include <QImage>

namespace platform {

// The pixels of an icon (ARGB32, transparent where the icon's mask is), or a
// null image for a handle that is not an icon.
QImage IconImage(HICON hIcon);

}  // namespace platform
