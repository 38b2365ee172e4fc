/*
 * Turns the printers Qt reports into profile entries. MachineDevices converts the queue names to
 * the program's code page, and DevicesFromQueues puts them in order without asking the system
 * itself. The list is built on the first call and then kept, so a printer added while the program
 * runs does not appear.
 */
#include "platform/kernel/profile_devices.h"

#include "platform/core/codepage.h"

#include <QPrinterInfo>
#include <algorithm>

namespace platform::profile {

// Queues A and B with B preferred give B, A, PDF Printer. A preferred name that is not among the
// queues is ignored.
std::vector<ProfileDevice> DevicesFromQueues(const std::vector<std::string>& queues, const std::string& preferred) {
    std::vector<ProfileDevice> devices;
    const bool hasPreferred = std::find(queues.begin(), queues.end(), preferred) != queues.end();
    if (hasPreferred) devices.push_back({preferred, "CUPS", "CUPS:"});
    for (const std::string& q : queues)
        if (!(hasPreferred && q == preferred) && q != kPdfPrinterName) devices.push_back({q, "CUPS", "CUPS:"});
    devices.push_back({kPdfPrinterName, "PDF", "FILE:"});
    return devices;
}

const std::vector<ProfileDevice>& MachineDevices() {
    static const std::vector<ProfileDevice> devices = [] {
        std::vector<std::string> queues;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) queues.push_back(QStringToAnsi(name));
        return DevicesFromQueues(queues, QStringToAnsi(QPrinterInfo::defaultPrinterName()));
    }();
    return devices;
}

}  // namespace platform::profile
