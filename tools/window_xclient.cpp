#include "tools/window_xclient.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>
#include <vector>

namespace taccard {

namespace {

// X errors (a window that has just gone) must not end the caller.
int g_last_error = 0;
int record_error(Display*, XErrorEvent* e) {
    g_last_error = e->error_code;
    return 0;
}

int shift_of(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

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
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return std::nullopt;
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < n && !found; ++i) found = search(d, children[i], name);
    if (children) XFree(children);
    return found;
}

}  // namespace

XClient::XClient(const std::string& display) {
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (display_) XSetErrorHandler(record_error);
}

XClient::~XClient() {
    if (display_) XCloseDisplay(display_);
}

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
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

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
    if (!XGetWindowAttributes(display_, window, &a)) return std::nullopt;
    XSync(display_, False);
    if (g_last_error) return std::nullopt;
    return std::make_pair(a.width, a.height);
}

std::optional<Frame> XClient::capture(unsigned long window) {
    const auto dims = size(window);
    if (!dims) return std::nullopt;
    g_last_error = 0;
    XImage* img = XGetImage(display_, window, 0, 0, static_cast<unsigned>(dims->first),
                            static_cast<unsigned>(dims->second), AllPlanes, ZPixmap);
    XSync(display_, False);
    if (!img) return std::nullopt;
    Frame f(dims->first, dims->second);
    const int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
    const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 && img->green_mask == 0xFF00 &&
                        img->blue_mask == 0xFF && img->byte_order == LSBFirst;
    for (int y = 0; y < f.height; ++y) {
        if (direct) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(img->data + std::size_t(y) * img->bytes_per_line);
            for (int x = 0; x < f.width; ++x) f.at(x, y) = 0xFF000000u | (row[x] & 0xFFFFFF);
            continue;
        }
        for (int x = 0; x < f.width; ++x) {
            const unsigned long p = XGetPixel(img, x, y);
            const std::uint32_t r = std::uint32_t((p & img->red_mask) >> rs) & 0xFF;
            const std::uint32_t g = std::uint32_t((p & img->green_mask) >> gs) & 0xFF;
            const std::uint32_t b = std::uint32_t((p & img->blue_mask) >> bs) & 0xFF;
            f.at(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    XDestroyImage(img);
    return f;
}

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
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
    return g_last_error == 0;
}

bool XClient::send_key(unsigned long window, const std::string& keysym_name) {
    if (!display_) return false;
    const KeySym sym = XStringToKeysym(keysym_name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0) return false;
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
    e.type = KeyPress;
    XSendEvent(display_, window, True, KeyPressMask, &e);
    e.type = KeyRelease;
    XSendEvent(display_, window, True, KeyReleaseMask, &e);
    XSync(display_, False);
    return g_last_error == 0;
}

}  // namespace taccard
