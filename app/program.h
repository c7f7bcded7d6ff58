// The main routine and its blocks.
#pragma once

#include <string_view>

#include "app/program_state.h"
#include "console/console.h"
#include "data/data_area.h"

namespace taccard {

// Where the flow goes next: blocks are entered by a jump and left by one.
enum class Block {
    InitTables,
    MainMenu,
    SearchPrompt,
    LoadVehicles,
    List,
    CardSetup,
    ScreenCard,
    CardFile,
    Calculator,
};

// The built-in data as the program reads it: the stream and where its sections start.
struct DataSource {
    std::string_view stream;
    DataSections sections;
    static DataSource built_in() { return {data_area(), data_sections()}; }
};

class Program {
public:
    explicit Program(Console& console, DataSource data = DataSource::built_in());

    // Runs from the first step; never returns but through RunEnded (or a host's own end).
    [[noreturn]] void main_program();

    // Runs the flow from `start` until `stop_at` is reached; for tests of single blocks.
    void run_until(Block start, Block stop_at);

    ProgramState& state() { return s; }
    Console& console() { return con; }

    // Routines and blocks.
    void init_tables();
    void main_menu(Block& next);
    void search_prompt();
    void wait_for_key();
    [[noreturn]] void restart_program();
    void reset_program_state();
    [[noreturn]] void stop_program();
    void load_vehicle_database();

    // A block that a later part of the program will fill: it waits for a key and restarts.
    [[noreturn]] void block_not_built();

private:
    Block run_block(Block block);
    DataReader reader() { return DataReader(con, data.stream, s.data_cursor); }

    Console& con;
    DataSource data;
    ProgramState s;
};

}  // namespace taccard
