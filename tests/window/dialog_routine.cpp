#include "tests/window/dialog_routine.h"

#include <string>

namespace taccard {

void dialog_check_routine(Console& con, DialogCheck mode) {
    con.set_palette_colour(1, 0xFFFFFFFF);
    con.statement_hook(1);
    con.set_colours(0, 1);
    con.statement_hook(2);
    con.clear_screen();
    con.statement_hook(3);
    con.print_item(" Dialog check");
    con.end_line();
    con.statement_hook(4);
    if (mode == DialogCheck::Critical) con.critical_error("Critical Error #1", "Out of memory");
    con.set_cursor(0, 1);  // error 5
    con.statement_hook(17);
    con.print_item(" continued");
    con.end_line();
    con.statement_hook(18);
    con.to_int16(40000);  // error 6
    con.statement_hook(19);
    con.print_item(" and again");
    con.end_line();
    con.statement_hook(20);
    std::string text;
    for (;;) {
        con.print_text(" ? ", false);
        con.input_line(text);
        con.end_run_if_stopped();
        con.statement_hook(21);
    }
}

void blink_check_routine(Console& con) {
    con.set_palette_colour(1, 0xFFFFFFFF);
    con.set_colours(0, 1);
    con.clear_screen();
    con.print_item(" Steady");
    con.end_line();
    con.set_colours(16, 1);  // black on white, blinking
    con.print_item(" Blinking");
    con.end_line();
    con.set_colours(0, 1);
    std::string text;
    for (;;) {
        con.print_text(" ? ", false);
        con.input_line(text);
        con.end_run_if_stopped();
    }
}

}  // namespace taccard
