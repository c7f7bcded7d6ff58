// The end of the card file: the summary and the description, each a justified
// paragraph in a 73-column box; then the file is closed and the program restarts.
#include "app/card_paragraphs.h"

#include "app/card_file.h"

#include "app/program.h"
#include "app/step_numbers.h"
#include "console/cp437.h"
#include "console/steps.h"

namespace taccard {

namespace {

enum Step : int {
    kStepSummary = steps::kParagraphs.first, kStepSummaryBox, kStepDescriptionTest, kStepDescriptionBox,
    kStepBoxTop, kStepBoxLine, kStepBoxBottom, kStepClose, kStepKeyWait, kStepClear, kStepNotWrittenClear,
    kStepNotWritten, kStepParagraphsEnd
};
static_assert(kStepParagraphsEnd - 1 <= steps::kParagraphs.last);

// The shortest description that gets a box; a shorter one is left out.
constexpr std::size_t kShortestDescription = 6;

void write_boxed_paragraph(Program& program, std::string_view text) {
    Console& con = program.console();
    const float file = program.state().card_file_number;
    FileStep(con, file).text("┌"_cp437).rule("─"_cp437, kBoxWidth).text("┐"_cp437).line_end().end(kStepBoxTop);
    for (const std::string& line : boxed_paragraph_lines(text)) FileStep(con, file).text(line).line_end().end(kStepBoxLine);
    FileStep(con, file).text("└"_cp437).rule("─"_cp437, kBoxWidth).text("┘"_cp437).line_end().end(kStepBoxBottom);
}

}  // namespace

std::vector<std::string> wrap_paragraph(std::string_view text) {
    std::vector<std::string> lines{std::string(text)};
    while (lines.back().size() > kJustifyWidth) {
        const std::string last = lines.back();
        // The last blank in positions 2 to 70; the blank stays at the end of the line.
        std::size_t break_pos = kJustifyWidth;
        while (break_pos > 1 && last[break_pos - 1] != ' ') --break_pos;
        if (break_pos == 1 && last[0] != ' ') {
            // No blank to break at: 69 characters and a blank of the break's own, so
            // that the line is set like any other and nothing of the text is cut.
            lines.back() = last.substr(0, kBoxTextWidth) + ' ';
            lines.push_back(last.substr(kBoxTextWidth));
        } else {
            lines.back() = last.substr(0, break_pos);
            lines.push_back(last.substr(break_pos));
        }
    }
    return lines;
}

std::string justify_line(std::string_view line) {
    std::string current(line);
    if (current.find(' ') == std::string::npos) return current;
    std::size_t spaces_left = current.size() < kJustifyWidth ? kJustifyWidth - current.size() : 0;
    while (spaces_left > 0) {
        // One pass: blanks from the left are doubled while blanks remain to be added.
        std::string rebuilt;
        rebuilt.reserve(kJustifyWidth);
        for (const char c : current) {
            rebuilt += c;
            if (c == ' ' && spaces_left > 0) {
                rebuilt += ' ';
                --spaces_left;
            }
        }
        current = std::move(rebuilt);
    }
    return current;
}

std::string framed_paragraph_line(std::string_view line, bool last) {
    std::string text(line.substr(0, line.empty() ? 0 : line.size() - 1));
    if (last && text.size() < kBoxTextWidth) text.resize(kBoxTextWidth, ' ');
    return std::string("│ "_cp437) + text + std::string(" │"_cp437);
}

std::vector<std::string> boxed_paragraph_lines(std::string_view text) {
    std::vector<std::string> lines = text.size() <= kJustifyWidth ? std::vector<std::string>{std::string(text)}
                                                                   : wrap_paragraph(text);
    std::vector<std::string> framed;
    framed.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        framed.push_back(framed_paragraph_line(last ? lines[i] : justify_line(lines[i]), last));
    }
    return framed;
}

std::string vehicle_summary_text(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    const float i = s.record_index;
    const float weight = t.weight.get(i), load = t.cargo_load.get(i);
    std::string text = "Fuel" + con.single_to_text(t.fuel_capacity.get(i)) + " l " + t.fuel_types.get(i) + ", ";
    if (!(weight == 1 && load == 2)) {
        text += " Weight:" + con.single_to_text(weight) + " t.";
        if (load > 0) text += " Load:" + con.single_to_text(load) + " t.";
    }
    // vehicle_summary_crew
    text += " Crew:" + con.single_to_text(t.crew.get(i)) + ".";
    if (t.passengers.get(i) > 0) text += " Passenger:" + con.single_to_text(t.passengers.get(i)) + ".";
    text += " Maintenance:" + con.single_to_text(t.maintenance.get(i)) + ".";
    if (!t.stabilisation.get(i).empty()) text += " " + t.stabilisation.get(i);
    if (!t.night_vision.get(i).empty()) text += " Night Vision : " + t.night_vision.get(i) + ".";
    if (t.radiation.get(i) != "4") text += " Radiation " + t.radiation.get(i) + ".";
    text += " ";
    return text;
}

void write_paragraphs_and_close(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    ParagraphState& p = s.card.paragraph;
    p.paragraph_text = vehicle_summary_text(program);
    con.statement_hook(kStepSummary);
    write_boxed_paragraph(program, p.paragraph_text);
    con.statement_hook(kStepSummaryBox);
    const std::string description = s.vehicles.description.get(s.record_index);
    const bool boxed = description.size() >= kShortestDescription;
    con.statement_hook(kStepDescriptionTest);
    if (boxed) {
        p.paragraph_text = description;
        write_boxed_paragraph(program, p.paragraph_text);
        con.statement_hook(kStepDescriptionBox);
    }
    // close_card_file
    const bool written = con.close_file(s.card_file_number);
    con.statement_hook(kStepClose);
    if (!written) {
        // The screen no longer says it was written.
        con.clear_screen();
        con.statement_hook(kStepNotWrittenClear);
        ScreenStep(con).item(" Not written to HD: ").item(s.card.context.card_file_name).line_end().end(kStepNotWritten);
    }
    program.wait_for_key();  // "R" and "r" restart in there
    con.statement_hook(kStepKeyWait);
    con.clear_screen();
    con.statement_hook(kStepClear);
    program.restart_program();
}

}  // namespace taccard
