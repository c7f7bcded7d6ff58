#include "window/x_input.h"

#include <algorithm>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#undef min  // Xlibint.h's macros
#undef max

#include <clocale>
#include <deque>
#include <string>

#include "console/cp437.h"

namespace taccard {

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

Display* g_display = nullptr;
XIM g_im = nullptr;
XIC g_ic = nullptr;
constexpr int kTakenTypes[] = {KeyPress, KeyRelease, ButtonPress, ButtonRelease};
WireToEvent g_wire[LASTEvent] = {};
// Key and button events in the order they came, taken out of Xlib's reach before freeglut reads its queue.
std::deque<XEvent> g_taken;

// Called by Xlib as it reads each such event off the connection, wherever it
// reads (freeglut's loop, a reply awaited while drawing): the event is kept
// here instead of Xlib's queue.
Bool take_event(Display* display, XEvent* event, xEvent* wire) {
    if (!g_wire[wire->u.u.type & 0x7f](display, event, wire)) return False;
    g_taken.push_back(*event);
    return False;
}

// freeglut has the buttons reported through the X input extension, which keeps
// the core button events away; the pointer's other events stay as it asked.
void buttons_as_core_events(Display* display, Window window) {
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) return;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_Enter);
    XISetMask(bits, XI_Leave);
    XISetMask(bits, XI_Motion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, window, &mask, 1);
}

Bool is_key_event(Display*, XEvent* event, XPointer) { return event->type == KeyPress || event->type == KeyRelease; }
Bool is_taken_event(Display* display, XEvent* event, XPointer arg) {
    return is_key_event(display, event, arg) || event->type == ButtonPress || event->type == ButtonRelease;
}

// The locale's compose table decides what dead keys and Compose give. The C and
// POSIX locales have only Latin-1's: their UTF-8 form knows every sequence.
void choose_text_locale() {
    const char* chosen = std::setlocale(LC_CTYPE, "");
    const std::string name = chosen ? chosen : "C";
    if (name == "C" || name == "POSIX") {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8") || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
    } else if (!XSupportsLocale()) {
        std::setlocale(LC_CTYPE, "C");
    }
}

int glut_special_from_keysym(KeySym keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12) return GLUT_KEY_F1 + static_cast<int>(keysym - XK_F1);
    switch (keysym) {
        case XK_Left: case XK_KP_Left: return GLUT_KEY_LEFT;
        case XK_Up: case XK_KP_Up: return GLUT_KEY_UP;
        case XK_Right: case XK_KP_Right: return GLUT_KEY_RIGHT;
        case XK_Down: case XK_KP_Down: return GLUT_KEY_DOWN;
        case XK_Prior: case XK_KP_Prior: return GLUT_KEY_PAGE_UP;
        case XK_Next: case XK_KP_Next: return GLUT_KEY_PAGE_DOWN;
        case XK_Home: case XK_KP_Home: return GLUT_KEY_HOME;
        case XK_End: case XK_KP_End: return GLUT_KEY_END;
        case XK_Insert: case XK_KP_Insert: return GLUT_KEY_INSERT;
        case XK_Delete: case XK_KP_Delete: return GLUT_KEY_DELETE;
        case XK_KP_Begin: return GLUT_KEY_BEGIN;
        default: return 0;
    }
}

}  // namespace

bool open_input() {
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || !window) return false;
    choose_text_locale();
    // Xlib's own input method: dead keys and the user's Compose file. A server's
    // (XMODIFIERS) talks through events that freeglut takes and never filters.
    if (!XSetLocaleModifiers("@im=none")) return false;
    g_im = XOpenIM(display, nullptr, nullptr, nullptr);
    if (!g_im) return false;
    g_ic = XCreateIC(g_im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                     XNFocusWindow, window, nullptr);
    if (!g_ic) {
        XCloseIM(g_im);
        g_im = nullptr;
        return false;
    }
    XSetICFocus(g_ic);
    g_display = display;
    for (const int type : kTakenTypes) g_wire[type] = XESetWireToEvent(display, type, take_event);
    buttons_as_core_events(display, window);
    // What Xlib had already queued comes first.
    std::deque<XEvent> queued;
    for (XEvent event; XCheckIfEvent(display, &event, is_taken_event, nullptr);) queued.push_back(event);
    g_taken.insert(g_taken.begin(), queued.begin(), queued.end());
    return true;
}

void take_input(InputSink& sink) {
    if (!g_ic) return;
    for (;;) {
        XEvent event;
        // The input method puts what a sequence composed back into Xlib's queue,
        // as a key press of its own: it belongs before any later key.
        if (!XCheckIfEvent(g_display, &event, is_key_event, nullptr)) {
            if (g_taken.empty()) return;
            event = g_taken.front();
            g_taken.pop_front();
        }
        if (XFilterEvent(&event, None)) continue;
        if (event.type == ButtonPress || event.type == ButtonRelease) {
            // freeglut's numbering: the left button is 0.
            sink.mouse(static_cast<int>(event.xbutton.button) - 1, event.type == ButtonPress ? GLUT_DOWN : GLUT_UP,
                       event.xbutton.x, event.xbutton.y);
            continue;
        }
        if (event.type != KeyPress) continue;
        std::string text(32, '\0');
        KeySym keysym = NoSymbol;
        Status status = 0;
        int length = Xutf8LookupString(g_ic, &event.xkey, text.data(), static_cast<int>(text.size()), &keysym,
                                       &status);
        if (status == XBufferOverflow) {
            text.assign(static_cast<std::size_t>(length), '\0');
            length = Xutf8LookupString(g_ic, &event.xkey, text.data(), length, &keysym, &status);
        }
        if (status == XLookupChars || status == XLookupBoth) {
            text.resize(static_cast<std::size_t>(std::max(length, 0)));
            for (std::size_t at = 0; at < text.size();) {
                const Utf8Char c = decode_utf8(text, at);
                if (c.length == 0) {  // not from Xlib: skip the byte
                    ++at;
                    continue;
                }
                sink.character(c.code);
                at += c.length;
            }
        } else if (status == XLookupKeySym) {
            if (const int special = glut_special_from_keysym(keysym)) sink.special(special);
        }
    }
}

bool input_waiting() { return !g_taken.empty(); }

void close_input() {
    if (!g_ic) return;
    for (const int type : kTakenTypes) XESetWireToEvent(g_display, type, g_wire[type]);
    XDestroyIC(g_ic);
    XCloseIM(g_im);
    g_ic = nullptr;
    g_im = nullptr;
    g_display = nullptr;
    g_taken.clear();
}

}  // namespace taccard
