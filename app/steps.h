// The common kinds of step, each ended by the console's statement hook.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace taccard {

// A print step of one text item and a line end; the empty text gives an empty line.
inline void print_line_step(Console& con, std::string_view text, int step) {
    if (!text.empty()) con.print_item(text);
    con.end_line();
    con.statement_hook(step);
}

// A line-input step: the prompt without a line end, then the entry; a close
// request during the entry ends the run here.
template <typename Target>
void line_input_step(Console& con, std::string_view prompt, Target& target, int step) {
    con.print_text(prompt, false);
    con.input_line(target);
    con.end_run_if_stopped();
    con.statement_hook(step);
}

}  // namespace taccard
