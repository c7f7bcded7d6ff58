/*
 * Checks the built-in table of 256 glyphs against the Unifont source file and against a few shapes
 * written out by hand. The comparison goes from a byte through cp437_to_unicode() to the font's
 * entry for that character, so it tests the character mapping together with the bitmaps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "console/cp437.h"
#include "window/glyphs.h"

namespace taccard {
namespace {

bool blank(const Glyph& g) {
    for (auto row : g)
        if (row) return false;
    return true;
}

Glyph rows(const std::string& hex) {
    Glyph g{};
    // Two hex digits make one row, top row first, so the string needs at least 32 digits; a much
    // shorter one makes substr() throw.
    for (int r = 0; r < 16; ++r) g[r] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * r, 2), nullptr, 16));
    return g;
}

TEST(Glyphs, EveryByteHasAGlyphAndOnlyBytes0And32And255AreBlank) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0 || b == 32 || b == 255)
            EXPECT_TRUE(blank(kGlyphs[b])) << "byte " << b;
        else
            EXPECT_FALSE(blank(kGlyphs[b])) << "byte " << b << " has no glyph";
    }
}

TEST(Glyphs, EachGlyphIsUnifontsGlyphOfItsCodePage437Character) {
    std::ifstream in(TACCARD_UNIFONT_HEX);
    ASSERT_TRUE(in) << TACCARD_UNIFONT_HEX;
    std::map<char32_t, std::string> font;
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon != std::string::npos) font[std::stoul(line.substr(0, colon), nullptr, 16)] = line.substr(colon + 1);
    }
    // Bytes 0, 32 and 255 are left out; the test above already requires them to be blank.
    for (int b = 1; b < 255; ++b) {
        if (b == 32) continue;
        const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
        // Has to come before font[c], which would insert an empty string for a missing character.
        ASSERT_TRUE(font.count(c)) << "byte " << b;
        EXPECT_EQ(kGlyphs[b], rows(font[c])) << "byte " << b;
    }
}

// Rows run from the top and bit 7 is the leftmost pixel.
TEST(Glyphs, ShapesComeOutTheRightWayRound) {
    EXPECT_EQ(kGlyphs[0x41], rows("0000000018242442427E424242420000"));  // A
    // The half blocks catch a flipped or mirrored table, which the full block can't. 0x08 is bit
    // 3, the fifth pixel from the left.
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(kGlyphs[0xDB][r], 0xFF) << "full block, row " << r;
        EXPECT_EQ(kGlyphs[0xDF][r], r < 8 ? 0xFF : 0x00) << "upper half block, row " << r;
        EXPECT_EQ(kGlyphs[0xDD][r], 0xF0) << "left half block, row " << r;
        EXPECT_EQ(kGlyphs[0xC4][r], r == 7 ? 0xFF : 0x00) << "horizontal line, row " << r;
        EXPECT_EQ(kGlyphs[0xB3][r], 0x08) << "vertical line, row " << r;
    }
    EXPECT_EQ(kGlyphs[1], rows("000000003C4281A581A599423C000000"));  // the smiley of byte 1
}

}  // namespace
}  // namespace taccard
