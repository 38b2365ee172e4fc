// A round trip through the X server, in the order of its events: a marker
// event is sent to a window of our own, and it comes back after every event
// the server had queued for us before it handled the request. A key's
// auto-repeat is a release and a press the server sends together, so once
// the marker of a request sent after the release is back, the press (if
// any) has been delivered as a Qt key event.
#pragma once

#include <functional>

namespace platform {

// Calls `done` from the event loop once the marker is back. False (and
// `done` is never called) without an X connection (offscreen, Wayland).
bool AfterServerRoundTrip(std::function<void()> done);

}  // namespace platform
