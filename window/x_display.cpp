/*
 * Talks to X directly, beside freeglut: DisplayCheck holds a connection of its own, while the two
 * window setters work on the GLX context current on the calling thread and do nothing without one.
 * The lost-display handler is one pointer for the whole process, reached through Xlib's I/O error
 * hook.
 */
#include "window/x_display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "window/platform.h"

namespace taccard {

namespace {

LostDisplayHandler g_lost_display = nullptr;

extern "C" int lost_display(Display* display) {
    // The name is kept in the Display structure, so it can be read with the connection gone.
    if (g_lost_display) g_lost_display(DisplayString(display));
    return 0;  // not reached where a handler was given: it ends the process
}

}  // namespace

DisplayCheck::Fault DisplayCheck::open(std::string& error) {
    close();
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        error = display_open_failure(std::getenv("DISPLAY"));
        return Fault::NoDisplay;
    }
    int error_base = 0, event_base = 0;
    if (!glXQueryExtension(display_, &error_base, &event_base)) {
        // Built before close(), which frees the display that the name belongs to.
        error = "the X display \"" + std::string(DisplayString(display_)) +
                "\" has no OpenGL (its GLX extension is missing); taccard draws its window with OpenGL through GLX";
        close();
        return Fault::NoGlx;
    }
    return Fault::Ready;
}

void DisplayCheck::close() {
    if (display_) XCloseDisplay(display_);
    display_ = nullptr;
}

void set_minimum_window_size(int width, int height) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    // Setting the property replaces all of it, so the present hints are read first; where there
    // are none, only the minimum size is sent.
    if (!XGetWMNormalHints(display, window, hints, &supplied)) hints->flags = 0;
    hints->flags |= PMinSize;
    hints->min_width = width;
    hints->min_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
    XFlush(display);
}

void set_window_class(const char* instance, const char* class_name) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (!display || !window) return;
    XClassHint hint{const_cast<char*>(instance), const_cast<char*>(class_name)};
    XSetClassHint(display, window, &hint);
    XFlush(display);
}

void on_lost_display(LostDisplayHandler handler) {
    g_lost_display = handler;
    XSetIOErrorHandler(lost_display);
}

}  // namespace taccard
