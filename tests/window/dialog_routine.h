// A short routine that meets the console's dialogs: two errors at two steps, or
// a critical error; and two routines for the window's own drawing. The window's
// tests run them in the real window and on the in-memory console for their
// reference pictures.
#pragma once

#include <cstdint>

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

// White screen framed in full blocks, each edge in a colour of its own (see
// kEdgeTop ...), then waits for keys without a cursor: whatever size the window
// has, its picture must show all four colours at the screen's edges.
inline constexpr std::uint32_t kEdgeTop = 0xFF0000FF, kEdgeBottom = 0xFFFF0000, kEdgeLeft = 0xFF00C000,
                               kEdgeRight = 0xFFFF00FF;
void edge_check_routine(Console& con);

}  // namespace taccard
