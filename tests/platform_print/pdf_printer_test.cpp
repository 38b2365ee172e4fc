// The built-in PDF printer: its device, documents, failures and port.
#include "platform/kernel/file_faults.h"
#include "platform/print/device_settings.h"
#include "print_support.h"

#include <sys/stat.h>
#include <clocale>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <fstream>
#include <iterator>

namespace {

using namespace printtest;

// Inherits a fresh temporary folder for each test, so the output files and printers.ini of one
// test cannot reach another.
class PdfPrinter : public PrintTest {
protected:
    // The port goes in as the output name: a path prints to that file, and "FILE:" brings up the
    // save dialog later. A DC may come back even for a path that cannot be written, since the
    // file's failures show at StartDoc. The caller must DeleteDC it.
    HDC Open(const std::string& port, const DEVMODE* init = nullptr) {
        return CreateDC("PDF", "PDF Printer", port.c_str(), init);
    }
};

// By default: the locale's paper (A4 in the C locale, as glibc has it),
// less the quarter inch a typical laser printer cannot print in, so that
// a PDF printed on paper loses nothing; the sheet and the offset of the
// printable area through the escapes.
TEST_F(PdfPrinter, TheDefaultPageIsThePrintableAreaOfTheLocalesPaper) {
    const QPageSize paper = platform::print::LocalePaper();
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    // The device has 300 dots to the inch and an inch is 25.4 mm, so A4's 210 mm gives 2480.3,
    // rounded to 2480.
    auto dots = [](double millimetres) { return qRound(millimetres * 300 / 25.4); };
    HDC dc = Open(Path("out.pdf"));
    ASSERT_NE(dc, 0);
    // 12.7 mm is half an inch, a quarter for each side. It comes off before rounding: for A4,
    // 197.3 mm across is 2330 dots and 284.3 mm down is 3358.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), dots(mm.width() - 12.7));
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), dots(mm.height() - 12.7));
    POINT sheet{}, offset{};
    EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &sheet), 1);
    EXPECT_EQ(Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset), 1);
    EXPECT_EQ(sheet.x, dots(mm.width()));
    EXPECT_EQ(sheet.y, dots(mm.height()));
    // A quarter inch at 300 dots to the inch is 75 dots, whatever the paper.
    EXPECT_EQ(offset.x, 75);
    EXPECT_EQ(offset.y, 75);
    // The drawing lands inside the margin on the sheet.
    ASSERT_GT(StartDoc(dc, "margin"), 0);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT all{0, 0, static_cast<INT16>(GetDeviceCaps(dc, HORZRES)), static_cast<INT16>(GetDeviceCaps(dc, VERTRES))};
    FillRect(dc, &all, black);
    DeleteObject(black);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(dc);
    if (HavePoppler()) {
        // Runs after DeleteDC, when the document is ended and the device is gone. The expected
        // text is built from the same paper in points, such as 595 x 842 for A4, so the check
        // holds in any locale.
        const std::string info = testsupport::RunTool("pdfinfo", {QString::fromStdString(Path("out.pdf"))});
        const QSizeF points = paper.size(QPageSize::Point);
        EXPECT_NE(info.find(QString(" %1 x %2 pts").arg(points.width()).arg(points.height()).toStdString()),
                  std::string::npos)
            << info;
    }

    // In the C locale, not Letter.
    const std::string before = setlocale(LC_PAPER, nullptr);
    // The old name is held in a std::string because this call may overwrite the buffer the earlier
    // one returned. The locale belongs to the whole process, so it must be put back for the tests
    // that follow.
    setlocale(LC_PAPER, "C");
    EXPECT_TRUE(platform::print::LocalePaper().isEquivalentTo(QPageSize(QPageSize::A4)));
    setlocale(LC_PAPER, before.c_str());
}

TEST_F(PdfPrinter, ReportsAThreeHundredDotLetterPageThatScalesFonts) {
    // Written before the DC is opened, so that the device starts with these settings. With no
    // margins the printable area is the sheet itself: 8.5 x 300 = 2550 dots by 11 x 300 = 3300.
    UseWholeLetterSheets();
    HDC dc = Open(Path("out.pdf"));
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3300);
    EXPECT_NE(GetDeviceCaps(dc, TEXTCAPS) & 0x61E0, 0) << "the program then offers any font size";
    // The page in MM_LOENGLISH: 8.5 by 11 inches, y upward.
    SetMapMode(dc, MM_LOENGLISH);
    // A logical unit here is a hundredth of an inch, or 3 dots, so the far corner (2550, 3300)
    // becomes (850, -1100). It is negative because the origin is at the top left.
    POINT page{static_cast<INT16>(GetDeviceCaps(dc, HORZRES)), static_cast<INT16>(GetDeviceCaps(dc, VERTRES))};
    DPtoLP(dc, &page, 1);
    EXPECT_EQ(page.x, 850);
    EXPECT_EQ(page.y, -1100);
    // Fonts are realised at the device's resolution.
    HFONT font = Font(12, 6, "DejaVu Sans");
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    // Metrics come back in logical units, so the 12-unit font, 36 dots tall on this device, must
    // report 12 again.
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    // The font has to leave the DC before it is deleted, as GDI objects must not be deleted while
    // selected.
    SelectObject(dc, old);
    DeleteObject(font);
    EXPECT_TRUE(DeleteDC(dc));
}

