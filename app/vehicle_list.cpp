#include "app/vehicle_list.h"

namespace taccard {

Block list_vehicles(Program& program) { program.block_not_built(); }

}  // namespace taccard
