// The system's own dialogs (a driver's setup, the print-to-file name) run
// modal in the layer's nested message loop rather than in Qt's exec(), so
// the program's windows keep painting and its timers keep firing.
#pragma once

#include "platform/win16.h"

#include <QDialog>

namespace platform::print {

// Shows `dialog` over the top-level window of `owner` (or over every window
// when 0), disabled meanwhile, until it is accepted or rejected. Returns
// QDialog::Accepted or QDialog::Rejected (also when WM_QUIT arrives).
int RunSystemDialog(QDialog& dialog, HWND owner);

// The program's active top-level window, for dialogs that have no owner given.
HWND ActiveOwner();

}  // namespace platform::print
