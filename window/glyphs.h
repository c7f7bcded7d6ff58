// The window's font: one 8x16 bitmap per screen byte, built from Unifont when
// the program is built.
#pragma once

#include <array>
#include <cstdint>

namespace taccard {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// Sixteen rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

extern const std::array<Glyph, 256> kGlyphs;

}  // namespace taccard
