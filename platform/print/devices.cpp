/*
 * Turns a driver name, device name and port into an opened device: its page measurements, its
 * fonts and a factory for its output. OpenDevice layers the settings, with the driver's defaults
 * lowest, the values kept in printers.ini above them and the caller's DEVMODE on top. A CUPS
 * device is then measured from a configured QPrinter, while the drivers that write files are
 * measured from a page layout at a fixed resolution. The factory captures copies of what it needs,
 * so it does not depend on the OpenedDevice it came from.
 */
#include "platform/print/devices.h"

#include "platform/core/codepage.h"
#include "platform/print/cups_output.h"
#include "platform/print/device_fonts.h"
#include "platform/print/pdf_output.h"
#include "platform/print/text_file_output.h"

#include <strings.h>
#include <QPrinterInfo>

namespace platform::print {
namespace {

constexpr int kPdfDpi = 300;
constexpr int kPlotterDpi = 1016;  // plotter units: 0.025 mm
constexpr int kDraftDpiX = 120, kDraftDpiY = 72;

// Scalable text: any size, x and y independent, any weight, italic,
// underline, strike-out, raster and vector fonts.
constexpr int kScalableTextCaps = TC_SF_X_YINDEP | TC_SA_DOUBLE | TC_SA_INTEGER | TC_SA_CONTIN | TC_EA_DOUBLE |
                                  TC_IA_ABLE | TC_UA_ABLE | TC_SO_ABLE | TC_RA_ABLE | TC_VA_ABLE;
constexpr int kPlotterTextCaps = TC_OP_STROKE | TC_CP_STROKE | TC_CR_ANY | TC_SF_X_YINDEP | TC_SA_DOUBLE |
                                 TC_SA_INTEGER | TC_SA_CONTIN | TC_IA_ABLE | TC_VA_ABLE;
// Character output only: the draft printer's cells, nothing scaled.
constexpr int kDraftTextCaps = TC_OP_CHARACTER | TC_UA_ABLE;

// A file port: "FILE:" or a path; other names ending in ':' are ports of
// hardware this system does not have.
bool FilePort(const std::string& port) {
    // An empty port names no file. "LPT1:" is refused for its colon, while "FILE:" is let through
    // before that test.
    if (port.empty()) return false;
    if (strcasecmp(port.c_str(), "FILE:") == 0) return true;
    return port.back() != ':';
}

// Measures the area inside the layout's margins, not the sheet. A4 at 300 dpi with 6.35 mm margins
// leaves 197.3 x 284.3 mm, which is 2330 x 3358 pixels.
DeviceInfo PageInfo(int technology, const QPageLayout& layout, int dpiX, int dpiY, int textCaps) {
    DeviceInfo info;
    info.technology = technology;
    const QRectF mm = layout.paintRect(QPageLayout::Millimeter);  // exact for metric and inch papers
    info.pixels = QSize(qRound(mm.width() * dpiX / 25.4), qRound(mm.height() * dpiY / 25.4));
    info.dpiX = dpiX;
    info.dpiY = dpiY;
    info.bitsPerPixel = technology == DT_PLOTTER ? 3 : 24;
    info.textCaps = textCaps;
    return info;
}

// The companion of PageInfo: the whole sheet in pixels, and where the printable area starts on it.
// For the same A4 page that is 2480 x 3508, starting at (75, 75).
PaperInfo PaperOf(const QPageLayout& layout, int dpiX, int dpiY) {
    const QRectF full = layout.fullRect(QPageLayout::Millimeter), paint = layout.paintRect(QPageLayout::Millimeter);
    auto px = [](double mm, int dpi) { return qRound(mm * dpi / 25.4); };
    return {QSize(px(full.width(), dpiX), px(full.height(), dpiY)),
            QPoint(px(paint.left(), dpiX), px(paint.top(), dpiY))};
}

}  // namespace

// Accepts a bare name or a driver file with its path, in any case: "C:\WINDOWS\hpgl.drv" is cut to
// "hpgl" and matches the plotter. A name of just ".DRV" is not shortened and matches nothing.
std::optional<Driver> DriverNamed(const std::string& name) {
    std::string base = name;
    if (size_t slash = base.find_last_of("\\/"); slash != std::string::npos) base = base.substr(slash + 1);
    if (base.size() > 4 && strcasecmp(base.c_str() + base.size() - 4, ".DRV") == 0) base.resize(base.size() - 4);
    for (Driver d : {Driver::Cups, Driver::Pdf, Driver::Plotter, Driver::Draft})
        if (strcasecmp(base.c_str(), DriverName(d)) == 0) return d;
    return std::nullopt;
}

// DriverNamed compares against these strings, so changing one changes which names are recognised.
const char* DriverName(Driver driver) {
    switch (driver) {
        case Driver::Cups: return "CUPS";
        case Driver::Pdf: return "PDF";
        case Driver::Plotter: return "HPGL";
        case Driver::Draft: return "DRAFT";
    }
    return "";
}

// A port of "CUPS:office" names the queue "office". With nothing after the colon, or another port,
// the device name serves as the queue name.
std::string CupsQueue(const std::string& device, const std::string& port) {
    if (port.size() > 5 && strncasecmp(port.c_str(), "CUPS:", 5) == 0) return port.substr(5);
    return device;
}

DeviceSettings DefaultSettings(Driver driver, const std::string& device, const std::string& port) {
    DeviceSettings s;
    if (driver == Driver::Pdf) {
        // A PDF printed on paper loses nothing at the edges.
        s.paper = LocalePaper();
        s.marginMm = kTypicalMarginMm;
    }
    if (driver == Driver::Cups) {
        QPrinterInfo queue = QPrinterInfo::printerInfo(AnsiToQString(CupsQueue(device, port)));
        // An unknown queue is no error at this point: the struct's own defaults stand, and
        // OpenDevice does its own check.
        if (!queue.isNull()) {
            s.paper = queue.defaultPageSize();
            s.duplex = queue.defaultDuplexMode();
        }
    }
    return s;
}

std::optional<OpenedDevice> OpenDevice(Driver driver, const std::string& device, const std::string& port,
                                       const DEVMODE* init) {
    DeviceSettings settings = LoadDeviceSettings(device, DefaultSettings(driver, device, port));
    if (init) settings = MergeDevMode(settings, *init);
    OpenedDevice d;
    if (driver == Driver::Cups) {
        QPrinterInfo queue = QPrinterInfo::printerInfo(AnsiToQString(CupsQueue(device, port)));
        if (queue.isNull()) return std::nullopt;
        auto printer = std::make_shared<QPrinter>(queue, QPrinter::HighResolution);
        // The settings must be applied before anything is measured, since the resolution and page
        // layout are read back from the printer below.
        ApplyToPrinter(settings, *printer);
        const int dpi = printer->resolution();
        d.info = PageInfo(DT_RASPRINTER, printer->pageLayout(), dpi, dpi, kScalableTextCaps);
        d.paper = PaperOf(printer->pageLayout(), dpi, dpi);
        d.fonts = ScalableFonts(dpi, dpi);
        // The factory shares ownership of the printer, which therefore outlives this call. Outputs
        // it makes all draw through that same QPrinter.
        d.output = [printer, info = d.info] { return std::make_unique<CupsOutput>(printer, info); };
        return d;
    }
    // CUPS has returned by now, so the remaining drivers write to a file and need a port that can
    // be one. Their resolution is a constant; settings.resolution has no effect on them.
    if (!FilePort(port)) return std::nullopt;
    const QPageLayout layout(settings.paper, settings.orientation, QMarginsF());
    switch (driver) {
        case Driver::Pdf: {
            // The page the program sees is the printable area inside the margins.
            const double m = settings.marginMm;
            const QPageLayout printable(settings.paper, settings.orientation, QMarginsF(m, m, m, m),
                                        QPageLayout::Millimeter);
            d.info = PageInfo(DT_RASPRINTER, printable, kPdfDpi, kPdfDpi, kScalableTextCaps);
            d.paper = PaperOf(printable, kPdfDpi, kPdfDpi);
            d.fonts = ScalableFonts(kPdfDpi, kPdfDpi);
            d.output = [port, printable, info = d.info] { return std::make_unique<PdfOutput>(port, printable, info); };
            break;
        }
        case Driver::Plotter:
            // At 1016 dpi a millimetre is exactly 40 units, so A4 measures 8400 x 11880 with no
            // margins taken off.
            d.info = PageInfo(DT_PLOTTER, layout, kPlotterDpi, kPlotterDpi, kPlotterTextCaps);
            d.paper = PaperOf(layout, kPlotterDpi, kPlotterDpi);
            d.fonts = StrokeFonts(kPlotterDpi, kPlotterDpi);
            d.output = [port, info = d.info] {
                return std::make_unique<TextFileOutput>(port, "hpgl", NewHpglCanvas(info));
            };
            break;
        case Driver::Draft: {
            // A quarter inch the head cannot reach on each side.
            const QPageLayout draft(settings.paper, settings.orientation, QMarginsF(0.25, 0, 0.25, 0),
                                    QPageLayout::Inch);
            d.info = PageInfo(DT_RASPRINTER, draft, kDraftDpiX, kDraftDpiY, kDraftTextCaps);
            // PageInfo gives 24 bits to whatever is not a plotter. The correction has to come
            // before the factory below copies d.info.
            d.info.bitsPerPixel = 1;
            d.paper = PaperOf(draft, kDraftDpiX, kDraftDpiY);
            d.fonts = DraftFonts(kDraftDpiX, kDraftDpiY);
            // Ten characters and six lines to the inch, a cell of 12 x 12 dots. Letter less its
            // side margins is 960 x 792 dots, so 80 columns by 66 lines.
            const QSize cell(kDraftDpiX / 10, kDraftDpiY / 6);
            d.output = [port, cell, info = d.info] {
                return std::make_unique<TextFileOutput>(port, "txt", NewDraftCanvas(info, cell));
            };
            break;
        }
        // Handled and returned above; the case is here to complete the switch.
        case Driver::Cups: break;
    }
    return d;
}

}  // namespace platform::print
