/*
 * Makes dialogs usable in one call: control classes first, then real message boxes.
 */
#include "platform/dialog/dialog_system.h"

#include "platform/dialog/control_common.h"
#include "platform/dialog/message_box.h"

namespace platform {

void StartDialogSystem() {
    RegisterControlClasses();
    UseRealMessageBoxes();
}

}  // namespace platform
