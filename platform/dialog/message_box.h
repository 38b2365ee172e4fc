// Message boxes: MessageBox shows a Qt message box modal over its owner and
// runs a nested message loop of ours until a button is pressed, so that the
// owner keeps painting and its timers keep running.
//
// A handler (test support) can take the place of the box: while one is set,
// MessageBox hands it the request and returns its answer without showing
// anything and without disabling the owner.
#pragma once

#include "platform/win16.h"

#include <functional>
#include <string>

namespace platform {

struct MessageBoxRecord {
    HWND owner;
    std::string caption;  // code page 1252; "Error" when the caller passed none
    std::string text;
    UINT type;  // MB_ flags as passed
};

using MessageBoxHandler = std::function<int(const MessageBoxRecord&)>;

// An empty handler puts the real box back.
void SetMessageBoxHandler(MessageBoxHandler handler);

// From now on a box without a handler is a real box (StartDialogSystem);
// before, MessageBox answers 0 without showing anything.
void UseRealMessageBoxes();

}  // namespace platform
