// The main routine: the flow between the blocks, and the routines every block
// may call (the key wait, the restart and the stop).
#pragma once

#include <string_view>

#include "app/block.h"
#include "app/program_state.h"
#include "console/console.h"
#include "data/data_area.h"

namespace taccard {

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
    const DataSections& sections() const { return data.sections; }
    DataReader reader() { return DataReader(con, data.stream, s.data_cursor); }

    // Routines.
    void wait_for_key();
    [[noreturn]] void restart_program();
    void reset_program_state();
    [[noreturn]] void stop_program();

private:
    Console& con;
    DataSource data;
    ProgramState s;
};

}  // namespace taccard
