// The TAC card on the screen: title and crew boxes, the speed box, the weapon
// table, the damage table, the hit-location box and, twice, the armour diagram.
#include "app/block.h"

#include "app/armor_diagram.h"
#include "app/card_rows.h"
#include "app/card_setup.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "app/weapon_rows.h"
#include "console/cp437.h"

namespace taccard {

namespace {

// Each part of the card starts at a fixed offset, so a step added to one part does not renumber
// the next. Within a part the order matters: draw_framed_text counts on from its first step, and
// the weapon header takes offsets 15 to 17, one for each row.
enum Step : int {
    kStepClear = steps::kScreenCard.first, kStepTitleTop, kStepTitleMiddle, kStepTitleBottom, kStepCrewTop,
    kStepCrewMiddle, kStepCrewBottom, kStepSpeedColumn, kStepSpeedRows,
    kStepWeaponHeader = steps::kScreenCard.first + 15,
    kStepWeaponLoop = steps::kScreenCard.first + 20, kStepWeaponName, kStepBandBase, kStepBandPens, kStepNameCell,
    kStepBandBaseTenth, kStepBandDistance, kStepBandPenetration, kStepDistanceCell, kStepPenetrationCell,
    kStepBlastValues, kStepBlastCell, kStepRowEnd, kStepSeparator, kStepBottomRule, kStepEmptyRow,
    kStepDamageHeaders = steps::kScreenCard.first + 50, kStepDamageWidth, kStepDamageTop, kStepDamageHeading,
    kStepDamageMiddle, kStepDamageRow, kStepDamageBottom,
    kStepHitTop = steps::kScreenCard.first + 60, kStepHitRow, kStepHitBottom,
    kStepKeyWait = steps::kScreenCard.first + 70, kStepScreenCardEnd
};
// Tests the end mark itself, so one number past the key wait must still lie in the range.
static_assert(kStepScreenCardEnd <= steps::kScreenCard.last);

using namespace card_value;

// The values fill the groups of # from left to right, so the fourth row needs four of them. Every
// row is 13 places wide.
constexpr CardRow kSpeedBoxRows[] = {
    {"┌─────┬─────┐"_cp437},
    {"│###km│###km│"_cp437, {road_half, offroad_half}},
    {"├─────┼─────┤"_cp437},
    {"│##/##│##/##│"_cp437, {speed_t_road, speed_t_offroad, speed_c_road, speed_c_offroad}},
    {"└─────┴─────┘"_cp437},
};

// Rows 7 to 9; the frame of the first two starts above the five cells, in column 13.
constexpr CardRow kWeaponHeaderRows[] = {
    {"            ┌─────────┬─────────┬─────────┬─────────┬─────────┐"_cp437},
    {"            │Short    │Medium ##│Long   ##│Extreme##│B L A S T│"_cp437,
     {medium_modifier, long_modifier, extreme_modifier}},
    {"┌───────────┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437},
};
// Both rules are 63 places wide and must match the cells of a weapon row: 12 for the name, 10 for
// each of the four range bands and 11 for the blast cell with its closing line.
constexpr std::string_view kWeaponSeparator = "├───────────┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437;
constexpr std::string_view kWeaponBottomRule = "└───────────┴─────────┴─────────┴─────────┴─────────┴─────────┘"_cp437;
// With more weapons than this the rows follow each other without separators, so
// that five weapons still stand above the damage table.
constexpr float kMostSeparatedWeapons = 3;

// The corner, four runs of the damage column width each followed by its joint, and a line end or not.
struct DamageRule {
    // The screen row the rule stands on; its column is always 1.
    float row;
    std::string_view corner;
    std::string_view joint;
    std::string_view last_joint;
    bool line_end;
};
// With a column width of 14 a rule is 3 + 4 * 15 = 63 places wide, as wide as the weapon table.
// The headings take row 17 and the six damage rows 19 to 24, between these three rules.
constexpr DamageRule kDamageTop{16, "┌─┬"_cp437, "┬"_cp437, "┐"_cp437, true};
constexpr DamageRule kDamageMiddle{18, "├─┼"_cp437, "┼"_cp437, "┤"_cp437, true};
// No line end after row 25: on a screen of 25 rows it would scroll the card up.
constexpr DamageRule kDamageBottom{25, "└─┴"_cp437, "┴"_cp437, "┘"_cp437, false};
constexpr std::string_view kDamageHeaders[] = {"Damage < 2", "Damage > 1", "Min. Turret", "Maj. Turret"};

// Where a framed text's box begins.
enum class BoxStart { TopLeft, AtCursor };

// Three rows of a box round the text, `behind_middle` (if any) after the middle row.
void draw_framed_text(Program& program, BoxStart start, const std::string& text, int first_step,
                      std::string_view behind_middle = {}) {
    Console& con = program.console();
    // The two extra places are the blanks on either side of the text: a text of 4 gets a rule of
    // 6. All three rows end their line, so a box begun on row 1 leaves the cursor on row 4, and a
    // second one fills rows 4 to 6, just above the weapon table on row 7.
    const float width = text_length(text) + 2;
    ScreenStep top(con);
    if (start == BoxStart::TopLeft) top.at(1, 1);
    top.item("┌"_cp437).rule("─"_cp437, width).item("┐"_cp437).line_end().end(first_step);
    ScreenStep middle(con);
    middle.item("│ "_cp437).item(text).item(" │"_cp437);
    if (!behind_middle.empty()) middle.item(behind_middle);
    middle.line_end().end(first_step + 1);
    ScreenStep(con).item("└"_cp437).rule("─"_cp437, width).item("┘"_cp437).line_end().end(first_step + 2);
}

void draw_speed_box(Program& program) {
    ProgramState& s = program.state();
    CardDrawingState& d = s.card.drawing;
    // The box is 13 places wide, so it covers columns 67 to 79.
    d.kSpeedBoxColumn = 67;
    program.console().statement_hook(kStepSpeedColumn);
    for (std::size_t r = 0; r < std::size(kSpeedBoxRows); ++r) {
        ScreenStep step(program.console());
        // Screen rows count from 1 and the array from 0, so the box stands on rows 1 to 5.
        step.at(static_cast<float>(r + 1), d.kSpeedBoxColumn);
        print_row(step, s, kSpeedBoxRows[r]).line_end().end(kStepSpeedRows);
    }
}

void print_band_distance(Program& program) {
    const WeaponRowState& w = program.state().card.weapon;
    ScreenStep step(program.console());
    // Both forms take 6 places, so the columns hold: 850 is shown as " 850 " and 1500 as " 1.5K".
    if (w.band_distance < 1000)
        step.picture("│#### "_cp437, {w.band_distance});
    else
        step.picture("│##.#K"_cp437, {w.band_distance / 1000});
    step.end(kStepDistanceCell);
}

void print_band_penetration(Program& program) {
    // These 4 places complete the 10 of a range band begun by the distance.
    ScreenStep(program.console()).picture("### ", {program.state().card.weapon.band_penetration}).end(kStepPenetrationCell);
}

void print_blast_cell(Program& program) {
    ProgramState& s = program.state();
    const WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    // Must come before the test below: w refers into the same state, so the cell shows what this
    // call leaves there.
    take_blast_values(s);
    con.statement_hook(kStepBlastValues);
    ScreenStep step(con);
    // Both forms are 11 places wide and bring the closing line of the row, so a weapon without
    // blast keeps the table's right edge.
    if (w.blast_check == 0)
        step.item("│         │"_cp437);
    else
        step.picture("│### "_cp437, {s.vehicles.blast_value.get(s.record_index, w.weapon_index)})
            .item(":")
            .picture("### │"_cp437, {w.blast_radius_shown});
    step.end(kStepBlastCell);
}

void end_weapon_row(Program& program) {
    ProgramState& s = program.state();
    const WeaponRowState& w = s.card.weapon;
    ScreenStep(program.console()).line_end().end(kStepRowEnd);
    // No separator follows the last weapon, as the bottom rule comes there. Three weapons get two
    // separators and fill rows 10 to 14; five weapons without separators fill the same rows.
    // Either way the bottom rule lands on row 15, above the damage table on row 16.
    if (w.weapon_index < w.last_weapon_index && w.last_weapon_index <= kMostSeparatedWeapons)
        ScreenStep(program.console()).item(kWeaponSeparator).line_end().end(kStepSeparator);
}

// The cells are printed one after another from wherever the cursor stands, with no positions of
// their own, so their order and widths alone keep the columns straight.
void print_weapon_row(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    begin_weapon_row(program, s.card.drawing.kScreenWeaponNameWidth, kStepWeaponName);
    ScreenStep(con)
        .item("│ "_cp437)
        .item(w.weapon_cell_name)
        .blanks(s.card.drawing.kScreenWeaponNameWidth - text_length(w.weapon_cell_name))
        .end(kStepNameCell);
    // The band routine is shared with other output through its two printers: these are the
    // screen's forms of the distance and the penetration.
    write_range_bands(program, print_band_distance, print_band_penetration, kStepBandBaseTenth);
    print_blast_cell(program);
    end_weapon_row(program);
}

void draw_weapon_table(Program& program) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    // Must run before the header is printed, as its second row shows the three modifiers.
    compute_range_modifiers(program);
    s.card.drawing.kScreenWeaponNameWidth = 10;
    for (std::size_t r = 0; r < std::size(kWeaponHeaderRows); ++r) {
        ScreenStep step(con);
        // Only the first row is placed; the line ends carry the other rows and all the weapons
        // down from there.
        if (r == 0) step.at(7, 1);
        print_row(step, s, kWeaponHeaderRows[r]).line_end();
        step.end(kStepWeaponHeader + static_cast<int>(r));
    }
    w.last_weapon_index = s.vehicles.weapon_count.get(s.record_index);
    con.statement_hook(kStepWeaponLoop);
    // The counter lives in the state because the row routines read it there, both to find the
    // weapon's values and to tell whether it is the last.
    for (w.weapon_index = 1; w.weapon_index <= w.last_weapon_index; w.weapon_index += 1) print_weapon_row(program);
    // Without weapons the header stands alone, with no bottom rule.
    if (w.last_weapon_index > 0) {
        ScreenStep(con).item(kWeaponBottomRule).line_end().end(kStepBottomRule);
        ScreenStep(con).line_end().end(kStepEmptyRow);
    }
}

void draw_damage_rule(Program& program, const DamageRule& rule, int step_number) {
    const CardDrawingState& d = program.state().card.drawing;
    ScreenStep step(program.console());
    step.at(rule.row, 1).item(rule.corner);
    // Four runs, one for each damage column; the last takes the closing joint instead of the inner
    // one.
    for (int run = 1; run <= 4; ++run)
        step.rule("─"_cp437, d.kScreenDamageColumnWidth).item(run < 4 ? rule.joint : rule.last_joint);
    if (rule.line_end) step.line_end();
    step.end(step_number);
}

// A text of a damage cell, filled up to the column's 13 places; a longer one widens its row.
ScreenStep& damage_cell(ScreenStep& step, const CardDrawingState& d, std::string_view lead, const std::string& text) {
    // The lead already holds one blank of the column's 14 places, which leaves 13: "Min. Turret"
    // has 11 letters and gets 2 blanks.
    return step.item(lead).item(text).blanks(d.kScreenDamageColumnWidth - 1 - text_length(text));
}

void draw_damage_table(Program& program) {
    ProgramState& s = program.state();
    CardDrawingState& d = s.card.drawing;
    Console& con = program.console();
    for (std::size_t h = 0; h < 4; ++h) d.damage_headers[h] = kDamageHeaders[h];
    // Only the two turret headings are emptied. Their cells are still drawn, filled with blanks,
    // so the frame keeps its shape.
    if (!shows_turret_headings(s.vehicles.card_layout.get(s.record_index))) d.damage_headers[2] = d.damage_headers[3] = "";
    con.statement_hook(kStepDamageHeaders);
    d.kScreenDamageColumnWidth = 14;
    con.statement_hook(kStepDamageWidth);
    draw_damage_rule(program, kDamageTop, kStepDamageTop);
    {
        // Not placed: the line end of the top rule has put the cursor on row 17.
        ScreenStep step(con);
        damage_cell(step, d, "│ │ "_cp437, d.damage_headers[0]);
        for (std::size_t h = 1; h < 4; ++h) damage_cell(step, d, "│ "_cp437, d.damage_headers[h]);
        step.item("│"_cp437).line_end().end(kStepDamageHeading);
    }
    draw_damage_rule(program, kDamageMiddle, kStepDamageMiddle);
    for (d.damage_row = 1; d.damage_row <= 6; d.damage_row += 1) {
        ScreenStep step(con);
        // Row 1 of the table stands on screen row 19 and row 6 on 24. Each row is placed by
        // itself, so an over-long text cannot push the next one down.
        step.at(18 + d.damage_row, 1).picture("│#│ "_cp437, {d.damage_row});
        const float r = d.damage_row;
        // The picture above has already printed this cell's lead, so only the text and its blanks
        // are left to add.
        step.item(s.minor_body.get(r)).blanks(d.kScreenDamageColumnWidth - 1 - text_length(s.minor_body.get(r)));
        damage_cell(step, d, "│ "_cp437, s.major_body.get(r));
        damage_cell(step, d, "│ "_cp437, s.minor_turret.get(r));
        damage_cell(step, d, "│ "_cp437, s.major_turret.get(r));
        step.item("│"_cp437).end(kStepDamageRow);
    }
    draw_damage_rule(program, kDamageBottom, kStepDamageBottom);
}

// Takes 8 rows and 12 columns from the corner held in the card's context, which must be set before
// the card is drawn.
void draw_hit_location_box(Program& program) {
    ProgramState& s = program.state();
    CardDrawingState& d = s.card.drawing;
    const CardContext& c = s.card.context;
    Console& con = program.console();
    ScreenStep(con).at(c.kHitBoxRow, c.kHitBoxColumn).item("┌───┬──────┐"_cp437).line_end().end(kStepHitTop);
    for (d.hit_row = 1; d.hit_row <= 6; d.hit_row += 1) {
        const std::string location = s.hit_location.get(d.hit_row);
        ScreenStep(con)
            .at(c.kHitBoxRow + d.hit_row, c.kHitBoxColumn)
            .picture("│## │"_cp437, {d.hit_row})
            .item(location)
            .blanks(6 - text_length(location))
            .item("│"_cp437)
            .end(kStepHitRow);
    }
    ScreenStep(con).at(c.kHitBoxRow + 7, c.kHitBoxColumn).item("└───┴──────┘"_cp437).end(kStepHitBottom);
}

}  // namespace

// Draws the card from values worked out earlier, when it was opened: title, crew letters and box
// positions must already be in the context. The calls are not free to change places, since some
// print from where the one before left the cursor and others overwrite what is already there.
Block draw_screen_card(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    con.clear_screen();
    con.statement_hook(kStepClear);
    draw_armor_diagram(program);
    draw_framed_text(program, BoxStart::TopLeft, s.card.context.card_title, kStepTitleTop, s.kCardFileSuffix);
    // The crew box starts where the title box's line ends left the cursor.
    draw_framed_text(program, BoxStart::AtCursor, s.card.context.crew_letters, kStepCrewTop);
    draw_speed_box(program);
    draw_weapon_table(program);
    // Fills the hit-location and damage tables for this record's layout, so it has to come before
    // the two boxes that print them.
    load_hit_tables(program);
    draw_damage_table(program);
    draw_hit_location_box(program);
    // Drawn a second time so that its text ends up on top wherever the tables printed over the
    // same places.
    draw_armor_diagram(program);
    program.wait_for_key();  // "R" and "r" restart in there: no card file then
    con.statement_hook(kStepKeyWait);
    return Block::CardFile;
}

}  // namespace taccard
