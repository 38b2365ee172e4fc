/*
 * Starts the emulated system for tests by calling platform::InitializeSystem.
 */
#include "platform/harness/system.h"

#include "platform/window/system.h"

namespace harness {

void StartSystem() { platform::InitializeSystem(); }

}  // namespace harness
