// Code page 437: the glyph of every screen byte as a Unicode character.
#pragma once

#include <cstdint>
#include <string>

namespace taccard {

// The character shown for a screen byte: bytes 1 to 31 and 127 as their pictures
// (smileys, arrows, the house), byte 0 as a blank and byte 255 as a no-break space.
char32_t cp437_to_unicode(std::uint8_t byte);

// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t c);

}  // namespace taccard
