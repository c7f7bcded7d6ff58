#include "app/program.h"

#include "app/step_numbers.h"

namespace taccard {

namespace {

enum Step : int {
    kStepKeyPoll = steps::kKeyWait.first, kStepKeyCode, kStepKeyLetter, kStepKeyRestart,
    kStepKeyWaitEnd
};
static_assert(kStepKeyWaitEnd - 1 <= steps::kKeyWait.last);

// The block routine of every block, in the order of Block.
constexpr BlockRoutine kBlockRoutines[] = {
    init_tables,       main_menu,        search_prompt,     load_vehicle_database, list_vehicles,
    open_vehicle_card, draw_screen_card, write_card_file,   armor_calculator,
};
static_assert(std::size(kBlockRoutines) == static_cast<std::size_t>(Block::Calculator) + 1);

Block run_block(Program& program, Block block) { return kBlockRoutines[static_cast<int>(block)](program); }

}  // namespace

Program::Program(Console& console, DataSource source) : con(console), data(source), s(console) {}

void Program::main_program() {
    for (;;) {
        try {
            Block block = Block::InitTables;
            for (;;) block = run_block(*this, block);
        } catch (const RestartRequest&) {
            // The state is fresh; start again at the first step.
        }
    }
}

void Program::run_until(Block start, Block stop_at) {
    Block block = start;
    while (block != stop_at) block = run_block(*this, block);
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

}  // namespace taccard
