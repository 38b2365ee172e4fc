/*
 * Moves one device's print setup between printers.ini, a QPrinter and a DEVMODE, with
 * DeviceSettings as the form in the middle. Loading starts from given defaults and merging from
 * given settings, so a value the source lacks keeps what was there. A resolution of 0 and
 * DuplexAuto mean the device's own choice, and ApplyToPrinter leaves the printer alone for them.
 */
#include "platform/print/device_settings.h"

#include "platform/core/codepage.h"
#include "platform/kernel/profile.h"

#include <QSettings>
#include <cstring>

namespace platform::print {
namespace {

QString SettingsFile() { return QString::fromStdString(profile::SettingsFolder() + "/printers.ini"); }

struct PaperCode {
    INT16 code;
    QPageSize::PageSizeId id;
};
// Pairs DEVMODE paper codes with Qt ids. ToDevMode and MergeDevMode search it in opposite
// directions, so a new row serves both.
constexpr PaperCode kPapers[] = {{DMPAPER_LETTER, QPageSize::Letter},
                                 {DMPAPER_LEGAL, QPageSize::Legal},
                                 {DMPAPER_A3, QPageSize::A3},
                                 {DMPAPER_A4, QPageSize::A4},
                                 {DMPAPER_A5, QPageSize::A5}};

}  // namespace

DeviceSettings LoadDeviceSettings(const std::string& device, const DeviceSettings& defaults) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(device));
    DeviceSettings s = defaults;
    if (file.contains("paper")) {
        QPageSize size(static_cast<QPageSize::PageSizeId>(file.value("paper").toInt()));
        // The Custom id carries no dimensions, so a page size made from it alone is invalid and
        // its measure is read from a second key. If that is missing or empty, the size stays
        // invalid and the default paper is kept.
        if (size.id() == QPageSize::Custom || !size.isValid()) {
            QSizeF mm = file.value("paperMillimetres").toSizeF();
            if (mm.isValid() && !mm.isEmpty()) size = QPageSize(mm, QPageSize::Millimeter);
        }
        if (size.isValid()) s.paper = size;
    }
    // A missing key or any other word leaves the default orientation.
    const QString orientation = file.value("orientation").toString();
    if (orientation == "landscape") s.orientation = QPageLayout::Landscape;
    if (orientation == "portrait") s.orientation = QPageLayout::Portrait;
    s.resolution = file.value("resolution", defaults.resolution).toInt();
    s.duplex = static_cast<QPrinter::DuplexMode>(file.value("duplex", static_cast<int>(defaults.duplex)).toInt());
    return s;
}

void SaveDeviceSettings(const std::string& device, const DeviceSettings& s) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(device));
    file.setValue("paper", static_cast<int>(s.paper.id()));
    // Written for every paper, though loading reads it only when the id is custom or invalid.
    file.setValue("paperMillimetres", s.paper.size(QPageSize::Millimeter));
    file.setValue("orientation", s.orientation == QPageLayout::Landscape ? "landscape" : "portrait");
    file.setValue("resolution", s.resolution);
    file.setValue("duplex", static_cast<int>(s.duplex));
    file.endGroup();
    file.sync();
}

void ApplyToPrinter(const DeviceSettings& s, QPrinter& printer) {
    printer.setPageSize(s.paper);
    printer.setPageOrientation(s.orientation);
    if (s.resolution > 0) printer.setResolution(s.resolution);
    if (s.duplex != QPrinter::DuplexAuto) printer.setDuplex(s.duplex);
}

DeviceSettings SettingsOfPrinter(const QPrinter& printer) {
    DeviceSettings s;
    s.paper = printer.pageLayout().pageSize();
    s.orientation = printer.pageLayout().orientation();
    s.resolution = printer.resolution();
    s.duplex = printer.duplex();
    return s;
}

DEVMODE ToDevMode(const std::string& device, const DeviceSettings& s) {
    // Starting from zeros leaves dmPaperSize 0 for a paper that kPapers does not list, so only
    // width and length describe it. The zeros also terminate the device name, as the copy below
    // stops one short of the field.
    DEVMODE dm{};
    std::strncpy(dm.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY | DM_DUPLEX;
    dm.dmOrientation = s.orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    for (const PaperCode& p : kPapers)
        if (p.id == s.paper.id()) dm.dmPaperSize = p.code;
    const QSizeF mm = s.paper.size(QPageSize::Millimeter);
    // Tenths of a millimetre, with 0.5 added to round: A4, 210 by 297 mm, becomes 2100 by 2970.
    dm.dmPaperWidth = static_cast<INT16>(mm.width() * 10 + 0.5);
    dm.dmPaperLength = static_cast<INT16>(mm.height() * 10 + 0.5);
    dm.dmPrintQuality = static_cast<INT16>(s.resolution);
    dm.dmDuplex = s.duplex == QPrinter::DuplexLongSide    ? DMDUP_VERTICAL
                  : s.duplex == QPrinter::DuplexShortSide ? DMDUP_HORIZONTAL
                                                          : DMDUP_SIMPLEX;
    dm.dmCopies = 1;
    dm.dmScale = 100;
    return dm;
}

DeviceSettings MergeDevMode(DeviceSettings s, const DEVMODE& dm) {
    if (dm.dmFields & DM_ORIENTATION)
        s.orientation = dm.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
    bool known = false;
    if (dm.dmFields & DM_PAPERSIZE)
        for (const PaperCode& p : kPapers)
            if (p.code == dm.dmPaperSize) {
                s.paper = QPageSize(p.id);
                known = true;
            }
    // A listed paper code wins over dimensions. Without one, both fields must be flagged and
    // positive: 2100 and 2970 make a sheet of 210 by 297 mm. Otherwise the paper stays as it was.
    if (!known && (dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperWidth > 0 &&
        dm.dmPaperLength > 0)
        s.paper = QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    // Negative values are the symbolic DMRES_ qualities, not dots per inch; they leave the
    // resolution unchanged, as does the 0 that ToDevMode writes for the device's own.
    if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0) s.resolution = dm.dmPrintQuality;
    if (dm.dmFields & DM_DUPLEX)
        s.duplex = dm.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                   : dm.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                     : QPrinter::DuplexNone;
    return s;
}

}  // namespace platform::print
