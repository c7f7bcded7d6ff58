// The screen card's armour diagram, in rows 6 to 17 and columns 67 to 79.
#pragma once

#include "app/card_state.h"

namespace taccard {

class Program;

// The thresholds that split a side rating: the turret's take the tens from 90, 80,
// ... 10; the hull's from 89.9, 79.9, ... 19.9 and 10, and start the units at 1.
enum class TensRule { Turret, Hull };
// Whether the units are rounded down after the split.
enum class Units { AsSplit, RoundedDown };

// Splits a side rating into its tens digit and the rest.
TensUnits split_tens_units(float value, TensRule rule, Units rounding);

// Works out the six side ratings and draws the diagram of the card's layout. A
// Turret-layout hull side of 100 or more ends the run.
void draw_armor_diagram(Program& program);

}  // namespace taccard
