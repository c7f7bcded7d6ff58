// The window front end: one freeglut window showing the text screen, the
// program's routine on a thread of its own, the event loop on the calling thread.
#pragma once

#include <functional>

#include "console/console.h"

namespace taccard {

using WindowRoutine = std::function<void(Console&)>;

// Enters the executable's folder, opens the window and runs `routine` until the
// run ends or the window is closed. Gives the process's exit code: 0 when the run
// ended by end_run (a close, No in a dialog, a stop), 1 when the window could not
// be made or the routine failed in an unforeseen way.
int run_window(const char* window_title, const WindowRoutine& routine);

}  // namespace taccard
