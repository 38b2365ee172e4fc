// Driver modules: LoadLibrary("NAME.DRV"), their DEVICEMODE and
// EXTDEVICEMODE entries, and the setup they keep for CreateDC.
#include "print_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPageSize>
#include <QRadioButton>
#include <QSettings>
#include <QSizeF>
#include <QTimer>

namespace {

using namespace printtest;

using Drivers = PrintTest;

// Loads printer drivers as modules, changes their setup through the entries they export, and reads
// the result back through CreateDC. The kept setup shows as the page size in pixels, so HORZRES
// and VERTRES tell both paper and orientation. One test hands the setup over in a DEVMODE, another
// works the driver's dialog as a user would.
TEST_F(Drivers, ModulesAreFoundByTheirDriverNames) {
    HINSTANCE pdf = LoadLibrary("PDF.DRV");
    // A result below 32 is an error code in Win16, not a module handle.
    EXPECT_GE(pdf, 32);
    EXPECT_EQ(LoadLibrary("pdf.drv"), pdf) << "loaded once, counted twice";
    for (const char* name : {"CUPS.DRV", "HPGL.DRV", "DRAFT.DRV"}) {
        HINSTANCE h = LoadLibrary(name);
        EXPECT_GE(h, 32) << name;
        EXPECT_NE(h, pdf);
        FreeLibrary(h);
    }
    EXPECT_LT(LoadLibrary("HPPCL.DRV"), 32);
    EXPECT_LT(LoadLibrary(nullptr), 32);
    EXPECT_NE(GetProcAddress(pdf, "DEVICEMODE"), nullptr);
    // Entry names are found whatever their case; the tests below ask for "EXTDEVICEMODE".
    EXPECT_NE(GetProcAddress(pdf, "ExtDeviceMode"), nullptr);
    EXPECT_EQ(GetProcAddress(pdf, "NOSUCHENTRY"), nullptr);
    FreeLibrary(pdf);
    EXPECT_NE(GetProcAddress(pdf, "DEVICEMODE"), nullptr) << "one load is left";
    FreeLibrary(pdf);
    EXPECT_EQ(GetProcAddress(pdf, "DEVICEMODE"), nullptr);
}

TEST_F(Drivers, TheSetupKeptForADeviceAppliesAtCreateDC) {
    UseWholeLetterSheets();
    HINSTANCE pdf = LoadLibrary("PDF.DRV");
    auto ext = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(pdf, "EXTDEVICEMODE"));
    ASSERT_NE(ext, nullptr);
    char device[] = "PDF Printer", port[] = "FILE:";
    EXPECT_EQ(ext(0, pdf, nullptr, device, port, nullptr, nullptr, 0), static_cast<int>(sizeof(DEVMODE)));
    DEVMODE dm{};
    ASSERT_EQ(ext(0, pdf, &dm, device, port, nullptr, nullptr, DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_PORTRAIT);

    // A4 landscape, kept for the device.
    dm.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    dm.dmPaperSize = DMPAPER_A4;
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_EQ(ext(0, pdf, nullptr, device, port, &dm, nullptr, DM_IN_BUFFER | DM_OUT_DEFAULT), IDOK);
    HDC dc = CreateDC("PDF", "PDF Printer", Path("a4.pdf").c_str(), nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 3508);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 2480);
    DeleteDC(dc);
    // Another device keeps its own setup.
    dc = CreateDC("HPGL", "Plotter", Path("p.hpgl").c_str(), nullptr);
    EXPECT_LT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    DeleteDC(dc);
    // Initialisation data overrides the kept setup for one DC only.
    DEVMODE portrait{};
    portrait.dmFields = DM_ORIENTATION;
    portrait.dmOrientation = DMORIENT_PORTRAIT;
    dc = CreateDC("PDF", "PDF Printer", Path("a4.pdf").c_str(), &portrait);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
    DeleteDC(dc);
    FreeLibrary(pdf);
}

