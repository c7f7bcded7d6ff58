#include "window/event_wait.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "window/x_input.h"

namespace taccard {

void wait_for_window_events(int wake_fd, int timeout_ms) {
    pollfd fds[2] = {{wake_fd, POLLIN, 0}, {-1, POLLIN, 0}};
    if (Display* display = glXGetCurrentDisplay()) {
        // Drawing can read events into the queue (a swap may wait for a reply),
        // and keys and clicks read so are no longer on the connection either.
        if (XEventsQueued(display, QueuedAfterFlush) > 0 || input_waiting()) return;
        fds[1].fd = ConnectionNumber(display);
    }
    poll(fds, 2, timeout_ms);  // EINTR: the caller looks at its signal flag
}

}  // namespace taccard
