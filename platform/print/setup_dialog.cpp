#include "platform/print/setup_dialog.h"

#include "platform/core/codepage.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinterInfo>

namespace platform::print {

std::optional<DeviceSettings> RunSetupDialog(HWND, Driver driver, const std::string& device, const std::string& port,
                                             const DeviceSettings& current) {
    std::unique_ptr<QPrinter> printer;
    if (driver == Driver::Cups) {
        QPrinterInfo queue = QPrinterInfo::printerInfo(AnsiToQString(CupsQueue(device, port)));
        if (queue.isNull()) return std::nullopt;
        printer = std::make_unique<QPrinter>(queue, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    ApplyToPrinter(current, *printer);
    QPageSetupDialog dialog(printer.get(), QApplication::activeWindow());
    dialog.setWindowTitle(AnsiToQString(device));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    DeviceSettings chosen = SettingsOfPrinter(*printer);
    if (driver != Driver::Cups) {
        chosen.resolution = current.resolution;  // the file devices have one resolution
        chosen.duplex = current.duplex;
    }
    return chosen;
}

}  // namespace platform::print
