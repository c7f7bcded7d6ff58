// The program state: every variable and table of the program. All of it is 0 or
// empty before the first step and again after every restart.
#pragma once

#include <string>

#include "app/armor_calculator.h"
#include "app/armor_rating.h"
#include "app/card_state.h"
#include "app/vehicle_list.h"
#include "console/console.h"
#include "console/tables.h"
#include "data/data_reader.h"
#include "data/materials.h"
#include "data/vehicle_loading.h"
#include "data/vehicle_tables.h"

namespace taccard {

// A text's length as the program's numbers hold it.
inline float text_length(const std::string& text) { return static_cast<float>(text.size()); }

struct ProgramState {
    explicit ProgramState(Console& console);

    // Fixed tables: made once with constant bounds, emptied by a restart.
    NumberTable cosine_table;  // 0..90
    NumberTable value_scale;   // 0..120
    TextTable hit_location, minor_body, major_body, minor_turret, major_turret;  // 0..6

    // Sized tables: made by start-up from the capacities, released by a restart.
    VehicleTables vehicles;
    MaterialTables materials;

    DataCursor data_cursor;

    // Constants of start-up and of the search prompt.
    float kPi = 0;
    float kVehicleCapacity = 0;
    float kMaterialCapacity = 0;
    float kRangeDivisor = 0;
    std::string kCardFileSuffix;
    float kArmorScale = 0;
    float kHitTableNameWidth = 0;

    // Main menu, search prompt and key wait.
    float menu_choice = 0;
    std::string search_text;
    float list_all = 0;
    std::string last_key;
    float key_code = 0;

    // Where the list stands; record_index is also the slot of the open card.
    float type_letter = 0;
    float name_letter = 0;
    float record_index = 0;
    ListState list;

    // Vehicle loading; `load.vehicle_count` is the number of records read.
    VehicleLoadState load;

    // The open card: its values, its drawing and its card file (0 until opened, then 1).
    CardState card;
    float card_file_number = 0;

    // Loop counters of the start-up steps.
    float degree = 0;

    // The variables of the rating routines and of the armour calculator.
    ArmorState armor;
    CalculatorState calc;
};

}  // namespace taccard
