/*
 * Draws the text screen, with an optional dialog on top, into frames of ARGB pixels in memory,
 * without any OpenGL call. render_screen makes the full-size picture, place_screen decides where
 * and how large it lies in a window, and scale_down shrinks it when the window is smaller. The
 * window uploads the result as a texture, while render_window composes the same view in memory for
 * comparing and for PPM files. layout_dialog is the one source of dialog geometry, so drawing and
 * button_at agree on where a button is. The functions keep no state between calls.
 */
#include "window/frame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace taccard {

namespace {

// Colours are 0xAARRGGBB. On a little-endian machine the bytes lie as B, G, R, A, which is the
// GL_BGRA order the window uploads.
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kDialogShadow = 0xFF555555;
constexpr std::uint32_t kDialogTitle = 0xFF0000AA;
constexpr std::uint32_t kDialogBody = 0xFFAAAAAA;

// Dialog distances in screen pixels. layout_dialog stacks them from top to bottom: with the two
// border lines they make 84 pixels, plus one glyph height for each text line.
constexpr int kPad = 16;
constexpr int kTitleHeight = 20;
constexpr int kGapAboveText = 12;
constexpr int kGapAboveButtons = 14;
constexpr int kGapBelowButtons = 12;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 16;
constexpr int kShadowOffset = 6;

// Palette entries get a full alpha byte, because compare_frames compares whole pixels and read_ppm
// also fills alpha with 0xFF.
std::uint32_t opaque(std::uint32_t argb) { return 0xFF000000 | (argb & 0x00FFFFFF); }

// Clips the rectangle to the frame first, so callers may pass one that hangs over an edge; one
// wholly outside draws nothing.
void fill(Frame& f, const Rect& r, std::uint32_t colour) {
    const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, f.width);
    const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, f.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f.at(x, y) = colour;
}

// The border lies inside the rectangle, so a thicker one does not grow the button or the box.
void outline(Frame& f, const Rect& r, int thickness, std::uint32_t colour) {
    fill(f, {r.x, r.y, r.w, thickness}, colour);
    fill(f, {r.x, r.y + r.h - thickness, r.w, thickness}, colour);
    fill(f, {r.x, r.y, thickness, r.h}, colour);
    fill(f, {r.x + r.w - thickness, r.y, thickness, r.h}, colour);
}

// Only the glyphs' set pixels are drawn, over whatever lies beneath.
void draw_text(Frame& f, int x, int y, const std::string& text, std::size_t max_chars, std::uint32_t colour) {
    const std::size_t n = std::min(text.size(), max_chars);
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps a character above 127 from becoming a negative index where char is
        // signed.
        const Glyph& g = kGlyphs[static_cast<std::uint8_t>(text[i])];
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx) {
                const int px = x + static_cast<int>(i) * kGlyphWidth + gx, py = y + gy;
                if ((g[gy] & (0x80 >> gx)) && px >= 0 && px < f.width && py >= 0 && py < f.height)
                    f.at(px, py) = colour;
            }
    }
}

// Takes off the two border lines and both pads. It holds the longest line unless layout_dialog had
// to cap the box width; then draw_text cuts the text at this count.
std::size_t text_room(const DialogLayout& l) { return static_cast<std::size_t>((l.box.w - 2 - 2 * kPad) / kGlyphWidth); }

}  // namespace

// Splits the text at each newline. "a\nb" gives two lines, a trailing newline gives an empty last
// line, and an empty text still gives one empty line, so a dialog made here has at least one.
Dialog make_dialog(Dialog::Kind kind, const std::string& caption, const std::string& text) {
    Dialog d{kind, caption, {}};
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        d.lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return d;
}

