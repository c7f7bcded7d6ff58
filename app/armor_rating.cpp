#include "app/armor_rating.h"

#include "app/program_state.h"

namespace taccard {

// NOT BUILT YET: the rating ladder comes with the armour calculator.
void armor_rating(ProgramState& s) { s.armor.rating_output = 0; }
void convert_armor_value(ProgramState& s) { s.armor.convert_output = 0; }

}  // namespace taccard
