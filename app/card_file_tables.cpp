// The card file's middle: the deck and belly box beside the weapon table's header,
// a row per weapon with its rate of fire, four range bands and blast cell, then
// the damage table with the hit locations.
#include <cmath>

#include "app/card_file.h"
#include "app/card_rows.h"
#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "app/weapon_rows.h"
#include "console/cp437.h"

namespace taccard {

namespace {

enum Step : int {
    kStepHeader = steps::kFileTables.first,
    kStepWeaponLoop = steps::kFileTables.first + 10, kStepName, kStepBandBase, kStepBandPens, kStepBlastCheck,
    kStepRof, kStepNameCell, kStepRofCell, kStepBandBaseTenth, kStepBandDistance, kStepBandPenetration,
    kStepDistanceCell, kStepPenetrationCell, kStepCalibre, kStepCalibreTest, kStepBlastCell, kStepRawValues,
    kStepRowEnd, kStepRowRule, kStepBottomRule,
    kStepDamageHeaders = steps::kFileTables.first + 40, kStepDamageTop, kStepDamageHeading, kStepDamageMiddle,
    kStepDamageRow, kStepDamageBottom, kStepTablesEnd
};
static_assert(kStepTablesEnd - 1 <= steps::kFileTables.last);

// Only the medium modifier decides which header line is written.
constexpr CardTest with_modifiers = [](const ProgramState& s) { return s.card.context.modifiers.medium_modifier != 0; };
constexpr CardTest without_modifiers = [](const ProgramState& s) { return s.card.context.modifiers.medium_modifier == 0; };

using namespace card_value;

// The five header lines: an empty one, the deck-and-belly box of 15 columns beside the header box.
constexpr CardRow kWeaponHeader[] = {
    {""},
    {"  ┌─────┬─────┐"_cp437},
    {"  │D:###│B:###│   ┌───┬─────────┬─────────┬─────────┬─────────┬─────────┐"_cp437, {deck_rating, belly_rating}},
    {"  └─────┴─────┘   │ROF│Short    │Medium ##│Long   ##│Extreme##│B L A S T│"_cp437,
     {medium_modifier, long_modifier, extreme_modifier}, with_modifiers},
    {"  └─────┴─────┘   │ROF│Short    │Medium   │Long     │Extreme  │B L A S T│"_cp437, {}, without_modifiers},
    {"┌─────────────────┼───┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437},
};
constexpr std::string_view kWeaponRowRule = "├─────────────────┼───┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437;
constexpr std::string_view kWeaponBottomRule = "└─────────────────┴───┴─────────┴─────────┴─────────┴─────────┴─────────┘"_cp437;

// The blast class by calibre: tested in this order, each match replacing the one
// before, so the smallest bound that the calibre stays below decides.
struct CalibreClass {
    float below;
    std::string_view letter;
    std::string_view cell;
};
constexpr CalibreClass kCalibreClasses[] = {
    {280, "A", "│A D12 4C3│"_cp437},
    {141, "B", "│B D10 3C3│"_cp437},
    {100, "C", "│C D8  2C3│"_cp437},
    {75, "D", "│D D6  1C2│"_cp437},
};
constexpr std::string_view kEmptyBlastCell = "│         │"_cp437;

// The damage table's rules: the corner, runs of W - 1, W, W and W "─" (W the
// file's damage column width), a joint after each but the last.
struct DamageRule {
    std::string_view corner;
    std::string_view joint;
    std::string_view end;
};
constexpr DamageRule kDamageTop{"┌─┬──────┬"_cp437, "┬"_cp437, "┐"_cp437};
constexpr DamageRule kDamageMiddle{"├─┼──────┼"_cp437, "┼"_cp437, "┤"_cp437};
constexpr DamageRule kDamageBottom{"└─┴──────┴"_cp437, "┴"_cp437, "┘"_cp437};
constexpr std::string_view kFileDamageHeaders[] = {"Minor Body", "MAJOR Body", "Minor Turret", "MAJOR Turret"};

void write_band_distance(Program& program) {
    const WeaponRowState& w = program.state().card.weapon;
    // From 10000 on the cell shows a tenth of the distance.
    const float shown = w.band_distance < 10000 ? w.band_distance : w.band_distance / 10;
    FileStep(program.console(), program.state().card_file_number).picture("│#### "_cp437, {shown}).end(kStepDistanceCell);
}

void write_band_penetration(Program& program) {
    FileStep(program.console(), program.state().card_file_number)
        .picture("####", {program.state().card.weapon.band_penetration})
        .end(kStepPenetrationCell);
}

// Reached only from a calibre of 280 on. The code, ":", the blast value in two
// places and the radius in three, so that the cell keeps the column's 11 columns.
void write_blast_cell_raw(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    take_blast_values(s);
    con.statement_hook(kStepRawValues);
    FileStep step(con, s.card_file_number);
    if (w.blast_check == 0)
        step.text(kEmptyBlastCell);
    else
        step.text("│"_cp437)
            .text(s.vehicles.weapon_code.get(s.record_index, w.weapon_index))
            .picture(":## ### │"_cp437, {w.blast_check, w.blast_radius_shown});
    step.end(kStepBlastCell);
}

void write_blast_cell(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    if (w.blast_check == 0) {
        FileStep(con, s.card_file_number).text(kEmptyBlastCell).end(kStepBlastCell);
        return;
    }
    w.calibre_class.clear();
    w.calibre_mm = con.text_to_number(con.left_part(w.weapon_cell_name, 3));
    con.statement_hook(kStepCalibre);
    std::string_view cell;
    for (const CalibreClass& c : kCalibreClasses) {
        if (w.calibre_mm < c.below) {
            w.calibre_class = c.letter;
            cell = c.cell;
        }
        con.statement_hook(kStepCalibreTest);
    }
    if (w.calibre_class.empty()) return write_blast_cell_raw(program);
    FileStep(con, s.card_file_number).text(cell).end(kStepBlastCell);
}

void end_file_weapon_row(Program& program) {
    FileStep(program.console(), program.state().card_file_number).line_end().end(kStepRowEnd);
}

void write_weapon_row(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    const float i = s.record_index, j = w.weapon_index;
    const float file = s.card_file_number;
    begin_weapon_row(program, s.card.drawing.kFileWeaponNameWidth, kStepName);
    {
        // The product in single precision, its root in double, rounded to 16 bits with ties to even.
        const float doubled = 2 * t.blast_value.get(i, j);
        w.blast_check = con.to_int16(con.square_root(doubled));
        const std::string code = t.weapon_code.get(i, j);
        if (code == "x" || code == "P") w.blast_check = 0;
    }
    con.statement_hook(kStepBlastCheck);
    w.rof_shown = t.rate_of_fire.get(i, j);
    if (w.rof_shown > 1) w.rof_shown = static_cast<float>(std::floor(2 * con.square_root(w.rof_shown)));
    if (w.rof_shown < 1) w.rof_shown = 1;
    con.statement_hook(kStepRof);
    FileStep(con, file)
        .text("│ "_cp437)
        .text(w.weapon_cell_name)
        .blanks(s.card.drawing.kFileWeaponNameWidth - text_length(w.weapon_cell_name))
        .end(kStepNameCell);
    FileStep(con, file).picture("│## "_cp437, {w.rof_shown}).end(kStepRofCell);
    write_range_bands(program, write_band_distance, write_band_penetration, kStepBandBaseTenth);
    write_blast_cell(program);
    end_file_weapon_row(program);
}

void write_damage_rule(Program& program, const DamageRule& rule, int step_number) {
    const float width = program.state().card.drawing.kFileDamageColumnWidth;
    FileStep(program.console(), program.state().card_file_number)
        .text(rule.corner)
        .rule("─"_cp437, width - 1)
        .text(rule.joint)
        .rule("─"_cp437, width)
        .text(rule.joint)
        .rule("─"_cp437, width)
        .text(rule.joint)
        .rule("─"_cp437, width)
        .text(rule.end)
        .line_end()
        .end(step_number);
}

// A damage cell: its text and the blanks that fill the column; a longer text widens the line.
FileStep& damage_cell(FileStep& step, std::string_view lead, const std::string& text, float places) {
    return step.text(lead).text(text).blanks(places - text_length(text));
}

}  // namespace

void write_weapon_table(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    const float file = s.card_file_number;
    s.card.drawing.kFileWeaponNameWidth = 16;
    for (std::size_t n = 0; n < std::size(kWeaponHeader); ++n) {
        const CardRow& line = kWeaponHeader[n];
        if (!line.drawn(s)) continue;
        FileStep step(con, file);
        write_row(step, s, line).line_end().end(kStepHeader + static_cast<int>(n));
    }
    w.last_weapon_index = s.vehicles.weapon_count.get(s.record_index);
    con.statement_hook(kStepWeaponLoop);
    for (w.weapon_index = 1; w.weapon_index <= w.last_weapon_index; w.weapon_index += 1) {
        write_weapon_row(program);
        if (w.weapon_index < w.last_weapon_index) FileStep(con, file).text(kWeaponRowRule).line_end().end(kStepRowRule);
    }
    if (w.last_weapon_index > 0) FileStep(con, file).text(kWeaponBottomRule).line_end().end(kStepBottomRule);
}

void write_damage_table(Program& program) {
    ProgramState& s = program.state();
    CardDrawingState& d = s.card.drawing;
    Console& con = program.console();
    const float file = s.card_file_number;
    d.kHitLocLabelWidth = 6;
    d.kFileDamageColumnWidth = 15;
    for (std::size_t h = 0; h < 4; ++h) d.damage_headers[h] = kFileDamageHeaders[h];
    if (!shows_turret_headings(s.vehicles.card_layout.get(s.record_index))) d.damage_headers[2] = d.damage_headers[3] = "";
    con.statement_hook(kStepDamageHeaders);
    const float w = d.kFileDamageColumnWidth;
    write_damage_rule(program, kDamageTop, kStepDamageTop);
    {
        FileStep step(con, file);
        damage_cell(step, "│ │HITLOC│ "_cp437, d.damage_headers[0], w - 2);
        for (std::size_t h = 1; h < 4; ++h) damage_cell(step, "│ "_cp437, d.damage_headers[h], w - 1);
        step.text("│"_cp437).line_end().end(kStepDamageHeading);
    }
    write_damage_rule(program, kDamageMiddle, kStepDamageMiddle);
    for (d.damage_row = 1; d.damage_row <= 6; d.damage_row += 1) {
        const float r = d.damage_row;
        FileStep step(con, file);
        step.picture("│#│"_cp437, {r});
        damage_cell(step, "", s.hit_location.get(r), d.kHitLocLabelWidth);
        damage_cell(step, "│ "_cp437, s.minor_body.get(r), w - 2);
        damage_cell(step, "│ "_cp437, s.major_body.get(r), w - 1);
        damage_cell(step, "│ "_cp437, s.minor_turret.get(r), w - 1);
        damage_cell(step, "│ "_cp437, s.major_turret.get(r), w - 1);
        step.text("│"_cp437).line_end().end(kStepDamageRow);
    }
    write_damage_rule(program, kDamageBottom, kStepDamageBottom);
}

}  // namespace taccard
