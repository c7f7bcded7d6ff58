// The armour rating shared by the list, the card, the card file and the calculator.
#pragma once

namespace taccard {

struct ProgramState;

// The variables through which the rating routines take and give their values.
struct ArmorState {
    float rating_input = 0;
    float rating_output = 0;
    float convert_input = 0;
    float convert_output = 0;
};

// Rates `rating_input` (halving it in place) into `rating_output`.
void armor_rating(ProgramState& s);
// Rates `convert_input` (left unchanged) into `convert_output`.
void convert_armor_value(ProgramState& s);

}  // namespace taccard
