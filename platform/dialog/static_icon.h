// The picture of an SS_ICON static: the icon resource its text names.
#pragma once

#include "platform/win16.h"

#include <QImage>
#include <string>

namespace platform {

// A null image when the icon cannot be found.
QImage IconImageForStatic(HINSTANCE instance, const std::string& iconName);

}  // namespace platform
