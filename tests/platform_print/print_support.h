// Shared pieces of the printing tests: a settings folder of their own,
// printer DCs, and what poppler's tools read from a PDF (tests/support).
#pragma once

#include "platform/kernel/profile.h"
#include "platform/win16.h"
#include "tests/support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace printtest {

// Every test gets an empty settings folder (printers.ini) and win.ini.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Set before the test body runs, so that settings are looked up in the temporary folder
        // and not in the user's own. setenv copies the value, so the temporary byte array may go.
        setenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit().constData(), 1);
        platform::profile::SetProfilePath(Path("win.ini"));
    }
    void TearDown() override { platform::profile::SetProfilePath(""); }

    std::string Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)).toStdString(); }
    void WriteWinIni(const std::string& text) { std::ofstream(Path("win.ini")) << text; }
    // The kept device setups (the settings folder's printers.ini).
    void WritePrintersIni(const std::string& text) {
        QDir(m_dir.path()).mkpath("orvane");
        std::ofstream(Path("orvane/printers.ini")) << text;
    }
    // The PDF printer as a whole Letter sheet, whatever the locale's paper.
    void UseWholeLetterSheets() { WritePrintersIni("[PDF%20Printer]\npaper=Letter\nmargins=none\n"); }

private:
    QTemporaryDir m_dir;
};

using testsupport::HavePoppler;
using testsupport::PdfFonts;
using testsupport::PdfPages;
using testsupport::PdfText;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline HFONT Font(int height, int width, const char* face, int weight = FW_NORMAL) {
    LOGFONT lf{};
    lf.lfHeight = static_cast<INT16>(height);
    lf.lfWidth = static_cast<INT16>(width);
    lf.lfWeight = static_cast<INT16>(weight);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so a longer name is
    // cut and still ends with a NUL.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

inline int StartDoc(HDC dc, const char* name) {
    // The count leaves out the NUL: "doc" is passed with 3.
    return Escape(dc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr);
}

inline void Text(HDC dc, int x, int y, const char* s) { TextOut(dc, x, y, s, static_cast<int>(std::strlen(s))); }

}  // namespace printtest
