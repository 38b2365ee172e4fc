// Two processes of one desktop session: the parent puts a registered
// format, a bitmap and a metafile picture on the clipboard, a child process
// (this test binary again) reads them. Needs a real desktop clipboard (the
// offscreen platform's is the process's own): tests/e2e/clipboard_e2e.sh
// runs it under Xvfb.
#include "tests/platform_clipboard/clipboard_support.h"
#include "tests/platform_metafile/sampler.h"

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/metafile_store.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>

namespace {

const std::string kPayload("CHRT3\0\x1c\0\0\0\x02\0", 12);

bool RealDesktop() { return QGuiApplication::platformName() == "xcb"; }

TEST(ClipboardAcrossProcesses, AnotherProcessReadsWhatThisOnePut) {
    if (!RealDesktop()) GTEST_SKIP() << "needs a desktop clipboard shared between processes (run under Xvfb)";
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    HDC hDC = CreateMetaFile(nullptr);
    DrawSampler(hDC);
    HGLOBAL hPict = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    *static_cast<METAFILEPICT*>(GlobalLock(hPict)) =
        METAFILEPICT{MM_LOENGLISH, kSamplerWidth, kSamplerHeight, CloseMetaFile(hDC)};
    GlobalUnlock(hPict);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    ASSERT_TRUE(SetClipboardData(header, BlockOf(kPayload)));
    ASSERT_TRUE(SetClipboardData(CF_BITMAP, platform::CreateBitmapFromImage(image)));
    ASSERT_TRUE(SetClipboardData(CF_METAFILEPICT, hPict));
    ASSERT_TRUE(CloseClipboard());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVANE_CLIPBOARD_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ClipboardAcrossProcesses.ChildReads"});
    // The clipboard's data is served from this process's event loop while the child asks.
    while (!child.waitForFinished(20)) {
        QCoreApplication::processEvents();
        ASSERT_NE(child.state(), QProcess::NotRunning);
    }
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    EXPECT_TRUE(child.readAll().contains("[  PASSED  ] 1 test"));
}

TEST(ClipboardAcrossProcesses, ChildReads) {
    if (qEnvironmentVariable("ORVANE_CLIPBOARD_CHILD") != "1") GTEST_SKIP() << "the other process of the test above";
    const UINT header = RegisterClipboardFormat("CF_QXHEADER");
    EXPECT_TRUE(IsClipboardFormatAvailable(header));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_METAFILEPICT));
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_EQ(BytesOf(GetClipboardData(header)), kPayload);
    QImage* bitmap = platform::BitmapImage(GetClipboardData(CF_BITMAP));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->size(), QSize(8, 8));
    EXPECT_EQ(bitmap->pixel(4, 4) & 0xFFFFFF, 0x00FF00u);
    HGLOBAL hPict = GetClipboardData(CF_METAFILEPICT);
    ASSERT_TRUE(hPict);
    METAFILEPICT p = *static_cast<METAFILEPICT*>(GlobalLock(hPict));
    GlobalUnlock(hPict);
    EXPECT_EQ(p.mm, MM_LOENGLISH);
    EXPECT_EQ(p.xExt, kSamplerWidth);
    EXPECT_TRUE(platform::MetaFileBytes(p.hMF));
    EXPECT_TRUE(CloseClipboard());
}

}  // namespace