// An unknown driver, a missing parallel port, an empty port and an unknown queue are all refused
// by CreateDC itself with 0, so there is no DC to delete.
TEST_F(PdfPrinter, DevicesThatCannotBeOpenedGiveNoDC) {
    EXPECT_EQ(CreateDC("NOSUCH", "PDF Printer", "FILE:", nullptr), 0);
    EXPECT_EQ(CreateDC("PDF", "PDF Printer", "LPT1:", nullptr), 0) << "no parallel ports here";
    EXPECT_EQ(CreateDC("PDF", "PDF Printer", "", nullptr), 0);
    EXPECT_EQ(CreateDC("CUPS", "no-such-queue-here", "CUPS:", nullptr), 0);
}

TEST_F(PdfPrinter, WritesEachEndedPageWithRealText) {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo, pdffonts) are not installed";
    const std::string out = Path("two pages.pdf");
    HDC dc = Open(out);
    ASSERT_NE(dc, 0);
    SetMapMode(dc, MM_LOENGLISH);
    ASSERT_GT(StartDoc(dc, "Orvane - chart.cht"), 0);
    HFONT serif = Font(30, 0, "DejaVu Serif");
    HGDIOBJ old = SelectObject(dc, serif);
    Rectangle(dc, 100, -100, 400, -300);
    Ellipse(dc, 450, -100, 700, -300);
    Text(dc, 120, -150, "First page");
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    HFONT mono = Font(20, 10, "DejaVu Sans Mono", FW_BOLD);
    // The return value can be dropped because old still holds the DC's first font. Selecting old
    // at the end releases both created fonts for deletion.
    SelectObject(dc, mono);
    MoveTo(dc, 0, 0);
    LineTo(dc, 850, -1100);
    Text(dc, 100, -500, "Second page");
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    // A page that is drawn but never ended is not printed.
    Text(dc, 100, -500, "Never ended");
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    SelectObject(dc, old);
    DeleteObject(serif);
    DeleteObject(mono);
    DeleteDC(dc);

    EXPECT_EQ(PdfPages(out), 2);
    // The font names show that the text was written as text in those faces and not as outlines or
    // a picture. The bold face must be a font of its own.
    const std::string fonts = PdfFonts(out);
    EXPECT_NE(fonts.find("DejaVuSerif"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
    EXPECT_NE(PdfText(out, 1).find("First page"), std::string::npos);
    EXPECT_NE(PdfText(out, 2).find("Second page"), std::string::npos);
    EXPECT_EQ(PdfText(out, 2).find("Never ended"), std::string::npos);
}

TEST_F(PdfPrinter, ADocumentLeftOpenOrAbortedLeavesNoFile) {
    // The first round deletes the DC while the document is still open, the second aborts it first.
    // Both end a page beforehand, so even finished pages must not leave a file.
    for (bool abortDoc : {false, true}) {
        const std::string out = Path(abortDoc ? "aborted.pdf" : "deleted.pdf");
        HDC dc = Open(out);
        ASSERT_GT(StartDoc(dc, "doc"), 0);
        Rectangle(dc, 10, 10, 100, 100);
        EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
        if (abortDoc) {
            EXPECT_GT(Escape(dc, ABORTDOC, 0, nullptr, nullptr), 0);
            EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR) << "no document is open";
        }
        DeleteDC(dc);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out))) << out;
    }
}

TEST_F(PdfPrinter, EscapesOutsideADocumentAndUnknownOnesFail) {
    UseWholeLetterSheets();
    HDC dc = Open(Path("x.pdf"));
    // Two kinds of refusal are kept apart: a known escape used at the wrong time gives SP_ERROR,
    // while an unknown one gives 0.
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, 0x7777, 0, nullptr, nullptr), 0);
    // QUERYESCSUPPORT reads the escape number through the input pointer as a 16-bit value, hence
    // the INT16 and the size of 2.
    INT16 query = STARTDOC;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&query), nullptr), 1);
    query = NEXTBAND;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&query), nullptr), 0);
    POINT paper{};
    // The sheet size can be asked for without a document, unlike NEWFRAME and ENDDOC above.
    EXPECT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &paper), 1);
    EXPECT_EQ(paper.x, 2550);
    EXPECT_EQ(paper.y, 3300);
    DeleteDC(dc);
    // A screen DC has no escapes at all.
    HDC screen = CreateCompatibleDC(0);
    EXPECT_EQ(Escape(screen, STARTDOC, 3, "doc", nullptr), 0);
    DeleteDC(screen);
}

