/*
 * Translates a device's print setup between four forms: the DeviceSettings struct, a group of
 * words in printers.ini, a QPrinter and a DEVMODE block. Loading starts from the caller's defaults
 * and lets a key replace its field when the value parses and lies in range, so an unreadable entry
 * costs that one setting and not the others. Saving writes words that loading reads back. The INI
 * file is opened again by each load and save, so no settings are cached here between calls.
 */
#include "platform/print/device_settings.h"

#include "platform/core/codepage.h"
#include "platform/kernel/profile.h"

#include <langinfo.h>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <optional>

namespace platform::print {
namespace {

QString SettingsFile() { return QString::fromStdString(profile::SettingsFolder() + "/printers.ini"); }

struct PaperCode {
    INT16 code;
    QPageSize::PageSizeId id;
};
// Pairs DEVMODE paper codes with Qt's ids and is searched in both directions. A paper missing from
// the table has no code here and travels by its width and length instead.
constexpr PaperCode kPapers[] = {{DMPAPER_LETTER, QPageSize::Letter},
                                 {DMPAPER_LEGAL, QPageSize::Legal},
                                 {DMPAPER_A3, QPageSize::A3},
                                 {DMPAPER_A4, QPageSize::A4},
                                 {DMPAPER_A5, QPageSize::A5}};

}  // namespace

// printers.ini keeps plain words a user can read and edit:
//
//   [Office Laser]
//   paper=A4                  (a paper's name, or WIDTHxHEIGHTmm)
//   orientation=landscape     (or portrait)
//   resolution=600            (dots per inch; 0 the device's own)
//   duplex=long               (none, long, short; auto the device's own)
//   margins=6.35mm            (a file printer's unprintable edge, or none)
//
// Files written before held Qt's numbers and a @Variant size for the paper
// and a number for the duplex mode; those are still read.
namespace {

// A custom size has no name worth keeping, so its measurements are written: 100 by 150 mm gives
// "100x150mm", the form PaperFromText takes apart.
QString PaperText(const QPageSize& paper) {
    if (paper.id() != QPageSize::Custom) return QPageSize::key(paper.id());
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    return QString::number(mm.width()) + "x" + QString::number(mm.height()) + "mm";
}

// Tries the paper names first, without regard to case, then WIDTHxHEIGHTmm. A bare number fits
// neither form and gives nullopt, which lets the caller try OldPaper.
std::optional<QPageSize> PaperFromText(const QString& text) {
    const QString t = text.trimmed();
    for (int id = 0; id < QPageSize::LastPageSize; ++id) {
        const auto sizeId = static_cast<QPageSize::PageSizeId>(id);
        if (sizeId != QPageSize::Custom && QPageSize::key(sizeId).compare(t, Qt::CaseInsensitive) == 0)
            return QPageSize(sizeId);
    }
    if (t.endsWith("mm", Qt::CaseInsensitive)) {
        // "100x150mm" loses its unit and splits into 100 and 150. With one part or three, both
        // flags stay false and the text is refused.
        const QStringList parts = t.chopped(2).split('x', Qt::KeepEmptyParts, Qt::CaseInsensitive);
        bool okW = false, okH = false;
        const double w = parts.size() == 2 ? parts[0].toDouble(&okW) : 0,
                     h = parts.size() == 2 ? parts[1].toDouble(&okH) : 0;
        // FuzzyMatch turns a size close to a standard one into that paper, so "210x297mm" comes
        // back as A4 and not as a custom size.
        if (okW && okH && w > 0 && h > 0 && w <= 10000 && h <= 10000)
            return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    }
    return std::nullopt;
}

// Written before: the paper's number, and its size as a @Variant blob.
std::optional<QPageSize> OldPaper(const QSettings& file) {
    bool isNumber = false;
    const int id = file.value("paper").toString().toInt(&isNumber);
    // The range check comes before the cast, so a stray number never becomes an enum value that Qt
    // does not know.
    if (!isNumber || id < 0 || id > QPageSize::LastPageSize) return std::nullopt;
    QPageSize size(static_cast<QPageSize::PageSizeId>(id));
    // The number alone says nothing about a custom paper's size; that stands in the second key.
    // Without a usable size there the paper stays invalid and the result is nullopt.
    if (size.id() == QPageSize::Custom || !size.isValid()) {
        const QSizeF mm = file.value("paperMillimetres").toSizeF();
        if (mm.isValid() && !mm.isEmpty()) size = QPageSize(mm, QPageSize::Millimeter);
    }
    return size.isValid() ? std::optional<QPageSize>(size) : std::nullopt;
}

// Read from word to mode when loading and from mode to word when saving, so a new word needs one
// entry here.
constexpr struct {
    QPrinter::DuplexMode mode;
    const char* word;
} kDuplexWords[] = {{QPrinter::DuplexNone, "none"},
                    {QPrinter::DuplexLongSide, "long"},
                    {QPrinter::DuplexShortSide, "short"},
                    {QPrinter::DuplexAuto, "auto"}};

// Words are tried before numbers. An old "2" matches no word and becomes DuplexLongSide through
// its enum value; anything unknown leaves the fallback in force.
QPrinter::DuplexMode DuplexFromText(const QString& text, QPrinter::DuplexMode fallback) {
    for (const auto& d : kDuplexWords)
        if (text.compare(QLatin1String(d.word), Qt::CaseInsensitive) == 0) return d.mode;
    bool isNumber = false;
    const int n = text.toInt(&isNumber);  // written before: Qt's number
    if (isNumber && n >= QPrinter::DuplexNone && n <= QPrinter::DuplexShortSide)
        return static_cast<QPrinter::DuplexMode>(n);
    return fallback;
}

const char* DuplexWord(QPrinter::DuplexMode mode) {
    for (const auto& d : kDuplexWords)
        if (d.mode == mode) return d.word;
    return "auto";
}

}  // namespace

QPageSize LocalePaper() {
#ifdef _NL_PAPER_WIDTH
    // glibc answers with the numbers themselves in the pointer's place.
    const auto width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    const auto height = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    // Rejects zero, negative and absurdly large answers, which then fall through to the choice by
    // measurement system below.
    if (width > 0 && height > 0 && width <= 2000 && height <= 2000) {
        // The locale gives whole millimetres, so an exact comparison would miss inch papers: 216 x
        // 279 has to match Letter, which is 215.9 x 279.4.
        const QPageSize paper(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
        if (paper.isValid()) return paper;
    }
#endif
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                        : QPageSize::A4);
}

DeviceSettings LoadDeviceSettings(const std::string& device, const DeviceSettings& defaults) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(device));
    DeviceSettings s = defaults;
    if (file.contains("paper")) {
        std::optional<QPageSize> paper = PaperFromText(file.value("paper").toString());
        // The old form is tried second, on the same key. If both fail, the default paper stays.
        if (!paper) paper = OldPaper(file);
        if (paper) s.paper = *paper;
    }
    const QString orientation = file.value("orientation").toString();
    if (orientation.compare("landscape", Qt::CaseInsensitive) == 0) s.orientation = QPageLayout::Landscape;
    if (orientation.compare("portrait", Qt::CaseInsensitive) == 0) s.orientation = QPageLayout::Portrait;
    bool isNumber = false;
    // A missing key reads as an empty string, which is not a number, so the default survives. Zero
    // is accepted because it stands for the device's own resolution.
    const int resolution = file.value("resolution").toString().toInt(&isNumber);
    if (isNumber && resolution >= 0 && resolution <= 9600) s.resolution = resolution;
    if (file.contains("duplex")) s.duplex = DuplexFromText(file.value("duplex").toString(), defaults.duplex);
    const QString margins = file.value("margins").toString().trimmed();
    if (margins.compare("none", Qt::CaseInsensitive) == 0) s.marginMm = 0;
    // The unit is required: "6.35mm" gives 6.35, while a bare "6.35" is ignored. The upper limit
    // of 25.4 mm is one inch.
    if (margins.endsWith("mm", Qt::CaseInsensitive)) {
        bool isNumber = false;
        const double mm = margins.chopped(2).toDouble(&isNumber);
        if (isNumber && mm >= 0 && mm <= 25.4) s.marginMm = mm;
    }
    return s;
}

