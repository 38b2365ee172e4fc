// Test support for dialogs: a hook that runs when a dialog has been
// initialised and shown, before its message loop starts, so that a script
// can act inside the dialog's own loop; and the template name of an open
// dialog.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <string>

namespace platform {

using DialogHook = std::function<void(HWND hDlg, const char* templateName)>;

// An empty hook removes it.
void SetDialogHook(DialogHook hook);

// The name of the template an open dialog was made from ("#12" for a
// numeric one); empty for a window that is not a dialog.
std::string DialogTemplateName(HWND hDlg);

// True while the dialog is open and EndDialog has not been called for it.
bool IsDialogRunning(HWND hDlg);

}  // namespace platform
