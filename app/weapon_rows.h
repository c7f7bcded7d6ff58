// What the screen card's and the card file's weapon rows work out alike.
#pragma once

namespace taccard {

class Program;
struct ProgramState;

// The name cut to the row's width, the band base and the four band penetration
// ratings of weapon `weapon_index`; three steps, numbered from `first_step`.
void begin_weapon_row(Program& program, float name_width, int first_step);

// A tenth of the band base, then for Short, Medium, Long and Extreme (1, 2, 4 and
// 8 times the base) the distance and the rating, each written by its routine.
// Steps: the tenth `first_step`, each distance `first_step` + 1, each rating + 2.
void write_range_bands(Program& program, void (*write_distance)(Program&), void (*write_penetration)(Program&),
                       int first_step);

// The blast value shown (0 but for a weapon of code "C") and the radius shown.
void take_blast_values(ProgramState& s);

}  // namespace taccard
