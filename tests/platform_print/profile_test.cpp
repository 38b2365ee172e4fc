// The printers of WIN.INI: the user's win.ini when it names printers,
// otherwise the machine's CUPS queues and the PDF printer.
#include "platform/kernel/profile_devices.h"
#include "print_support.h"

namespace {

using namespace printtest;
using platform::profile::DevicesFromQueues;

std::string Get(const char* app, const char* key) {
    char buffer[256];
    GetProfileString(app, key, "", buffer, sizeof buffer);
    return buffer;
}

std::vector<std::string> DeviceNames() {
    char buffer[1025];
    int n = GetProfileString("devices", nullptr, "", buffer, sizeof buffer);
    std::vector<std::string> names;
    for (int i = 0; i < n; i += static_cast<int>(names.back().size()) + 1) names.emplace_back(buffer + i);
    return names;
}

TEST(MachineDevices, TheDefaultQueueComesFirstAndThePdfPrinterLast) {
    struct Case {
        std::vector<std::string> queues;
        std::string preferred;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, "", {"PDF Printer"}},
        {{"laser", "office"}, "office", {"office", "laser", "PDF Printer"}},
        {{"laser", "office"}, "", {"laser", "office", "PDF Printer"}},
        {{"laser"}, "gone", {"laser", "PDF Printer"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const auto& d : DevicesFromQueues(c.queues, c.preferred)) names.push_back(d.name);
        EXPECT_EQ(names, c.expected);
    }
    auto devices = DevicesFromQueues({"laser"}, "laser");
    EXPECT_EQ(devices[0].DefaultEntry(), "laser,CUPS,CUPS:");
    EXPECT_EQ(devices[1].Entry(), "PDF,FILE:");
}

using Profile = PrintTest;

// No CUPS server to ask: the PDF printer is the only device and the default.
TEST_F(Profile, WithoutCupsThePdfPrinterIsTheDefault) {
    setenv("CUPS_SERVER", Path("no-cupsd.sock").c_str(), 1);
    WriteWinIni("[windows]\nspooler=yes\n");
    EXPECT_EQ(Get("windows", "device"), "PDF Printer,PDF,FILE:");
    EXPECT_EQ(DeviceNames(), std::vector<std::string>{"PDF Printer"});
    EXPECT_EQ(Get("devices", "PDF Printer"), "PDF,FILE:");
    EXPECT_EQ(Get("windows", "spooler"), "yes") << "the rest of the file stays";
}

TEST_F(Profile, AWinIniThatNamesPrintersIsTakenAsItIs) {
    setenv("CUPS_SERVER", Path("no-cupsd.sock").c_str(), 1);
    // Devices without a default printer: there is none.
    WriteWinIni("[devices]\nHP Plotter=HPGL,/tmp/plot.hpgl\nDraft Printer=DRAFT,FILE:\n");
    EXPECT_EQ(Get("windows", "device"), "");
    EXPECT_EQ(DeviceNames(), (std::vector<std::string>{"HP Plotter", "Draft Printer"}));
    // A default printer alone: no device list.
    WriteWinIni("[windows]\ndevice=PDF Printer,PDF,FILE:\n");
    EXPECT_EQ(Get("windows", "device"), "PDF Printer,PDF,FILE:");
    EXPECT_TRUE(DeviceNames().empty());
}

}  // namespace
