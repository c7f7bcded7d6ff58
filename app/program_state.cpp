/*
 * Gives the fixed tables their highest index; a restart builds a new state here, which empties
 * them.
 */
#include "app/program_state.h"

namespace taccard {

ProgramState::ProgramState(Console& console)
    : cosine_table(console, 90),
      value_scale(console, 120),
      hit_location(console, 6),
      minor_body(console, 6),
      major_body(console, 6),
      minor_turret(console, 6),
      major_turret(console, 6) {}

}  // namespace taccard
