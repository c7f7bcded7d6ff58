// The vehicle list: the filtered vehicles, one row at a time.
#pragma once

#include <string>

#include "app/block.h"

namespace taccard {

// The list's own variables. The position itself (type_letter, name_letter,
// record_index) lives in the program state, since the key wait and the card use it.
struct ListState {
    // Constants of the row.
    float kListNameWidth = 22;
    float kTravelDivisor = 28;
    float kCombatDivisor = 14;

    // Row values, worked out afresh for every printed row.
    std::string list_name;
    float travel_road = 0;
    float travel_offroad = 0;
    float combat_road = 0;
    float combat_offroad = 0;
    std::string drive_letter;
    float front_rating = 0;
    float side_rating = 0;
    float rear_rating = 0;
    float list_pen_rating = 0;
    float list_weapon_range = 0;

    // Upper bounds of the three loops, fixed when each loop starts.
    float last_type_letter = 0;
    float last_name_letter = 0;
    float last_record_index = 0;
};

// Clears the screen and prints the header block.
void list_header(Program& program);
// Whether the slot is shown under the current type and name initials.
bool passes_list_filter(Program& program, float slot);
// Works out the slot's row values, then prints the row and ends the line.
void print_vehicle_list_row(Program& program, float slot);
// Waits for the key after a row; true when it opens the row's card.
bool list_row_key(Program& program);
// Moves to the next slot, name initial or type initial; false once the type initials are done.
bool next_list_entry(Program& program);

}  // namespace taccard
