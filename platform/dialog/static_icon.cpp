#include "platform/dialog/static_icon.h"

#include "platform/resource/icons.h"

#include <cstdlib>

namespace platform {

QImage IconImageForStatic(HINSTANCE instance, const std::string& iconName) {
    if (iconName.empty()) return {};
    // "#12" in a template names an icon by number.
    LPCSTR name = iconName.c_str();
    if (iconName[0] == '#') name = MAKEINTRESOURCE(std::strtol(iconName.c_str() + 1, nullptr, 10));
    HICON icon = LoadIcon(instance, name);
    return icon ? IconImage(icon) : QImage();
}

}  // namespace platform
