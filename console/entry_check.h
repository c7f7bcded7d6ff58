// The entry check of line input and the text-to-number conversion.
#pragma once

#include <string>
#include <string_view>

namespace taccard {

enum class EntryTarget { Number, Text };

struct EntryValue {
    bool ok = false;     // the whole entry passes the check
    float number = 0;    // the value for a number target
    std::string text;    // the value for a text target
};

// Checks a whole line-input entry (as typed so far) for a number or text target.
EntryValue check_entry(std::string_view entry, EntryTarget target);

// The numeric value of a text, read leniently: blanks and tabs skipped, reading
// stops at the first byte that fits no number; &H, &O and &B forms; 0 without digits.
float text_to_number_value(std::string_view text);

}  // namespace taccard
