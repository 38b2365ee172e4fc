/*
 * Builds the printer entries of a win.ini and tests a device by opening it.
 */
#include "tests/support/printer_profile.h"

#include "platform/win16.h"

namespace testsupport {

std::string PdfPrinterProfile(const std::string& pdf, const std::string& plot, const std::string& draft) {
    std::string text = "[windows]\ndevice=PDF Printer,PDF," + pdf + "\n[devices]\nPDF Printer=PDF," + pdf + "\n";
    // The optional printers are appended last because they belong to the [devices] section, which
    // is still open at the end of the text.
    if (!plot.empty()) text += "Pen Plotter=HPGL," + plot + "\n";
    if (!draft.empty()) text += "Draft Printer=DRAFT," + draft + "\n";
    return text;
}

bool DeviceAvailable(const char* driver, const char* device, const std::string& port) {
    HDC hDC = CreateDC(driver, device, port.c_str(), NULL);
    if (!hDC) return false;
    DeleteDC(hDC);
    return true;
}

}  // namespace testsupport
