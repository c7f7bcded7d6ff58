// A program with one made-up vehicle in slot 1, ready for its card: the tables
// made and the constants set as the search prompt sets them.
#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "console/cp437.h"
#include "tests/unit/test_console.h"

namespace taccard::testing {

struct FixtureWeapon {
    std::string name;
    std::string code = "C";
    float rate_of_fire = 1, range = 400;
    // In the order short, medium, long, extreme; put copies them to the four penetration tables by
    // index.
    float pens[4] = {117, 117, 117, 117};
    float blast = 0, radius = 0;
};

struct FixtureVehicle {
    std::string name = "Test tank";
    std::string type = "MBT";
    std::string drive = "T6";
    std::string layout = "TUR";
    std::string fire_control = "6";
    float road = 150, offroad = 130;
    float crew = 4, passengers = 0;
    // Armour chosen for small ratings: 4 rates 5, 10 rates 7.
    float tf = 10, ts = 4, tr = 4, hf = 10, hs = 4, hr = 4, deck = 4, belly = 4;
    // One weapon by default, so a test that wants none has to clear the vector first.
    std::vector<FixtureWeapon> weapons = {{"85 mm APCR"}};
};

// The armour value whose rating is `rating` (the lowest value of its rung).
inline float armor_for_rating(int rating) {
    // Above rating 9 the rungs are 40 apart: 10 gives 80, 99 gives 3640 and 120 gives 4480. The
    // table covers 0 to 9 only, so a negative rating must not be passed.
    static constexpr float kLow[] = {0, 0.2f, 1, 2, 3, 4, 6, 10, 20, 30};
    return rating <= 9 ? kLow[rating] : static_cast<float>(rating - 8) * 40;
}

struct CardFixture {
    explicit CardFixture(const FixtureVehicle& v = {}, std::string_view keys = "") : t(keys), p(t.con) {
        ProgramState& s = p.state();
        s.kVehicleCapacity = 200;
        // The tables have to exist before put writes slot 1, so this comes ahead of it.
        s.vehicles.make(t.con, 200);
        s.kRangeDivisor = 2;
        s.kCardFileSuffix = " ASGQM";
        s.kArmorScale = 1;
        s.kHitTableNameWidth = 12;
        s.record_index = 1;
        s.last_key = " ";
        put(v);
    }

    // Overwrites slot 1 and can be called again after construction. Weapon slots past the new
    // count keep their earlier contents, since only v.weapons.size() of them are written.
    void put(const FixtureVehicle& v) {
        VehicleTables& t = p.state().vehicles;
        t.name.set(1, v.name);
        t.type_code.set(1, v.type);
        t.drive_code.set(1, v.drive);
        t.card_layout.set(1, v.layout);
        t.fire_control.set(1, v.fire_control);
        t.road_move.set(1, v.road);
        t.offroad_move.set(1, v.offroad);
        t.crew.set(1, v.crew);
        t.passengers.set(1, v.passengers);
        t.turret_armor_front.set(1, v.tf);
        t.turret_armor_side.set(1, v.ts);
        t.turret_armor_rear.set(1, v.tr);
        t.hull_armor_front.set(1, v.hf);
        t.hull_armor_side.set(1, v.hs);
        t.hull_armor_rear.set(1, v.hr);
        t.deck_armor.set(1, v.deck);
        t.belly_armor.set(1, v.belly);
        t.weapon_count.set(1, static_cast<float>(v.weapons.size()));
        for (std::size_t j = 0; j < v.weapons.size(); ++j) {
            const FixtureWeapon& w = v.weapons[j];
            // The tables count weapons from 1 and take the index as a float, so element 0 of the
            // vector becomes weapon 1.
            const float n = static_cast<float>(j + 1);
            t.weapon_name.set(1, n, w.name);
            t.weapon_code.set(1, n, w.code);
            t.rate_of_fire.set(1, n, w.rate_of_fire);
            t.weapon_range.set(1, n, w.range);
            t.penetration_short.set(1, n, w.pens[0]);
            t.penetration_medium.set(1, n, w.pens[1]);
            t.penetration_long.set(1, n, w.pens[2]);
            t.penetration_extreme.set(1, n, w.pens[3]);
            t.blast_value.set(1, n, w.blast);
            t.blast_radius.set(1, n, w.radius);
        }
    }

    ProgramState& s() { return p.state(); }
    // Screen columns `from` to `to` of a row, as UTF-8.
    std::string cols(int row, int from, int to) const {
        // Both ends are included. A box-drawing character takes three bytes in UTF-8, so the
        // result can have more bytes than columns.
        std::string out;
        for (int c = from; c <= to; ++c) append_utf8(out, cp437_to_unicode(t.con.screen().cell(row, c).ch));
        return out;
    }

    // Declared ahead of p because members are constructed in declaration order and p is built on
    // t.con.
    TestConsole t;
    Program p;
};

}  // namespace taccard::testing
