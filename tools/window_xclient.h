// A small X client for looking at the window from outside: finding it, taking
// its picture and closing it the way a window manager does.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "window/frame.h"

typedef struct _XDisplay Display;

namespace taccard {

class XClient {
public:
    // Connects to `display`, or to $DISPLAY when it is empty.
    explicit XClient(const std::string& display = "");
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }

    // A viewable window with this name, anywhere below the root.
    std::optional<unsigned long> find_window(const std::string& name);
    std::optional<unsigned long> wait_for_window(const std::string& name, std::chrono::milliseconds timeout);
    // False once the window has been destroyed.
    bool exists(unsigned long window);
    std::optional<std::pair<int, int>> size(unsigned long window);
    // The window's contents as opaque 0xFFRRGGBB pixels.
    std::optional<Frame> capture(unsigned long window);
    // Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does.
    bool request_close(unsigned long window);
    // Sends the window a press and a release of the key with this X keysym name
    // ("1", "BackSpace", "Return"), straight to the window whatever has the focus.
    bool send_key(unsigned long window, const std::string& keysym_name);

private:
    Display* display_ = nullptr;
};

}  // namespace taccard
