// Inside the window unit: the application-wide filter that turns Qt key
// events for our windows into queued messages, routes mouse input to the
// capture window and keeps disabled windows from getting input.
#pragma once

namespace platform {

void InstallInputFilter();

}  // namespace platform
