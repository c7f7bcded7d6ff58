// The card file: opened next to the program, named after the vehicle, and written
// section by section while the screen shows the one line that names it.
#include "app/card_file.h"

#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/steps.h"

namespace taccard {

namespace {

enum Step : int {
    kStepFileNumber = steps::kCardFile.first, kStepOpen, kStepClear, kStepWrittenTo, kStepCursor,
    kStepCardFileEnd
};
static_assert(kStepCardFileEnd - 1 < steps::kCardFile.first + 10);

// The card set-up's values as the card file has them, then every section in order.
[[noreturn]] void write_card_file_body(Program& program) {
    Console& con = program.console();
    con.set_cursor(4, 1);
    con.statement_hook(kStepCursor);
    build_crew_letters(program);
    compute_speed_values(program);
    compute_deck_belly_ratings(program, RatingForm::CardFile);
    write_armor_plan(program);
    compute_range_modifiers(program);
    write_weapon_table(program);
    load_hit_tables(program);
    write_damage_table(program);
    write_paragraphs_and_close(program);
}

}  // namespace

Block write_card_file(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    if (s.card_file_number == 0) {
        s.card_file_number = 1;
        con.statement_hook(kStepFileNumber);
        // A file of that name stays as it is until the new one is closed whole.
        // When the open fails, its dialog is the card file's only one.
        con.open_file(s.card.context.card_file_name, s.card_file_number);
        con.statement_hook(kStepOpen);
        con.clear_screen();
        con.statement_hook(kStepClear);
        ScreenStep(con).item(" Written to HD as ").item(s.card.context.card_file_name).line_end().end(kStepWrittenTo);
    }
    write_card_file_body(program);
}

}  // namespace taccard
