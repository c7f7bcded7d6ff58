/*
 * Draws three small fixed pictures through the Console, each followed by an endless loop that
 * waits for input. Each routine first sets the palette entries it paints with and then clears the
 * screen, so the blank cells start out white. The loops have no break or return: control leaves
 * them only from inside a console call, such as end_run_if_stopped() after each input.
 */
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
    // Rows count from 1, so row 0 is out of range.
    con.set_cursor(0, 1);  // error 5
    con.statement_hook(17);
    con.print_item(" continued");
    con.end_line();
    con.statement_hook(18);
    // The largest signed 16-bit value is 32767, so 40000 overflows.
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
    // Foreground 16 is colour 0 with blinking added; going back to 0 afterwards keeps the prompts
    // steady.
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

void edge_check_routine(Console& con) {
    con.set_palette_colour(1, 0xFFFFFFFF);
    con.set_palette_colour(2, kEdgeTop);
    con.set_palette_colour(3, kEdgeBottom);
    con.set_palette_colour(4, kEdgeLeft);
    con.set_palette_colour(5, kEdgeRight);
    con.set_colours(2, 1);  // no black anywhere: the screen's extent is its non-black pixels
    con.clear_screen();
    const std::string block = "\xDB";
    auto paint = [&](float colour, int row, int col) {
        con.set_colours(colour, 1);
        con.set_cursor(static_cast<float>(row), static_cast<float>(col));
        con.print_text(block, false);
    };
    for (int c = 1; c <= 80; ++c) paint(2, 1, c);
    // The sides leave out rows 1 and 25, so the four corners keep the top and bottom colours.
    for (int r = 2; r <= 24; ++r) paint(4, r, 1);
    for (int r = 2; r <= 24; ++r) paint(5, r, 80);
    for (int c = 1; c <= 80; ++c) paint(3, 25, c);
    for (;;) {
        con.await_key();
        con.end_run_if_stopped();
        // await_key() leaves the key in the queue, so without this pop the next wait would return
        // at once.
        con.keys().pop();
    }
}

}  // namespace taccard
