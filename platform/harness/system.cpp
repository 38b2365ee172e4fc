/*
 * Brings the window system up first, then the dialog system, in that order.
 */
#include "platform/harness/system.h"

#include "platform/dialog/dialog_system.h"
#include "platform/window/system.h"

namespace harness {

void StartSystem() {
    platform::InitializeSystem();
    platform::StartDialogSystem();
}

}  // namespace harness
