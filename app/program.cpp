#include "app/program.h"

#include <cmath>

#include "app/armor_calculator.h"
#include "console/steps.h"
#include "app/vehicle_list.h"

namespace taccard {

namespace {
// Step numbers shown in the error dialog, by block.
enum Step : int {
    kStepPalette = 101, kStepColours, kStepClear, kStepPi, kStepCosine, kStepVehicleTables,
    kStepMaterialTables, kStepMaterials, kStepValueScale,
    kStepMenuClear = 201, kStepMenuTitle, kStepMenuBlank1, kStepMenuDatabase, kStepMenuBlank2,
    kStepMenuCalculator, kStepMenuBlank3, kStepMenuInput, kStepMenuChoice,
    kStepSearchConstants = 301, kStepSearchHint1, kStepSearchBlank1, kStepSearchHint2, kStepSearchBlank2,
    kStepSearchInput, kStepSearchUpper, kStepSearchAll, kStepSearchWidth,
    kStepKeyPoll = 401, kStepKeyCode, kStepKeyLetter, kStepKeyRestart,
    kStepNotBuilt = 901,
};
}  // namespace

Program::Program(Console& console, DataSource source) : con(console), data(source), s(console) {}

void Program::main_program() {
    for (;;) {
        try {
            Block block = Block::InitTables;
            for (;;) block = run_block(block);
        } catch (const RestartRequest&) {
            // The state is fresh; start again at the first step.
        }
    }
}

void Program::run_until(Block start, Block stop_at) {
    Block block = start;
    while (block != stop_at) block = run_block(block);
}

Block Program::run_block(Block block) {
    switch (block) {
        case Block::InitTables:
            init_tables();
            return Block::MainMenu;
        case Block::MainMenu: {
            Block next = Block::SearchPrompt;
            main_menu(next);
            return next;
        }
        case Block::SearchPrompt:
            search_prompt();
            return Block::LoadVehicles;
        case Block::LoadVehicles:
            load_vehicle_database();
            return Block::List;
        case Block::List:
            return list_vehicles(*this);
        case Block::Calculator:
            armor_calculator(*this);
        case Block::CardSetup:
        case Block::ScreenCard:
        case Block::CardFile:
            block_not_built();
    }
    block_not_built();
}

void Program::block_not_built() {
    // NOT BUILT YET: the list, the card and the calculator come in later steps of
    // the program; until then their blocks wait for a key and restart.
    for (;;) {
        wait_for_key();
        con.statement_hook(kStepNotBuilt);
        restart_program();
    }
}

// --- start-up -------------------------------------------------------------------------

void Program::init_tables() {
    con.set_palette_colour(1, 0xFFFFFFFF);
    con.statement_hook(kStepPalette);
    con.set_colours(0, 1);
    con.statement_hook(kStepColours);
    con.clear_screen();
    con.statement_hook(kStepClear);
    s.kPi = 3.1415927f;
    con.statement_hook(kStepPi);
    for (s.degree = 1; s.degree <= 90; s.degree += 1) {
        const float a = s.degree * s.kPi;
        const float radians = a / 180;
        s.cosine_table.set(s.degree, static_cast<float>(std::cos(static_cast<double>(radians))));
        con.statement_hook(kStepCosine);
    }
    s.kVehicleCapacity = 200;
    s.vehicles.make(con, static_cast<int>(s.kVehicleCapacity));
    con.statement_hook(kStepVehicleTables);
    s.kMaterialCapacity = 20;
    s.materials.make(con, static_cast<int>(s.kMaterialCapacity));
    con.statement_hook(kStepMaterialTables);
    DataReader r = reader();
    load_materials(r, s.materials, data.sections.materials, con);
    con.statement_hook(kStepMaterials);
    fill_value_scale(r, s.value_scale, data.sections.value_scale, con);
    con.statement_hook(kStepValueScale);
}

// --- main menu and search prompt ---------------------------------------------------------

void Program::main_menu(Block& next) {
    con.clear_screen();
    con.statement_hook(kStepMenuClear);
    print_line_step(con, " This software generates TAC cards for Quellmarrows Ashgrove", kStepMenuTitle);
    print_line_step(con, "", kStepMenuBlank1);
    print_line_step(con, " 1. Vehicle database", kStepMenuDatabase);
    print_line_step(con, "", kStepMenuBlank2);
    print_line_step(con, " 2. Armor calculator", kStepMenuCalculator);
    print_line_step(con, "", kStepMenuBlank3);
    line_input_step(con, " ", s.menu_choice, kStepMenuInput);
    next = s.menu_choice == 2 ? Block::Calculator : Block::SearchPrompt;
    con.statement_hook(kStepMenuChoice);
}

void Program::search_prompt() {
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
    s.search_text = con.upper_case(s.search_text);
    con.statement_hook(kStepSearchUpper);
    if (s.search_text.empty()) s.list_all = 1;
    con.statement_hook(kStepSearchAll);
    s.kHitTableNameWidth = 12;
    con.statement_hook(kStepSearchWidth);
}

// --- key wait, restart and stop ----------------------------------------------------------

void Program::wait_for_key() {
    for (;;) {
        s.last_key = con.read_key();
        const bool got = !s.last_key.empty();
        if (!got) con.await_key();  // blocks rather than spinning: a waiting program costs nothing
        con.statement_hook(kStepKeyPoll);
        if (got) break;
    }
    s.key_code = con.first_char_code(s.last_key);
    con.statement_hook(kStepKeyCode);
    if (s.key_code > 64 && s.key_code < 91) {
        s.type_letter = s.key_code;
        s.name_letter = 65;
    }
    con.statement_hook(kStepKeyLetter);
    if (s.last_key == "r" || s.last_key == "R") restart_program();
    con.statement_hook(kStepKeyRestart);
}

void Program::restart_program() {
    con.reset_runtime_for_restart();
    reset_program_state();
    throw RestartRequest{};
}

void Program::reset_program_state() {
    // Fresh state: every number 0, every text empty, fixed tables empty, sized
    // tables released, the read position at the start of the data.
    s = ProgramState(con);
    con.close_all_files();
}

void Program::stop_program() { con.end_run(); }

void Program::load_vehicle_database() {
    DataReader r = reader();
    taccard::load_vehicle_database(con, r, data.sections.vehicle_records, s.kVehicleCapacity, s.search_text,
                                   s.vehicles, s.load, s.record_index);
}

}  // namespace taccard