// All coordinates are screen pixels before any scaling. For a Yes/No dialog with short text the
// buttons decide the width: 2 * 72 + 16 = 160, so the box is 160 + 32 + 2 = 194 wide. On the
// 640-pixel screen it starts at x 223, with Yes at 240 and No at 328.
DialogLayout layout_dialog(const Dialog& dialog) {
    DialogLayout l;
    const int button_count = dialog.kind == Dialog::Kind::YesNo ? 2 : 1;
    const int buttons_width = button_count * kButtonWidth + (button_count - 1) * kButtonGap;
    std::size_t widest = dialog.caption.size();
    for (const auto& line : dialog.lines) widest = std::max(widest, line.size());
    const int content = std::max(static_cast<int>(widest) * kGlyphWidth, buttons_width);
    const int lines = static_cast<int>(dialog.lines.size());

    // At the cap the box is 628 wide and starts at x 6, so its shadow, 6 further right, ends
    // exactly at the screen's edge, 640.
    l.box.w = std::min(content + 2 * kPad + 2, kScreenWidth - 2 * kShadowOffset);
    l.box.h = 1 + kTitleHeight + kGapAboveText + lines * kGlyphHeight + kGapAboveButtons + kButtonHeight +
              kGapBelowButtons + 1;
    l.box.x = (kScreenWidth - l.box.w) / 2;
    // A dialog taller than the screen starts at the top, which keeps its title in view.
    l.box.y = std::max(0, (kScreenHeight - l.box.h) / 2);
    l.title = {l.box.x + 1, l.box.y + 1, l.box.w - 2, kTitleHeight};
    l.text_x = l.box.x + 1 + kPad;
    l.first_line_y = l.title.y + kTitleHeight + kGapAboveText;

    // The same sum as in box.h, up to the buttons; a gap changed in one must change in the other.
    const int buttons_y = l.first_line_y + lines * kGlyphHeight + kGapAboveButtons;
    int x = l.box.x + (l.box.w - buttons_width) / 2;
    if (dialog.kind == Dialog::Kind::YesNo) {
        l.buttons.push_back({DialogButton::Yes, "Yes", {x, buttons_y, kButtonWidth, kButtonHeight}});
        x += kButtonWidth + kButtonGap;
        l.buttons.push_back({DialogButton::No, "No", {x, buttons_y, kButtonWidth, kButtonHeight}});
    } else {
        l.buttons.push_back({DialogButton::Ok, "OK", {x, buttons_y, kButtonWidth, kButtonHeight}});
    }
    return l;
}

// Takes screen pixels, so a window position must first go through the Placement, as
// WindowApp::button_under does.
DialogButton button_at(const DialogLayout& layout, int x, int y) {
    for (const auto& b : layout.buttons)
        if (b.rect.contains(x, y)) return b.which;
    return DialogButton::None;
}

// Codes 13 and 27 are Enter and Escape. Escape means No in a Yes/No dialog but OK where that is
// the only button. An empty result means the key answers nothing.
std::optional<DialogButton> dialog_key(Dialog::Kind kind, unsigned char key) {
    if (kind == Dialog::Kind::YesNo) {
        if (key == 'y' || key == 'Y' || key == 13) return DialogButton::Yes;
        if (key == 'n' || key == 'N' || key == 27) return DialogButton::No;
        return std::nullopt;
    }
    if (key == 13 || key == 27 || key == ' ' || key == 'o' || key == 'O') return DialogButton::Ok;
    return std::nullopt;
}

// Bit 7 of an attribute marks blinking. The window wakes for blink phases only while this is true,
// so it must test the same bit as render_screen.
bool has_blinking(const TextScreen& screen) {
    for (int r = 1; r <= TextScreen::kRows; ++r)
        for (int c = 1; c <= TextScreen::kCols; ++c)
            if (screen.cell(r, c).attr & 0x80) return true;
    return false;
}