void SaveDeviceSettings(const std::string& device, const DeviceSettings& s) {
    QSettings file(SettingsFile(), QSettings::IniFormat);
    file.beginGroup(AnsiToQString(device));
    // Paper is now written as text, so the separate size of the old form would only be a stale
    // leftover beside it.
    file.remove("paperMillimetres");
    file.setValue("paper", PaperText(s.paper));
    file.setValue("orientation", s.orientation == QPageLayout::Landscape ? "landscape" : "portrait");
    file.setValue("resolution", QString::number(s.resolution));
    file.setValue("duplex", DuplexWord(s.duplex));
    file.setValue("margins", s.marginMm > 0 ? QString::number(s.marginMm) + "mm" : QStringLiteral("none"));
    file.endGroup();
    file.sync();
}

// Zero resolution and DuplexAuto mean the device's own choice, so those setters are skipped and
// the printer keeps what it had. The margin is not passed on.
void ApplyToPrinter(const DeviceSettings& s, QPrinter& printer) {
    printer.setPageSize(s.paper);
    printer.setPageOrientation(s.orientation);
    if (s.resolution > 0) printer.setResolution(s.resolution);
    if (s.duplex != QPrinter::DuplexAuto) printer.setDuplex(s.duplex);
}

// A QPrinter is not asked for a margin, so marginMm keeps the struct's initial 0 in the result.
DeviceSettings SettingsOfPrinter(const QPrinter& printer) {
    DeviceSettings s;
    s.paper = printer.pageLayout().pageSize();
    s.orientation = printer.pageLayout().orientation();
    s.resolution = printer.resolution();
    s.duplex = printer.duplex();
    return s;
}

