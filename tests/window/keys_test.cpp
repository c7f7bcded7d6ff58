#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "window/keys.h"

namespace taccard {
namespace {

TEST(WindowKeys, CharactersKeepTheirPcCodes) {
    EXPECT_EQ(key_from_glut_char('a'), (Key{'a', 0}));
    EXPECT_EQ(key_from_glut_char('Z'), (Key{'Z', 0}));
    EXPECT_EQ(key_from_glut_char('2'), (Key{'2', 0}));
    EXPECT_EQ(key_from_glut_char(' '), (Key{32, 0}));
    EXPECT_EQ(key_from_glut_char(13), (Key{13, 0}));   // Enter
    EXPECT_EQ(key_from_glut_char(8), (Key{8, 0}));     // Backspace
    EXPECT_EQ(key_from_glut_char(9), (Key{9, 0}));     // Tab
    EXPECT_EQ(key_from_glut_char(27), (Key{27, 0}));   // Esc
    // Ctrl with a letter gives the letter's place in the alphabet, 1 to 26.
    EXPECT_EQ(key_from_glut_char(1), (Key{1, 0}));     // Ctrl+A
    EXPECT_EQ(key_from_glut_char(26), (Key{26, 0}));   // Ctrl+Z
}

TEST(WindowKeys, DeleteAndCtrlAtBecomeScanCodes) {
    // GLUT can report Delete as character 127 or as a special key; both must end in scan code 83.
    // Ctrl+@ arrives as 0, which needs a scan code to be told from an empty Key.
    EXPECT_EQ(key_from_glut_char(127), (Key{0, 83}));
    EXPECT_EQ(key_from_glut_char(0), (Key{0, 3}));
}

TEST(WindowKeys, Latin1CharactersBecomeTheirCodePage437Bytes) {
    EXPECT_EQ(key_from_glut_char(0xF6), (Key{0x94, 0}));  // o with diaeresis
    EXPECT_EQ(key_from_glut_char(0xC4), (Key{0x8E, 0}));  // A with diaeresis
    EXPECT_EQ(key_from_glut_char(0xDF), (Key{0xE1, 0}));  // sharp s
    EXPECT_EQ(key_from_glut_char(0xB0), (Key{0xF8, 0}));  // degree sign
    // Characters without a code page 437 byte are dropped, not replaced by a similar one.
    EXPECT_FALSE(key_from_glut_char(0xA4));               // the currency sign is not in code page 437
    EXPECT_FALSE(key_from_glut_char(0xC0));               // nor A with grave
}

// What the input method composes: Latin-1 as a direct key gives it, beyond it the
// code page 437 byte where there is one.
TEST(WindowKeys, ComposedCharactersBecomeTheirCodePage437Bytes) {
    EXPECT_EQ(key_from_character(U'a'), (Key{'a', 0}));
    EXPECT_EQ(key_from_character(13), (Key{13, 0}));
    EXPECT_EQ(key_from_character(127), (Key{0, 83}));
    EXPECT_EQ(key_from_character(U'\u00F6'), (Key{0x94, 0}));  // o with diaeresis
    EXPECT_EQ(key_from_character(U'\u03B1'), (Key{0xE0, 0}));  // alpha
    EXPECT_EQ(key_from_character(U'\u20A7'), (Key{0x9E, 0}));  // peseta sign
    EXPECT_FALSE(key_from_character(U'\u20AC'));               // the euro sign is not in code page 437
    EXPECT_FALSE(key_from_character(U'\u0151'));               // nor o with double acute
}

TEST(WindowKeys, SpecialKeysGiveZeroAndTheirScanCode) {
    const std::pair<int, std::uint8_t> expected[] = {
        {GLUT_KEY_F1, 59}, {GLUT_KEY_F2, 60}, {GLUT_KEY_F5, 63}, {GLUT_KEY_F10, 68}, {GLUT_KEY_F11, 133},
        {GLUT_KEY_F12, 134}, {GLUT_KEY_HOME, 71}, {GLUT_KEY_UP, 72}, {GLUT_KEY_PAGE_UP, 73}, {GLUT_KEY_LEFT, 75},
        {GLUT_KEY_RIGHT, 77}, {GLUT_KEY_END, 79}, {GLUT_KEY_DOWN, 80}, {GLUT_KEY_PAGE_DOWN, 81},
        {GLUT_KEY_INSERT, 82}, {GLUT_KEY_DELETE, 83},
    };
    for (const auto& [glut, scan_code] : expected) EXPECT_EQ(key_from_glut_special(glut), (Key{0, scan_code})) << glut;
    // F1 to F10 run without a gap from 59 to 68. F11 and F12 don't continue the row but jump to
    // 133 and 134, so they are listed singly above.
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(key_from_glut_special(GLUT_KEY_F1 + f), (Key{0, static_cast<std::uint8_t>(59 + f)}));
}

TEST(WindowKeys, ModifierKeysAloneGiveNothing) {
    // The last two values, 0 and 999, are no GLUT key constants; unknown codes must give nothing,
    // just like the modifiers.
    for (int k : {GLUT_KEY_SHIFT_L, GLUT_KEY_SHIFT_R, GLUT_KEY_CTRL_L, GLUT_KEY_CTRL_R, GLUT_KEY_ALT_L, GLUT_KEY_ALT_R,
                  GLUT_KEY_NUM_LOCK, 0, 999})
        EXPECT_FALSE(key_from_glut_special(k)) << k;
}

}  // namespace
}  // namespace taccard
