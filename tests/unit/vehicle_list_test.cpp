/*
 * Checks the printed vehicle list at three levels: one formatted row, the filter that decides
 * whether a slot is listed, and the key-driven loop over the slots. Each case builds a new program
 * on a scripted test console, makes its tables, and writes vehicles straight into them with put
 * instead of loading records. It then runs one function and compares the screen text or the
 * resulting state. A key script that runs out throws ScriptFinished, which is how the order tests
 * stop the list while its rows can still be read.
 */
#include "app/vehicle_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/program.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

// Loaded values, as the tables hold them after the load rules.
struct Weapon {
    std::string code;
    float range = 0;
    // Holds the value after loading, so an "X" weapon stored as 2 stands here as 9. The row's
    // rating then adds a further 7 and works from 16.
    float pen_short = 0;
    float ammo = 0;
};

// The defaults pass the filter's tests on drive, description and range, so a case changes just the
// fields it is about. search_match is 0, so such a vehicle is listed only while list_all is set.
struct Vehicle {
    std::string name = "M1 - Abrams";
    std::string type = "MBT";
    std::string drive = "T6";
    std::string description = "Main battle tank of the US Army.";
    // The fuel use agrees with the loader's rule for a known range: 1900 / 426 x 10 is about 44.6,
    // which the row shows as 45.
    float road = 150, offroad = 130, fuel = 1900, fuel_per_10km = 44.6f, range_km = 426;
    float tf = 100, ts = 40, tr = 15, hf = 180, hs = 15, hr = 15;
    float maintenance = 4, crew = 4, search_match = 0;
    // Weapon 1 supplies the At/SR column, here 10/50. The last weapon shows in the row only when
    // its code is "R".
    std::vector<Weapon> weapons = {{"C", 500, 80, 40}, {"x", 125, 2, 11400}};
};

// Columns that Vehicle and Weapon do not hold, such as the medium penetration, are left as they
// were. The tables must have been made first.
void put(ProgramState& s, float slot, const Vehicle& v) {
    VehicleTables& t = s.vehicles;
    t.name.set(slot, v.name);
    t.type_code.set(slot, v.type);
    t.drive_code.set(slot, v.drive);
    t.description.set(slot, v.description);
    t.road_move.set(slot, v.road);
    t.offroad_move.set(slot, v.offroad);
    t.fuel_capacity.set(slot, v.fuel);
    t.fuel_per_10km.set(slot, v.fuel_per_10km);
    t.range_km.set(slot, v.range_km);
    t.turret_armor_front.set(slot, v.tf);
    t.turret_armor_side.set(slot, v.ts);
    t.turret_armor_rear.set(slot, v.tr);
    t.hull_armor_front.set(slot, v.hf);
    t.hull_armor_side.set(slot, v.hs);
    t.hull_armor_rear.set(slot, v.hr);
    t.maintenance.set(slot, v.maintenance);
    t.crew.set(slot, v.crew);
    t.search_match.set(slot, v.search_match);
    // For an empty vector this stores 0 and the loop below writes nothing, so weapon 1 stays
    // empty, as the "no weapons" case needs.
    t.weapon_count.set(slot, static_cast<float>(v.weapons.size()));
    for (std::size_t j = 0; j < v.weapons.size(); ++j) {
        // Weapon numbers in the tables start at 1, so vector element 0 becomes weapon 1.
        const float w = static_cast<float>(j + 1);
        t.weapon_code.set(slot, w, v.weapons[j].code);
        t.weapon_range.set(slot, w, v.weapons[j].range);
        t.penetration_short.set(slot, w, v.weapons[j].pen_short);
        t.ammo.set(slot, w, v.weapons[j].ammo);
    }
}

// A program whose vehicle tables are made and empty, as after loading no records.
struct ListFixture {
    explicit ListFixture(std::string_view keys = "") : t(keys), p(t.con) {
        ProgramState& s = p.state();
        // Must agree with the size given to make, or code that goes by the capacity would disagree
        // with the tables.
        s.kVehicleCapacity = 200;
        s.vehicles.make(t.con, 200);
    }
    // Asks the program on each call, so a test that looks after a restart sees the current values.
    ProgramState& s() { return p.state(); }
    // Declared before p because members are built in this order and p is given t.con.
    TestConsole t;
    Program p;
};

// Fills the text up to the full screen width, so comparing it with a row also fails on stray
// characters to the right of the expected text.
std::string padded(std::string text) {
    text.resize(TextScreen::kCols, ' ');
    return text;
}