DEVMODE ToDevMode(const std::string& device, const DeviceSettings& s) {
    // Zeroing the block first matters twice: the name copied below stops one short of
    // CCHDEVICENAME and relies on the zero after it, and dmPaperSize stays 0 for a paper without a
    // code.
    DEVMODE dm{};
    std::strncpy(dm.dmDeviceName, device.c_str(), CCHDEVICENAME - 1);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof(DEVMODE);
    dm.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PRINTQUALITY | DM_DUPLEX;
    dm.dmOrientation = s.orientation == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    for (const PaperCode& p : kPapers)
        if (p.id == s.paper.id()) dm.dmPaperSize = p.code;
    const QSizeF mm = s.paper.size(QPageSize::Millimeter);
    // Tenths of a millimetre, rounded to the nearest: Letter's width of 215.9 mm becomes 2159,
    // A4's 210 mm becomes 2100.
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

// Takes the settings by value and replaces the fields whose dmFields bit is set; the margin has no
// DEVMODE field here and passes through unchanged.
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
    // A recognised paper code wins over the measurements. Otherwise both lengths must be flagged
    // and positive: 1000 by 1500 makes a paper of 100 x 150 mm.
    if (!known && (dm.dmFields & DM_PAPERWIDTH) && (dm.dmFields & DM_PAPERLENGTH) && dm.dmPaperWidth > 0 &&
        dm.dmPaperLength > 0)
        s.paper = QPageSize(QSizeF(dm.dmPaperWidth / 10.0, dm.dmPaperLength / 10.0), QPageSize::Millimeter);
    // DEVMODE also allows negative values here, which name a quality level and not dots per inch;
    // those and 0 leave the resolution as it was.
    if ((dm.dmFields & DM_PRINTQUALITY) && dm.dmPrintQuality > 0) s.resolution = dm.dmPrintQuality;
    if (dm.dmFields & DM_DUPLEX)
        s.duplex = dm.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                   : dm.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                     : QPrinter::DuplexNone;
    return s;
}

}  // namespace platform::print
