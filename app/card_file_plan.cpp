// The card file's title box and armour plan: a picture of the vehicle from above
// with its ratings, the speed box to its right and the crew box under that.
#include <span>

#include "app/armor_rating.h"
#include "app/card_file.h"
#include "app/card_rows.h"
#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/cp437.h"

namespace taccard {

namespace {

// An art line's number is kStepArtLine plus its index, so a picture can have at most 20 lines
// before it meets the speed rows. Speed rows count from 1 and take the offsets 41 to 52; 53 is the
// extra step of the fuel row.
enum Step : int {
    kStepSuspension = steps::kCardFile.first + 10, kStepTitleTop, kStepTitleMiddle, kStepTitleBottom,
    kStepPictureChoice, kStepGaps,
    kStepArtLine = steps::kCardFile.first + 20,
    kStepSpeedRow = steps::kCardFile.first + 40,
    kStepSpeedRowFuel = steps::kCardFile.first + 53,
    kStepCrewTop = steps::kCardFile.first + 60, kStepCrewMiddle, kStepCrewBottom,
    kStepPlanEnd,
};
static_assert(kStepPlanEnd <= steps::kCardFile.last);

// A line of the box round a text (the title, the crew letters): each is the text's
// length and 4 bytes.
enum class BoxLine { Top, Middle, Bottom };

// What follows an art line on its file line.
struct Then {
    // The kind decides which of the other two fields is read: speed_row for SpeedBox, crew_line
    // for CrewBox. The helpers below leave the unused one at its default.
    enum Kind { LineEnd, SpeedBox, CrewBox } kind;
    int speed_row = 0;
    BoxLine crew_line = BoxLine::Top;
};
constexpr Then line_end() { return {Then::LineEnd}; }
constexpr Then speed(int row) { return {Then::SpeedBox, row}; }
constexpr Then crew(BoxLine line) { return {Then::CrewBox, 0, line}; }

// An art line of a plan picture. The two lines that show the drive letter are
// written in three pieces: `before_drive_letter`, the letter, then the art.
struct PlanLine {
    // Where before_drive_letter is set, the art is shorter to make room: 2 characters, a letter of
    // one and 14 of art make up the 17 columns of the other lines.
    std::string_view art;
    CardValues fields;
    Then then;
    std::string_view before_drive_letter = {};
};

// Reads the context when the line is written, by which time write_armor_plan has replaced the
// armour value there with its rating.
constexpr CardValue suspension_rating = [](const ProgramState& s) { return s.card.context.suspension_rating; };

using namespace card_value;

// Lines are 17 columns wide. Speed rows 1 to 12 must follow one another on consecutive lines, and
// so must the three crew lines, or the boxes beside the picture come out broken. The gun's first
// two lines and the two lines between the boxes have nothing to their right.
constexpr PlanLine kTurretPlan[] = {
    {"        ╫        "_cp437, {}, line_end()},
    {"        ║        "_cp437, {}, line_end()},
    {"        ║        "_cp437, {}, speed(1)},
    {"        ║        "_cp437, {}, speed(2)},
    {" ┌──═───╫───═──┐ "_cp437, {}, speed(3)},
    {"┌┘    ###      └┐"_cp437, {hull_front}, speed(4)},
    {"├──┬════╨════┬──┤"_cp437, {}, speed(5)},
    {"│  ╟──┐## ┌──╢  │"_cp437, {turret_front}, speed(6)},
    {"│  ║  ├───┤  ║  │"_cp437, {}, speed(7)},
    {"│  ║##│   │##║  │"_cp437, {turret_side, turret_side}, speed(8)},
    {"│  ║  │   │  ║  │"_cp437, {}, speed(9)},
    {"│  ║  │## │  ║  │"_cp437, {turret_rear}, speed(10)},
    {"│##├══╧═══╧══┤##│"_cp437, {hull_side, hull_side}, speed(11)},
    {"│  │ ═ ═ ═ ═ │  │"_cp437, {}, speed(12)},
    {"│  │ ═ ═ ═ ═ │  │"_cp437, {}, line_end()},
    {"│  │ ═ ═ ═ ═ │  │"_cp437, {}, line_end()},
    {"│ ═ ═ ═ ═ │##│"_cp437, {suspension_rating}, crew(BoxLine::Top), "│ "_cp437},
    {"└┐ │ ═ ═## ═ │ ┌┘"_cp437, {hull_rear}, crew(BoxLine::Middle)},
    {" └─┴─────────┴─┘ "_cp437, {}, crew(BoxLine::Bottom)},
};

// Also 17 columns wide, but with one line fewer than the turret picture: the speed box starts on
// the first line, and three plain lines separate it from the crew box.
constexpr PlanLine kSuperstructurePlan[] = {
    {"        │        "_cp437, {}, speed(1)},
    {"        │        "_cp437, {}, speed(2)},
    {" ┌──═───╫───═──┐ "_cp437, {}, speed(3)},
    {"┌┘    ###      └┐"_cp437, {hull_front}, speed(4)},
    {"├──┬────╨────┬──┤"_cp437, {}, speed(5)},
    {"│  ├──┐## ┌──┤  │"_cp437, {turret_front}, speed(6)},
    {"│  │  ├───┤  │  │"_cp437, {}, speed(7)},
    {"│  │##│   │##│  │"_cp437, {turret_side, turret_side}, speed(8)},
    {"│##│  │## │  │##│"_cp437, {hull_side, turret_rear, hull_side}, speed(9)},
    {"│  │  │   │  │  │"_cp437, {}, speed(10)},
    {"│  ├──┴─┬─┴──┤  │"_cp437, {}, speed(11)},
    {"│  │    │    │  │"_cp437, {}, speed(12)},
    {"│  │    │    │  │"_cp437, {}, line_end()},
    {"│  │    │    │  │"_cp437, {}, line_end()},
    {"│  │    │    │  │"_cp437, {}, line_end()},
    {"│  │   ##    │  │"_cp437, {hull_rear}, crew(BoxLine::Top)},
    {"│    │    │#┌┘"_cp437, {suspension_rating}, crew(BoxLine::Middle), "└┐"_cp437},
    {" └─┴────┴────┴─┘ "_cp437, {}, crew(BoxLine::Bottom)},
};

// Only 13 columns wide, which the larger gaps of kHullChoice make up for. It shows no turret
// ratings, drive letter or suspension rating, and its last line is blank art that only carries the
// bottom of the crew box.
constexpr PlanLine kHullPlan[] = {
    {" ┌─────────┐ "_cp437, {}, speed(1)},
    {"┌┘  ###    └┐"_cp437, {hull_front}, speed(2)},
    {"│ ┌───────┐ │"_cp437, {}, speed(3)},
    {"│ ┼───────┼ │"_cp437, {}, speed(4)},
    {"│ │       │ │"_cp437, {}, speed(5)},
    {"│ │       │ │"_cp437, {}, speed(6)},
    {"│ │       │ │"_cp437, {}, speed(7)},
    {"│#├───┬───┤#│"_cp437, {hull_side, hull_side}, speed(8)},
    {"│ │   │   │ │"_cp437, {}, speed(9)},
    {"│ │   │   │ │"_cp437, {}, speed(10)},
    {"│ │   │   │ │"_cp437, {}, speed(11)},
    {"│ │   #   │ │"_cp437, {hull_rear}, speed(12)},
    {"└┐├───┴───┤┌┘"_cp437, {}, crew(BoxLine::Top)},
    {" └┴───────┴┘ "_cp437, {}, crew(BoxLine::Middle)},
    {"             "_cp437, {}, crew(BoxLine::Bottom)},
};

constexpr CardValue fuel_per_10km = [](const ProgramState& s) { return s.vehicles.fuel_per_10km.get(s.record_index); };
// The second fuel figure is not stored in the record; it is twice the first, so 30 is shown with
// 60.
constexpr CardValue fuel_doubled = [](const ProgramState& s) {
    const float f = s.vehicles.fuel_per_10km.get(s.record_index);
    return f + f;
};

// The speed box, 15 bytes a row. The fuel row starts with "│" and the first
// character of the fuel types, whatever they are, in a step of its own.
constexpr CardRow kFileSpeedBox[] = {
    {"┌──────┬──────┐"_cp437},
    {"│ Road │ OffR │"_cp437},
    {"├──────┼──────┤"_cp437},
    {"│#### [K]###  │"_cp437, {road_half, offroad_half}},
    {"├──────┼──────┤"_cp437},
    {"│#### [T]###  │"_cp437, {speed_t_road, speed_t_offroad}},
    {"├──────┼──────┤"_cp437},
    {"│#### [C]###  │"_cp437, {speed_c_road, speed_c_offroad}},
    {"└──────┴──────┘"_cp437},
    {"┌──────┬──────┐"_cp437},
    {"### [F]### A│"_cp437, {fuel_per_10km, fuel_doubled}},
    {"└──────┴──────┘"_cp437},
};
// Counted from 1 like the speed_row values, so it is entry 10 of kFileSpeedBox. That entry has
// only 13 characters; the two written ahead of it bring the row to 15.
constexpr int kFuelRow = 11;
constexpr std::string_view kFuelRowStart = "│"_cp437;

// The rule is 2 longer than the text to cover the blank on each side: a 10-byte text gives a rule
// of 12 and three lines of 14. The line end is left to the caller, because a crew box line shares
// its file line with the art.
void write_box_line(FileStep& step, BoxLine line, const std::string& text) {
    const float width = text_length(text) + 2;
    switch (line) {
        case BoxLine::Top: step.text("┌"_cp437).rule("─"_cp437, width).text("┐"_cp437); break;
        case BoxLine::Middle: step.text("│ "_cp437).text(text).text(" │"_cp437); break;
        case BoxLine::Bottom: step.text("└"_cp437).rule("─"_cp437, width).text("┘"_cp437); break;
    }
}

int crew_box_step(BoxLine line) {
    switch (line) {
        case BoxLine::Top: return kStepCrewTop;
        case BoxLine::Middle: return kStepCrewMiddle;
        case BoxLine::Bottom: break;
    }
    return kStepCrewBottom;
}

// write_speed_box_row_1 to _12: the gap, the row and the line end.
void write_speed_box_row(Program& program, int row) {
    const ProgramState& s = program.state();
    const float file = s.card_file_number;
    const CardRow& r = kFileSpeedBox[row - 1];
    FileStep first(program.console(), file);
    first.blanks(s.card.drawing.speed_box_gap);
    if (row == kFuelRow) {
        // This step ends without a line end, so the second one carries on directly behind the fuel
        // character.
        first.text(kFuelRowStart).text(program.console().left_part(s.vehicles.fuel_types.get(s.record_index), 1));
        first.end(kStepSpeedRowFuel);
        FileStep second(program.console(), file);
        write_row(second, s, r).line_end().end(kStepSpeedRow + row);
        return;
    }
    write_row(first, s, r).line_end().end(kStepSpeedRow + row);
}

void write_plan_lines(Program& program, std::span<const PlanLine> lines) {
    const ProgramState& s = program.state();
    const float file = s.card_file_number;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlanLine& line = lines[i];
        FileStep art(program.console(), file);
        // The letter must go out before the art, which continues the same file line to its right.
        if (!line.before_drive_letter.empty()) art.text(line.before_drive_letter).text(s.card.context.drive_letter);
        write_literal(art, s, line.art, line.fields);
        switch (line.then.kind) {
            case Then::LineEnd: art.line_end().end(kStepArtLine + static_cast<int>(i)); break;
            case Then::SpeedBox:
                // The art's step is closed before the speed box opens steps of its own on the same
                // file line.
                art.end(kStepArtLine + static_cast<int>(i));
                write_speed_box_row(program, line.then.speed_row);
                break;
            case Then::CrewBox:
                // Here the art, the gap and the box piece form one step, which is reported under
                // the crew box's number instead of the art line's.
                art.blanks(s.card.drawing.crew_box_gap);
                write_box_line(art, line.then.crew_line, s.card.context.crew_letters);
                art.line_end().end(crew_box_step(line.then.crew_line));
                break;
        }
    }
}

// A picture with the blanks before the speed box and, less the length of the
// crew letters, before the crew box.
struct PlanChoice {
    std::span<const PlanLine> lines;
    float speed_box_gap;
    float crew_box_gap_base;
};
// The gaps bring every boxed line to 73 columns. For the speed box that is 17 + 41 + 15 here and
// 13 + 45 + 15 for the hull. With 5 crew letters the crew gap is 52 - 5 = 47 and the box is 9
// wide, so 17 + 47 + 9 is 73 again.
constexpr PlanChoice kTurretChoice{kTurretPlan, 41, 52};
constexpr PlanChoice kSuperstructureChoice{kSuperstructurePlan, 41, 52};  // write_plan_superstructure
constexpr PlanChoice kHullChoice{kHullPlan, 45, 56};                      // write_plan_hull

const PlanChoice& plan_choice(ArmorLayout layout) {
    switch (layout) {
        case ArmorLayout::Superstructure: return kSuperstructureChoice;
        case ArmorLayout::Hull: return kHullChoice;
        case ArmorLayout::Turret: break;
    }
    return kTurretChoice;
}

}  // namespace

