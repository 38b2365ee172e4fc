// Input state of the emulated system: the pointer position as the program
// sees it, key and button state for GetKeyState, the mouse's presence.
#pragma once

#include "platform/win16.h"

#include <QPoint>

namespace platform {

// What GetSystemMetrics(SM_MOUSEPRESENT) answers (test support).
void SetMousePresent(bool present);

// What MessageBeep sounds: nothing until a session with windows sets the
// application's bell (InitializeSystem).
void SetMessageBeep(void (*beep)());

// The pointer position in screen coordinates as the layer last saw it.
QPoint CursorScreenPos();
void NoteCursorScreenPos(QPoint global);

// A key or button went down or up (applied when its message is read).
void SetKeyDown(int vk, bool down);

// The move that SetCursorPos already reported as WM_MOUSEMOVE; a Qt move to
// the same point right after is not posted again. Returns true when the
// event at `global` is that move (and forgets it).
bool TakeSyntheticMove(QPoint global);

// Puts the cursor the program set (or the class cursor) on the screen.
void RefreshCursor();
// The pointer entered or moved over a window without capture: the class
// cursor comes back, as DefWindowProc's WM_SETCURSOR does on Windows.
void PointerOverWindow(HWND hWnd);

}  // namespace platform

#include <QCursor>

namespace platform {
// The Qt cursor for a cursor handle (the arrow for an unknown one).
QCursor QtCursorOf(HCURSOR hCursor);
// Forgets focus, capture and activation that point at a window being destroyed.
void ForgetInputWindow(HWND hWnd);
}  // namespace platform

namespace platform {
// Makes a top-level window the active one, sending WM_ACTIVATE to the one
// that loses and the one that gains activation (0: none is active).
void ActivateFromApi(HWND hWnd);
// Activation that Qt reports (the user clicked another window): posted.
void ActivatedByQt(HWND hWnd, bool active);
// A Qt focus change the user made (a click into a control): posted.
void FocusedByQt(HWND hWnd);
}  // namespace platform
