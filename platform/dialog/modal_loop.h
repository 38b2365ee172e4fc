// The nested message loop of modal dialogs and message boxes.
#pragma once

#include "platform/win16.h"

#include <functional>

namespace platform {

// Runs GetMessage / IsDialogMessage (when `dialog` is set) / TranslateMessage /
// DispatchMessage until `done` answers true. A WM_QUIT ends the loop early
// and is posted again for the outer loop; the result is false then.
bool RunModalLoop(const std::function<bool()>& done, HWND dialog);

// Lets a loop that waits in GetMessage look at its `done` condition again
// (used when the condition changed inside Qt's event processing).
void WakeModalLoop();

}  // namespace platform
