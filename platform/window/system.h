// Start-up of the emulated system: the built-in window classes, the input
// filter, session handling. main() and the test harness call
// InitializeSystem() once the QApplication exists.
#pragma once

namespace platform {

void InitializeSystem();

// Start-up work of other units (e.g. registering built-in classes). Declare a
// static SystemStartup in a source file that is linked anyway (one that also
// defines functions the program calls). The hooks run once, before the first
// window class is looked up or registered, even when InitializeSystem has not
// run yet.
class SystemStartup {
public:
    explicit SystemStartup(void (*hook)());
};

// Runs the start-up hooks that have not run yet.
void RunStartupHooks();

}  // namespace platform
