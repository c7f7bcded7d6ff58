// Number texts and picture strings: how the console turns singles into text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace taccard {

// The number text of a single: at most 7 significant digits, a leading blank
// for zero and positive values or "-", no zero before the point, exponent form
// for large or tiny values (1.745238E-02).
std::string number_text(float value);

// A 16-bit integer as a blank or "-" followed by its digits.
std::string int16_text(std::int16_t value);

// Outcome of filling one field of a picture string.
struct PictureStep {
    int next_position = 0;  // byte index of the following field, 0 after the end
    bool ok = true;         // false when the picture holds no field at all
};

// Appends, from `position` on, the literal text up to the next field, the field
// filled with `value`, and the literal text after it up to the following field.
// `position` is a byte index into the picture; 0 starts at its beginning, and so
// does a position with no field after it.
PictureStep format_picture(std::string_view picture, float value, int position, std::string& out);

}  // namespace taccard