// Meant to run once for each card set-up, because the suspension value is overwritten by its own
// rating and a second run would rate the rating: 10 becomes 7, and 7 would become 6. The rating
// passes through the shared ArmorState, so values left there earlier are lost.
void write_armor_plan(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    CardDrawingState& d = s.card.drawing;
    compute_side_ratings(program);
    // Taken in the armour scale at set-up already: rated as it stands.
    c.suspension_rating = converted_rating(s, c.suspension_rating);
    con.statement_hook(kStepSuspension);

    const float file = s.card_file_number;
    const struct {
        BoxLine line;
        int step;
    } title_box[] = {
        {BoxLine::Top, kStepTitleTop}, {BoxLine::Middle, kStepTitleMiddle}, {BoxLine::Bottom, kStepTitleBottom}};
    // Each pass writes one whole file line of the title box, so the array's order is the order in
    // the file.
    for (const auto& title : title_box) {
        FileStep step(con, file);
        write_box_line(step, title.line, c.card_title);
        step.line_end().end(title.step);
    }

    const PlanChoice& plan = plan_choice(drawing_layout(s.vehicles.card_layout.get(s.record_index)));
    con.statement_hook(kStepPictureChoice);
    // Both gaps go into the shared drawing state, where the line writers look them up, so they
    // must be set before write_plan_lines is called.
    d.speed_box_gap = plan.speed_box_gap;
    d.crew_box_gap = plan.crew_box_gap_base - text_length(c.crew_letters);
    con.statement_hook(kStepGaps);
    write_plan_lines(program, plan.lines);
}

}  // namespace taccard