// DEVICEMODE shows the driver's dialog; Cancel gives 0 and keeps nothing,
// Ok keeps the choice for CreateDC: the paper, the orientation and the PDF
// printer's margins (the typical laser printer's at first).
TEST_F(Drivers, DeviceModeKeepsWhatTheUserConfirms) {
    UseWholeLetterSheets();
    HINSTANCE pdf = LoadLibrary("PDF.DRV");
    auto deviceMode = reinterpret_cast<DEVICEMODEPROC>(GetProcAddress(pdf, "DEVICEMODE"));
    ASSERT_NE(deviceMode, nullptr);
    char device[] = "PDF Printer", port[] = "FILE:";
    struct Choice {
        bool accept;
        int margins;  // the entry of the margins list, -1: left as it is
        int width;    // HORZRES afterwards
    };
    for (const Choice c : {Choice{false, 1, 2550}, Choice{true, -1, 3508}, Choice{true, 1, 3358}}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            dialog->findChild<QComboBox*>("paper")->setCurrentText("A4");
            dialog->findChild<QRadioButton*>("landscape")->setChecked(true);
            auto* margins = dialog->findChild<QComboBox*>("margins");
            ASSERT_NE(margins, nullptr);
            ASSERT_EQ(margins->count(), 2);
            EXPECT_TRUE(margins->itemText(1).contains("6.35 mm"));
            if (c.margins >= 0) margins->setCurrentIndex(c.margins);
            c.accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(deviceMode(0, pdf, device, port), c.accept ? IDOK : 0);
        EXPECT_TRUE(seen);
        HDC dc = CreateDC("PDF", "PDF Printer", Path("x.pdf").c_str(), nullptr);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.width);
        DeleteDC(dc);
    }
    EXPECT_NE(ReadAll(Path("orvane/printers.ini")).find("margins=6.35mm\n"), std::string::npos);
    // Another device keeps its own: a second PDF printer has the typical margin.
    HDC other = CreateDC("PDF", "Chart PDF", Path("y.pdf").c_str(), nullptr);
    POINT offset{};
    Escape(other, GETPRINTINGOFFSET, 0, nullptr, &offset);
    EXPECT_EQ(offset.x, 75);
    DeleteDC(other);
    FreeLibrary(pdf);
}

// printers.ini holds words a user can read and edit; files that held Qt's
// numbers and @Variant blobs are still read.
TEST_F(Drivers, PrintersIniHoldsPlainWordsAndOldFilesStillRead) {
    HINSTANCE pdf = LoadLibrary("PDF.DRV");
    auto ext = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(pdf, "EXTDEVICEMODE"));
    char device[] = "PDF Printer", port[] = "FILE:";
    const std::string ini = Path("orvane/printers.ini");
    auto keep = [&](INT16 paper, INT16 width, INT16 length) {
        DEVMODE dm{};
        dm.dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
        dm.dmPaperSize = paper;
        dm.dmPaperWidth = width;
        dm.dmPaperLength = length;
        dm.dmOrientation = DMORIENT_LANDSCAPE;
        ASSERT_EQ(ext(0, pdf, nullptr, device, port, &dm, nullptr, DM_IN_BUFFER | DM_OUT_DEFAULT), IDOK);
    };
    auto pageWidth = [&] {
        HDC dc = CreateDC("PDF", "PDF Printer", Path("x.pdf").c_str(), nullptr);
        int n = GetDeviceCaps(dc, HORZRES);
        DeleteDC(dc);
        return n;
    };
    keep(DMPAPER_A4, 0, 0);
    std::string text = ReadAll(ini);
    EXPECT_NE(text.find("paper=A4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("orientation=landscape\n"), std::string::npos) << text;
    EXPECT_NE(text.find("duplex="), std::string::npos) << text;
    EXPECT_EQ(text.find("@Variant"), std::string::npos) << text;
    const int a4Landscape = pageWidth();

    keep(0, 1000, 1500);  // 100 x 150 mm
    text = ReadAll(ini);
    EXPECT_NE(text.find("paper=100x150mm\n"), std::string::npos) << text;
    const int custom = pageWidth();
    EXPECT_LT(custom, a4Landscape);

    // A user's own edit.
    std::ofstream(ini) << "[PDF%20Printer]\npaper=a4\norientation=Landscape\n";
    EXPECT_EQ(pageWidth(), a4Landscape);

    // The form written before: the paper's number and a @Variant size.
    std::remove(ini.c_str());
    {
        QSettings old(QString::fromStdString(ini), QSettings::IniFormat);
        old.beginGroup("PDF Printer");
        old.setValue("paper", static_cast<int>(QPageSize::Custom));
        old.setValue("paperMillimetres", QSizeF(100, 150));
        old.setValue("orientation", "landscape");
        old.setValue("duplex", 0);
    }
    ASSERT_NE(ReadAll(ini).find("@Variant"), std::string::npos);
    EXPECT_EQ(pageWidth(), custom);
    FreeLibrary(pdf);
}

}  // namespace
