// Starting the emulated system for a test process.
#pragma once

namespace harness {

// Brings up the platform (built-in window classes, fonts) once; the
// QApplication must exist.
void StartSystem();

}  // namespace harness
