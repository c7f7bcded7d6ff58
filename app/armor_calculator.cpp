#include "app/armor_calculator.h"

#include "app/program.h"

namespace taccard {

void armor_calculator(Program& program) { program.block_not_built(); }

}  // namespace taccard
