#include "window/x_keys.h"

#include <algorithm>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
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
WireToEvent g_wire_press = nullptr;
WireToEvent g_wire_release = nullptr;
// Key events in the order they came, taken out of Xlib's reach before freeglut reads its queue.
std::deque<XEvent> g_taken;

// Called by Xlib as it reads each key event off the connection, wherever it
// reads (freeglut's loop, a reply awaited while drawing): the event is kept
// here instead of Xlib's queue.
Bool take_key_event(Display* display, XEvent* event, xEvent* wire) {
    const bool press = (wire->u.u.type & 0x7f) == KeyPress;
    if (!(press ? g_wire_press : g_wire_release)(display, event, wire)) return False;
    g_taken.push_back(*event);
    return False;
}

Bool is_key_event(Display*, XEvent* event, XPointer) { return event->type == KeyPress || event->type == KeyRelease; }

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

bool open_key_input() {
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
    g_wire_press = XESetWireToEvent(display, KeyPress, take_key_event);
    g_wire_release = XESetWireToEvent(display, KeyRelease, take_key_event);
    // Keys Xlib had already queued come first.
    std::deque<XEvent> queued;
    for (XEvent event; XCheckIfEvent(display, &event, is_key_event, nullptr);) queued.push_back(event);
    g_taken.insert(g_taken.begin(), queued.begin(), queued.end());
    return true;
}

void take_keys(KeySink& sink) {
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
        if (XFilterEvent(&event, None) || event.type != KeyPress) continue;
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

bool keys_waiting() { return !g_taken.empty(); }

void close_key_input() {
    if (!g_ic) return;
    XESetWireToEvent(g_display, KeyPress, g_wire_press);
    XESetWireToEvent(g_display, KeyRelease, g_wire_release);
    XDestroyIC(g_ic);
    XCloseIM(g_im);
    g_ic = nullptr;
    g_im = nullptr;
    g_display = nullptr;
    g_taken.clear();
}

}  // namespace taccard