Frame render_screen(const ScreenSnapshot& snapshot, bool blink_visible, const Dialog* dialog) {
    Frame f(kScreenWidth, kScreenHeight);
    const TextScreen& s = snapshot.screen;
    for (int r = 1; r <= TextScreen::kRows; ++r) {
        for (int c = 1; c <= TextScreen::kCols; ++c) {
            const Cell& cell = s.cell(r, c);
            // The low four bits choose the text colour and the next three the background. For
            // example, 0x9E is colour 14 on background 1, blinking; the blink bit must be masked
            // off or the background would read as 9.
            const std::uint32_t fg = opaque(s.palette(cell.attr & 0x0F));
            const std::uint32_t bg = opaque(s.palette((cell.attr >> 4) & 0x07));
            const bool glyph_shown = !(cell.attr & 0x80) || blink_visible;
            const bool cursor_here = snapshot.cursor_shown && r == s.row() && c == s.col();
            const Glyph& g = kGlyphs[cell.ch];
            const int x0 = (c - 1) * kGlyphWidth, y0 = (r - 1) * kGlyphHeight;
            for (int gy = 0; gy < kGlyphHeight; ++gy) {
                // In the hidden phase the cell shows its background alone. The cursor lines are
                // set afterwards, so the cursor stays visible on a blinking cell.
                std::uint8_t bits = glyph_shown ? g[gy] : 0;
                if (cursor_here && gy >= kCursorFirstRow) bits = 0xFF;
                // Writes the glyph line through one pointer, which relies on a row's pixels lying
                // next to each other in the frame.
                std::uint32_t* row = &f.at(x0, y0 + gy);
                for (int gx = 0; gx < kGlyphWidth; ++gx) row[gx] = (bits & (0x80 >> gx)) ? fg : bg;
            }
        }
    }
    // The dialog is painted from back to front: shadow, box, border, title, then text and buttons.
    // Another order would cover what was drawn before.
    if (!dialog) return f;

    const DialogLayout l = layout_dialog(*dialog);
    fill(f, {l.box.x + kShadowOffset, l.box.y + kShadowOffset, l.box.w, l.box.h}, kDialogShadow);
    fill(f, l.box, kDialogBody);
    outline(f, l.box, 1, kBlack);
    fill(f, l.title, kDialogTitle);
    const std::size_t room = text_room(l);
    draw_text(f, l.text_x, l.title.y + (kTitleHeight - kGlyphHeight) / 2, dialog->caption, room, kWhite);
    for (std::size_t i = 0; i < dialog->lines.size(); ++i)
        draw_text(f, l.text_x, l.first_line_y + static_cast<int>(i) * kGlyphHeight, dialog->lines[i], room, kBlack);
    for (std::size_t i = 0; i < l.buttons.size(); ++i) {
        const auto& b = l.buttons[i];
        fill(f, b.rect, kWhite);
        // The first button is the one Enter chooses: a heavier frame.
        outline(f, b.rect, i == 0 ? 2 : 1, kBlack);
        const std::string label = b.label;
        const int tx = b.rect.x + (b.rect.w - static_cast<int>(label.size()) * kGlyphWidth) / 2;
        draw_text(f, tx, b.rect.y + (b.rect.h - kGlyphHeight) / 2, label, label.size(), kBlack);
    }
    return f;
}

// Enlarges by whole factors only, so each screen pixel becomes an equal square: 1300x900 gives
// factor 2, a 1280x800 picture at (10, 50). The limits cap the picture's size, but it is still
// centred in the whole window.
Placement place_screen(int window_width, int window_height, int max_width, int max_height) {
    const int full_w = std::max(window_width, 1), full_h = std::max(window_height, 1);
    const int w = std::min(full_w, std::max(max_width, 1)), h = std::min(full_h, std::max(max_height, 1));
    Placement p;
    if (w >= kScreenWidth && h >= kScreenHeight) {
        const int scale = std::min(w / kScreenWidth, h / kScreenHeight);
        p.width = kScreenWidth * scale;
        p.height = kScreenHeight * scale;
    } else if (w * kScreenHeight <= h * kScreenWidth) {  // the width decides
        p.width = w;
        // Rounds to nearest by doubling before the division: a window 500 wide and 400 high gives
        // 400640 / 1280 = 313 for the exact 312.5. The exact value is at most the window height,
        // so the rounded one fits too.
        p.height = std::max(1, (2 * w * kScreenHeight + kScreenWidth) / (2 * kScreenWidth));
    } else {
        p.height = h;
        p.width = std::max(1, (2 * h * kScreenWidth + kScreenHeight) / (2 * kScreenHeight));
    }
    p.x = (full_w - p.width) / 2;
    p.y = (full_h - p.height) / 2;
    return p;
}

