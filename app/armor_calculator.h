// The armour calculator: menu choice 2.
#pragma once

namespace taccard {

class Program;
struct ProgramState;

struct CalculatorState {
    float material_number = 0;
    float thickness_mm = 0;
    float angle_deg = 0;
    float angle_whole = 0;
    float angle_cosine = 0;
    float los_thickness = 0;
    float scale_index = 0;
};

// Sets `convert_output` to the number of value_scale entries 1 to 120 that are
// not above `convert_input`.
void striker_value(ProgramState& s);

}  // namespace taccard
