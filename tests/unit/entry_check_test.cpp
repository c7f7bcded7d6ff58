/*
 * Checks what a typed entry may look like and what value it yields, for number and text targets,
 * and how leniently a text is turned into a number. check_entry judges the whole entry each time,
 * so half-typed forms such as "-" or "1.5E" have to pass, or the user could not type on to a
 * complete number. The two helpers cover this from both sides: one drops refused bytes as they are
 * typed, the other requires every prefix of an accepted entry to pass. text_to_number_value
 * refuses nothing and uses whatever leading part it can read.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "console/entry_check.h"

namespace taccard {
namespace {

// Line input adds one byte at a time and drops each byte whose entry fails.
std::string type_keys(std::string_view keys, EntryTarget target) {
    // With keys "4E38", the entry grows to "4E3"; the 8 would make it too large for a single, so
    // it is taken off again and "4E3" remains.
    std::string entry;
    for (char c : keys) {
        entry.push_back(c);
        if (!check_entry(entry, target).ok) entry.pop_back();
    }
    return entry;
}

// Every accepted entry must also be reachable by typing it byte by byte.
void expect_prefixes_accepted(const std::string& entry, EntryTarget target) {
    // Starts at the empty entry and stops short of the full one, which the caller has already
    // checked.
    for (std::size_t n = 0; n < entry.size(); ++n)
        EXPECT_TRUE(check_entry(entry.substr(0, n), target).ok) << "prefix of " << entry;
}

// A point, these zeros and a 1 put the 1 in decimal place 44, which is 1E-44.
const std::string kZeros43(43, '0');
// Seven digits followed by these zeros make a 39-digit whole number, so 3402823 becomes
// 3.402823E38 without an exponent.
const std::string kZeros32(32, '0');

struct NumberEntry {
    std::string entry;
    float value;
};

TEST(EntryNumber, TakenWithTheNearestSingle) {
    // Eight digits may be typed around a point, not counting zeros in front: .00012345678 passes,
    // as does 0.12345678. Without a point the limit does not apply, as 123456789012 shows. &H
    // takes up to 16 digits and &O up to 64 bits, so the largest of each, 2^64 - 1, rounds to 2^64
    // as a single.
    const NumberEntry cases[] = {
        {"", 0}, {"-", 0}, {".", 0}, {"-.", 0}, {"0", 0}, {"0.", 0}, {"-0", 0}, {"0.000", 0},
        {"5", 5}, {"-.5", -0.5f}, {"0.5", 0.5f}, {".5", 0.5f}, {"5.", 5},
        {"0.1", 0.1f}, {"141.42136", 141.42136f},
        {"16777217", 16777216.0f},  // halfway: to the even single
        {"16777219", 16777220.0f},
        // exponents
        {"1E5", 1e5f}, {"1e+5", 1e5f}, {"2.5E-3", 2.5e-3f}, {"1E0", 1}, {"1E-0", 1},
        {"1E", 1}, {"1.5E", 1.5f}, {"1.5E-", 1.5f}, {"1e+", 1}, {"0.05E1", 0.5f}, {".5E1", 5}, {"10E1", 100},
        // digit limits
        {"1.2345678", 1.2345678f}, {"-1234567.8", -1234567.8f}, {"0.12345678", 0.12345678f},
        {".00012345678", 0.00012345678f}, {"1.0000000", 1}, {"123456789012", 123456789012.0f},
        {"123456789.", 123456789.0f}, {"123456789.0", 123456789.0f},
        {"." + kZeros43 + "1", 1e-44f},
        // the single range
        {"3.4E38", 3.4e38f}, {"-3.4E38", -3.4e38f}, {"3.402823E38", 3.402823e38f},
        {"3402823" + kZeros32, 3.402823e38f},
        {"3.4028239E38", FLT_MAX},  // first seven digits pass; beyond the largest single
        {"1.401298E-45", std::numeric_limits<float>::denorm_min()},
        {"1.5E-45", std::numeric_limits<float>::denorm_min()},
        {"1E-44", 1e-44f},
        // &H and &O
        {"&", 0}, {"&H", 0}, {"&h", 0}, {"&O", 0}, {"&HFF", 255}, {"&hfF", 255}, {"&O17", 15}, {"&o777", 511},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551616.0f},
        {"&O1777777777777777777777", 18446744073709551616.0f},
        {"&O0777777777777777777777", 9223372036854775808.0f},
        {"&O777777777777777777777", 9223372036854775808.0f},
        // quotes cut the field for a number too
        {"\"", 0}, {"\"5\"", 5}, {"\"-1.5", -1.5f},
    };
    for (const auto& c : cases) {
        const EntryValue v = check_entry(c.entry, EntryTarget::Number);
        EXPECT_TRUE(v.ok) << c.entry;
        EXPECT_EQ(v.number, c.value) << c.entry;
        if (c.value == 0) {
            // Zero and minus zero compare equal, so only the sign bit shows that "-0" and "-."
            // give plain zero.
            EXPECT_FALSE(std::signbit(v.number)) << c.entry;
        }
        expect_prefixes_accepted(c.entry, EntryTarget::Number);
    }
}

TEST(EntryNumber, Refused) {
    // Many of these sit one step past an accepted entry. 3.4028240E38 fails where 3.4028239E38
    // passes, because its first seven digits are 3.402824. 1.401297E-45 is just below the smallest
    // accepted size, 1.401298E-45. &O2 with 21 zeros would be 2^64, one more than 64 bits hold.
    const std::string refused[] = {
        // form
        "05", "00", "-05", "+1", "+", "--1", "1-", "1.2.3", "abc", "1x", "1D5", "1d5",
        " 1", "1 ", "- 1", "1 2",
        // exponent placement and digits
        "1E05", "1E00", "1.E5", "1.E", "0E5", "0E", "0.0E1", "-0.00E", "E5", "-E", ".E", "1E5E", "1E+-5",
        "1E5.5", "1E1E",
        // digits with a point
        "1.23456789", "12345678.9", "0.123456789", ".000123456789", "1.00000000", "123456789.00",
        "." + kZeros43 + "0",
        // the single range
        "4E38", "3.4028240E38", "3402824" + kZeros32, "1" + kZeros32 + "0000000", "1E39", "-1E39",
        "1E-45", "1.401297E-45", "9E-46",
        // fields and quotes
        "1,2", ",", "\"5\"x", "\"5\",", "5\"",
        // &H and &O
        "&B101", "-&H1", "&H1G", "&O8", "&8", "& H1", "&H" + std::string(17, 'F'),
        "&O" + std::string(22, '7'), "&O2" + std::string(21, '0'), "&O1" + std::string(22, '0'),
    };
    for (const auto& entry : refused) EXPECT_FALSE(check_entry(entry, EntryTarget::Number).ok) << entry;
}

struct TypedCase {
    const char* keys;
    const char* entry;
};

TEST(EntryNumber, TypingDropsRefusedBytes) {
    // A dropped byte does not end the typing: in "1 2" the blank is refused and the 2 still joins
    // the 1, giving 12.
    const TypedCase cases[] = {
        {"05", "0"},
        {"+1", "1"},
        {"1.23456789", "1.2345678"},
        {"4E38", "4E3"},
        {"3.4E38", "3.4E38"},
        {"1 2", "12"},
        {"1,5", "15"},
        {"-.5", "-.5"},
        {"1.5E", "1.5E"},
        {"1E05", "1E0"},
    };
    for (const auto& c : cases) EXPECT_EQ(type_keys(c.keys, EntryTarget::Number), c.entry) << c.keys;
}

struct TextEntry {
    const char* entry;
    const char* text;
};

TEST(EntryText, TakenAsTheFieldBytes) {
    // Only a quote in first place opens a quoted field. It is removed from the text along with its
    // closing partner, while blanks are kept inside and outside quotes.
    const TextEntry cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"  a b  ", "  a b  "},
        {"\"a,b\"", "a,b"},
        {"\"a,b", "a,b"},  // still open
        {"\"  x  \"", "  x  "},
        {"a\"b", "a\"b"},  // a quote inside a field is a plain byte
        {"ab\"", "ab\""},
        {"\"\"", ""},
        {"\"", ""},
        {"-1.5E", "-1.5E"},
        {"\xB3\x80\x1B", "\xB3\x80\x1B"},
    };
    for (const auto& c : cases) {
        const EntryValue v = check_entry(c.entry, EntryTarget::Text);
        EXPECT_TRUE(v.ok) << c.entry;
        EXPECT_EQ(v.text, c.text) << c.entry;
        expect_prefixes_accepted(c.entry, EntryTarget::Text);
    }
}

TEST(EntryText, Refused) {
    // Nothing may follow the closing quote, not even a blank or a second quote, and a comma passes
    // only while an opening quote is still unclosed.
    for (const char* entry : {"a,b", ",", " ,", "a\"b,c", "\"ab\"c", "\"ab\",", "\"ab\" ", "\"a\"\"", "ab\",\""})
        EXPECT_FALSE(check_entry(entry, EntryTarget::Text).ok) << entry;
}

TEST(EntryText, TypingKeepsCommasOnlyInsideAnOpeningQuote) {
    // In the third case the second quote closes the field, so both the c and the comma after it
    // are dropped.
    const TypedCase cases[] = {
        {"a,b", "ab"},
        {"\"a,b\"", "\"a,b\""},
        {"\"a,b\"c,", "\"a,b\""},
        {"a\"b,", "a\"b"},
    };
    for (const auto& c : cases) EXPECT_EQ(type_keys(c.keys, EntryTarget::Text), c.entry) << c.keys;
}

struct TextNumberCase {
    std::string text;
    float value;
};

TEST(TextToNumber, ReadsUpToTheFirstUnfitByte) {
    // Blanks and tabs are skipped even between digits, so "1 2" is 12. Reading stops at the first
    // byte that does not fit, and an unfinished exponent is ignored. Values too large stop at the
    // largest single instead of failing. D exponents, a plus sign, leading zeros and &B are read
    // here although a typed number entry refuses them.
    const TextNumberCase cases[] = {
        {"6", 6}, {"120", 120}, {"7,5", 7}, {"1 2", 12}, {"rav", 0}, {"", 0}, {" ", 0},
        {"  -3.5", -3.5f}, {"\t4\t2", 42}, {"- 5", -5}, {"+7", 7}, {"-", 0}, {".", 0}, {".5", 0.5f}, {"5.", 5},
        {"0005", 5}, {"12abc", 12}, {"1.2.3", 1.2f}, {"0x10", 0}, {"--1", 0},
        {"1E3", 1000}, {"1e3", 1000}, {"1D3", 1000}, {"1d-3", 0.001f}, {"1 E 3", 1000}, {"2.5E", 2.5f},
        {"2.5E+", 2.5f}, {"2.5E+x", 2.5f}, {"E5", 0}, {"0.1", 0.1f}, {"16777217", 16777216.0f},
        {"1E99", FLT_MAX}, {"-1E99", -FLT_MAX}, {"1E-99", 0},
        {"&HFF", 255}, {"&hff", 255}, {"&H FF", 255}, {"&HFFG1", 255}, {"&O17", 15}, {"&o19", 1},
        {"&B101", 5}, {"&b1 1", 3}, {"&B102", 2}, {"&H", 0}, {"&", 0}, {"&X1", 0},
        {"&H1000000000000000000", 4.7223665e21f},  // beyond 64 bits still whole
        {"&B" + std::string(25, '1'), 33554432.0f},  // 2^25 - 1, halfway: to the even single
    };
    for (const auto& c : cases) EXPECT_EQ(text_to_number_value(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace taccard