namespace {

// How the old pixels of one line share the new ones: in units of 1/new_size of an
// old pixel, new pixel i covers [i*old, (i+1)*old) and old pixel s covers
// [s*new, (s+1)*new); their overlap is the weight, and each new pixel's weights
// add up to `old_size`.
struct Share {
    int from;
    int weight;
};
// For 5 old pixels on 2 new ones, new pixel 0 takes old 0, 1 and 2 with weights 2, 2, 1, and new
// pixel 1 takes old 2, 3 and 4 with weights 1, 2, 2. Both add up to 5, and old pixel 2 is split
// between them.
std::vector<std::vector<Share>> shares(int old_size, int new_size) {
    std::vector<std::vector<Share>> out(static_cast<std::size_t>(new_size));
    for (int i = 0; i < new_size; ++i) {
        const long long begin = static_cast<long long>(i) * old_size, end = begin + old_size;
        for (int s = static_cast<int>(begin / new_size); s < old_size && static_cast<long long>(s) * new_size < end;
             ++s) {
            const long long lo = std::max(begin, static_cast<long long>(s) * new_size);
            const long long hi = std::min(end, static_cast<long long>(s + 1) * new_size);
            if (hi > lo) out[static_cast<std::size_t>(i)].push_back({s, static_cast<int>(hi - lo)});
        }
    }
    return out;
}

}  // namespace

Frame scale_down(const Frame& picture, int width, int height) {
    Frame out(width, height);
    // An empty picture would make the total weight zero, and the rounding below divides by it.
    if (picture.width == 0 || picture.height == 0) return out;
    const auto across = shares(picture.width, width);
    const auto down = shares(picture.height, height);
    // Sums of whole channel values times weights: at most 255 * old width * old
    // height, well within 64 bits for any picture and exact, so the window and
    // the reference pictures agree to the last bit.
    const std::uint64_t total = static_cast<std::uint64_t>(picture.width) * picture.height;
    // The first pass shrinks each line across and keeps three unrounded sums per pixel, at the new
    // width but still the old height. Rounding here as well would make the result inexact.
    std::vector<std::uint64_t> rows(std::size_t(width) * picture.height * 3);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint64_t* sum = &rows[(std::size_t(y) * width + x) * 3];
            for (const Share& s : across[static_cast<std::size_t>(x)]) {
                const std::uint32_t p = picture.at(s.from, y);
                sum[0] += std::uint64_t((p >> 16) & 0xFF) * s.weight;
                sum[1] += std::uint64_t((p >> 8) & 0xFF) * s.weight;
                sum[2] += std::uint64_t(p & 0xFF) * s.weight;
            }
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint64_t sum[3] = {0, 0, 0};
            for (const Share& s : down[static_cast<std::size_t>(y)])
                for (int c = 0; c < 3; ++c) sum[c] += rows[(std::size_t(s.from) * width + x) * 3 + c] * s.weight;
            // The weights across add up to the old width and those down to the old height, so
            // dividing by their product gives the average. Adding half of it rounds to nearest,
            // and an area of one colour keeps exactly that colour.
            auto channel = [&](int c) { return static_cast<std::uint32_t>((sum[c] + total / 2) / total); };
            out.at(x, y) = 0xFF000000u | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    return out;
}

