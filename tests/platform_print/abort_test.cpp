// The abort procedure: asked while a page is sent and after it; a stop
// drops the job, as a spooler drops an aborted job. A job that fails after
// pages went to its file removes the file and says so.
#include "platform/harness/message_box_script.h"
#include "platform/kernel/file_faults.h"
#include "print_support.h"

#include <QFileInfo>

namespace {

using namespace printtest;

struct AbortLog {
    int calls = 0;
    int stopAtCall = -1;  // the call that answers FALSE
    HDC hdc = 0;
    bool otherDC = false;
} g_log;

BOOL AbortProc(HDC hPrDC, int) {
    ++g_log.calls;
    if (hPrDC != g_log.hdc) g_log.otherDC = true;
    return g_log.calls == g_log.stopAtCall ? FALSE : TRUE;
}

class AbortProcedure : public PrintTest {
protected:
    HDC Start(const std::string& out, int stopAtCall) {
        g_log = {};
        g_log.stopAtCall = stopAtCall;
        HDC dc = CreateDC("PDF", "PDF Printer", out.c_str(), nullptr);
        g_log.hdc = dc;
        // The procedure as the program gives it: a procedure instance.
        FARPROC instance = MakeProcInstance(reinterpret_cast<FARPROC>(&AbortProc), 0);
        m_instance = instance;
        EXPECT_EQ(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(instance), nullptr), 1);
        EXPECT_GT(StartDoc(dc, "doc"), 0);
        return dc;
    }
    void TearDown() override {
        if (m_instance) FreeProcInstance(m_instance);
        PrintTest::TearDown();
    }

private:
    FARPROC m_instance = nullptr;
};

// As the program prints: after each page it looks whether the user stopped.
TEST_F(AbortProcedure, AStopAfterTheFirstOfFourPagesDropsTheJob) {
    const std::string out = Path("stopped.pdf");
    HDC dc = Start(out, 1);
    bool stopped = false;
    int pages = 0;
    for (int page = 0; page < 4 && !stopped; ++page) {
        Rectangle(dc, 10, 10, 200, 200);
        EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
        ++pages;
        stopped = g_log.calls >= g_log.stopAtCall;
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT) << "no page after the stop";
    DeleteDC(dc);
    EXPECT_FALSE(g_log.otherDC);

    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));

    // The same, ending the document instead: the stopped job is dropped too.
    const std::string ended = Path("ended.pdf");
    dc = Start(ended, 1);
    Rectangle(dc, 10, 10, 200, 200);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    Rectangle(dc, 10, 10, 200, 200);  // page 2 drawn, the user stopped: not ended
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT);
    DeleteDC(dc);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(ended)));
}

// A disk that fills while the second page is written: the first page's
// bytes are not left behind as a file that looks like a printout, and an
// earlier printout under that name stays as it was.
TEST_F(AbortProcedure, AJobFailingAfterAPageLeavesNoPartialFileAndSaysSo) {
    for (const char* driver : {"HPGL", "DRAFT"}) {
        SCOPED_TRACE(driver);
        const std::string out = Path(driver == std::string("HPGL") ? "part.hpgl" : "part.txt");
        std::ofstream(out) << "earlier printout";
        HDC dc = CreateDC(driver, "Device", out.c_str(), nullptr);
        ASSERT_NE(dc, 0);
        ASSERT_GT(StartDoc(dc, "doc"), 0);
        TextOut(dc, 10, 10, "page one", 8);
        ASSERT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
        harness::MessageBoxScript boxes;
        boxes.Expect(out + " was not written", IDOK);
        platform::filefaults::FailNth(platform::filefaults::Operation::Write, 1);
        TextOut(dc, 10, 10, "page two", 8);
        EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_OUTOFDISK);
        platform::filefaults::ResetFaults();
        DeleteDC(dc);
        std::ifstream in(out);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, "earlier printout");
        EXPECT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(boxes.Pending(), 0u);
    }
}

TEST_F(AbortProcedure, IsAskedWhileALongPageIsSent) {
    const std::string out = Path("long.pdf");
    HDC dc = Start(out, -1);
    for (int i = 0; i < 2000; ++i) Rectangle(dc, i % 800, i % 1000, i % 800 + 20, i % 1000 + 20);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_GE(g_log.calls, 5) << "during the page and after it";
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(dc);

    // FALSE in the middle of sending drops the job.
    const std::string dropped = Path("dropped.pdf");
    dc = Start(dropped, 2);
    for (int i = 0; i < 2000; ++i) Rectangle(dc, i % 800, i % 1000, i % 800 + 20, i % 1000 + 20);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR) << "the job is gone";
    DeleteDC(dc);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dropped)));
}

}  // namespace
