#include "platform/print/print_job.h"

#include "platform/core/procs.h"
#include "platform/gdi/device_context.h"
#include "platform/print/job_hook.h"

#include <cstring>

namespace platform::print {
namespace {

// Calls between two questions to the abort procedure while a page is sent.
constexpr size_t kCallsPerAbortCheck = 256;

// Must list the same escapes as the switch in PrintJob::Escape, or programs are told the wrong
// thing.
bool Supported(int escape) {
    switch (escape) {
        case NEWFRAME:
        case ABORTDOC:
        case QUERYESCSUPPORT:
        case SETABORTPROC:
        case STARTDOC:
        case ENDDOC:
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET: return true;
        default: return false;
    }
}

// One hook shared by all jobs, built on first use.
PageSentHook& Hook() {
    static PageSentHook hook;
    return hook;
}

}  // namespace

void SetPageSentHook(PageSentHook hook) { Hook() = std::move(hook); }

PrintJob::~PrintJob() {
    // A DC deleted with its document open drops the document.
    if (m_output) m_output->Abort();
}

// With no procedure set, or one that cannot be resolved, the job goes on.
bool PrintJob::AskAbortProc(int code) {
    if (!m_abortProc) return true;
    auto proc = ResolveAs<ABORTPROCTYPE>(m_abortProc);
    return !proc || proc(m_hdc, code) != 0;
}

int PrintJob::Fail(int code) {
    const std::string path = m_output ? m_output->FilePath() : std::string();
    if (m_output) m_output->Abort();
    m_output.reset();
    m_target.SetRecording(false);
    if (code < 0 && code != SP_APPABORT) TellPartialFileRemoved(path);
    return code;
}

// A job that fails after pages were sent leaves no partial file (the file
// at the port's path, if any, stays as it was); the user is told, since the
// pages already sent are gone too.
void PrintJob::TellPartialFileRemoved(const std::string& path) const {
    if (path.empty() || m_pages == 0) return;
    const std::string text =
        "Printing stopped. The pages sent so far were discarded, and " + path + " was not written.";
    MessageBox(0, text.c_str(), "Print", MB_OK | MB_ICONEXCLAMATION);
}

int PrintJob::StartDoc(std::string name) {
    if (m_output) return SP_ERROR;
    std::unique_ptr<PageOutput> output = m_makeOutput();
    if (!output) return SP_ERROR;
    int result = output->Begin(name);
    if (result < 0) return result;
    // Stored only after Begin succeeds, so a failed or cancelled start leaves no document open and
    // STARTDOC can be tried again.
    m_output = std::move(output);
    m_pages = 0;
    m_stopRequested = false;
    m_target.SetRecording(true);
    return 1;
}

int PrintJob::NewFrame() {
    if (!m_output) return SP_ERROR;
    // A stop asked for after the previous page takes effect here and drops the document; a program
    // that calls ENDDOC instead still gets the pages sent so far.
    if (m_stopRequested) return Fail(SP_APPABORT);
    std::vector<PageCall> page = m_target.TakePage();
    int result = m_output->BeginPage();
    if (result < 0) return Fail(result);
    DrawTarget& canvas = m_output->Canvas();
    for (size_t i = 0; i < page.size(); ++i) {
        // A page of 600 calls asks twice, before the calls at index 256 and 512.
        if (i > 0 && i % kCallsPerAbortCheck == 0 && !AskAbortProc(0)) return Fail(SP_APPABORT);
        page[i](canvas);
    }
    result = m_output->EndPage();
    if (result < 0) {
        // A full disk is told to the abort procedure first, as a spooler does.
        if (result == SP_OUTOFDISK) AskAbortProc(SP_OUTOFDISK);
        return Fail(result);
    }
    ++m_pages;
    if (PageSentHook hook = Hook()) hook(m_hdc, m_pages);  // a copy: the hook may replace itself
    // Between pages: a stop now keeps the pages already sent.
    if (!AskAbortProc(0)) m_stopRequested = true;
    return 1;
}

int PrintJob::EndDoc() {
    if (!m_output) return SP_ERROR;
    // The abort procedure stopped the job: it is discarded, as a spooler
    // discards an aborted job.
    if (m_stopRequested) return Fail(SP_APPABORT);
    m_target.SetRecording(false);  // a page never ended is not printed
    const std::string path = m_output->FilePath();
    int result = m_output->End();
    m_output.reset();
    if (result < 0) TellPartialFileRemoved(path);  // the output was discarded with the failure
    return result < 0 ? result : 1;
}

int PrintJob::AbortDoc() {
    if (!m_output) return SP_ERROR;
    Fail(0);
    return 1;
}

int PrintJob::Escape(int nEscape, int nCount, LPCSTR lpInData, LPVOID lpOutData) {
    switch (nEscape) {
        case QUERYESCSUPPORT: {
            if (!lpInData) return 0;
            INT16 which = 0;
            // Copied because a char pointer need not be aligned for an INT16.
            std::memcpy(&which, lpInData, sizeof which);
            return Supported(which) ? 1 : 0;
        }
        // The pointer itself is the procedure, not the address of one; null removes it.
        case SETABORTPROC: m_abortProc = reinterpret_cast<FARPROC>(const_cast<char*>(lpInData)); return 1;
        case STARTDOC: {
            std::string name;
            // The name ends at the first zero byte or after nCount bytes, so "Letter" with a count
            // of 3 becomes "Let".
            if (lpInData && nCount > 0) name.assign(lpInData, strnlen(lpInData, static_cast<size_t>(nCount)));
            return StartDoc(std::move(name));
        }
        case NEWFRAME: return NewFrame();
        case ENDDOC: return EndDoc();
        case ABORTDOC: return AbortDoc();
        case GETPHYSPAGESIZE:
        case GETPRINTINGOFFSET: {
            if (!lpOutData) return 0;
            auto* point = static_cast<POINT*>(lpOutData);
            QPoint value = nEscape == GETPHYSPAGESIZE ? QPoint(m_paper.paper.width(), m_paper.paper.height())
                                                      : m_paper.printableOffset;
            point->x = static_cast<decltype(point->x)>(value.x());
            point->y = static_cast<decltype(point->y)>(value.y());
            return 1;
        }
        default: return 0;
    }
}

}  // namespace platform::print
