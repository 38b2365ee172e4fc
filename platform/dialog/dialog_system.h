// The dialogs of a session with windows: the built-in control classes, there
// before the program registers its own, and message boxes shown as real
// boxes. main() and the test harness start them once the application exists;
// a run that only draws into memory (the thumbnailer) never does, and so
// links none of the widgets behind them.
#pragma once

namespace platform {

void StartDialogSystem();

}  // namespace platform
