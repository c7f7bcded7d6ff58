// What the window asks of X itself, beside freeglut: whether a display can be
// opened at all, and the window's minimum size.
#pragma once

#include <string>

namespace taccard {

// Opens and closes the display that $DISPLAY names. Gives false, with a one-line
// explanation in `error`, when there is none to open.
bool display_can_be_opened(std::string& error);

// Asks the window manager, through WM_NORMAL_HINTS, not to make the current
// OpenGL window smaller than width x height; the other hints stay as they are.
void set_minimum_window_size(int width, int height);

}  // namespace taccard
