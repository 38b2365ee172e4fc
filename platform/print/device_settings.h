// The setup a user chose for one device in its driver's dialog (paper,
// orientation, resolution, duplex), kept in printers.ini in the settings
// folder and applied whenever the device is opened.
#pragma once

#include "platform/win16.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <string>

namespace platform::print {

struct DeviceSettings {
    QPageSize paper{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 0;                                  // dots per inch; 0: the device's own
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;  // DuplexAuto: the device's own
};

// What is kept for `device`, else `defaults`.
DeviceSettings LoadDeviceSettings(const std::string& device, const DeviceSettings& defaults);
void SaveDeviceSettings(const std::string& device, const DeviceSettings& settings);

void ApplyToPrinter(const DeviceSettings& settings, QPrinter& printer);
DeviceSettings SettingsOfPrinter(const QPrinter& printer);

// The DEVMODE block of CreateDC and ExtDeviceMode.
DEVMODE ToDevMode(const std::string& device, const DeviceSettings& settings);
DeviceSettings MergeDevMode(DeviceSettings settings, const DEVMODE& mode);

}  // namespace platform::print
