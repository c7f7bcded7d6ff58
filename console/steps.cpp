/*
 * Turns chained step calls into console calls: screen steps move the cursor and print, file steps
 * write to the file number they hold. The step methods act at once and return the step, so output
 * follows the order of the chain. Error reports wait for the statement hook, reached through end()
 * or, in print_line_step, called directly.
 */
#include "console/steps.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace taccard {

#ifdef TACCARD_CHECK_STEP_ENDS
void step_without_end(const char* kind, const StepPlace& begun) {
    std::fprintf(stderr, "taccard: a %s begun at %s:%u (%s) was destroyed without its end()\n", kind,
                 begun.file_name(), static_cast<unsigned>(begun.line()), begun.function_name());
    std::fflush(stderr);
    std::abort();
}
#endif

ScreenStep& ScreenStep::at(float row, float col) {
    con_.set_cursor(row, col);
    return *this;
}

ScreenStep& ScreenStep::item(std::string_view text) {
    con_.print_item(text);
    return *this;
}

ScreenStep& ScreenStep::number(float value) {
    con_.print_number_item(value);
    return *this;
}

// The blank is joined to the digits first, so the fit rule measures both together: -12 needs four
// columns.
ScreenStep& ScreenStep::int16(float value) {
    const std::int16_t n = con_.to_int16(value);
    return item(con_.int16_to_text(n) + " ");
}

ScreenStep& ScreenStep::picture(std::string_view pic, std::span<const float> values) {
    con_.print_text(con_.picture(pic, values), false);
    return *this;
}

ScreenStep& ScreenStep::blanks(float n) { return item(con_.space_string(n)); }

// A count of 2.5 prints two pieces, one below 1 none. Each piece meets the fit rule alone, so a
// run may break between pieces.
ScreenStep& ScreenStep::rule(std::string_view piece, float count) {
    for (float i = 1; i <= count; i += 1) item(piece);
    return *this;
}

ScreenStep& ScreenStep::line_end() {
    con_.end_line();
    return *this;
}

FileStep& FileStep::text(std::string_view text) {
    con_.print_to_file(file_, text, false);
    return *this;
}

FileStep& FileStep::blanks(float n) { return text(con_.space_string(n)); }

FileStep& FileStep::picture(std::string_view pic, std::span<const float> values) {
    return text(con_.picture(pic, values));
}

FileStep& FileStep::rule(std::string_view piece, float count) {
    for (float i = 1; i <= count; i += 1) text(piece);
    return *this;
}

FileStep& FileStep::line_end() {
    con_.print_to_file(file_, "", true);
    return *this;
}

void print_line_step(Console& con, std::string_view text, int step) {
    if (!text.empty()) con.print_item(text);
    con.end_line();
    con.statement_hook(step);
}

}  // namespace taccard
