// A driver's setup dialog for one device: Qt's page setup for the device
// (for a CUPS queue, the queue's own papers and options).
#pragma once

#include "platform/print/devices.h"

#include <optional>

namespace platform::print {

// The settings the user confirmed, or nothing for Cancel.
std::optional<DeviceSettings> RunSetupDialog(HWND owner, Driver driver, const std::string& device,
                                             const std::string& port, const DeviceSettings& current);

}  // namespace platform::print
