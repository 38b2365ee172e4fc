/*
 * Files test steps under page numbers and, when the print hook reports a page sent, logs it and
 * runs that page's steps once.
 */
#include "platform/harness/page_script.h"

#include "platform/print/job_hook.h"

namespace harness {

PageScript::PageScript() {
    platform::print::SetPageSentHook([this](HDC hDC, int nPage) { OnPage(hDC, nPage); });
}

PageScript::~PageScript() { platform::print::SetPageSentHook(nullptr); }

PageScript& PageScript::AfterPage(int nPage, Step step) {
    m_steps.emplace(nPage, std::move(step));
    return *this;
}

void PageScript::OnPage(HDC hDC, int nPage) {
    m_sent.push_back(nPage);
    auto [first, last] = m_steps.equal_range(nPage);
    // Due steps leave the map before the first one runs, so a step can call AfterPage itself.
    std::vector<Step> due;
    for (auto it = first; it != last; ++it) due.push_back(std::move(it->second));
    m_steps.erase(first, last);
    for (Step& step : due) step(hDC);
}

}  // namespace harness
