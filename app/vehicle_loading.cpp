#include "app/program.h"

namespace taccard {

void Program::load_vehicle_database() {
    // NOT BUILT YET: the vehicle records are read in the next step of the program.
}

}  // namespace taccard
