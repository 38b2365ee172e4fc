// The metafile picture as other programs get it from the clipboard
// (image/x-wmf, a placeable metafile), read by libwmf, Inkscape and
// LibreOffice: each draws every figure where our own rendering has it.
// Readers that are not installed are named and left out
// (ORVANE_EXTERNAL_READERS=1 scripts/bootstrap installs them all).
#include "tests/platform_metafile/ink.h"
#include "tests/support/wmf_readers.h"

#include "platform/gdi/metafile_render.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <iostream>

namespace {

QString OutputDir() {
    QString dir = qEnvironmentVariable("ORVANE_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(dir);
    return dir;
}

TEST(ExternalReaders, ThePictureFromTheClipboardIsDrawnWhereItBelongs) {
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    HMETAFILE hMF = CloseMetaFile(hDC);
    HGLOBAL hPict = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    auto* pict = static_cast<METAFILEPICT*>(GlobalLock(hPict));
    *pict = METAFILEPICT{MM_LOENGLISH, kSamplerWidth, kSamplerHeight, hMF};
    GlobalUnlock(hPict);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(CF_METAFILEPICT, hPict));
    CloseClipboard();

    const QByteArray wmf = QGuiApplication::clipboard()->mimeData()->data("image/x-wmf");
    ASSERT_FALSE(wmf.isEmpty());
    const QString path = QDir(OutputDir()).filePath("sampler.wmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wmf);
    file.close();

    // Our own rendering has every figure in its place by the same measure,
    // and the measure sees a picture upside down.
    const QImage ours = platform::RenderMetaFileImage(hMF, {MM_LOENGLISH, kSamplerWidth, kSamplerHeight});
    ASSERT_EQ(Join(MisplacedFigures(ours)), "");
    ASSERT_NE(Join(MisplacedFigures(ours.mirrored(false, true))), "");

    std::string found, missing;
    for (const WmfReaderResult& r : RenderWithWmfReaders(path, OutputDir())) {
        (r.found ? found : missing) += (std::string(r.found ? found : missing).empty() ? "" : ", ") + r.name;
        if (!r.found) continue;
        ASSERT_FALSE(r.image.isNull()) << r.name << " did not render " << path.toStdString() << ": " << r.error;
        EXPECT_EQ(Join(MisplacedFigures(r.image)), "") << r.name << " misplaced these figures";
    }
    std::cout << "metafile readers found: " << (found.empty() ? "none" : found)
              << "; not installed: " << (missing.empty() ? "none" : missing) << "\n";
    RecordProperty("readers_found", found);
    if (found.empty()) GTEST_SKIP() << "no metafile reader installed (ORVANE_EXTERNAL_READERS=1 scripts/bootstrap)";
}

}  // namespace
