// Qt mouse events as posted Windows messages.
#pragma once

#include "platform/win16.h"

class QMouseEvent;
class QWidget;

namespace platform {

// Posts the message for a mouse event that `widget` (belonging to `hwnd`)
// received: to the capture window when there is one, else to the window
// under the pointer; coordinates relative to the receiver's client area.
void PostMouseEvent(HWND hwnd, QWidget* widget, QMouseEvent* event);

}  // namespace platform