TEST(ListRow, EveryColumnThroughItsPicture) {
    using Change = std::function<void(Vehicle&)>;
    struct Case {
        const char* what;
        Change change;
        const char* row;
        const char* next_row;  // where a row too wide for the screen goes on
    };
    // Marks a row that fits on one line. The line below must then be blank, and the cursor check
    // tells the two cases apart by the first character.
    const char* const none = "";
    // A "%" stands before a number too wide for its place, and whatever follows moves right. In
    // the last case "%1000" ends exactly in column 80, so the remaining two zeros of 100000 start
    // the next line.
    const Case cases[] = {
        {"the M1 as the list shows it", [](Vehicle&) {},
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45 10/50 4", none},
        {"a name of 21 characters keeps one blank before the type",
         [](Vehicle& v) { v.name = "M2A3 Bradley Hellfire"; },
         " M2A3 Bradley Hellfire MBT  4  5/4T 10/9  11 8 7 1900 45 10/50 4", none},
        {"a name of 22 characters runs into the type",
         [](Vehicle& v) { v.name = "Cadillac Gage Stingray"; },
         " Cadillac Gage StingrayMBT  4  5/4T 10/9  11 8 7 1900 45 10/50 4", none},
        {"a longer name is cut to 22 characters",
         [](Vehicle& v) { v.name = "HMMWV Fire Support Vehicle"; },
         " HMMWV Fire Support VehMBT  4  5/4T 10/9  11 8 7 1900 45 10/50 4", none},
        {"no weapons: an empty weapon 1 rates 0 + 7, range 0, no rocket column",
         [](Vehicle& v) { v.weapons.clear(); },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  6/ 0 4", none},
        {"an \"x\" weapon is rated as loaded; half a ten of range rounds up",
         [](Vehicle& v) { v.weapons = {{"x", 125, 2, 999}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  3/13 4", none},
        {"an \"X\" weapon takes the further 7",
         [](Vehicle& v) { v.weapons = {{"X", 500, 9, 10}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  7/50 4", none},
        {"a last rocket adds its column, rated without the further 7; At stays weapon 1's",
         [](Vehicle& v) { v.weapons = {{"C", 250, 20, 500}, {"x", 125, 2, 2000}, {"R", 375, 77, 4}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  8/25 4  R 9 /38 x 4", none},
        {"a rocket that is not the last weapon gives no column",
         [](Vehicle& v) { v.weapons = {{"R", 375, 77, 4}, {"x", 125, 2, 2000}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45 10/38 4", none},
        {"a last weapon of code \"r\" is no rocket",
         [](Vehicle& v) { v.weapons = {{"C", 250, 20, 500}, {"r", 375, 77, 4}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  8/25 4", none},
        {"no armour: the front rating is raised to 1, side and rear stay 0",
         [](Vehicle& v) { v.tf = v.ts = v.tr = v.hf = v.hs = v.hr = 0; },
         " M1 - Abrams           MBT  4  5/4T 10/9   1 0 0 1900 45 10/50 4", none},
        {"heavy armour: the front has no cap, side and rear stop at 9",
         [](Vehicle& v) { v.tf = v.hf = 400, v.ts = v.hs = 200, v.tr = v.hr = 100; },
         " M1 - Abrams           MBT  4  5/4T 10/9  18 9 9 1900 45 10/50 4", none},
        {"a crew of 10 widens its place behind \"%\"",
         [](Vehicle& v) { v.crew = 10; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45 10/50 %10", none},
        {"a range of 995 rounds to 100 and widens the SR place",
         [](Vehicle& v) { v.weapons = {{"C", 995, 80, 40}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45 10/%100 4", none},
        {"a front rating of 100 pushes the rest of the row right",
         [](Vehicle& v) { v.tf = v.hf = 3680; },
         " M1 - Abrams           MBT  4  5/4T 10/9  %100 8 7 1900 45 10/50 4", none},
        {"off-road 140 gives a combat value of two digits in one place",
         [](Vehicle& v) { v.offroad = 140; },
         " M1 - Abrams           MBT  4  5/5T 10/%10  11 8 7 1900 45 10/50 4", none},
        {"a row past column 80 wraps inside its picture, not before it",
         [](Vehicle& v) { v.weapons = {{"C", 250, 20, 500}, {"R", 375, 77, 100000}}; },
         " M1 - Abrams           MBT  4  5/4T 10/9  11 8 7 1900 45  8/25 4  R 9 /38 x%1000", "00"},
    };
    for (const Case& c : cases) {
        ListFixture f;
        Vehicle v;
        c.change(v);
        // The slots before 7 are empty, so a row read from one of them would not match.
        put(f.s(), 7, v);
        // The wrap case depends on starting in column 1, since only then does the row's 80th
        // character meet the screen edge.
        f.t.con.set_cursor(8, 1);
        print_vehicle_list_row(f.p, 7);
        EXPECT_EQ(f.t.row(8), padded(c.row)) << c.what;
        EXPECT_EQ(f.t.row(9), padded(c.next_row)) << c.what;
        // The row ends its line: the next one starts in column 1 below it.
        EXPECT_EQ(f.t.con.screen().row(), *c.next_row ? 10 : 9) << c.what;
        EXPECT_EQ(f.t.con.screen().col(), 1) << c.what;
        EXPECT_EQ(f.t.con.pending_error(), 0) << c.what;
    }
}

// The base vehicle passes, so a refusal comes from the one change a case makes. The limits are
// exact: 10 characters of description are enough and 9 are not, and a range of 0 is refused while
// -5 is let through.
TEST(ListFilter, EachTestCaseSensitiveAndInItsPlace) {
    using Change = std::function<void(Vehicle&, ProgramState&)>;
    struct Case {
        const char* what;
        Change change;
        bool listed;
    };
    const Case cases[] = {
        {"a vehicle of the current initials", [](Vehicle&, ProgramState&) {}, true},
        {"another type initial", [](Vehicle& v, ProgramState&) { v.type = "IFV"; }, false},
        {"a lower-case type initial", [](Vehicle& v, ProgramState&) { v.type = "mBT"; }, false},
        {"another name initial", [](Vehicle& v, ProgramState&) { v.name = "T-72"; }, false},
        {"a lower-case name initial", [](Vehicle& v, ProgramState&) { v.name = "m1 - Abrams"; }, false},
        {"a drive starting G", [](Vehicle& v, ProgramState&) { v.drive = "Grav"; }, false},
        {"a drive starting H", [](Vehicle& v, ProgramState&) { v.drive = "H1"; }, false},
        {"a drive starting g", [](Vehicle& v, ProgramState&) { v.drive = "g2"; }, true},
        {"an empty drive", [](Vehicle& v, ProgramState&) { v.drive = ""; }, true},
        {"a description of 9 characters", [](Vehicle& v, ProgramState&) { v.description = "123456789"; }, false},
        {"a description of 10 characters", [](Vehicle& v, ProgramState&) { v.description = "1234567890"; }, true},
        {"a range of 0", [](Vehicle& v, ProgramState&) { v.range_km = 0; }, false},
        {"a negative range", [](Vehicle& v, ProgramState&) { v.range_km = -5; }, true},
        {"a search that did not mark it", [](Vehicle&, ProgramState& s) { s.list_all = 0; }, false},
        {"a search that marked it",
         [](Vehicle& v, ProgramState& s) {
             s.list_all = 0;
             v.search_match = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        ListFixture f;
        Vehicle v;
        // Set before the change runs, so the two search cases can turn it off again.
        f.s().list_all = 1;
        c.change(v, f.s());
        // Has to follow the change, because the tables receive what v holds at this moment.
        put(f.s(), 29, v);
        // The filter is called here without the list's loop, so the current initials have to be
        // set by hand.
        f.s().type_letter = 'M';
        f.s().name_letter = 'M';
        EXPECT_EQ(passes_list_filter(f.p, 29), c.listed) << c.what;
        EXPECT_EQ(f.t.con.pending_error(), 0) << c.what;
    }
    // Empty slots fail the first test without an error.
    ListFixture f;
    f.s().type_letter = 'A';
    f.s().name_letter = 'A';
    EXPECT_FALSE(passes_list_filter(f.p, 150));
    EXPECT_EQ(f.t.con.pending_error(), 0);
}

// Six vehicles; listed in the order APC "Zed" (6), IFV "Able" (3), IFV "Bravo" (2),
// MBT "Alpha" (1), MBT "Axe" (4), MBT "Beta" (5).
void put_six(ProgramState& s) {
    const struct {
        float slot;
        const char* name;
        const char* type;
    } six[] = {{1, "Alpha", "MBT"}, {2, "Bravo", "IFV"}, {3, "Able", "IFV"},
               {4, "Axe", "MBT"},   {5, "Beta", "MBT"},  {6, "Zed", "APC"}};
    for (const auto& v : six) {
        Vehicle vehicle;
        vehicle.name = v.name;
        vehicle.type = v.type;
        put(s, v.slot, vehicle);
    }
    s.load.vehicle_count = 6;
    // Needed because search_match is 0 in all six; otherwise the filter would refuse them.
    s.list_all = 1;
}

// The names of the rows from row 8 down; the end of the list reads "END".
std::vector<std::string> listed_names(const TestConsole& t) {
    std::vector<std::string> names;
    for (int r = 8; r <= 24; ++r) {
        // Skips the blank in column 1 and takes the 22 columns of the name, leaving out the type
        // that follows.
        std::string name = t.row(r).substr(1, 22);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
        // is erased and the row is skipped.
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// The list also waits for a key after "END". Each script is one key shorter than its rows, so it
// runs out at the last row.
TEST(ListOrder, InitialsThenSlotsAndTheLetterJumps) {
    struct Case {
        const char* keys;  // one key after each row
        // In "1111.A1" the "A" is pressed at "Beta" in slot 5, so the search goes on at slot 6 and
        // finds "Zed" again. The final "1" then leads to "Able".
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // Digits, lower-case letters, Enter and arrow keys only show the next row.
        {"1a{ENTER}{UP}x9", {"Zed", "Able", "Bravo", "Alpha", "Axe", "Beta", "END"}},
        // "M" at slot 3: under the name initial A only the later slots; then B on.
        {"1M..", {"Zed", "Able", "Axe", "Beta", "END"}},
        // "I" at slot 6: "Able" (slot 3) is skipped under A, "Bravo" (slot 2) shown under B.
        {"I....", {"Zed", "Bravo", "Alpha", "Axe", "Beta", "END"}},
        // "A" goes back to the first type initial, from the slot after the current one.
        {"1111.A1", {"Zed", "Able", "Bravo", "Alpha", "Axe", "Beta", "Zed", "Able"}},
        // A capital with no vehicles behind it ends the list.
        {"1Z", {"Zed", "Able", "END"}},
    };
    for (const Case& c : cases) {
        ListFixture f(c.keys);
        put_six(f.s());
        EXPECT_THROW(list_vehicles(f.p), ScriptFinished) << c.keys;
        EXPECT_EQ(listed_names(f.t), c.rows) << c.keys;
        // The count is printed with a blank on either side. It and the headings must still be in
        // place after the letter jumps.
        EXPECT_EQ(f.t.row(1), padded(" 6 ")) << c.keys;
        EXPECT_EQ(f.t.row(6), padded(" TYP Name                  Mnt Trav Cmbt   F/S/R Fuel  U At/SR C    AT Rockets"))
            << c.keys;
    }
}

// Opening a card returns the next block to the caller, while a restart leaves by an exception, so
// the two outcomes are checked differently.
TEST(ListKeys, OpenTheCardRestartOrEnd) {
    struct Case {
        const char* keys;
        bool opens;           // leaves for the card set-up; otherwise restarts
        // The leading "1" moves from "Zed" in slot 6 to "Able" in slot 3. The expected 3 is thus
        // the slot, not the row's place in the list, which is 2.
        float record_index;  // the row's slot when it opens
    };
    const Case cases[] = {
        {"1 ", true, 3}, {"1P", true, 3}, {"1p", true, 3}, {"1R", false, 0}, {"1r", false, 0},
        {"111111{DOWN}", false, 0},  // any key after " END"
        {"111111R", false, 0},
    };
    for (const Case& c : cases) {
        ListFixture f(c.keys);
        put_six(f.s());
        if (c.opens) {
            EXPECT_EQ(list_vehicles(f.p), Block::CardSetup) << c.keys;
            EXPECT_EQ(f.s().record_index, c.record_index) << c.keys;
        } else {
            EXPECT_THROW(list_vehicles(f.p), RestartRequest) << c.keys;
            EXPECT_EQ(f.s().record_index, 0) << c.keys;  // the state is fresh again
        }
        // Shows that the list used the whole script. Had it wanted one more key, ScriptFinished
        // would have come instead.
        EXPECT_TRUE(f.t.host.finished()) << c.keys;
    }
}

}  // namespace
}  // namespace taccard
