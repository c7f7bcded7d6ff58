// The card file's title box and armour plan: a picture of the vehicle from above
// with its ratings, the speed box to its right and the crew box under that.
#include "app/armor_rating.h"
#include "app/card_file.h"
#include "app/card_rows.h"
#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/cp437.h"

namespace taccard {

namespace {

enum Step : int {
    kStepSuspension = steps::kCardFile.first + 10, kStepTitleTop, kStepTitleMiddle, kStepTitleBottom,
    kStepPictureChoice, kStepGaps,
    kStepArtLine = steps::kCardFile.first + 20,
    kStepSpeedRow = steps::kCardFile.first + 40,
    kStepSpeedRowFuel = steps::kCardFile.first + 53,
    kStepCrewRow = steps::kCardFile.first + 60,
    kStepPlanEnd = steps::kCardFile.first + 63,
};
static_assert(kStepPlanEnd <= steps::kCardFile.last);

// What follows an art line on its file line.
struct Then {
    enum Kind { LineEnd, SpeedBox, CrewTop, CrewMiddle, CrewBottom } kind;
    int speed_row = 0;
};
constexpr Then line_end() { return {Then::LineEnd}; }
constexpr Then speed(int row) { return {Then::SpeedBox, row}; }
constexpr Then kCrewTop{Then::CrewTop}, kCrewMiddle{Then::CrewMiddle}, kCrewBottom{Then::CrewBottom};

// An art line of a plan picture. The two lines that show the drive letter are
// written in three pieces: `before_drive_letter`, the letter, then the art.
struct PlanLine {
    std::string_view art;
    CardValues fields;
    Then then;
    std::string_view before_drive_letter = {};
};

constexpr CardValue suspension_rating = [](const ProgramState& s) { return s.card.context.suspension_rating; };

using namespace card_value;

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
    {"│ ═ ═ ═ ═ │##│"_cp437, {suspension_rating}, kCrewTop, "│ "_cp437},
    {"└┐ │ ═ ═## ═ │ ┌┘"_cp437, {hull_rear}, kCrewMiddle},
    {" └─┴─────────┴─┘ "_cp437, {}, kCrewBottom},
};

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
    {"│  │   ##    │  │"_cp437, {hull_rear}, kCrewTop},
    {"│    │    │#┌┘"_cp437, {suspension_rating}, kCrewMiddle, "└┐"_cp437},
    {" └─┴────┴────┴─┘ "_cp437, {}, kCrewBottom},
};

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
    {"└┐├───┴───┤┌┘"_cp437, {}, kCrewTop},
    {" └┴───────┴┘ "_cp437, {}, kCrewMiddle},
    {"             "_cp437, {}, kCrewBottom},
};

constexpr CardValue fuel_per_10km = [](const ProgramState& s) { return s.vehicles.fuel_per_10km.get(s.record_index); };
constexpr CardValue fuel_doubled = [](const ProgramState& s) {
    const float f = s.vehicles.fuel_per_10km.get(s.record_index);
    return f + f;
};

// The speed box, 15 bytes a row. Row 11 starts with "│" and the first
// character of the fuel types (`before_fuel_letter`), whatever they are.
struct SpeedBoxRow {
    std::string_view text;
    CardValues fields;
    std::string_view before_fuel_letter = {};
};

constexpr SpeedBoxRow kFileSpeedBox[] = {
    {"┌──────┬──────┐"_cp437, {}},
    {"│ Road │ OffR │"_cp437, {}},
    {"├──────┼──────┤"_cp437, {}},
    {"│#### [K]###  │"_cp437, {road_half, offroad_half}},
    {"├──────┼──────┤"_cp437, {}},
    {"│#### [T]###  │"_cp437, {speed_t_road, speed_t_offroad}},
    {"├──────┼──────┤"_cp437, {}},
    {"│#### [C]###  │"_cp437, {speed_c_road, speed_c_offroad}},
    {"└──────┴──────┘"_cp437, {}},
    {"┌──────┬──────┐"_cp437, {}},
    {"### [F]### A│"_cp437, {fuel_per_10km, fuel_doubled}, "│"_cp437},
    {"└──────┴──────┘"_cp437, {}},
};

float rating_of(ProgramState& s, float value) {
    s.armor.convert_input = value;
    convert_armor_value(s);
    return s.armor.convert_output;
}

