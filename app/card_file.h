// The card file: the TAC card written as a 73-column code page 437 text file.
#pragma once

#include "app/block.h"

namespace taccard {

// The title box and the armour plan with its speed and crew boxes.
void write_armor_plan(Program& program);
// The deck and belly box with the weapon table, then the damage table.
void write_weapon_table(Program& program);
void write_damage_table(Program& program);
// The summary paragraph, the description's paragraph, the closing of the file and the restart.
[[noreturn]] void write_paragraphs_and_close(Program& program);

}  // namespace taccard
