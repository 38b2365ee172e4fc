// Test support: steps that run inside a printer job when it has sent a page
// of a document and is about to ask the abort procedure whether to go on:
// what a user does while the "Sending" box is up, at a known point of the
// job rather than after some time.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <map>
#include <vector>

namespace harness {

class PageScript {
public:
    using Step = std::function<void(HDC hDC)>;

    PageScript();
    ~PageScript();
    PageScript(const PageScript&) = delete;
    PageScript& operator=(const PageScript&) = delete;

    // Runs `step` once page `nPage` (1 for the first) of a document is sent.
    PageScript& AfterPage(int nPage, Step step);

    // The numbers of the pages sent so far, in order.
    const std::vector<int>& Sent() const { return m_sent; }

private:
    void OnPage(HDC hDC, int nPage);

    std::multimap<int, Step> m_steps;
    std::vector<int> m_sent;
};

}  // namespace harness
