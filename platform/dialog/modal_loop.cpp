/*
 * Runs a nested message loop that tests its caller's condition only before fetching each message,
 * so a change made while it waits needs a posted message to be noticed.
 */
#include "platform/dialog/modal_loop.h"

#include "platform/window/message_queue.h"

namespace platform {

bool RunModalLoop(const std::function<bool()>& done, HWND dialog) {
    MSG msg{};
    while (!done()) {
        if (!GetMessage(&msg, 0, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (dialog && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void WakeModalLoop() { PostToQueue(0, WM_NULL, 0, 0); }

}  // namespace platform
