// The layer's own presence on the X server under Qt's xcb platform: the
// application's connection, atoms by name, and windows of its own that are
// never mapped and only receive events (selection answers, markers).
#pragma once

#include <xcb/xcb.h>

namespace platform::x11 {

// The application's X connection, or nullptr (offscreen, Wayland, no
// connection or a broken one).
xcb_connection_t* Connection();
// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
// An input-only window, never mapped; 0 when the server refuses it.
xcb_window_t CreateHiddenWindow(xcb_connection_t* connection);

}  // namespace platform::x11
