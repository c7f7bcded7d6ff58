#include "data/vehicle_loading.h"

#include <cmath>

#include "console/steps.h"

namespace taccard {

namespace {

enum Step : int {
    kStepSection = 501, kStepLoop, kStepHead, kStepEndRecord, kStepName, kStepArmor, kStepCount,
    kStepWeaponLoop, kStepWeaponHead, kStepWeaponName, kStepRocketRange, kStepPenetrations, kStepBonus,
    kStepAddBonus, kStepRocketPens, kStepWeaponTail, kStepTailNumbers, kStepDeck, kStepBelly, kStepTailTexts,
    kStepSpartan, kStepStabilisation, kStepMaintenance, kStepFuelUse, kStepFuelRange, kStepUpperName,
    kStepSearch, kStepFinish,
};

const char* stabilisation_sentence(const std::string& stored) {
    if (stored == "Good") return "Good stabilisation, no negative DM for firing on the move.";
    if (stored == "Fair") return "Fair stabilisation, -1 for firing on the move.";
    if (stored == "Stab" || stored.empty()) return "No stabilisation, -2 for firing on the move.";
    return nullptr;
}

}  // namespace

void load_vehicle_database(Console& con, DataReader& r, std::size_t section, float capacity,
                           const std::string& search_text, VehicleTables& t, VehicleLoadState& v,
                           float& record_index) {
    r.move_to(section);
    con.statement_hook(kStepSection);
    const float last_record = capacity;  // the loop's bound is taken when it starts
    for (record_index = 1; record_index <= last_record; record_index += 1) {
        const float i = record_index;
        con.statement_hook(kStepLoop);
        r.read_string(t.name, i);
        r.read_string(t.type_code, i);
        r.read_string(t.nation_code, i);
        r.read_number(t.road_move, i);
        r.read_number(t.offroad_move, i);
        r.read_number(t.fuel_capacity, i);
        r.read_number(t.fuel_use, i);
        r.read_string(t.drive_code, i);
        r.read_number(t.range_km, i);
        r.read_number(t.spare_number_1, i);
        r.read_number(t.spare_number_2, i);
        r.read_string(t.spare_text, i);
        con.statement_hook(kStepHead);

        if (t.name.get(i) == "XXX") {
            v.vehicle_count = i - 1;
            record_index = capacity;
            con.print_number_item(v.vehicle_count);
            con.end_line();
            con.statement_hook(kStepEndRecord);
        } else {
            print_line_step(con, t.name.get(i), kStepName);
            r.read_number(t.turret_armor_front, i);
            r.read_number(t.turret_armor_side, i);
            r.read_number(t.turret_armor_rear, i);
            r.read_number(t.hull_armor_front, i);
            r.read_number(t.hull_armor_side, i);
            r.read_number(t.hull_armor_rear, i);
            con.statement_hook(kStepArmor);
            r.read_number(t.weapon_count, i);
            con.statement_hook(kStepCount);
            if (t.weapon_count.get(i) != 0) {
                const float weapons = t.weapon_count.get(i);
                con.statement_hook(kStepWeaponLoop);
                for (v.weapon_index = 1; v.weapon_index <= weapons; v.weapon_index += 1) {
                    const float j = v.weapon_index;
                    r.read_string(t.weapon_name, i, j);
                    r.read_string(t.weapon_code, i, j);
                    r.read_number(t.rate_of_fire, i, j);
                    r.read_number(t.weapon_range, i, j);
                    con.statement_hook(kStepWeaponHead);
                    print_line_step(con, t.weapon_name.get(i, j), kStepWeaponName);
                    if (t.weapon_code.get(i, j) == "R") t.weapon_range.set(i, j, t.weapon_range.get(i, j) / 8);
                    con.statement_hook(kStepRocketRange);
                    r.read_number(t.penetration_short, i, j);
                    r.read_number(t.penetration_medium, i, j);
                    r.read_number(t.penetration_long, i, j);
                    r.read_number(t.penetration_extreme, i, j);
                    r.read_number(t.ammo, i, j);
                    con.statement_hook(kStepPenetrations);
                    v.pen_bonus = 0;
                    if (t.weapon_code.get(i, j) != "x") v.pen_bonus = 7;
                    con.statement_hook(kStepBonus);
                    for (NumberTable2* pen : {&t.penetration_short, &t.penetration_medium, &t.penetration_long,
                                              &t.penetration_extreme}) {
                        pen->set(i, j, pen->get(i, j) + v.pen_bonus);
                        con.statement_hook(kStepAddBonus);
                    }
                    if (t.weapon_code.get(i, j) == "R") {
                        const float shortest = t.penetration_short.get(i, j);
                        t.penetration_medium.set(i, j, shortest);
                        t.penetration_long.set(i, j, shortest);
                        t.penetration_extreme.set(i, j, shortest);
                    }
                    con.statement_hook(kStepRocketPens);
                    r.read_number(t.blast_value, i, j);
                    r.read_number(t.blast_radius, i, j);
                    r.read_number(t.spare_range, i, j);
                    con.statement_hook(kStepWeaponTail);
                }
            }

            // read_vehicle_tail
            r.read_number(t.weight, i);
            r.read_number(t.cargo_load, i);
            r.read_number(t.crew, i);
            r.read_number(t.passengers, i);
            r.read_number(t.maintenance, i);
            r.read_number(t.price, i);
            r.read_number(t.spare_number_3, i);
            r.read_number(t.deck_armor, i);
            r.read_number(t.belly_armor, i);
            con.statement_hook(kStepTailNumbers);
            if (t.deck_armor.get(i) == 0) t.deck_armor.set(i, con.to_int16(t.hull_armor_rear.get(i) / 2));
            con.statement_hook(kStepDeck);
            if (t.belly_armor.get(i) == 0) t.belly_armor.set(i, con.to_int16(t.hull_armor_rear.get(i) / 2));
            con.statement_hook(kStepBelly);
            r.read_string(t.stabilisation, i);
            r.read_string(t.fuel_types, i);
            r.read_string(t.night_vision, i);
            r.read_string(t.radiation, i);
            r.read_string(t.feature_5, i);
            r.read_string(t.fire_control, i);
            r.read_string(t.feature_7, i);
            r.read_string(t.description, i);
            r.read_string(t.card_layout, i);
            con.statement_hook(kStepTailTexts);

            // apply_load_rules on the tail
            if (t.crew.get(i) == 3 && t.passengers.get(i) == 4) {
                t.crew.set(i, 4);
                t.passengers.set(i, 0);
            }
            con.statement_hook(kStepSpartan);
            if (const char* sentence = stabilisation_sentence(t.stabilisation.get(i))) t.stabilisation.set(i, sentence);
            con.statement_hook(kStepStabilisation);
            v.derived_maintenance = std::floor(t.maintenance.get(i) / 7 + t.weight.get(i) / 20);
            if (v.derived_maintenance < 1) v.derived_maintenance = 1;
            t.maintenance.set(i, v.derived_maintenance);
            con.statement_hook(kStepMaintenance);
            t.fuel_per_10km.set(i, t.fuel_use.get(i) / t.road_move.get(i) * 5);
            con.statement_hook(kStepFuelUse);
            if (t.range_km.get(i) > 0) t.fuel_per_10km.set(i, t.fuel_capacity.get(i) / t.range_km.get(i) * 10);
            con.statement_hook(kStepFuelRange);

            // matches_search
            v.upper_name = con.upper_case(t.name.get(i));
            v.upper_name_length = static_cast<float>(v.upper_name.size());
            con.statement_hook(kStepUpperName);
            for (v.inner_index = 1; v.inner_index <= v.upper_name_length; v.inner_index += 1) {
                if (con.middle_part(v.upper_name, v.inner_index, static_cast<float>(search_text.size())) ==
                    search_text)
                    t.search_match.set(i, 1);
                con.statement_hook(kStepSearch);
            }
        }

        // finish_vehicle_record
        if (v.vehicle_count == 0) v.vehicle_count = capacity;
        con.statement_hook(kStepFinish);
    }
}

}  // namespace taccard