TEST_F(PdfPrinter, FailuresOfTheFileBecomeSpoolerCodes) {
    // A folder that does not exist: the document cannot start.
    HDC dc = Open("/nonexistent-folder/out.pdf");
    ASSERT_NE(dc, 0);
    EXPECT_EQ(StartDoc(dc, "doc"), SP_ERROR);
    DeleteDC(dc);

    // Anything but a regular file is not written: a device or a pipe would
    // take the output somewhere else, or block the job.
    const std::string fifo = Path("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for writing waits for a reader, and there is none here. Writes to /dev/full
    // fail for lack of space, yet the code expected is SP_ERROR and not SP_OUTOFDISK: the port is
    // refused for what it is.
    for (const std::string& port : {std::string("/dev/full"), fifo}) {
        dc = Open(port);
        ASSERT_NE(dc, 0);
        EXPECT_EQ(StartDoc(dc, "doc"), SP_ERROR) << port;
        DeleteDC(dc);
    }

    // A full disk: the first failing escape says so, and the old file is
    // left as it was, with no new or passing file beside it.
    const std::string out = Path("full.pdf");
    {
        std::ofstream old(out);
        old << "the old file";
    }
    platform::filefaults::FailNth(platform::filefaults::Operation::Write, 2);
    dc = Open(out);
    ASSERT_NE(dc, 0);
    // The failed write may surface at StartDoc, at a NEWFRAME or at ENDDOC, depending on when
    // output reaches the file. So first stays 1 until some call returns a negative code, then
    // keeps that code and stops the pages.
    int first = 1;
    if (int r = StartDoc(dc, "doc"); r < 0) first = r;
    for (int page = 0; page < 3 && first > 0; ++page) {
        HFONT font = Font(40, 0, "DejaVu Serif");
        HGDIOBJ old = SelectObject(dc, font);
        for (int i = 0; i < 200; ++i) Text(dc, 10, 10 + i * 10, "Filling the disk with text");
        SelectObject(dc, old);
        DeleteObject(font);
        if (int r = Escape(dc, NEWFRAME, 0, nullptr, nullptr); r < 0) first = r;
    }
    if (first > 0) first = Escape(dc, ENDDOC, 0, nullptr, nullptr);
    EXPECT_EQ(first, SP_OUTOFDISK);
    DeleteDC(dc);
    // Clears the injected fault so that it cannot carry over into later tests in the same process.
    platform::filefaults::ResetFaults();
    std::ifstream kept(out);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the old file");
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be found.
    const QStringList left = QDir(QFileInfo(QString::fromStdString(out)).path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.filter("ORV").isEmpty()) << left.join(' ').toStdString();
}

// The FILE: port asks for the name in a save dialog when the document starts.
TEST_F(PdfPrinter, FilePortAsksForTheNameAtStartDoc) {
    const std::string chosen = Path("chosen.pdf");
    for (bool accept : {false, true}) {
        HDC dc = Open("FILE:");
        ASSERT_NE(dc, 0);
        bool seen = false;
        // Must be set before StartDoc, which does not return until the dialog closes. The zero
        // timer fires inside the dialog's own event loop, where the dialog is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            if (!accept) return dialog->reject();
            dialog->selectFile(QString::fromStdString(chosen));
            // The cast is needed because accept is protected in QFileDialog but public in QDialog.
            // The call is virtual, so QFileDialog's version still runs.
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name
        });
        const int result = StartDoc(dc, "Orvane - chart.cht");
        EXPECT_TRUE(seen);
        if (!accept) {
            EXPECT_LT(result, 0);
            // A code with this bit cleared is still negative. SP_USERABORT is -3, and without the
            // bit 0x4000 it is -16387; putting the bit back below gives -3 again.
            EXPECT_EQ(result & SP_NOTREPORTED, 0) << "the user knows: no message of the program's own";
            EXPECT_EQ(static_cast<INT16>(result | SP_NOTREPORTED), SP_USERABORT);
        } else {
            EXPECT_GT(result, 0);
            Rectangle(dc, 10, 10, 100, 100);
            Escape(dc, NEWFRAME, 0, nullptr, nullptr);
            EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
        }
        DeleteDC(dc);
    }
    if (HavePoppler()) { EXPECT_EQ(PdfPages(chosen), 1); }
}

}  // namespace
