/*
 * Builds a printer's setup form from the settings in force and turns the user's choices back into
 * a settings value. A CUPS device is first looked up as a Qt printer queue, and the queue decides
 * which papers, resolutions and duplex modes are listed; other drivers get a fixed paper list.
 * Controls that do not apply stay null pointers, and after OK the result starts as a copy of the
 * current settings, so a field without a control passes through unchanged.
 */
#include "platform/print/setup_dialog.h"

#include "platform/core/codepage.h"
#include "platform/print/system_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRadioButton>

namespace platform::print {
namespace {

// A null queue, which is what drivers other than CUPS have here, and a queue that reports no sizes
// both get the fixed list, so the result is never empty.
QList<QPageSize> PapersFor(const QPrinterInfo& queue) {
    if (!queue.isNull() && !queue.supportedPageSizes().isEmpty()) return queue.supportedPageSizes();
    QList<QPageSize> papers;
    for (auto id :
         {QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::A5, QPageSize::A4, QPageSize::A3})
        papers << QPageSize(id);
    return papers;
}

// The default branch also takes QPrinter::DuplexAuto.
QString DuplexName(QPrinter::DuplexMode mode) {
    switch (mode) {
        case QPrinter::DuplexNone: return QStringLiteral("One-sided");
        case QPrinter::DuplexLongSide: return QStringLiteral("Two-sided, long edge");
        case QPrinter::DuplexShortSide: return QStringLiteral("Two-sided, short edge");
        default: return QStringLiteral("Printer default");
    }
}

}  // namespace

std::optional<DeviceSettings> RunSetupDialog(HWND owner, Driver driver, const std::string& device,
                                             const std::string& port, const DeviceSettings& current) {
    QPrinterInfo queue;
    if (driver == Driver::Cups) {
        queue = QPrinterInfo::printerInfo(AnsiToQString(CupsQueue(device, port)));
        // An unknown queue gives the same empty result as Cancel, before any window is shown.
        if (queue.isNull()) return std::nullopt;
    }
    QDialog dialog;  // a window of its own: the layer's key filter leaves its keys alone
    dialog.setObjectName("DeviceSetup");
    dialog.setWindowTitle(AnsiToQString(device) + QStringLiteral(" Setup"));
    auto* form = new QFormLayout(&dialog);

    auto* paper = new QComboBox(&dialog);
    paper->setObjectName("paper");
    QList<QPageSize> papers = PapersFor(queue);
    // Without this, a current paper missing from the list would leave the first row selected, and
    // OK would change the paper unasked.
    if (!std::any_of(papers.begin(), papers.end(), [&](const QPageSize& p) { return p.isEquivalentTo(current.paper); }))
        papers.prepend(current.paper);
    // Row i of the box must stay papers[i], because the choice is read back by index. With an
    // unlisted current paper and the fixed list, row 0 is that paper and row 1 is Letter.
    for (const QPageSize& p : papers) {
        paper->addItem(p.name());
        if (p.isEquivalentTo(current.paper)) paper->setCurrentIndex(paper->count() - 1);
    }
    form->addRow(QStringLiteral("&Paper:"), paper);

    // Radio buttons with the same parent exclude each other, so reading landscape alone is enough
    // later.
    auto* portrait = new QRadioButton(QStringLiteral("P&ortrait"), &dialog);
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), &dialog);
    portrait->setObjectName("portrait");
    landscape->setObjectName("landscape");
    (current.orientation == QPageLayout::Landscape ? landscape : portrait)->setChecked(true);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    form->addRow(QStringLiteral("Orientation:"), orientation);

    // The PDF printer: the margins a printer of the file's paper would need.
    QComboBox* margins = nullptr;
    if (driver == Driver::Pdf) {
        margins = new QComboBox(&dialog);
        margins->setObjectName("margins");
        margins->addItem(QStringLiteral("None (the whole sheet)"), 0.0);
        margins->addItem(QStringLiteral("6.35 mm (0.25 in), as a typical laser printer"), kTypicalMarginMm);
        // A margin of 0 selects row 0, any positive one row 1.
        margins->setCurrentIndex(current.marginMm > 0 ? 1 : 0);
        form->addRow(QStringLiteral("&Margins:"), margins);
    }

    QComboBox* resolution = nullptr;
    QComboBox* duplex = nullptr;
    if (!queue.isNull()) {
        const QList<int> dpis = queue.supportedResolutions();
        // With one resolution or none there is nothing to choose: the pointer stays null and the
        // current value is kept.
        if (dpis.size() > 1) {
            resolution = new QComboBox(&dialog);
            resolution->setObjectName("resolution");
            for (int dpi : dpis) {
                resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
                if (dpi == current.resolution) resolution->setCurrentIndex(resolution->count() - 1);
            }
            form->addRow(QStringLiteral("&Resolution:"), resolution);
        }
        const QList<QPrinter::DuplexMode> modes = queue.supportedDuplexModes();
        if (modes.size() > 1) {
            duplex = new QComboBox(&dialog);
            duplex->setObjectName("duplex");
            for (QPrinter::DuplexMode mode : modes) {
                // The mode travels as an int in the item data and is cast back after OK.
                duplex->addItem(DuplexName(mode), static_cast<int>(mode));
                if (mode == current.duplex) duplex->setCurrentIndex(duplex->count() - 1);
            }
            form->addRow(QStringLiteral("&Two-sided:"), duplex);
        }
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);

    // The controls are children of the dialog, which lives until this function returns, so they
    // can still be read once it has closed.
    if (RunSystemDialog(dialog, owner) != QDialog::Accepted) return std::nullopt;
    DeviceSettings chosen = current;
    // The fallback covers an index outside the list, such as -1 for no selection.
    chosen.paper = papers.value(paper->currentIndex(), current.paper);
    chosen.orientation = landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (resolution) chosen.resolution = resolution->currentData().toInt();
    if (duplex) chosen.duplex = static_cast<QPrinter::DuplexMode>(duplex->currentData().toInt());
    if (margins) chosen.marginMm = margins->currentData().toDouble();
    return chosen;
}

}  // namespace platform::print
