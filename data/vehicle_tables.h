// The vehicle database as the program holds it: one table per field, over vehicle
// slots 0 to 200; weapon fields by slot and weapon number 0 to 10.
#pragma once

#include "console/tables.h"

namespace taccard {

inline constexpr int kMaxWeapons = 10;

struct VehicleTables {
    // VehicleRecord: head items
    TextTable name, type_code, nation_code;
    NumberTable road_move, offroad_move, fuel_capacity, fuel_use;
    TextTable drive_code;
    NumberTable range_km, spare_number_1, spare_number_2;
    TextTable spare_text;
    // armour
    NumberTable turret_armor_front, turret_armor_side, turret_armor_rear;
    NumberTable hull_armor_front, hull_armor_side, hull_armor_rear;
    NumberTable weapon_count;
    // the numbers after the weapons
    NumberTable weight, cargo_load, crew, passengers, maintenance, price, spare_number_3, deck_armor, belly_armor;
    // the texts after them
    TextTable stabilisation, fuel_types, night_vision, radiation, feature_5, fire_control, feature_7, description,
        card_layout;

    // WeaponRecord
    TextTable2 weapon_name, weapon_code;
    NumberTable2 rate_of_fire, weapon_range;
    NumberTable2 penetration_short, penetration_medium, penetration_long, penetration_extreme;
    NumberTable2 ammo, blast_value, blast_radius, spare_range;

    // worked out while loading
    NumberTable search_match, fuel_per_10km;

    void make(Console& console, int capacity);
    void release();
};

}  // namespace taccard
