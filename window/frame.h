// The pictures the window shows: the 80x25 screen at 8x16 pixels, the modal
// dialog drawn over it, and the whole window with the screen scaled by a whole
// factor, or scaled down in a window smaller than the screen. Plain pixels, no
// OpenGL, so the window and the reference renderer of the tests draw exactly the
// same thing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "window/glyphs.h"

namespace taccard {

inline constexpr int kScreenWidth = TextScreen::kCols * kGlyphWidth;    // 640
inline constexpr int kScreenHeight = TextScreen::kRows * kGlyphHeight;  // 400

// Rows of the cell that the cursor covers: the last two, an underline.
inline constexpr int kCursorFirstRow = 14;

// A picture of opaque 0xFFRRGGBB pixels, row by row from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Frame() = default;
    Frame(int w, int h, std::uint32_t fill = 0xFF000000) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    bool operator==(const Frame&) const = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

enum class DialogButton { None, Yes, No, Ok };

// The error dialog (Yes and No) or the critical dialog (OK only).
struct Dialog {
    enum class Kind { YesNo, Ok } kind = Kind::YesNo;
    std::string caption;
    std::vector<std::string> lines;
    bool operator==(const Dialog&) const = default;
};

// Splits a dialog text at its line breaks.
Dialog make_dialog(Dialog::Kind kind, const std::string& caption, const std::string& text);

// Where a dialog's parts lie on the 640x400 screen; the same layout draws the
// dialog and finds the button under the mouse.
struct DialogLayout {
    Rect box;
    Rect title;
    int text_x = 0;
    int first_line_y = 0;
    struct Button {
        DialogButton which;
        const char* label;
        Rect rect;
    };
    std::vector<Button> buttons;
};

DialogLayout layout_dialog(const Dialog& dialog);
DialogButton button_at(const DialogLayout& layout, int x, int y);

// The answer a key gives in an open dialog: Y, y and Enter are Yes, N, n and Esc
// are No; OK takes Enter, Esc, Space and O. Other keys give nothing.
std::optional<DialogButton> dialog_key(Dialog::Kind kind, unsigned char key);

// True when some cell has its blink bit set.
bool has_blinking(const TextScreen& screen);

// The screen in its palette's colours; blinking glyphs are left out when
// `blink_visible` is false; the dialog, if any, on top.
Frame render_screen(const ScreenSnapshot& snapshot, bool blink_visible, const Dialog* dialog);

// Where the screen lies in a window of the given size, centred on black: 640x400
// times the largest whole factor that fits, or, in a window smaller than that,
// scaled down to the largest size of the same aspect that fits, never cut. A
// window wider or taller than the picture may be (OpenGL's viewport limit) is
// placed as a window of that limit would be, centred in the whole window.
struct Placement {
    int x = 0;
    int y = 0;
    int width = kScreenWidth;
    int height = kScreenHeight;
    bool scaled_down() const { return width < kScreenWidth; }
    bool contains(int wx, int wy) const { return wx >= x && wx < x + width && wy >= y && wy < y + height; }
    // The screen pixel under a window pixel that `contains` accepts.
    int screen_x(int wx) const { return (wx - x) * kScreenWidth / width; }
    int screen_y(int wy) const { return (wy - y) * kScreenHeight / height; }
    // The window pixel at the middle of a screen pixel.
    int window_x(int sx) const { return x + (2 * sx + 1) * width / (2 * kScreenWidth); }
    int window_y(int sy) const { return y + (2 * sy + 1) * height / (2 * kScreenHeight); }
};
inline constexpr int kNoLimit = 1 << 30;
Placement place_screen(int window_width, int window_height, int max_width = kNoLimit, int max_height = kNoLimit);

// A picture made smaller by averaging: each new pixel is the mean of the area of
// the old picture it covers, so every row and column still shows.
Frame scale_down(const Frame& picture, int width, int height);

// The whole window: the screen scaled and placed, black around it.
Frame render_window(const Frame& screen, int window_width, int window_height);

// How two pictures differ: the number of differing pixels and the first of them
// (row by row); a different size counts as every pixel differing.
struct FrameDifference {
    std::size_t pixels = 0;
    int x = -1, y = -1;
};
FrameDifference compare_frames(const Frame& a, const Frame& b);

// Binary PPM (P6), for the reference pictures of the tests and the tools.
std::string to_ppm(const Frame& frame);
bool write_ppm(const std::string& path, const Frame& frame);
std::optional<Frame> read_ppm(const std::string& path);

}  // namespace taccard
