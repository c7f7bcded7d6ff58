// The screen card's armour diagram, in rows 6 to 17 and columns 67 to 79.
#pragma once

namespace taccard {

class Program;

// Splits a side rating into its tens digit and the rest. The turret rule takes the
// tens from 90, 80, ... 10; the hull rule from 89.9, 79.9, ... 19.9 and 10, and
// starts its units at 1. The units are rounded down when asked.
void split_tens_units(float value, bool hull_rule, bool round_down, float& tens, float& units);

// Works out the six side ratings and draws the diagram of the card's layout. A
// Turret-layout hull side of 100 or more ends the run.
void draw_armor_diagram(Program& program);

}  // namespace taccard
