// Start-up, the main menu, the search prompt and the vehicle loading.
#include <cmath>

#include "app/program.h"
#include "app/step_numbers.h"
#include "console/steps.h"

namespace taccard {

namespace {

// Each step takes the next number after the first of its range, in the order init_tables reports
// them. kStepStartUpEnd is no step but the number just past the last one.
enum StartUpStep : int {
    kStepPalette = steps::kStartUp.first, kStepColours, kStepClear, kStepPi, kStepCosine, kStepVehicleTables,
    kStepMaterialTables, kStepMaterials, kStepValueScale, kStepStartUpEnd
};
// A step added above stops the build here once the block outgrows its range, before its numbers
// can run into another's.
static_assert(kStepStartUpEnd - 1 <= steps::kStartUp.last);

enum MenuStep : int {
    kStepMenuClear = steps::kMenu.first, kStepMenuTitle, kStepMenuBlank1, kStepMenuDatabase, kStepMenuBlank2,
    kStepMenuCalculator, kStepMenuBlank3, kStepMenuInput, kStepMenuChoice, kStepMenuEnd
};
static_assert(kStepMenuEnd - 1 <= steps::kMenu.last);

enum SearchStep : int {
    kStepSearchConstants = steps::kSearch.first, kStepSearchHint1, kStepSearchBlank1, kStepSearchHint2,
    kStepSearchBlank2, kStepSearchInput, kStepSearchUpper, kStepSearchAll, kStepSearchWidth, kStepSearchEnd
};
static_assert(kStepSearchEnd - 1 <= steps::kSearch.last);

}  // namespace

// Runs at the start and again after every restart, when the state is all 0 and the sized tables
// are released. So whatever later blocks take from here has to be set afresh on each pass.
Block init_tables(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    con.set_palette_colour(1, 0xFFFFFFFF);
    con.statement_hook(kStepPalette);
    con.set_colours(0, 1);
    con.statement_hook(kStepColours);
    con.clear_screen();
    con.statement_hook(kStepClear);
    s.kPi = 3.1415927f;
    con.statement_hook(kStepPi);
    // Works out radians from degrees: 60 gives 60 * 3.1415927 / 180 = 1.0472, and so a cosine of
    // 0.5. The cosine is taken in double and narrowed to float only when stored. The loop starts
    // at 1, so slot 0 is not written here.
    for (s.degree = 1; s.degree <= 90; s.degree += 1) {
        const float a = s.degree * s.kPi;
        const float radians = a / 180;
        s.cosine_table.set(s.degree, static_cast<float>(std::cos(static_cast<double>(radians))));
        con.statement_hook(kStepCosine);
    }
    // The capacity has to be set before make() takes it as the table size, and
    // load_vehicle_database hands the same value on to the loading.
    s.kVehicleCapacity = 200;
    s.vehicles.make(con, static_cast<int>(s.kVehicleCapacity));
    con.statement_hook(kStepVehicleTables);
    s.kMaterialCapacity = 20;
    s.materials.make(con, static_cast<int>(s.kMaterialCapacity));
    con.statement_hook(kStepMaterialTables);
    // Both loads below read through this one reader, which works on the read position held in the
    // state, and each is told where its own section starts.
    DataReader r = program.reader();
    load_materials(r, s.materials, program.sections().materials, con, steps::kMaterials.first);
    con.statement_hook(kStepMaterials);
    fill_value_scale(r, s.value_scale, program.sections().value_scale, con, steps::kValueScale.first);
    con.statement_hook(kStepValueScale);
    return Block::MainMenu;
}

Block main_menu(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    con.clear_screen();
    con.statement_hook(kStepMenuClear);
    print_line_step(con, " This software generates TAC cards for Quellmarrows Ashgrove", kStepMenuTitle);
    print_line_step(con, "", kStepMenuBlank1);
    print_line_step(con, " 1. Vehicle database", kStepMenuDatabase);
    print_line_step(con, "", kStepMenuBlank2);
    print_line_step(con, " 2. Armor calculator", kStepMenuCalculator);
    print_line_step(con, "", kStepMenuBlank3);
    line_input_step(con, " ", s.menu_choice, kStepMenuInput);
    // Only 2 opens the calculator. Every other number, 0 included, goes on to the vehicle search.
    const Block next = s.menu_choice == 2 ? Block::Calculator : Block::SearchPrompt;
    con.statement_hook(kStepMenuChoice);
    return next;
}

Block search_prompt(Program& program) {
    Console& con = program.console();
    ProgramState& s = program.state();
    // These are set on the way to the vehicle list; choice 2 in the menu goes past this block and
    // leaves them unset.
    s.kRangeDivisor = 2;
    s.kCardFileSuffix = " ASGQM";
    s.kArmorScale = 1;
    con.statement_hook(kStepSearchConstants);
    print_line_step(con, " Enter any text to search for a specific vehicle", kStepSearchHint1);
    print_line_step(con, "", kStepSearchBlank1);
    print_line_step(con, " or just hit ENTER for a list of all vehicles.", kStepSearchHint2);
    print_line_step(con, "", kStepSearchBlank2);
    // The prompt's own question mark and the one this prompt form adds.
    line_input_step(con, " Vehicle Name ? (partial possible) ? ", s.search_text, kStepSearchInput);
    // The text is put in upper case before the loading block hands it on as the search text.
    s.search_text = con.upper_case(s.search_text);
    con.statement_hook(kStepSearchUpper);
    // An empty entry, just ENTER, asks for the whole list. After a typed text this line leaves
    // list_all as it stands.
    if (s.search_text.empty()) s.list_all = 1;
    con.statement_hook(kStepSearchAll);
    s.kHitTableNameWidth = 12;
    con.statement_hook(kStepSearchWidth);
    return Block::LoadVehicles;
}

Block load_vehicle_database(Program& program) {
    ProgramState& s = program.state();
    DataReader r = program.reader();
    // The VehicleLoad argument picks the loading routine of the data part, not this block of the
    // same name, so the call does not recurse.
    taccard::load_vehicle_database(
        VehicleLoad{program.console(), r, program.sections().vehicle_records, s.kVehicleCapacity, s.search_text,
                    s.vehicles, s.load, s.record_index, steps::kLoading.first});
    return Block::List;
}

}  // namespace taccard
