/*
 * Supplies the printer side of the profile: it builds the device list from the system's print
 * queues, and it picks the port out of a profile entry and judges its length. The profile reader
 * uses the list when the file names no printers, and passes the result of PortOfEntry to
 * AcceptPort for those it does name.
 */
#include "platform/kernel/profile_devices.h"

#include "platform/core/codepage.h"
#include "platform/win16.h"

#include <QCoreApplication>
#include <QPrinterInfo>
#include <algorithm>
#include <set>
#include <utility>

namespace platform::profile {

// Queues "a" and "b" with "b" preferred give "b", "a", then the PDF printer. A preferred name that
// is not among the queues is ignored.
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
    // Built on the first call and kept until the program ends, so queues added later do not
    // appear.
    static const std::vector<ProfileDevice> devices = [] {
        std::vector<std::string> queues;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) queues.push_back(QStringToAnsi(name));
        return DevicesFromQueues(queues, QStringToAnsi(QPrinterInfo::defaultPrinterName()));
    }();
    return devices;
}

// "Laser 4,CUPS,CUPS:" with the name gives "CUPS:"; only a comma ends the name, so it may hold
// spaces. An entry without a port gives an empty string, which AcceptPort lets through.
std::string PortOfEntry(const std::string& value, bool withName) {
    // The program splits the name off at a comma, and the driver and the
    // port at a comma or a space.
    size_t start = 0;
    if (withName) {
        size_t comma = value.find(',');
        if (comma == std::string::npos) return "";
        start = comma + 1;
    }
    size_t driverEnd = value.find_first_of(", ", start);
    if (driverEnd == std::string::npos) return "";
    size_t portStart = value.find_first_not_of(", ", driverEnd);
    if (portStart == std::string::npos) return "";
    size_t portEnd = value.find_first_of(", ", portStart);
    return value.substr(portStart, portEnd == std::string::npos ? std::string::npos : portEnd - portStart);
}

bool AcceptPort(const std::string& device, const std::string& port) {
    if (port.size() <= kMaxPortLength) return true;
    // The profile is read again for every question asked of it: each
    // refusal is told once.
    static std::set<std::pair<std::string, std::string>> told;
    // The pair is recorded before the box is shown, and emplace reports true only for a new pair.
    if (told.emplace(device, port).second) {
        const std::string text = "The printer \"" + device + "\" is left out: its port " + port + " is " +
                                 std::to_string(port.size()) + " characters long, and a port may have at most " +
                                 std::to_string(kMaxPortLength) + ". Give it a shorter path in win.ini.";
        const std::string caption = QStringToAnsi(QCoreApplication::applicationName());
        MessageBox(0, text.c_str(), caption.empty() ? "Printers" : caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

}  // namespace platform::profile
