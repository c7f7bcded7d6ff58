// The 80 by 25 text screen: cells, palette, colours, cursor and the printing rules.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace taccard {

struct Cell {
    std::uint8_t ch = 32;
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

class TextScreen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;
    static constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll; row 25 never does

    TextScreen();

    // Back to the start-of-run state: blanks in 7 on 0, cursor home, default palette.
    void reset();
    // The standard palette and colours 7 on 0; the cells stay as they are.
    void reset_colours();

    const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }
    Cell& cell(int row, int col) { return cells_[index(row, col)]; }

    std::uint8_t attribute() const;
    void set_colours(int fg, int bg) { fg_ = fg; bg_ = bg % 8; }

    std::uint32_t palette(int entry) const { return palette_[entry]; }
    void set_palette(int entry, std::uint32_t argb) { palette_[entry] = argb; }

    int row() const { return row_; }
    int col() const { return col_; }
    bool wrap_pending() const { return wrap_pending_; }
    void move_cursor(int row, int col) {
        row_ = row;
        col_ = col;
        wrap_pending_ = false;
    }

    void clear();
    void line_end();
    void make_fit(std::size_t item_length);
    void print(std::string_view text, bool line_end);

    bool operator==(const TextScreen&) const = default;

private:
    static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
    void scroll_region();

    std::array<Cell, kRows * kCols> cells_{};
    std::array<std::uint32_t, 16> palette_{};
    int fg_ = 7;
    int bg_ = 0;
    int row_ = 1;
    int col_ = 1;
    bool wrap_pending_ = false;
};

// The standard 16-colour text palette, as opaque 0xAARRGGBB.
const std::array<std::uint32_t, 16>& default_palette();

}  // namespace taccard
