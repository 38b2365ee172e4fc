// What poppler's tools read from a PDF file: its pages, fonts, text and a
// page as an image. Every answer is "none" (-1, empty) when the tool is
// missing or fails.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <string>

namespace testsupport {

// The standard output of a program run to its end ("" when it does not finish in time).
std::string RunTool(const QString& program, const QStringList& args);
bool HavePoppler();
// The number of pages; -1 when the file is no PDF or pdfinfo is missing.
int PdfPages(const std::string& path);
inline int PdfPages(const QString& path) { return PdfPages(path.toStdString()); }
inline int PdfPages(const char* path) { return PdfPages(std::string(path)); }
// Page `page` (from 1) rendered at `dpi`; a null image when it cannot be.
QImage PdfPage(const std::string& path, int page, int dpi);
// pdffonts' table and pdftotext's text of one page, laid out.
std::string PdfFonts(const std::string& path);
std::string PdfText(const std::string& path, int page);

}  // namespace testsupport
