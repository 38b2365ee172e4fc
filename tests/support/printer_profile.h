// The devices a test names in its win.ini: the platform's PDF printer as the
// system's device, and whether a device opens on this machine.
#pragma once

#include <string>

namespace testsupport {

// A win.ini whose device is the PDF printer writing to `pdf`, with a pen
// plotter writing to `plot` and the draft printer (raster faces) writing to
// `draft` beside it unless they are empty.
std::string PdfPrinterProfile(const std::string& pdf, const std::string& plot = "", const std::string& draft = "");
// The device opens (CreateDC) with this driver and port.
bool DeviceAvailable(const char* driver, const char* device, const std::string& port);

}  // namespace testsupport
