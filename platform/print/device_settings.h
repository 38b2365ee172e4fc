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

// The margin a typical laser printer cannot print in: a quarter inch.
constexpr double kTypicalMarginMm = 6.35;

struct DeviceSettings {
    QPageSize paper{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int resolution = 0;                                  // dots per inch; 0: the device's own
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;  // DuplexAuto: the device's own
    // The unprintable edge of a file printer's page (the PDF printer: none
    // or the typical margin); the program sees the area inside it.
    double marginMm = 0;
};

// The paper of the user's locale (LC_PAPER), else Qt's default for the
// locale's measurement system.
QPageSize LocalePaper();

// What is kept for `device`, else `defaults`.
DeviceSettings LoadDeviceSettings(const std::string& device, const DeviceSettings& defaults);
void SaveDeviceSettings(const std::string& device, const DeviceSettings& settings);

void ApplyToPrinter(const DeviceSettings& settings, QPrinter& printer);
DeviceSettings SettingsOfPrinter(const QPrinter& printer);

// The DEVMODE block of CreateDC and ExtDeviceMode.
DEVMODE ToDevMode(const std::string& device, const DeviceSettings& settings);
DeviceSettings MergeDevMode(DeviceSettings settings, const DEVMODE& mode);

}  // namespace platform::print
