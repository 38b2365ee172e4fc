// The one message queue of the program. Qt's event handlers never call a
// window procedure: they post here, so the order of messages is the order in
// which things happened and nested modal loops see them all.
#pragma once

#include "platform/win16.h"

#include <QString>
#include <functional>

namespace platform {

// Appends a message; time and cursor position are stamped here.
void PostToQueue(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A WM_KEYDOWN posted from a Qt key event carries the text the key produced,
// so that TranslateMessage can post the matching WM_CHAR. The text is
// remembered by the message's sequence number.
void PostKeyDown(HWND hWnd, UINT message, WPARAM vk, LPARAM lParam, const QString& text);

// Runs Qt's event processing once; waits for an event when `wait` is set.
// Every loop of the layer (GetMessage, modal dialogs, message boxes) goes
// through here.
void PumpQtEvents(bool wait);

}  // namespace platform

namespace platform {

// Called by GetMessage (and by every modal loop, which runs through it) when
// there is nothing to deliver: no posted message, no window to paint, no due
// timer. The test harness uses it to run the next step of a script inside
// the program's own loop. Empty handler: GetMessage waits for Qt events.
void SetIdleHook(std::function<void()> hook);

}  // namespace platform
