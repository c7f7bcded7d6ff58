// The steps the program writes its screens and its card file in. A step prints
// its items in order and ends with the statement hook, which reports an error of
// the step (naming it by its number) and honours a close request.
//
//   item       a text through the fit rule: moved to a new line first when it
//              would run past column 80
//   picture    a picture string filled with its values, printed as one text
//              without the fit rule
//   blanks(n)  an item of n blanks (none for n below 0)
//   at(r, c)   the cursor to row r, column c
//   rule       a run of one piece printed as that many items, one at a time
//   line end   the end of the printed line
//
// A step whose end() is forgotten would lose its error dialog and its close
// check without a sign. Builds with TACCARD_CHECK_STEP_ENDS (Debug and sanitizer
// builds) stop the program when a step is destroyed without its end(), naming
// the place where the step was begun; release builds carry nothing of it.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "console/console.h"

#ifdef TACCARD_CHECK_STEP_ENDS
#include <exception>
#include <source_location>
#endif

namespace taccard {

#ifdef TACCARD_CHECK_STEP_ENDS
// Where a step was begun: the source line of its construction.
using StepPlace = std::source_location;

// Writes which step was begun where and was never ended to standard error, and aborts.
[[noreturn]] void step_without_end(const char* kind, const StepPlace& begun);

// A step left by an exception (a restart, the end of the run, the end of a key
// script) has no end to run: only a step destroyed in the normal course is a fault.
class StepEndCheck {
public:
    StepEndCheck(const char* kind, const StepPlace& begun)
        : kind_(kind), begun_(begun), exceptions_(std::uncaught_exceptions()) {}
    StepEndCheck(const StepEndCheck&) = delete;
    StepEndCheck& operator=(const StepEndCheck&) = delete;
    ~StepEndCheck() {
        if (!ended_ && std::uncaught_exceptions() == exceptions_) step_without_end(kind_, begun_);
    }
    void ended() { ended_ = true; }

private:
    const char* kind_;
    StepPlace begun_;
    int exceptions_;
    bool ended_ = false;
};
#else
// Unchecked builds take no place and check nothing: both are empty and vanish.
struct StepPlace {
    static constexpr StepPlace current() { return {}; }
};
class StepEndCheck {
public:
    constexpr StepEndCheck(const char*, const StepPlace&) {}
    void ended() {}
};
#endif

// What every step has: the console it prints through and its end.
class StepBase {
public:
    StepBase(const StepBase&) = delete;
    StepBase& operator=(const StepBase&) = delete;

    // The statement hook: the step's error dialog and the close check.
    void end(int step) {
        check_.ended();
        con_.statement_hook(step);
    }

protected:
    StepBase(Console& console, const char* kind, const StepPlace& begun) : con_(console), check_(kind, begun) {}

    Console& con_;

private:
    [[no_unique_address]] StepEndCheck check_;
};

class ScreenStep : public StepBase {
public:
    explicit ScreenStep(Console& console, const StepPlace& begun = StepPlace::current())
        : StepBase(console, "screen step", begun) {}

    ScreenStep& at(float row, float col);
    ScreenStep& item(std::string_view text);
    // A number item: its number text and one blank.
    ScreenStep& number(float value);
    // A 16-bit integer item: the value rounded to 16 bits, its text and one blank.
    ScreenStep& int16(float value);
    ScreenStep& picture(std::string_view pic, std::span<const float> values);
    ScreenStep& picture(std::string_view pic, std::initializer_list<float> values) {
        return picture(pic, std::span<const float>(values.begin(), values.size()));
    }
    ScreenStep& blanks(float n);
    ScreenStep& rule(std::string_view piece, float count);
    ScreenStep& line_end();
};

// A step that writes to an open file: texts, blank runs of exactly n and
// pictures, with CR LF for a line end.
class FileStep : public StepBase {
public:
    FileStep(Console& console, float file_number, const StepPlace& begun = StepPlace::current())
        : StepBase(console, "file step", begun), file_(file_number) {
        con_.begin_file_step();
    }

    FileStep& text(std::string_view text);
    FileStep& blanks(float n);
    FileStep& picture(std::string_view pic, std::span<const float> values);
    FileStep& picture(std::string_view pic, std::initializer_list<float> values) {
        return picture(pic, std::span<const float>(values.begin(), values.size()));
    }
    FileStep& rule(std::string_view piece, float count);
    FileStep& line_end();

private:
    float file_;
};

// A print step of one text item and a line end; the empty text gives an empty line.
void print_line_step(Console& con, std::string_view text, int step);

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
