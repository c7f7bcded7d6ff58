// The armour rating shared by the list, the card, the card file and the calculator.
#pragma once

#include <array>

namespace taccard {

struct ProgramState;

// The variables through which the rating routines take and give their values.
struct ArmorState {
    float rating_input = 0;
    float rating_output = 0;
    float convert_input = 0;
    float convert_output = 0;
};

// One rung of the ladder: a halved value at or above `from` rates `rating`.
struct ArmorRatingStep {
    float from;
    float rating;
};

// Halved values from this one up rate v / 20 rounded down, plus 8, without limit.
inline constexpr float kArmorRatingOpenTop = 20;

// The rungs below the open top, tested from the top; below the last one the rating is 0.
// 0.1f is the single nearest to 0.1, so the single 0.2 halves exactly onto it.
inline constexpr std::array<ArmorRatingStep, 9> kArmorRatingSteps{{
    {15, 9}, {10, 8}, {5, 7}, {3, 6}, {2, 5}, {1.5f, 4}, {1, 3}, {0.5f, 2}, {0.1f, 1},
}};

// Rates `rating_input` (halving it in place) into `rating_output`.
void armor_rating(ProgramState& s);
// Rates `convert_input` (left unchanged) into `convert_output`.
void convert_armor_value(ProgramState& s);
// The rating of a value taken through `convert_armor_value`.
float converted_rating(ProgramState& s, float value);
// The same for a value of the record, taken in the card's armour scale first.
float card_rating(ProgramState& s, float value);

}  // namespace taccard
