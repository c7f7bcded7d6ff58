// A small X client for looking at the window from outside: finding it, taking
// its picture and closing it the way a window manager does.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "window/frame.h"

typedef struct _XDisplay Display;

namespace taccard {

// One colour channel of an X pixel as 8 bits: the bits under `mask`, widened by
// repeating their high bits (5-bit 31 and 6-bit 63 both give 255) or narrowed to
// their high 8, so that every depth reads white as 255.
std::uint32_t channel_byte(unsigned long pixel, unsigned long mask);

class XClient {
public:
    // Connects to `display`, or to $DISPLAY when it is empty.
    explicit XClient(const std::string& display = "");
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return display_ != nullptr; }
    // Why the last call that failed failed, in a few words ("there is no window 0x...").
    const std::string& error() const { return error_; }

    // A viewable window with this name, anywhere below the root.
    std::optional<unsigned long> find_window(const std::string& name);
    std::optional<unsigned long> wait_for_window(const std::string& name, std::chrono::milliseconds timeout);
    // False once the window has been destroyed.
    bool exists(unsigned long window);
    std::optional<std::pair<int, int>> size(unsigned long window);
    // The window's contents as opaque 0xFFRRGGBB pixels, wherever it lies: a
    // window partly off the screen is redirected off screen (Composite) for as long
    // as this client is connected, once it has drawn itself whole there.
    std::optional<Frame> capture(unsigned long window);
    // Asks the window to close (WM_DELETE_WINDOW), as a window manager's close button does.
    bool request_close(unsigned long window);
    // Sends the window a press and a release of the key with this X keysym name
    // ("1", "BackSpace", "Return"), straight to the window whatever has the focus.
    bool send_key(unsigned long window, const std::string& keysym_name);

    // How long a capture waits for a window partly off the screen to draw the rest.
    static constexpr std::chrono::milliseconds kRedrawWait{5000};

private:
    // Where red, green and blue lie in the window's pixels.
    struct Masks {
        unsigned long red = 0, green = 0, blue = 0;
    };
    std::optional<Frame> read_image(unsigned long drawable, const Masks& masks, int x, int y, int width, int height);
    std::optional<Frame> capture_redirected(unsigned long window, const Masks& masks, int width, int height,
                                            int border);
    bool redirect_and_wait(unsigned long window, int width, int height, int root_x, int root_y, int screen_width,
                           int screen_height);

    Display* display_ = nullptr;
    std::string error_;
    std::set<unsigned long> redirected_;
};

}  // namespace taccard
