// The abort procedure: asked while a page is sent and after it; a stop
// between pages keeps the pages sent, a stop while sending drops the job.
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
TEST_F(AbortProcedure, AStopAfterTheFirstOfFourPagesKeepsThatPage) {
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

    // The same, ending the document instead: one page.
    const std::string kept = Path("kept.pdf");
    dc = Start(kept, 1);
    Rectangle(dc, 10, 10, 200, 200);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    Rectangle(dc, 10, 10, 200, 200);  // page 2 drawn, the user stopped: not ended
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    DeleteDC(dc);
    if (HavePoppler()) { EXPECT_EQ(PdfPages(kept), 1); }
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
