/*
 * Makes and releases the vehicle tables as one set. Both operations walk the same list in
 * each_table and differ only in the callables they pass, so what is made is also what is released.
 */
#include "data/vehicle_tables.h"

namespace taccard {

namespace {
// Calls `one` on the tables with a slot per vehicle and `two` on those with a slot per vehicle and
// weapon. A table added to VehicleTables has to be entered here too, or neither make nor release
// reaches it.
template <typename F>
void each_table(VehicleTables& t, F&& one, auto&& two) {
    for (TextTable* x : {&t.name, &t.type_code, &t.nation_code, &t.drive_code, &t.spare_text, &t.stabilisation,
                         &t.fuel_types, &t.night_vision, &t.radiation, &t.feature_5, &t.fire_control, &t.feature_7,
                         &t.description, &t.card_layout})
        one(*x);
    for (NumberTable* x : {&t.road_move, &t.offroad_move, &t.fuel_capacity, &t.fuel_use, &t.range_km,
                           &t.spare_number_1, &t.spare_number_2, &t.turret_armor_front, &t.turret_armor_side,
                           &t.turret_armor_rear, &t.hull_armor_front, &t.hull_armor_side, &t.hull_armor_rear,
                           &t.weapon_count, &t.weight, &t.cargo_load, &t.crew, &t.passengers, &t.maintenance,
                           &t.price, &t.spare_number_3, &t.deck_armor, &t.belly_armor, &t.search_match,
                           &t.fuel_per_10km})
        one(*x);
    for (TextTable2* x : {&t.weapon_name, &t.weapon_code}) two(*x);
    for (NumberTable2* x : {&t.rate_of_fire, &t.weapon_range, &t.penetration_short, &t.penetration_medium,
                            &t.penetration_long, &t.penetration_extreme, &t.ammo, &t.blast_value, &t.blast_radius,
                            &t.spare_range})
        two(*x);
}
}  // namespace

void VehicleTables::make(Console& console, int capacity) {
    // The callables take auto& because each is used on both text and number tables. Only the
    // second kind gets the extra kMaxWeapons dimension.
    each_table(
        *this, [&](auto& table) { table.make(console, capacity); },
        [&](auto& table) { table.make(console, capacity, kMaxWeapons); });
}

void VehicleTables::release() {
    each_table(*this, [](auto& table) { table.release(); }, [](auto& table) { table.release(); });
}

}  // namespace taccard
