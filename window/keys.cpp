#include "window/keys.h"

#include <GL/freeglut.h>

#include "console/cp437.h"

namespace taccard {

std::optional<Key> key_from_glut_char(unsigned char c) {
    // X reports the Delete key as the character 127.
    if (c == 127) return Key{0, scan::kDel};
    // Ctrl+2 (Ctrl+@) gives the character 0; a PC keyboard sends it as scan code 3.
    if (c == 0) return Key{0, 3};
    // freeglut gives Latin-1 above 127: the letter's code page 437 byte, if it has one.
    if (const auto byte = unicode_to_cp437(c)) return Key{*byte, 0};
    return std::nullopt;
}

std::optional<Key> key_from_character(char32_t c) {
    if (c <= 0xFF) return key_from_glut_char(static_cast<unsigned char>(c));
    if (const auto byte = unicode_to_cp437(c)) return Key{*byte, 0};
    return std::nullopt;
}

std::optional<Key> key_from_glut_special(int glut_key) {
    if (glut_key >= GLUT_KEY_F1 && glut_key <= GLUT_KEY_F10)
        return Key{0, static_cast<std::uint8_t>(scan::kF1 + (glut_key - GLUT_KEY_F1))};
    switch (glut_key) {
        case GLUT_KEY_F11: return Key{0, scan::kF11};
        case GLUT_KEY_F12: return Key{0, scan::kF12};
        case GLUT_KEY_LEFT: return Key{0, scan::kLeft};
        case GLUT_KEY_UP: return Key{0, scan::kUp};
        case GLUT_KEY_RIGHT: return Key{0, scan::kRight};
        case GLUT_KEY_DOWN: return Key{0, scan::kDown};
        case GLUT_KEY_PAGE_UP: return Key{0, scan::kPgUp};
        case GLUT_KEY_PAGE_DOWN: return Key{0, scan::kPgDn};
        case GLUT_KEY_HOME: return Key{0, scan::kHome};
        case GLUT_KEY_END: return Key{0, scan::kEnd};
        case GLUT_KEY_INSERT: return Key{0, scan::kIns};
        case GLUT_KEY_DELETE: return Key{0, scan::kDel};
        // The keypad's centre key without Num Lock.
        case GLUT_KEY_BEGIN: return Key{0, 76};
        default: return std::nullopt;
    }
}

}  // namespace taccard
