// The devices of the profile made at start when the user's win.ini names no
// printers: every CUPS queue (the CUPS default first) and the built-in
// "PDF Printer"; the default device is the CUPS default, else the PDF printer.
#pragma once

#include <string>
#include <vector>

namespace platform::profile {

struct ProfileDevice {
    std::string name;
    std::string driver;
    std::string port;
    // The [devices] value: driver,port
    std::string Entry() const { return driver + "," + port; }
    // The [windows] device= value: name,driver,port
    std::string DefaultEntry() const { return name + "," + Entry(); }
};

constexpr const char* kPdfPrinterName = "PDF Printer";

// From the queue names and the default queue (empty: none).
std::vector<ProfileDevice> DevicesFromQueues(const std::vector<std::string>& queues, const std::string& preferred);

// The machine's devices, asked of CUPS once; the default is the first.
const std::vector<ProfileDevice>& MachineDevices();

// The longest port the program keeps (its port buffers hold 30 characters).
constexpr size_t kMaxPortLength = 30;

// The port of a [devices] value (driver,port[,more ports]: the first port)
// or, with `withName`, of a device= value (name,driver,port).
std::string PortOfEntry(const std::string& value, bool withName);

// Whether a device's port fits; one that does not is refused with a message
// naming the device, the port and the limit (once per device and port).
bool AcceptPort(const std::string& device, const std::string& port);

}  // namespace platform::profile
