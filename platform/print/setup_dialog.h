// A driver's setup dialog for one device: paper and orientation, and for a
// CUPS queue the resolutions and duplex modes the queue offers (from Qt's
// description of the queue).
#pragma once

#include "platform/print/devices.h"

#include <optional>

namespace platform::print {

// The settings the user confirmed, or nothing for Cancel. The dialog's
// object name is "DeviceSetup"; its controls are "paper", "portrait",
// "landscape", "margins" (the PDF printer), "resolution" and "duplex".
std::optional<DeviceSettings> RunSetupDialog(HWND owner, Driver driver, const std::string& device,
                                             const std::string& port, const DeviceSettings& current);

}  // namespace platform::print
