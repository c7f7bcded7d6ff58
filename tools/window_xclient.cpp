/*
 * Looks up, photographs and prods another program's X window over one display connection. Requests
 * are bracketed by clearing g_last_error and calling XSync, so a window that vanishes midway turns
 * into a failed return, usually with a reason in error_. Taking a picture has two routes: a window
 * wholly inside the root is read directly, while one that sticks out is redirected into its own
 * pixmap, given time to redraw, and read from there. redirected_ remembers the windows this client
 * redirected, so that later captures go straight to the pixmap.
 */
#include "tools/window_xclient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "window/platform.h"

namespace taccard {

namespace {

// X errors (a window that has just gone) must not end the caller.
int g_last_error = 0;
// Xlib runs this while it reads replies, so an error from a request without a reply shows up only
// after an XSync. Callers therefore clear g_last_error, send, sync and then test it; without the
// sync the error would be blamed on a later call.
int record_error(Display*, XErrorEvent* e) {
    g_last_error = e->error_code;
    return 0;
}

std::string hex(unsigned long window) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

std::string size_text(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Depth-first walk from w, parents before children, stopping at the first hit. A window with the
// right name that is not viewable doesn't end the search: its children and siblings are still
// tried.
std::optional<unsigned long> search(Display* d, Window w, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        const bool same = name == title;
        XFree(title);
        XWindowAttributes a;
        if (same && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    // Zero means the tree could not be read, for instance because w vanished during the walk; that
    // branch then counts as holding no match.
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < n && !found; ++i) found = search(d, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

// The early return for an empty mask matters: with zero bits the widening loop would never
// advance.
std::uint32_t channel_byte(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    const auto value = static_cast<std::uint32_t>((pixel & mask) >> std::countr_zero(mask));
    // A 10-bit channel drops its low 2 bits: 1023 >> 2 is 255.
    if (bits >= 8) return value >> (bits - 8);
    std::uint32_t wide = 0;
    int width = 0;
    // Appends copies of the value until at least 8 bits are filled, then cuts the surplus. For 5
    // bits, 16 (10000) becomes 1000010000 after two rounds, and shifting right by 2 gives
    // 10000100, or 132.
    for (; width < 8; width += bits) wide = (wide << bits) | value;
    return wide >> (width - 8);
}

XClient::XClient(const std::string& display) {
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (display_) {
        // Installed because Xlib's default handler exits the process. The handler is process-wide,
        // not tied to this connection.
        XSetErrorHandler(record_error);
        return;
    }
    error_ = display_open_failure(display.empty() ? std::getenv("DISPLAY") : display.c_str());
}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

// Not finding the window leaves error_ untouched; wait_for_window supplies the message. X errors
// during the walk are absorbed, since windows may come and go while it runs.
std::optional<unsigned long> XClient::find_window(const std::string& name) {
    if (!display_) return std::nullopt;
    g_last_error = 0;
    auto found = search(display_, DefaultRootWindow(display_), name);
    XSync(display_, False);
    return found;
}

std::optional<unsigned long> XClient::wait_for_window(const std::string& name, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto w = find_window(name)) return w;
        // Without a connection, waiting cannot help, and error_ still holds the reason set by the
        // constructor.
        if (!display_) return std::nullopt;
        // The deadline is tested after the search, so a timeout of 0 still makes one full attempt.
        if (std::chrono::steady_clock::now() >= until) {
            error_ = "no viewable window named \"" + name + "\" within " + std::to_string(timeout.count()) + " ms";
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// An unmapped window still counts as existing. A false result sets no error_, as it is an answer
// and not a failure.
bool XClient::exists(unsigned long window) {
    if (!display_) return false;
    g_last_error = 0;
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(display_, window, &a);
    XSync(display_, False);
    return ok && g_last_error == 0;
}

std::optional<std::pair<int, int>> XClient::size(unsigned long window) {
    if (!display_) return std::nullopt;
    g_last_error = 0;
    XWindowAttributes a;
    const Status ok = XGetWindowAttributes(display_, window, &a);
    XSync(display_, False);
    if (!ok || g_last_error) {
        error_ = "there is no window " + hex(window);
        return std::nullopt;
    }
    return std::make_pair(a.width, a.height);
}

// Copies a rectangle of a window or pixmap into a Frame. display_ must be open. The server refuses
// a rectangle that reaches outside the drawable, which comes back as a null image.
std::optional<Frame> XClient::read_image(unsigned long drawable, const Masks& masks, int x, int y, int width,
                                         int height) {
    g_last_error = 0;
    XImage* img = XGetImage(display_, drawable, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
    XSync(display_, False);
    if (!img) {
        error_ = "the X server gave no picture of " + hex(drawable) + " (X error " + std::to_string(g_last_error) + ")";
        return std::nullopt;
    }
    // A pixmap has no visual: its pixels are in the window's.
    if (!img->red_mask && !img->green_mask && !img->blue_mask) {
        img->red_mask = masks.red;
        img->green_mask = masks.green;
        img->blue_mask = masks.blue;
    }
    Frame f(width, height);
    // With this common layout a stored 32-bit word already is 0xRRGGBB, so rows can be copied
    // without a call per pixel. Other layouts go through XGetPixel, which handles pixel size and
    // byte order.
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                        img->blue_mask == 0xFF && img->byte_order == LSBFirst;
    for (int y = 0; y < f.height; ++y) {
        if (direct) {
            // Rows are found by bytes_per_line because the server may pad them beyond the visible
            // width.
            const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + std::size_t(y) * img->bytes_per_line);
            // The top byte is not part of the colour and may hold anything, so it is replaced by
            // 0xFF; otherwise two equal-looking frames could compare as different.
            for (int x = 0; x < f.width; ++x) f.at(x, y) = 0xFF000000u | (row[x] & 0xFFFFFF);
            continue;
        }
        for (int x = 0; x < f.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            f.at(x, y) = 0xFF000000u | (channel_byte(p, img->red_mask) << 16) |
                         (channel_byte(p, img->green_mask) << 8) | channel_byte(p, img->blue_mask);
        }
    }
    XDestroyImage(img);
    return f;
}

// A redirected window's contents lie whole in its own pixmap, on the screen or
// not; a window that is not redirected has none (the server refuses to name it).
std::optional<Frame> XClient::capture_redirected(unsigned long window, const Masks& masks, int width, int height,
                                                 int border) {
    g_last_error = 0;
    // The pixmap id is chosen on the client side and comes back even if the server refuses, so
    // only the error after the sync tells. The name is fetched anew for each capture because a
    // resized window gets a new pixmap.
    const Pixmap pixmap = XCompositeNameWindowPixmap(display_, window);
    XSync(display_, False);
    if (g_last_error) return std::nullopt;
    // The pixmap includes the window's border, so the contents start at (border, border).
    auto f = read_image(pixmap, masks, border, border, width, height);
    // Gives up only this client's name for the pixmap; the window keeps using it.
    XFreePixmap(display_, pixmap);
    XSync(display_, False);
    return f;
}

// Redirects the window and waits until it has drawn the part that lay off the
// screen: only the window's own redraw (after the exposure the redirection
// brings) fills that part of its new pixmap.
bool XClient::redirect_and_wait(unsigned long window, int width, int height, int root_x, int root_y,
                                int screen_width, int screen_height) {
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display_, &damage_event, &damage_error)) {
        error_ = "the X server has no DAMAGE extension to see the rest drawn";
        return false;
    }
    // One flag per window pixel, set where it lies outside the screen; left is the number of flags
    // still set. A window 100 wide at root_x -10 has columns 0 to 9 hidden, so left starts at 10
    // times the height if it fits vertically.
    std::vector<char> hidden(std::size_t(width) * height, 0);
    std::size_t left = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = root_x + x, sy = root_y + y;
            if (sx < 0 || sy < 0 || sx >= screen_width || sy >= screen_height) {
                hidden[std::size_t(y) * width + x] = 1;
                ++left;
            }
        }
    g_last_error = 0;
    // Created before the redirection so that the redraw it triggers cannot be missed. Raw
    // rectangles report each drawing operation as it happens, with no accumulated region to clear
    // between events.
    const Damage damage = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
    while (XPending(display_)) {  // drawing from before the redirection counts for nothing
        XEvent e;
        XNextEvent(display_, &e);
    }
    // Automatic mode leaves the server painting the window on the screen as before.
    XCompositeRedirectWindow(display_, window, CompositeRedirectAutomatic);
    XSync(display_, False);
    // Covers both the damage object and the redirection, since the error was not cleared in
    // between.
    if (g_last_error) {
        XDamageDestroy(display_, damage);
        XSync(display_, False);
        error_ = "the window could not be redirected off screen (X error " + std::to_string(g_last_error) + ")";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + kRedrawWait;
    while (left > 0) {
        if (!XPending(display_)) {
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (rest.count() <= 0) break;
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            // The remaining time was truncated to whole milliseconds, so one is added: 12.7 ms
            // left polls for 13 and does not wake just short of the deadline.
            poll(&p, 1, static_cast<int>(rest.count()) + 1);
            // The wakeup may have been a timeout or data that made no event, so the deadline is
            // looked at again.
            if (!XPending(display_)) continue;
        }
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type != damage_event + XDamageNotify) continue;
        const XRectangle& r = reinterpret_cast<const XDamageNotifyEvent*>(&e)->area;
        // The area is relative to the window and is clipped to it before it indexes hidden.
        for (int y = std::max(0, int(r.y)); y < std::min(height, r.y + int(r.height)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, r.x + int(r.width)); ++x) {
                char& h = hidden[std::size_t(y) * width + x];
                // Overlapping rectangles may cover a pixel repeatedly; counting it down only once
                // keeps left equal to the flags still set.
                if (h) {
                    h = 0;
                    --left;
                }
            }
    }
    XDamageDestroy(display_, damage);
    XSync(display_, False);
    if (left > 0) {
        // The redirection must be undone here: if it stayed, the next capture would find a pixmap
        // and take the half-drawn picture for a whole one.
        XCompositeUnredirectWindow(display_, window, CompositeRedirectAutomatic);
        XSync(display_, False);
        error_ = "it did not draw the hidden part within " + std::to_string(kRedrawWait.count()) + " ms";
        return false;
    }
    redirected_.insert(window);
    return true;
}

// Tries the cheapest source first: the pixmap of a window already redirected by this client, then
// the screen, then a pixmap made by someone else, and only then a new redirection with its wait.
std::optional<Frame> XClient::capture(unsigned long window) {
    if (!display_) return std::nullopt;
    g_last_error = 0;
    XWindowAttributes a;
    // The comma expression syncs only after the attributes were obtained, then tests for a late
    // error.
    if (!XGetWindowAttributes(display_, window, &a) || (XSync(display_, False), g_last_error)) {
        error_ = "there is no window " + hex(window);
        return std::nullopt;
    }
    const int width = a.width, height = a.height;
    const Masks masks{a.visual->red_mask, a.visual->green_mask, a.visual->blue_mask};
    int root_x = 0, root_y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, a.root, 0, 0, &root_x, &root_y, &child);
    XWindowAttributes root;
    XGetWindowAttributes(display_, a.root, &root);
    XSync(display_, False);
    // The window may have vanished since its attributes were read, which would leave the
    // coordinates meaningless.
    if (g_last_error) {
        error_ = "there is no window " + hex(window);
        return std::nullopt;
    }
    if (a.map_state != IsViewable) {
        error_ = "window " + hex(window) + " is not shown (unmapped, or inside an unmapped window)";
        return std::nullopt;
    }
    if (redirected_.count(window)) {
        if (auto f = capture_redirected(window, masks, width, height, a.border_width)) return f;
        redirected_.erase(window);  // no longer redirected: read it afresh below
    }
    // Touching the edge still counts as inside: 800 wide at x 224 on a 1024 screen ends exactly at
    // 1024.
    const bool on_screen = root_x >= 0 && root_y >= 0 && root_x + width <= root.width && root_y + height <= root.height;
    if (on_screen) return read_image(window, masks, 0, 0, width, height);

    const std::string where = "window " + hex(window) + " lies partly or wholly off the screen (" +
                              size_text(width, height) + " at " + std::to_string(root_x) + "," +
                              std::to_string(root_y) + " on a " + size_text(root.width, root.height) + " screen)";
    // Naming a window's pixmap needs Composite 0.2, so 0.1 is turned down while 0.2 and 1.0 pass.
    int event_base = 0, error_base = 0, major = 0, minor = 2;
    if (!XCompositeQueryExtension(display_, &event_base, &error_base) ||
        !XCompositeQueryVersion(display_, &major, &minor) || (major == 0 && minor < 2)) {
        error_ = where + " and the X server has no Composite extension to read the rest";
        return std::nullopt;
    }
    // A compositing window manager may have redirected it already: then its pixmap is whole.
    if (auto f = capture_redirected(window, masks, width, height, a.border_width)) return f;
    if (!redirect_and_wait(window, width, height, root_x, root_y, root.width, root.height)) {
        // Puts the position in front of the reason that redirect_and_wait left in error_.
        error_ = where + ": " + error_;
        return std::nullopt;
    }
    if (auto f = capture_redirected(window, masks, width, height, a.border_width)) return f;
    error_ = where + ": its off-screen picture could not be read";
    return std::nullopt;
}

// True means that the server accepted the message, not that the window is gone; the program
// decides when to close, so callers poll exists afterwards.
bool XClient::request_close(unsigned long window) {
    if (!display_) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    g_last_error = 0;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
    if (g_last_error) error_ = "there is no window " + hex(window);
    return g_last_error == 0;
}

bool XClient::send_key(unsigned long window, const std::string& keysym_name) {
    if (!display_) return false;
    const KeySym sym = XStringToKeysym(keysym_name.c_str());
    // Both an unknown name and a keysym missing from the keyboard mapping end as code 0, which is
    // no valid keycode.
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0) {
        error_ = "no key on this display gives \"" + keysym_name + "\"";
        return false;
    }
    g_last_error = 0;
    XEvent e{};
    e.xkey.display = display_;
    e.xkey.window = window;
    e.xkey.root = DefaultRootWindow(display_);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.x = e.xkey.y = e.xkey.x_root = e.xkey.y_root = 1;
    e.xkey.keycode = code;
    e.xkey.same_screen = True;
    // The same event is sent twice with only its type changed, so press and release agree on key
    // and window.
    e.type = KeyPress;
    XSendEvent(display_, window, True, KeyPressMask, &e);
    e.type = KeyRelease;
    XSendEvent(display_, window, True, KeyReleaseMask, &e);
    // Waits until the server has handled both events; the receiving program may not have acted on
    // them yet.
    XSync(display_, False);
    if (g_last_error) error_ = "there is no window " + hex(window);
    return g_last_error == 0;
}

}  // namespace taccard
