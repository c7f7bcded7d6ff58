// A short routine that meets the console's dialogs: two errors at two steps, or
// a critical error. The window's dialog tests run it in the real window and on
// the in-memory console for their reference pictures.
#pragma once

#include "console/console.h"

namespace taccard {

enum class DialogCheck { Errors, Critical };

// Errors: prints " Dialog check", raises error 5 at step 17 and error 6 at step 19,
// printing a line after each step that goes on, then waits at line inputs.
// Critical: prints " Dialog check" and meets "Out of memory".
void dialog_check_routine(Console& con, DialogCheck mode);

// Prints " Steady" and, on the next row, " Blinking" in a blinking colour, then
// waits at line inputs: nothing changes but the blink phase.
void blink_check_routine(Console& con);

}  // namespace taccard
