// WIN.INI, read through GetProfileString / GetProfileInt.
//
// The file is the user's Orvane settings file: the path set with
// SetProfilePath if any, else $ORVANE_WININI, else
// $XDG_CONFIG_HOME/orvane/win.ini (default ~/.config/orvane/win.ini). It is
// read afresh on every call; it is UTF-8, its text reaches the program in
// code page 1252. Sections and keys compare without regard to
// case; the first of several equal keys counts; lines starting with ';' are
// comments. When the file names no printers (no "device" key in [windows]
// and no entry in [devices]), both are made from the machine's printers
// (platform/kernel/profile_devices.h).
#pragma once

#include <string>

namespace platform::profile {

// The user's Orvane settings folder: $XDG_CONFIG_HOME/orvane, default
// ~/.config/orvane (it need not exist).
std::string SettingsFolder();

// An empty path goes back to the environment's choice.
void SetProfilePath(const std::string& path);
std::string ProfilePath();

}  // namespace platform::profile
