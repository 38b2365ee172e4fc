// The end of the desktop session: every top-level window is asked with
// WM_QUERYENDSESSION; one answer of 0 cancels the shutdown, else all get
// WM_ENDSESSION. Returns whether the session may end.
#pragma once

namespace platform {

bool QueryEndSession();

}  // namespace platform