// The box round a text: three lines, each of the text's length and 4 bytes.
void write_box_line(FileStep& step, Then::Kind kind, const std::string& text) {
    const float width = static_cast<float>(text.size()) + 2;
    switch (kind) {
        case Then::CrewTop: step.text("┌"_cp437).rule("─"_cp437, width).text("┐"_cp437); break;
        case Then::CrewMiddle: step.text("│ "_cp437).text(text).text(" │"_cp437); break;
        default: step.text("└"_cp437).rule("─"_cp437, width).text("┘"_cp437); break;
    }
}

// write_speed_box_row_1 to _12: the gap, the row and the line end.
void write_speed_box_row(Program& program, int row) {
    const ProgramState& s = program.state();
    const float file = s.card_file_number;
    const SpeedBoxRow& r = kFileSpeedBox[row - 1];
    FileStep first(program.console(), file);
    first.blanks(s.card.drawing.speed_box_gap);
    if (!r.before_fuel_letter.empty()) {
        first.text(r.before_fuel_letter).text(program.console().left_part(s.vehicles.fuel_types.get(s.record_index), 1));
        first.end(kStepSpeedRowFuel);
        FileStep second(program.console(), file);
        write_literal(second, s, r.text, r.fields).line_end().end(kStepSpeedRow + row);
        return;
    }
    write_literal(first, s, r.text, r.fields).line_end().end(kStepSpeedRow + row);
}

template <std::size_t N>
void write_plan_lines(Program& program, const PlanLine (&lines)[N]) {
    const ProgramState& s = program.state();
    const float file = s.card_file_number;
    for (std::size_t i = 0; i < N; ++i) {
        const PlanLine& line = lines[i];
        FileStep art(program.console(), file);
        if (!line.before_drive_letter.empty()) art.text(line.before_drive_letter).text(s.card.context.drive_letter);
        write_literal(art, s, line.art, line.fields);
        switch (line.then.kind) {
            case Then::LineEnd: art.line_end().end(kStepArtLine + static_cast<int>(i)); break;
            case Then::SpeedBox:
                art.end(kStepArtLine + static_cast<int>(i));
                write_speed_box_row(program, line.then.speed_row);
                break;
            default:
                art.blanks(s.card.drawing.crew_box_gap);
                write_box_line(art, line.then.kind, s.card.context.crew_letters);
                art.line_end().end(kStepCrewRow + (line.then.kind - Then::CrewTop));
                break;
        }
    }
}

}  // namespace

void write_armor_plan(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    CardContext& c = s.card.context;
    CardDrawingState& d = s.card.drawing;
    compute_side_ratings(program);
    c.suspension_rating = rating_of(s, c.suspension_rating);
    con.statement_hook(kStepSuspension);

    const float file = s.card_file_number;
    const float title_width = static_cast<float>(c.card_title.size()) + 2;
    FileStep(con, file).text("┌"_cp437).rule("─"_cp437, title_width).text("┐"_cp437).line_end().end(kStepTitleTop);
    FileStep(con, file).text("│ "_cp437).text(c.card_title).text(" │"_cp437).line_end().end(kStepTitleMiddle);
    FileStep(con, file).text("└"_cp437).rule("─"_cp437, title_width).text("┘"_cp437).line_end().end(kStepTitleBottom);

    const std::string layout = s.vehicles.card_layout.get(s.record_index);
    con.statement_hook(kStepPictureChoice);
    const float crew_length = static_cast<float>(c.crew_letters.size());
    if (layout == "CIH") {
        // write_plan_superstructure
        d.crew_box_gap = 52 - crew_length;
        d.speed_box_gap = 41;
        con.statement_hook(kStepGaps);
        write_plan_lines(program, kSuperstructurePlan);
    } else if (layout == "VEH") {
        // write_plan_hull
        d.speed_box_gap = 45;
        d.crew_box_gap = 56 - crew_length;
        con.statement_hook(kStepGaps);
        write_plan_lines(program, kHullPlan);
    } else {
        d.crew_box_gap = 52 - crew_length;
        d.speed_box_gap = 41;
        con.statement_hook(kStepGaps);
        write_plan_lines(program, kTurretPlan);
    }
}

}  // namespace taccard