// Expects `screen` at the full screen size, as render_screen returns it, since the factor is found
// by dividing the placed width by its width. The bars around the picture stay black, as glClear
// leaves them in the window.
Frame render_window(const Frame& screen, int window_width, int window_height) {
    Frame f(window_width, window_height, kBlack);
    const Placement p = place_screen(window_width, window_height);
    if (p.scaled_down()) {
        const Frame small = scale_down(screen, p.width, p.height);
        for (int y = 0; y < p.height; ++y)
            std::copy_n(small.pixels.begin() + std::ptrdiff_t(y) * p.width, p.width,
                        f.pixels.begin() + std::ptrdiff_t(p.y + y) * window_width + p.x);
        return f;
    }
    const int scale = p.width / screen.width;
    for (int y = p.y; y < p.y + p.height; ++y)
        for (int x = p.x; x < p.x + p.width; ++x) f.at(x, y) = screen.at((x - p.x) / scale, (y - p.y) / scale);
    return f;
}

// Counts differing pixels and keeps the first one in reading order. Frames of different size are
// not compared pixel by pixel: the larger pixel count is reported, at (0, 0).
FrameDifference compare_frames(const Frame& a, const Frame& b) {
    FrameDifference d;
    if (a.width != b.width || a.height != b.height) {
        d.pixels = std::max(a.pixels.size(), b.pixels.size());
        d.x = d.y = 0;
        return d;
    }
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                if (d.pixels++ == 0) {
                    d.x = x;
                    d.y = y;
                }
            }
    return d;
}

// Binary PPM: a text header, then red, green and blue bytes for each pixel, with alpha dropped. A
// 640x400 frame takes 15 + 768000 bytes.
std::string to_ppm(const Frame& frame) {
    std::string out = "P6\n" + std::to_string(frame.width) + " " + std::to_string(frame.height) + "\n255\n";
    out.reserve(out.size() + frame.pixels.size() * 3);
    for (std::uint32_t p : frame.pixels) {
        out += static_cast<char>((p >> 16) & 0xFF);
        out += static_cast<char>((p >> 8) & 0xFF);
        out += static_cast<char>(p & 0xFF);
    }
    return out;
}

// A failed open needs no check of its own: the stream stays failed, the write does nothing and the
// result is false.
bool write_ppm(const std::string& path, const Frame& frame) {
    std::ofstream out(path, std::ios::binary);
    const std::string bytes = to_ppm(frame);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::optional<Frame> read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string data((std::istreambuf_iterator<char>(in)), {});
    std::size_t i = 0;
    // Skips whitespace and # comments before a token. At the end of the data it returns an empty
    // string, which std::stoi rejects by throwing, so a header cut short ends as no frame.
    auto next_token = [&]() -> std::string {
        for (;;) {
            while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
            if (i < data.size() && data[i] == '#') {
                while (i < data.size() && data[i] != '\n') ++i;
                continue;
            }
            break;
        }
        const std::size_t start = i;
        while (i < data.size() && !std::isspace(static_cast<unsigned char>(data[i]))) ++i;
        return data.substr(start, i - start);
    };
    if (next_token() != "P6") return std::nullopt;
    int w = 0, h = 0, max = 0;
    try {
        w = std::stoi(next_token());
        h = std::stoi(next_token());
        max = std::stoi(next_token());
    } catch (...) {
        return std::nullopt;
    }
    // Exactly one byte, not a run of whitespace: the first pixel's red value may itself be 10 or
    // 32.
    ++i;  // the one whitespace byte before the pixels
    // Checked before the frame is made, so a header claiming a huge size allocates nothing. Only
    // one byte per channel is read, hence 255 alone; bytes after the pixels are ignored.
    if (w <= 0 || h <= 0 || max != 255 || data.size() < i + std::size_t(w) * h * 3) return std::nullopt;
    Frame f(w, h);
    for (std::size_t p = 0; p < f.pixels.size(); ++p) {
        const auto* px = reinterpret_cast<const unsigned char*>(&data[i + p * 3]);
        f.pixels[p] = 0xFF000000u | (std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2];
    }
    return f;
}

}  // namespace taccard
