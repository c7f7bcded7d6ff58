// What the window asks of X itself, beside freeglut: a display that can draw
// with OpenGL, the window's minimum size, and what to do when the display is lost.
#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace taccard {

// The display that $DISPLAY names, opened and checked before freeglut opens its
// own connection. It stays open until close(): an X server whose last client
// leaves resets, and refuses connections while it does, so the check must not
// let go before freeglut's connection (and the window) exists.
class DisplayCheck {
public:
    DisplayCheck() = default;
    ~DisplayCheck() { close(); }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    enum class Fault { Ready, NoDisplay, NoGlx };
    // Opens the display and checks that it has GLX; on failure the display is
    // closed again and `error` holds a one-line reason. (A display without a
    // fitting visual is left to freeglut, whose error function then speaks:
    // asking for visuals here would start the OpenGL driver twice.)
    Fault open(std::string& error);
    void close();

private:
    Display* display_ = nullptr;
};

// Asks the window manager, through WM_NORMAL_HINTS, not to make the current
// OpenGL window smaller than width x height; the other hints stay as they are.
void set_minimum_window_size(int width, int height);

// Names the current OpenGL window's class (WM_CLASS): `instance` and `class_name`.
void set_window_class(const char* instance, const char* class_name);

// Xlib calls `handler` with the display's name when a connection breaks (the
// server ended, the session logged out). Xlib ends the process when such a
// handler returns, so `handler` must end it itself.
using LostDisplayHandler = void (*)(const char* display_name);
void on_lost_display(LostDisplayHandler handler);

}  // namespace taccard
