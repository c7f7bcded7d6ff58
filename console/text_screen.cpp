/*
 * Keeps a character grid with a cursor and writes text into it, scrolling the upper rows when a
 * line ends at the bottom. Printing stamps each cell with the current colours. A text that ends
 * exactly in the last column leaves its line end pending, and the next print settles it.
 */
#include "console/text_screen.h"

#include <algorithm>

namespace taccard {

const std::array<std::uint32_t, 16>& default_palette() {
    static constexpr std::array<std::uint32_t, 16> kPalette = {
        0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA,
        0xFFAA5500, 0xFFAAAAAA, 0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,
        0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
    };
    return kPalette;
}

TextScreen::TextScreen() { reset(); }

void TextScreen::reset() {
    reset_colours();
    cells_.fill(Cell{32, attribute()});
    row_ = 1;
    col_ = 1;
    wrap_pending_ = false;
}

void TextScreen::reset_colours() {
    palette_ = default_palette();
    fg_ = 7;
    bg_ = 0;
}

// Colours 16 and up set the top bit over their low four bits: 20 on 1 gives 0x94.
std::uint8_t TextScreen::attribute() const {
    return static_cast<std::uint8_t>((fg_ & 15) | ((bg_ & 7) << 4) | (fg_ >= 16 ? 0x80 : 0));
}

void TextScreen::clear() {
    cells_.fill(Cell{32, attribute()});
    row_ = 1;
    col_ = 1;
}

void TextScreen::scroll_region() {
    auto first = cells_.begin();
    std::copy(first + kCols, first + kScrollBottom * kCols, first);
    std::fill(first + (kScrollBottom - 1) * kCols, first + kScrollBottom * kCols, Cell{32, attribute()});
}

void TextScreen::line_end() {
    col_ = 1;
    // Row 24 scrolls and stays; a line end on row 25 also scrolls and lands on row 24, leaving row
    // 25's cells alone.
    if (row_ + 1 >= kRows) {
        scroll_region();
        row_ = kScrollBottom;
    } else {
        ++row_;
    }
}

// From column 75 a text of 6 ends at column 80 and stays; one of 7 moves down. At column 1 a new
// line would gain no room, and a pending wrap is left to print().
void TextScreen::make_fit(std::size_t item_length) {
    if (wrap_pending_ || col_ == 1) return;
    if (col_ + static_cast<long>(item_length) - 1 > kCols) line_end();
}

namespace {
bool is_silent_control(std::uint8_t b) {
    return b == 7 || b == 9 || b == 11 || b == 12 || (b >= 28 && b <= 31);
}
}  // namespace

void TextScreen::print(std::string_view text, bool with_line_end) {
    if (wrap_pending_) {
        if (!text.empty()) {
            wrap_pending_ = false;
            line_end();
        } else if (with_line_end) {
            // The line end at the bottom of this method serves for the pending one, so the cursor
            // moves down once, not twice.
            wrap_pending_ = false;
        } else {
            return;
        }
    }
    // Keeps a text that ends in CR or LF, or fills the row, from getting a second line end.
    bool last_brought_line_end = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        last_brought_line_end = false;
        if (b == 13 || b == 10) {
            line_end();
            last_brought_line_end = true;
            continue;
        }
        if (is_silent_control(b)) continue;
        cell(row_, col_) = Cell{b, attribute()};
        ++col_;
        if (col_ > kCols) {
            if (i + 1 == text.size() && !with_line_end) {
                col_ = kCols;
                wrap_pending_ = true;
            } else {
                line_end();
                last_brought_line_end = true;
            }
        }
    }
    if (with_line_end && !last_brought_line_end) line_end();
}

}  // namespace taccard
