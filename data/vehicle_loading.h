// Loading the vehicle records: reading, the load rules and the search marking.
#pragma once

#include <cstddef>
#include <string>

#include "console/console.h"
#include "data/data_reader.h"
#include "data/vehicle_tables.h"

namespace taccard {

// The working values of the load.
struct VehicleLoadState {
    float vehicle_count = 0;
    float weapon_index = 0;
    float pen_bonus = 0;
    float derived_maintenance = 0;
    std::string upper_name;
    float upper_name_length = 0;
    float inner_index = 0;
};

// What the load reads and writes. `record_index` is the program's list
// position, used as the loop index; the steps are numbered from `first_step` on.
struct VehicleLoad {
    Console& con;
    DataReader& reader;
    std::size_t section;
    float capacity;
    const std::string& search_text;
    VehicleTables& t;
    VehicleLoadState& v;
    float& record_index;
    int first_step;
};

// Reads every record of the vehicle section into slots 1 onwards, showing each
// name and weapon name on a row of its own, and marks the names that hold the
// search text.
void load_vehicle_database(const VehicleLoad& load);

}  // namespace taccard
