// Keys reach a Qt control only through the message queue: the layer's event
// filter turns every Qt key event into WM_KEYDOWN/WM_KEYUP (and WM_CHAR after
// TranslateMessage) for the control's handle; the control's class procedure
// hands what it receives back to its widget with DeliverKey* below, past the
// filter. A subclass procedure that swallows WM_CHAR therefore stops the key.
#pragma once

#include "platform/win16.h"

#include <QString>
#include <QWidget>

namespace platform {

// Virtual-key codes and Qt keys, both ways (0 / Qt::Key_unknown when none).
WORD VirtualKeyFromQtKey(int qtKey);
int QtKeyFromVirtualKey(WORD vk);

// Sends a key press (and release) to the widget without the filter taking it.
void DeliverKeyDown(QWidget* widget, WORD vk, bool shift, bool ctrl);
// Sends the character (code page 1252) as typed text.
void DeliverChar(QWidget* widget, BYTE ch);

}  // namespace platform
