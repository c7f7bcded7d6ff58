/*
 * Checks how vehicle records are read from data text into the tables and which rules change their
 * values on the way. Most tests join short records and an end record into one stream and build a
 * Load, whose constructor runs the loader. They then compare the tables, the vehicle count, the
 * data position or the rows printed meanwhile. Expected numbers are those after the rules, so they
 * often differ from the text. The last test reaches the built-in records through the menu and
 * search prompt instead.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "console/number_text.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

// Items have no labels, so their position alone gives their meaning. Turret armour 5,05,03 and
// hull armour 6,4,3 are followed by the weapon count 3, which says how many groups of twelve items
// come before the weight.
const char kBmp30[] =
    "\"BMP - 30 IFV\",\"IFV\",\"BU\",130,85,540,221,\"T3\",0575,0,0,\"\",5,05,03,6,4,3,3,"
    "\" 30 mm AC API    \",\"C\",5,250,5,1,-2,-2,500,1,3,250,"
    "\"PK MG\",\"x\",5,125,2,2,1,0,2000,1,2,125,"
    "\"AT-3 Sagger\",\"R\",.333,3000,70,0,0,0,4,6,5,3000,"
    "15.2,.7,3,7,5,150000,7,0,0,"
    "\"\",\"D,A\",\"Active/Passive IR, Headlights\",\"Enclosed\",\"5\",\"6\",\"7\","
    "\"Modified BMP-23 with the turret taken directly from the BMP-2.\",\"CIH\",";

// Holds only the head items of a record, so the loader has to recognise "XXX" before it goes on to
// armour and weapons.
const char kEndRecord[] = "\"XXX\",\",MBT\",\"US\",0,0,0,0,\"T6\",0000,0,0,\"\",";

// A small record whose fields a test can set.
struct Rec {
    std::string name = "Test car";
    // With range 0 the loader works out fuel per 10 km from fuel_use and road; with a range given
    // it uses fuel_capacity and that range.
    std::string road = "220", fuel_capacity = "60", fuel_use = "20", range = "0";
    std::string hull_rear = "1";
    // Must end with a comma when not empty, because text() puts the weight straight behind it.
    // weapon_count has to equal the number of groups, or the later items are read into the wrong
    // fields.
    std::string weapons;  // the weapon records' items
    int weapon_count = 0;
    std::string weight = ".75", crew = "2", passengers = "0", maintenance = "3", deck = "0", belly = "0";
    std::string stabilisation;

    // Numbers are kept as strings so a test can give them in the form the data uses, such as ".75"
    // or "0320". The comma at the end lets records be joined by plain concatenation.
    std::string text() const {
        return "\"" + name + "\",\"LCV\",\"US\"," + road + ",70," + fuel_capacity + "," + fuel_use + ",\"W2\"," +
               range + ",0,0,\"\",0,0,0,1,1," + hull_rear + "," + std::to_string(weapon_count) + "," + weapons +
               weight + ",.08," + crew + "," + passengers + "," + maintenance + ",15000,0," + deck + "," + belly +
               ",\"" + stabilisation + "\",\"D,G,A\",\"Headlights\",\"\",\"5\",\"6\",\"7\",\"A small test car.\",\"VEH\",";
    }
};

// pens carries all four penetration values, separated by commas. The range is written twice: first
// as the weapon's range, which the loader may convert, and last as the spare range.
std::string weapon(const std::string& name, const std::string& code, const std::string& range,
                   const std::string& pens) {
    return "\"" + name + "\",\"" + code + "\",1," + range + "," + pens + ",100,1,2," + range + ",";
}

struct Load {
    // Members are built in the order they are declared, so stream is filled before source() reads
    // it for p. Moving p above stream would break this.
    explicit Load(std::string stream_text, std::string search = "") : stream(std::move(stream_text)), p(t.con, source()) {
        auto& s = p.state();
        s.kVehicleCapacity = 200;
        s.vehicles.make(t.con, 200);
        // Has to be set before the load, because marking the matches is part of loading.
        s.search_text = std::move(search);
        load_vehicle_database(p);
    }
    DataSource source() const { return DataSource{stream, DataSections{0, 0, 0, 0}}; }
    VehicleTables& v() { return p.state().vehicles; }
    TestConsole t;
    std::string stream;
    Program p;
};

TEST(VehicleLoading, TheBmp30WorkedExample) {
    Load l(std::string(kBmp30) + kEndRecord, "BMP");
    auto& v = l.v();
    EXPECT_EQ(l.t.con.pending_error(), 0);
    EXPECT_EQ(l.p.state().load.vehicle_count, 1);
    EXPECT_EQ(v.name.get(1), "BMP - 30 IFV");
    EXPECT_EQ(v.range_km.get(1), 575);
    EXPECT_EQ(v.turret_armor_side.get(1), 5);
    struct W {
        int j;
        float range, s, m, l, e;
    };
    // Weapon 1 gains 7 throughout, from 5,1,-2,-2 to 12,8,5,5. Weapon 2 has code "x" and stays as
    // stored. Weapon 3 is a rocket: its range is 3000 / 8 = 375, and 70 + 7 fills all four values.
    for (const W w : {W{1, 250, 12, 8, 5, 5}, W{2, 125, 2, 2, 1, 0}, W{3, 375, 77, 77, 77, 77}}) {
        const float j = static_cast<float>(w.j);
        EXPECT_EQ(v.weapon_range.get(1, j), w.range) << w.j;
        EXPECT_EQ(v.penetration_short.get(1, j), w.s) << w.j;
        EXPECT_EQ(v.penetration_medium.get(1, j), w.m) << w.j;
        EXPECT_EQ(v.penetration_long.get(1, j), w.l) << w.j;
        EXPECT_EQ(v.penetration_extreme.get(1, j), w.e) << w.j;
    }
    EXPECT_EQ(v.weapon_name.get(1, 1), " 30 mm AC API    ");
    // The spare range keeps the stored 3000, although the rocket's weapon range was divided by 8.
    EXPECT_EQ(v.spare_range.get(1, 3), 3000);
    // Deck and belly are stored as 0, so each becomes half the hull rear of 3, with 1.5 rounded to
    // 2.
    EXPECT_EQ(v.deck_armor.get(1), 2);
    EXPECT_EQ(v.belly_armor.get(1), 2);
    EXPECT_EQ(v.crew.get(1), 3);
    EXPECT_EQ(v.passengers.get(1), 7);
    EXPECT_EQ(v.stabilisation.get(1), "No stabilisation, -2 for firing on the move.");
    EXPECT_EQ(v.maintenance.get(1), 1);
    // Comes from capacity and range, 540 / 575 x 10, and is compared exactly in single precision.
    EXPECT_EQ(v.fuel_per_10km.get(1), 9.391304f);
    EXPECT_EQ(v.search_match.get(1), 1);
    EXPECT_EQ(v.description.get(1), "Modified BMP-23 with the turret taken directly from the BMP-2.");
    EXPECT_EQ(v.card_layout.get(1), "CIH");
    // The end record's head items land in the next slot.
    EXPECT_EQ(v.name.get(2), "XXX");
    EXPECT_EQ(v.type_code.get(2), ",MBT");
    EXPECT_EQ(v.drive_code.get(2), "T6");
    // The rows printed while loading.
    EXPECT_EQ(l.t.row(1), "BMP - 30 IFV" + std::string(68, ' '));
    EXPECT_EQ(l.t.row(2), " 30 mm AC API    " + std::string(63, ' '));
    EXPECT_EQ(l.t.row(3), "PK MG" + std::string(75, ' '));
    EXPECT_EQ(l.t.row(4), "AT-3 Sagger" + std::string(69, ' '));
    EXPECT_EQ(l.t.row(5), " 1 " + std::string(77, ' '));
    // The name, three weapons and the running count took one row each.
    EXPECT_EQ(l.t.con.screen().row(), 6);
}

// Names are raised to capitals before the comparison but the search text is used as given, so
// "bmp" finds nothing. A match may lie anywhere in the name and blanks count: "IFV " fails because
// the name ends at the V. An empty search marks the record.
TEST(VehicleLoading, SearchMarking) {
    struct Case {
        const char* search;
        float marked;
    };
    for (const Case k : {Case{"IFV", 1}, Case{"IFV ", 0}, Case{"", 1}, Case{"BMP - 30 IFV!", 0}, Case{"- 3", 1},
                         Case{"bmp", 0}}) {
        Load l(std::string(kBmp30) + kEndRecord, k.search);
        EXPECT_EQ(l.v().search_match.get(1), k.marked) << '"' << k.search << '"';
    }
    Rec tiger;
    // The byte \x94 is not a plain letter and must come through the raising to capitals unchanged.
    // The escape ends before the "n", which is no hex digit.
    tiger.name = "PzKw VIb K\x94nigstiger";
    Load l(tiger.text() + kEndRecord, "K\x94NIGSTIGER");
    EXPECT_EQ(l.v().search_match.get(1), 1);
}

// Except for "x", the codes here add 7 to each value: -2,-6,-5,-1 become 5,1,2,6. A rocket also
// copies its first value over the other three, which "r" does not do, giving 77,7,7,7.
TEST(VehicleLoading, PenetrationBonusAndRockets) {
    struct Case {
        const char* code;
        const char* stored;
        float range;
        float s, m, l, e;
    };
    const Case cases[] = {
        {"x", "2,2,1,0", 125, 2, 2, 1, 0},
        {"X", "2,2,1,0", 125, 9, 9, 8, 7},
        {"C", "-2,-6,-5,-1", 125, 5, 1, 2, 6},
        {"P", "0,0,0,0", 125, 7, 7, 7, 7},
        {"R", "70,0,0,0", 375, 77, 77, 77, 77},
        {"r", "70,0,0,0", 125, 77, 7, 7, 7},  // only a capital R is a rocket
    };
    for (const auto& k : cases) {
        Rec r;
        r.weapon_count = 1;
        // Wrapping the code in a string compares text rather than addresses. The rocket alone gets
        // 3000, so its row shows the division by 8.
        r.weapons = weapon("Gun", k.code, std::string(k.code) == "R" ? "3000" : "125", k.stored);
        Load l(r.text() + kEndRecord);
        auto& v = l.v();
        EXPECT_EQ(v.weapon_range.get(1, 1), k.range) << k.code;
        EXPECT_EQ(v.penetration_short.get(1, 1), k.s) << k.code;
        EXPECT_EQ(v.penetration_medium.get(1, 1), k.m) << k.code;
        EXPECT_EQ(v.penetration_long.get(1, 1), k.l) << k.code;
        EXPECT_EQ(v.penetration_extreme.get(1, 1), k.e) << k.code;
    }
}

// A deck or belly stored as 0 takes half the hull rear, with halves going to the even number: 1
// gives 0, 3 and 5 give 2, 7 gives 4. A stored deck of 12 is kept, while the belly beside it still
// becomes 4.
TEST(VehicleLoading, TailRules) {
    struct Case {
        const char* what;
        Rec rec;
        // The exact pair of crew 3 and 4 passengers becomes 4 and 0. With either number changed,
        // both stay as stored.
        float deck, belly, crew, passengers, maintenance, fuel;
        // "Good" and "Fair" become full sentences, and an empty text or "Stab" gives the sentence
        // for none. Other texts are kept, even "good", since case counts.
        const char* stabilisation;
    };
    // Starts from the default record, so a case names only what it changes and its other expected
    // values match the first case.
    auto rec = [](auto change) {
        Rec r;
        change(r);
        return r;
    };
    const char* no_stab = "No stabilisation, -2 for firing on the move.";
    // 20 / 220 x 5 in single precision; its number text is .4545455.
    const float kFuel = 0.454545468f;
    EXPECT_EQ(number_text(kFuel), " .4545455");
    const Case cases[] = {
        {"hull rear 1", rec([](Rec&) {}), 0, 0, 2, 0, 1, kFuel, no_stab},
        {"hull rear 3", rec([](Rec& r) { r.hull_rear = "3"; }), 2, 2, 2, 0, 1, kFuel, no_stab},
        {"hull rear 5", rec([](Rec& r) { r.hull_rear = "5"; }), 2, 2, 2, 0, 1, kFuel, no_stab},
        {"hull rear 7", rec([](Rec& r) { r.hull_rear = "7"; }), 4, 4, 2, 0, 1, kFuel, no_stab},
        {"deck stored", rec([](Rec& r) { r.hull_rear = "7"; r.deck = "12"; }), 12, 4, 2, 0, 1, kFuel, no_stab},
        {"Spartan", rec([](Rec& r) { r.crew = "3"; r.passengers = "4"; }), 0, 0, 4, 0, 1, kFuel, no_stab},
        {"crew 3, 5 passengers", rec([](Rec& r) { r.crew = "3"; r.passengers = "5"; }), 0, 0, 3, 5, 1, kFuel, no_stab},
        {"crew 4, 4 passengers", rec([](Rec& r) { r.crew = "4"; r.passengers = "4"; }), 0, 0, 4, 4, 1, kFuel, no_stab},
        {"Good", rec([](Rec& r) { r.stabilisation = "Good"; }), 0, 0, 2, 0, 1, kFuel,
         "Good stabilisation, no negative DM for firing on the move."},
        {"Fair", rec([](Rec& r) { r.stabilisation = "Fair"; }), 0, 0, 2, 0, 1, kFuel,
         "Fair stabilisation, -1 for firing on the move."},
        {"Stab", rec([](Rec& r) { r.stabilisation = "Stab"; }), 0, 0, 2, 0, 1, kFuel, no_stab},
        {"good", rec([](Rec& r) { r.stabilisation = "good"; }), 0, 0, 2, 0, 1, kFuel, "good"},
        {"Basic", rec([](Rec& r) { r.stabilisation = "Basic"; }), 0, 0, 2, 0, 1, kFuel, "Basic"},
        {"maintenance and weight 0", rec([](Rec& r) { r.weight = "0"; r.maintenance = "0"; }), 0, 0, 2, 0, 1,
         kFuel, no_stab},
        {"maintenance 14, weight 62.5", rec([](Rec& r) { r.weight = "62.5"; r.maintenance = "14"; }), 0, 0, 2, 0, 5,
         kFuel, no_stab},
        {"range 320", rec([](Rec& r) { r.range = "0320"; }), 0, 0, 2, 0, 1, 1.875f, no_stab},
    };
    for (const auto& k : cases) {
        Load l(k.rec.text() + kEndRecord);
        auto& v = l.v();
        EXPECT_EQ(v.deck_armor.get(1), k.deck) << k.what;
        EXPECT_EQ(v.belly_armor.get(1), k.belly) << k.what;
        EXPECT_EQ(v.crew.get(1), k.crew) << k.what;
        EXPECT_EQ(v.passengers.get(1), k.passengers) << k.what;
        EXPECT_EQ(v.maintenance.get(1), k.maintenance) << k.what;
        EXPECT_EQ(v.fuel_per_10km.get(1), k.fuel) << k.what;
        EXPECT_EQ(v.stabilisation.get(1), k.stabilisation) << k.what;
        // Also covers the records with range, weight or maintenance 0, which must not raise a
        // division error.
        EXPECT_EQ(l.t.con.pending_error(), 0) << k.what;
    }
}

// With the end record first, the count printed is 0 but the count stored is 200, and the record
// behind it is not read. Without an end among the first 200 records, the capacity stops the load.
TEST(VehicleLoading, WhereTheEndRecordStandsDecidesTheCount) {
    Load first(std::string(kEndRecord) + Rec().text());
    EXPECT_EQ(first.p.state().load.vehicle_count, 200);
    EXPECT_EQ(first.v().name.get(2), "");
    EXPECT_EQ(first.t.row(1), " 0 " + std::string(77, ' '));

    std::string many;
    for (int i = 0; i < 201; ++i) many += Rec().text();
    Load full(many + kEndRecord);
    EXPECT_EQ(full.p.state().load.vehicle_count, 200);
    EXPECT_EQ(full.v().name.get(200), "Test car");
    // The data position stands right behind record 200, so the 201st was not begun.
    EXPECT_EQ(full.p.state().data_cursor.offset, Rec().text().size() * 200);
}

TEST(VehicleLoading, TheBuiltInRecordsLoadWithoutAnError) {
    // Through the main menu and the search prompt, as a user gets there; the list
    // clears the loading rows before it waits for a key, so they are read here.
    TestConsole t("1{ENTER}t-34{ENTER}");
    Program p(t.con);
    p.run_until(Block::InitTables, Block::List);
    // The prompt raises the typed text to capitals, which the loader relies on because it does not
    // do so itself.
    EXPECT_EQ(p.state().search_text, "T-34");
    EXPECT_EQ(t.con.pending_error(), 0);
    const auto& v = p.state().vehicles;
    // Ends the test on failure, since the checks below go by fixed slots of the complete set.
    ASSERT_EQ(p.state().load.vehicle_count, 141);
    // The end record fills the slot behind the last vehicle but is not counted.
    EXPECT_EQ(v.name.get(142), "XXX");
    {
        EXPECT_EQ(v.name.get(28), "T-34-85");
        EXPECT_EQ(v.deck_armor.get(28), 3);
        EXPECT_EQ(v.maintenance.get(28), 2);
        // This is one single-precision step below 23.6f, so the exact comparison depends on how
        // the calculation rounds.
        EXPECT_EQ(v.fuel_per_10km.get(28), 23.599998f);
        EXPECT_EQ(v.name.get(141), "FAV");
        EXPECT_EQ(v.maintenance.get(141), 1);
        EXPECT_EQ(v.fuel_per_10km.get(141), 1.875f);
        EXPECT_EQ(v.deck_armor.get(141), 0);
        EXPECT_EQ(v.crew.get(132), 4);
        EXPECT_EQ(v.passengers.get(132), 0);
        EXPECT_EQ(v.maintenance.get(48), 1);
        EXPECT_EQ(v.maintenance.get(69), 1);
        // "T-34" is found inside "T-34-85", while the next slot stays unmarked.
        EXPECT_EQ(v.search_match.get(28), 1);
        EXPECT_EQ(v.search_match.get(29), 0);
    }
    // The last rows: the last record's name and weapon, then the count.
    EXPECT_EQ(t.row(21), "FAV" + std::string(77, ' '));
    EXPECT_EQ(t.row(22), "MAG MG" + std::string(74, ' '));
    // The loading rows have scrolled by now, so the final count stands just above the blank bottom
    // rows.
    EXPECT_EQ(t.row(23), " 141 " + std::string(75, ' '));
    EXPECT_EQ(t.row(24), std::string(80, ' '));
    EXPECT_EQ(t.row(25), std::string(80, ' '));
}

}  // namespace
}  // namespace taccard
