#include "app/armor_rating.h"

#include <cmath>

#include "app/program_state.h"

namespace taccard {

void armor_rating(ProgramState& s) {
    ArmorState& a = s.armor;
    a.rating_input = a.rating_input / 2;
    const float v = a.rating_input;
    if (v >= kArmorRatingOpenTop) {
        const float twentieths = v / 20;  // rounded to single before it is rounded down
        a.rating_output = std::floor(twentieths) + 8;
        return;
    }
    for (const ArmorRatingStep& step : kArmorRatingSteps) {
        if (v >= step.from) {
            a.rating_output = step.rating;
            return;
        }
    }
    // Below 0.1, zero, negative, or not a number: every comparison above was false.
    a.rating_output = 0;
}

void convert_armor_value(ProgramState& s) {
    s.armor.rating_input = s.armor.convert_input;
    armor_rating(s);
    s.armor.convert_output = s.armor.rating_output;
}

float converted_rating(ProgramState& s, float value) {
    s.armor.convert_input = value;
    convert_armor_value(s);
    return s.armor.convert_output;
}

float card_rating(ProgramState& s, float value) { return converted_rating(s, value / s.kArmorScale); }

}  // namespace taccard
