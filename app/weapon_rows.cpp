/*
 * Works out the values of one weapon's row and hands them to the caller's writing routines. The
 * vehicle and weapon indexes must be set first; begin_weapon_row then fills the band base and the
 * ratings that write_range_bands reads, and the results stay in the shared weapon row state.
 */
#include "app/weapon_rows.h"

#include "app/armor_rating.h"
#include "app/program.h"

namespace taccard {

namespace {

// The pointer to member lets one loop pick the rating field of each band.
struct RangeBand {
    float multiplier;
    float WeaponRowState::*penetration;
};
constexpr RangeBand kRangeBands[] = {
    {1, &WeaponRowState::band_pen_short},
    {2, &WeaponRowState::band_pen_medium},
    {4, &WeaponRowState::band_pen_long},
    {8, &WeaponRowState::band_pen_extreme},
};

}  // namespace

void begin_weapon_row(Program& program, float name_width, int first_step) {
    ProgramState& s = program.state();
    WeaponRowState& w = s.card.weapon;
    Console& con = program.console();
    const VehicleTables& t = s.vehicles;
    const float i = s.record_index, j = w.weapon_index;
    w.weapon_cell_name = con.left_part(t.weapon_name.get(i, j), name_width);
    con.statement_hook(first_step);
    w.band_base = t.weapon_range.get(i, j) / s.kRangeDivisor;
    con.statement_hook(first_step + 1);
    // No floor and no cap: the ratings as the ladder gives them.
    w.band_pen_short = card_rating(s, t.penetration_short.get(i, j));
    w.band_pen_medium = card_rating(s, t.penetration_medium.get(i, j));
    w.band_pen_long = card_rating(s, t.penetration_long.get(i, j));
    w.band_pen_extreme = card_rating(s, t.penetration_extreme.get(i, j));
    con.statement_hook(first_step + 2);
}

void write_range_bands(Program& program, void (*write_distance)(Program&), void (*write_penetration)(Program&),
                       int first_step) {
    WeaponRowState& w = program.state().card.weapon;
    Console& con = program.console();
    // Divides the stored base in place, so each call needs a fresh begin_weapon_row before it. A
    // base of 50 becomes 5 and gives the distances 5, 10, 20 and 40.
    w.band_base = w.band_base / 10;
    con.statement_hook(first_step);
    for (const RangeBand& band : kRangeBands) {
        w.band_distance = w.band_base * band.multiplier;
        con.statement_hook(first_step + 1);
        write_distance(program);
        // The writing routine receives only the program, so the rating has to be stored before the
        // call.
        w.band_penetration = w.*band.penetration;
        con.statement_hook(first_step + 2);
        write_penetration(program);
    }
}

void take_blast_values(ProgramState& s) {
    WeaponRowState& w = s.card.weapon;
    const float i = s.record_index, j = w.weapon_index;
    w.blast_radius_shown = s.vehicles.blast_radius.get(i, j) / s.kRangeDivisor;
    w.blast_check = s.vehicles.blast_value.get(i, j);
    // Drops the value just read unless the code is exactly a capital C; the radius is kept either
    // way.
    if (s.vehicles.weapon_code.get(i, j) != "C") w.blast_check = 0;
}

}  // namespace taccard
