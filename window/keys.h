// The window's keyboard: freeglut's key and special-key callbacks as KeyQueue
// entries with the standard PC codes.
#pragma once

#include <optional>

#include "console/key_queue.h"

namespace taccard {

// A key that freeglut's keyboard callback reports with a character. Letters come
// as typed, Ctrl with a letter as 1 to 26; Delete as its scan code; characters
// beyond ASCII arrive as Latin-1 and become their code page 437 byte, or nothing.
std::optional<Key> key_from_glut_char(unsigned char c);

// A character that a key gave through the input method (a dead key or Compose
// sequence, say): Latin-1 as above, any other its code page 437 byte, or nothing.
std::optional<Key> key_from_character(char32_t c);

// A key that freeglut's special-key callback reports: F1 to F12, arrows, Home,
// End, PgUp, PgDn, Ins, Del. Modifier keys alone give nothing.
std::optional<Key> key_from_glut_special(int glut_key);

}  // namespace taccard
