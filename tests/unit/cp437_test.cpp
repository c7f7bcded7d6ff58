#include "console/cp437.h"

#include <gtest/gtest.h>

namespace taccard {
namespace {

// The literals are converted while compiling; a character code page 437 lacks
// would stop the build (see the consteval conversion).
static_assert("┌─────┬─────┐"_cp437 == std::string_view("\xDA\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xBF"));
static_assert("│ ╟─┐## ┌─╢ │"_cp437 == std::string_view("\xB3 \xC7\xC4\xBF## \xDA\xC4\xB6 \xB3"));
static_assert("││##Θ##││"_cp437.size() == 9 && "Θ"_cp437[0] == '\xE9');
static_assert("Königstiger"_cp437[1] == '\x94');

TEST(Cp437, EveryByteComesBackFromItsGlyph) {
    // Byte 0 shows a blank, and the blank is byte 32.
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(0)), 32);
    for (int b = 1; b < 256; ++b)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), b) << "byte " << b;
    EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
    EXPECT_EQ(unicode_to_cp437(U'ő'), std::nullopt);
}

TEST(Cp437, Utf8DecodingRefusesWhatIsNotWellFormed) {
    struct Case {
        std::string_view bytes;
        char32_t code;  // 0 with length 0: refused
        std::size_t length;
    } cases[] = {
        {"A", U'A', 1},
        {"\xC3\xB6", U'ö', 2},
        {"\xE2\x94\x80", U'─', 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\x80", 0, 0},                  // a lone continuation byte
        {"\xC0\x80", 0, 0},              // over-long NUL
        {"\xC1\xBB", 0, 0},              // over-long "{"
        {"\xE0\x80\xB1", 0, 0},          // over-long "1" in three bytes
        {"\xF0\x80\x80\xB1", 0, 0},      // and in four
        {"\xF8\x80\x80\xB1", 0, 0},      // no UTF-8 sequence starts with F8
        {"\xED\xA0\x80", 0, 0},          // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},      // above U+10FFFF
        {"\xE2\x94", 0, 0},              // cut off at the end
        {"\xE2\x41\x80", 0, 0},          // a continuation byte missing
    };
    for (const Case& c : cases) {
        const Utf8Char u = decode_utf8(c.bytes, 0);
        EXPECT_EQ(u.length, c.length) << "case " << (&c - cases);
        if (c.length != 0) {
            EXPECT_EQ(u.code, c.code);
        }
    }
}

}  // namespace
}  // namespace taccard
