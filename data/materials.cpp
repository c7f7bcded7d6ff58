/*
 * Fills the material tables and the value scale from their sections of the data stream. Each
 * loader moves the reader to its section, takes the items in stream order and reports its progress
 * to the console as step numbers counted from first_step.
 */
#include "data/materials.h"

namespace taccard {

void MaterialTables::make(Console& console, int capacity) {
    material_code.make(console, capacity);
    material_name.make(console, capacity);
    rha_factor.make(console, capacity);
    spare_c.make(console, capacity);
    spare_d.make(console, capacity);
}

void MaterialTables::release() {
    material_code.release();
    material_name.release();
    rha_factor.release();
    spare_c.release();
    spare_d.release();
}

void load_materials(DataReader& reader, MaterialTables& m, std::size_t section, Console& console,
                    int first_step) {
    reader.move_to(section);
    console.statement_hook(first_step);
    // The five reads follow the order of the items in a record; swapping two of them would put
    // values in the wrong tables.
    for (float i = 1; i <= 14; i += 1) {
        reader.read_number(m.material_code, i);
        reader.read_string(m.material_name, i);
        reader.read_number(m.rha_factor, i);
        reader.read_number(m.spare_c, i);
        reader.read_number(m.spare_d, i);
        console.statement_hook(first_step + 1);
    }
}

void fill_value_scale(DataReader& reader, NumberTable& value_scale, std::size_t section, Console& console,
                      int first_step) {
    for (float i = 1; i <= 13; i += 1) {
        // Runs in quarters from 0.25 at entry 1 to 3.25 at entry 13.
        value_scale.set(i, i * 0.25f);
        console.statement_hook(first_step);
    }
    reader.move_to(section);
    console.statement_hook(first_step + 1);
    for (float i = 1; i <= 107; i += 1) {
        reader.read_number(value_scale, i + 13);
        console.statement_hook(first_step + 2);
    }
}

}  // namespace taccard
