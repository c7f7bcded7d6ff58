// The window thread's sleep between events, apart from the rest of the window
// code because the X headers define names such as None and Status as macros.
#pragma once

namespace taccard {

// Sleeps until the window's X connection (the current GLX context's display)
// has an event, `wake_fd` is readable, a signal arrives, or `timeout_ms` has
// passed (-1: no timeout). Returns at once when events already wait in Xlib's
// queue, where poll cannot see them; sends what Xlib has buffered before sleeping.
void wait_for_window_events(int wake_fd, int timeout_ms);

}  // namespace taccard
