// The armour materials and the value scale, loaded from the built-in data at start-up.
#pragma once

#include "console/tables.h"
#include "data/data_reader.h"

namespace taccard {

struct MaterialTables {
    NumberTable material_code;
    TextTable material_name;
    NumberTable rha_factor, spare_c, spare_d;

    void make(Console& console, int capacity);
    void release();
};

// Slots 1 to 14 from the materials section; the section's 15th record stays unread.
// The steps are numbered from `first_step` on.
void load_materials(DataReader& reader, MaterialTables& materials, std::size_t section, Console& console,
                    int first_step);

// Entries 1 to 13 computed, 14 to 120 from the value scale section.
void fill_value_scale(DataReader& reader, NumberTable& value_scale, std::size_t section, Console& console,
                      int first_step);

}  // namespace taccard
