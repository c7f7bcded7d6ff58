/*
 * Lists the vehicles one row at a time and waits for a key after each. Three loops, over type
 * initial, name initial and slot, go through the table once per pair of initials, which groups the
 * rows without sorting. The position is kept in the program state, the bounds and row values in
 * ListState. A slot that passes the filter is worked out, then printed, and its key either opens
 * the card or moves the list on. Steps end in the statement hook, which reports a pending error
 * and clears it; until then the console's printing and text calls do nothing.
 */
#include "app/vehicle_list.h"

#include <cmath>

#include "app/armor_rating.h"
#include "app/program.h"
#include "app/step_numbers.h"
#include "console/steps.h"

namespace taccard {

namespace {

// Step numbers shown in the error dialog.
enum Step : int {
    // Each group starts at a fixed offset and counts up by one: the header from 601, the loops
    // from 611, the filter from 621. An inserted step renumbers only the rest of its own group.
    kStepHeaderClear = steps::kList.first, kStepHeaderCount, kStepHeaderKeys, kStepHeaderBlank1, kStepHeaderRestart,
    kStepHeaderBlank2, kStepHeaderLabels, kStepHeaderBlank3,
    kStepTypeLoop = steps::kList.first + 10, kStepNameLoop, kStepSlotLoop, kStepNextSlot, kStepNextName, kStepNextType,
    kStepFilterType = steps::kList.first + 20, kStepFilterName, kStepFilterGrav, kStepFilterHover, kStepFilterDescription,
    kStepFilterRange, kStepFilterSearch,
    // This group runs from 631 to 649 and the next starts at 651, so there is room for one more
    // step; a second would silently share 651 with kStepPrintName.
    kStepRowName = steps::kList.first + 30, kStepRowTravelRoad, kStepRowTravelOffroad, kStepRowCombatRoad, kStepRowCombatOffroad,
    kStepRowDriveLetter, kStepRowFrontInput, kStepRowFrontRate, kStepRowFrontFloor, kStepRowSideInput,
    kStepRowSideRate, kStepRowSideCap, kStepRowRearInput, kStepRowRearRate, kStepRowRearCap, kStepRowPenInput,
    kStepRowPenBonus, kStepRowPenRate, kStepRowRange,
    kStepPrintName = steps::kList.first + 50, kStepPrintMaintenance, kStepPrintTravel, kStepPrintDriveLetter, kStepPrintCombat,
    kStepPrintRatings, kStepPrintFuel, kStepPrintAttack, kStepRocketTest, kStepRocketInput, kStepRocketRate,
    kStepRocketRange, kStepPrintRocket, kStepRowEnd,
    kStepKeyWait = steps::kList.first + 70, kStepKeyChoice,
    kStepEndPrint = steps::kList.first + 80, kStepEndKeyWait, kStepListEnd
};
// Compares only the last number in use, 682, with 699. Groups that run into each other are not
// caught here.
static_assert(kStepListEnd - 1 <= steps::kList.last);

// Starts the slot loop, record_index from 1 to the capacity; false when it has no round at all.
bool start_slot_loop(Program& program) {
    ListState& list = program.state().list;
    ProgramState& s = program.state();
    s.record_index = 1;
    list.last_record_index = s.kVehicleCapacity;
    program.console().statement_hook(kStepSlotLoop);
    // False only when the capacity is below 1; the callers then go on to the next initial.
    return s.record_index <= list.last_record_index;
}

// Starts the name-initial loop, A to Z.
void start_name_loop(Program& program) {
    ListState& list = program.state().list;
    program.state().name_letter = 65;
    list.last_name_letter = 90;
    program.console().statement_hook(kStepNameLoop);
}

// Starts the type-initial loop, A to Z.
void start_type_loop(Program& program) {
    ListState& list = program.state().list;
    program.state().type_letter = 65;
    list.last_type_letter = 90;
    program.console().statement_hook(kStepTypeLoop);
}

// Steps the name-initial loop on, and the type-initial loop when the name initials are done.
// The letters count on from whatever a key left in them.
bool next_name_letter(Program& program) {
    ListState& list = program.state().list;
    ProgramState& s = program.state();
    Console& con = program.console();
    for (;;) {
        s.name_letter += 1;
        con.statement_hook(kStepNextName);
        // Past the last name initial the type initial moves on and the names start again: after
        // type A, name Z comes type B, name A, slot 1. After type Z, name Z the list is done.
        if (s.name_letter > list.last_name_letter) {
            s.type_letter += 1;
            con.statement_hook(kStepNextType);
            if (s.type_letter > list.last_type_letter) return false;
            start_name_loop(program);
        }
        if (start_slot_loop(program)) return true;
    }
}

}  // namespace

void list_header(Program& program) {
    Console& con = program.console();
    con.clear_screen();
    con.statement_hook(kStepHeaderClear);
    con.print_number_item(program.state().load.vehicle_count);
    con.end_line();
    con.statement_hook(kStepHeaderCount);
    print_line_step(con, " SPACE = Open TAC card, after opening press any key to generate a file as DOC", kStepHeaderKeys);
    print_line_step(con, "", kStepHeaderBlank1);
    print_line_step(con, " R     = Restart", kStepHeaderRestart);
    print_line_step(con, "", kStepHeaderBlank2);
    print_line_step(con, " TYP Name                  Mnt Trav Cmbt   F/S/R Fuel  U At/SR C    AT Rockets",
               kStepHeaderLabels);
    print_line_step(con, "", kStepHeaderBlank3);
}

// Initials are compared as single characters and with case, so a name that starts with a digit or
// a small letter matches none of A to Z. An empty text does not match either, since char_string
// gives one character.
bool passes_list_filter(Program& program, float i) {
    ProgramState& s = program.state();
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    // Each test is a step of its own; the first that fails skips the slot.
    const bool type_ok = con.left_part(t.type_code.get(i), 1) == con.char_string(s.type_letter);
    // The hook runs before the return, so an error raised by the test is reported under this step
    // even when the slot is skipped.
    con.statement_hook(kStepFilterType);
    if (!type_ok) return false;
    const bool name_ok = con.left_part(t.name.get(i), 1) == con.char_string(s.name_letter);
    con.statement_hook(kStepFilterName);
    if (!name_ok) return false;
    const bool not_grav = con.left_part(t.drive_code.get(i), 1) != "G";
    con.statement_hook(kStepFilterGrav);
    if (!not_grav) return false;
    const bool not_hover = con.left_part(t.drive_code.get(i), 1) != "H";
    con.statement_hook(kStepFilterHover);
    if (!not_hover) return false;
    const bool described = t.description.get(i).size() >= 10;
    con.statement_hook(kStepFilterDescription);
    if (!described) return false;
    const bool has_range = t.range_km.get(i) != 0;
    con.statement_hook(kStepFilterRange);
    if (!has_range) return false;
    // Unless list_all is exactly 1, a slot needs a nonzero search_match to be shown.
    const bool searched = s.list_all == 1 || t.search_match.get(i) != 0;
    con.statement_hook(kStepFilterSearch);
    return searched;
}

namespace {

// The row's values: travel and combat moves, the three armour ratings, the attack rating and range.
void work_out_list_row(Program& program, float i) {
    ProgramState& s = program.state();
    ListState& l = s.list;
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;

    l.list_name = con.left_part(t.name.get(i), l.kListNameWidth);
    con.statement_hook(kStepRowName);
    // Each move is rounded down from the stored value: a road move of 100 gives 100 / 28 = 3 for
    // travel and, below, 100 / 14 = 7 for combat, not twice 3.
    l.travel_road = std::floor(t.road_move.get(i) / l.kTravelDivisor);
    con.statement_hook(kStepRowTravelRoad);
    l.travel_offroad = std::floor(t.offroad_move.get(i) / l.kTravelDivisor);
    con.statement_hook(kStepRowTravelOffroad);
    l.combat_road = std::floor(t.road_move.get(i) / l.kCombatDivisor);
    con.statement_hook(kStepRowCombatRoad);
    l.combat_offroad = std::floor(t.offroad_move.get(i) / l.kCombatDivisor);
    con.statement_hook(kStepRowCombatOffroad);
    l.drive_letter = con.left_part(t.drive_code.get(i), 1);
    con.statement_hook(kStepRowDriveLetter);

    // Front, side and rear are rated on the mean of turret and hull.
    s.armor.rating_input = (t.turret_armor_front.get(i) + t.hull_armor_front.get(i)) / 2;
    con.statement_hook(kStepRowFrontInput);
    // The rating takes its input from s.armor and leaves its result there, so the input has to be
    // set before the call and the output copied out before the next one.
    armor_rating(s);
    l.front_rating = s.armor.rating_output;
    con.statement_hook(kStepRowFrontRate);
    // The front has a floor but no cap; its picture has two places.
    if (l.front_rating < 1) l.front_rating = 1;
    con.statement_hook(kStepRowFrontFloor);
    s.armor.rating_input = (t.turret_armor_side.get(i) + t.hull_armor_side.get(i)) / 2;
    con.statement_hook(kStepRowSideInput);
    armor_rating(s);
    l.side_rating = s.armor.rating_output;
    con.statement_hook(kStepRowSideRate);
    // Side and rear are capped but have no floor. The row's picture gives each of them one place,
    // so a rating of 12 is shown as 9.
    if (l.side_rating > 9) l.side_rating = 9;
    con.statement_hook(kStepRowSideCap);
    s.armor.rating_input = (t.turret_armor_rear.get(i) + t.hull_armor_rear.get(i)) / 2;
    con.statement_hook(kStepRowRearInput);
    armor_rating(s);
    l.rear_rating = s.armor.rating_output;
    con.statement_hook(kStepRowRearRate);
    if (l.rear_rating > 9) l.rear_rating = 9;
    con.statement_hook(kStepRowRearCap);

    // At: weapon 1's short-range penetration, with a further 7 for every code but
    // "x" (on top of the 7 the load already gave it). SR: its range in tens.
    s.armor.rating_input = t.penetration_short.get(i, 1);
    con.statement_hook(kStepRowPenInput);
    // A penetration of 30 is rated as 37. The code is compared with case, so a capital X gets the
    // 7 too.
    if (t.weapon_code.get(i, 1) != "x") s.armor.rating_input = s.armor.rating_input + 7;
    con.statement_hook(kStepRowPenBonus);
    armor_rating(s);
    l.list_pen_rating = s.armor.rating_output;
    con.statement_hook(kStepRowPenRate);
    l.list_weapon_range = t.weapon_range.get(i, 1) / 10;
    con.statement_hook(kStepRowRange);
}

// The printed row up to the rocket column: text items and plain picture output, never positioned.
void print_list_row(Program& program, float i) {
    ProgramState& s = program.state();
    const ListState& l = s.list;
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    // The blanks fill the name up to 22 characters, so that the columns after it line up: a name
    // of 7 characters is followed by 15 blanks.
    ScreenStep(con)
        .item(" ")
        .item(l.list_name)
        .blanks(l.kListNameWidth - text_length(l.list_name))
        .item(t.type_code.get(i))
        .item(" ")
        .end(kStepPrintName);
    ScreenStep(con).picture("##", {t.maintenance.get(i)}).end(kStepPrintMaintenance);
    ScreenStep(con).picture("###/#", {l.travel_road, l.travel_offroad}).end(kStepPrintTravel);
    ScreenStep(con).item(l.drive_letter).end(kStepPrintDriveLetter);
    ScreenStep(con).picture("###/#", {l.combat_road, l.combat_offroad}).end(kStepPrintCombat);
    ScreenStep(con).picture("  ## # #", {l.front_rating, l.side_rating, l.rear_rating}).end(kStepPrintRatings);
    ScreenStep(con).picture("##### ##", {t.fuel_capacity.get(i), t.fuel_per_10km.get(i)}).end(kStepPrintFuel);
    // The rocket column overwrites the rating and range shown here, so this step has to come
    // before it.
    ScreenStep(con)
        .picture(" ##/## #", {l.list_pen_rating, l.list_weapon_range, t.crew.get(i)})
        .end(kStepPrintAttack);
}

// The rocket column: only when the last weapon is a rocket, rated without any extra.
void print_rocket_column(Program& program, float i) {
    ProgramState& s = program.state();
    ListState& l = s.list;
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    // The weapon count also serves as the index of the last weapon. If a vehicle's only weapon is
    // a rocket, it fills both the At/SR column and this one.
    const float last = t.weapon_count.get(i);
    const bool rocket = t.weapon_code.get(i, last) == "R";
    con.statement_hook(kStepRocketTest);
    if (!rocket) return;
    // A penetration of 30 is rated as 30 here, while the At column would rate it as 37.
    s.armor.rating_input = t.penetration_short.get(i, last);
    con.statement_hook(kStepRocketInput);
    armor_rating(s);
    l.list_pen_rating = s.armor.rating_output;
    con.statement_hook(kStepRocketRate);
    l.list_weapon_range = t.weapon_range.get(i, last) / 10;
    con.statement_hook(kStepRocketRange);
    ScreenStep(con)
        .picture("  R## /## x##", {l.list_pen_rating, l.list_weapon_range, t.ammo.get(i, last)})
        .end(kStepPrintRocket);
}

}  // namespace

void print_vehicle_list_row(Program& program, float i) {
    work_out_list_row(program, i);
    print_list_row(program, i);
    print_rocket_column(program, i);
    // Ends the line for rows with and without a rocket column, since the steps before leave the
    // cursor on the row.
    ScreenStep(program.console()).line_end().end(kStepRowEnd);
}

// Space, P and p open the card; after another key that comes back from the wait, the list goes on.
bool list_row_key(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    program.wait_for_key();  // "R" and "r" restart in there; capitals move the letters
    con.statement_hook(kStepKeyWait);
    const bool open = s.last_key == " " || con.upper_case(s.last_key) == "P";
    con.statement_hook(kStepKeyChoice);
    return open;
}

bool next_list_entry(Program& program) {
    ListState& list = program.state().list;
    ProgramState& s = program.state();
    s.record_index += 1;
    program.console().statement_hook(kStepNextSlot);
    if (s.record_index <= list.last_record_index) return true;
    return next_name_letter(program);
}

Block list_vehicles(Program& program) {
    ProgramState& s = program.state();
    Console& con = program.console();
    list_header(program);
    start_type_loop(program);
    start_name_loop(program);
    bool more = start_slot_loop(program) || next_name_letter(program);
    while (more) {
        // If no key moves the letters, each slot is tested once per pair of initials, 26 x 26 =
        // 676 times. Within a pair the rows keep the slot order.
        if (passes_list_filter(program, s.record_index)) {
            print_vehicle_list_row(program, s.record_index);
            // Leaves with record_index still on the chosen vehicle, so the card can take it from
            // the program state.
            if (list_row_key(program)) return Block::CardSetup;
        }
        more = next_list_entry(program);
    }

    print_line_step(con, " END", kStepEndPrint);
    program.wait_for_key();
    con.statement_hook(kStepEndKeyWait);
    // Control must not come back from this call, as no Block is returned after it.
    program.restart_program();
}

}  // namespace taccard
