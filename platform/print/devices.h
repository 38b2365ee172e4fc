// The built-in printer drivers and the devices they open:
//   CUPS  a CUPS queue (the device name, or the queue after "CUPS:" in the port)
//   PDF   PDF files: the port is "FILE:" (ask for a name) or a path
//   HPGL  a pen plotter writing HP-GL/2 to a file (port as for PDF)
//   DRAFT a draft text printer writing text to a file (port as for PDF)
#pragma once

#include "platform/gdi/font_service.h"
#include "platform/gdi/target.h"
#include "platform/print/device_settings.h"
#include "platform/print/page_output.h"
#include "platform/print/print_job.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::print {

enum class Driver { Cups, Pdf, Plotter, Draft };

// The driver of a module or WIN.INI driver name ("PDF", "pdf.drv", ...).
std::optional<Driver> DriverNamed(const std::string& name);
const char* DriverName(Driver driver);

// The settings a device starts with before the user changes them.
DeviceSettings DefaultSettings(Driver driver, const std::string& device, const std::string& port);

struct OpenedDevice {
    DeviceInfo info;
    PaperInfo paper;
    std::shared_ptr<const FontService> fonts;
    PrintJob::OutputFactory output;
};

// The device with its kept settings, `init` merged in; nothing when the
// device or port cannot be used.
std::optional<OpenedDevice> OpenDevice(Driver driver, const std::string& device, const std::string& port,
                                       const DEVMODE* init);

// The CUPS queue a device and port name.
std::string CupsQueue(const std::string& device, const std::string& port);

}  // namespace platform::print
