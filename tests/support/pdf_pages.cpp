/*
 * Runs poppler's command-line tools and turns what they print or write into values a test can
 * check. Exit codes are not looked at, so a failure shows only as missing output.
 */
#include "tests/support/pdf_pages.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testsupport {

std::string RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Also false when the program could not be started, so a missing tool returns "" too.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return "";
    }
    return p.readAllStandardOutput().toStdString();
}

bool HavePoppler() {
    QProcess p;
    p.start("pdfinfo", {"-v"});
    const bool started = p.waitForStarted(30000);
    p.waitForFinished(30000);
    return started;
}

int PdfPages(const std::string& path) {
    // Multiline mode lets ^ match at any line of the output; "Pages:  3" gives 3.
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption)
                       .match(QString::fromStdString(RunTool("pdfinfo", {QString::fromStdString(path)})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage PdfPage(const std::string& path, int page, int dpi) {
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    const QString prefix = dir.filePath("page");
    // With -singlefile no page number is added to the name, so the image is exactly prefix +
    // ".png". It is loaded before `dir` removes the folder.
    RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-png",
                         "-singlefile", QString::fromStdString(path), prefix});
    return QImage(prefix + ".png");
}

std::string PdfFonts(const std::string& path) { return RunTool("pdffonts", {QString::fromStdString(path)}); }

std::string PdfText(const std::string& path, int page) {
    return RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-layout",
                                 QString::fromStdString(path), "-"});
}

}  // namespace testsupport
