// Message boxes without a desktop: while the program converts files from the
// command line, a box's text goes to stderr and the box is answered with its
// default button. A box without an icon is a diagnostic (the failing call and
// routine); those are written only when ORVANE_DIAGNOSTICS is set.
#pragma once

namespace platform {

void ReportMessagesOnConsole();

}  // namespace platform
