// The job of a printer DC: the printer escapes (STARTDOC, NEWFRAME, ENDDOC,
// ABORTDOC, SETABORTPROC, ...) over the DC's recorded pages and the device's
// output. The abort procedure is called while a page is sent and after it,
// which is where the program's cancel box gets its messages.
#pragma once

#include "platform/gdi/printer_target.h"
#include "platform/print/page_output.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::print {

// What the escapes report about the paper (device pixels).
struct PaperInfo {
    QSize paper;
    QPoint printableOffset;
};

class PrintJob : public PrinterTarget::Job {
public:
    using OutputFactory = std::function<std::unique_ptr<PageOutput>()>;

    PrintJob(HDC hDC, PrinterTarget& target, PaperInfo paper, OutputFactory makeOutput)
        : m_hdc(hDC), m_target(target), m_paper(paper), m_makeOutput(std::move(makeOutput)) {}
    ~PrintJob() override;

    int Escape(int nEscape, int nCount, LPCSTR lpInData, LPVOID lpOutData);

private:
    int StartDoc(std::string name);
    int NewFrame();
    int EndDoc();
    int AbortDoc();
    // False when the procedure asks to stop the job.
    bool AskAbortProc(int code);
    int Fail(int code);
    void TellPartialFileRemoved(const std::string& path) const;

    HDC m_hdc;
    PrinterTarget& m_target;
    PaperInfo m_paper;
    OutputFactory m_makeOutput;
    FARPROC m_abortProc = nullptr;
    std::unique_ptr<PageOutput> m_output;  // open between STARTDOC and ENDDOC
    bool m_stopRequested = false;          // the abort procedure said stop after a page
    int m_pages = 0;
};

}  // namespace platform::print
