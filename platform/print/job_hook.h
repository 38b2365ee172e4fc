// Test support for printing: a hook that runs each time a printer DC's job
// has sent a page to its output (NEWFRAME, the page complete), just before
// the job asks the abort procedure whether to go on, so that a script can
// act at that moment (press Cancel in the program's box, say).
#pragma once

#include "platform/win16.h"

#include <functional>

namespace platform::print {

// `nPage` counts the pages of the document sent so far, this one included.
using PageSentHook = std::function<void(HDC hDC, int nPage)>;

// An empty hook removes it.
void SetPageSentHook(PageSentHook hook);

}  // namespace platform::print
