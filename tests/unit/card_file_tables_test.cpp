// The card file's weapon table and damage table, written for a made-up vehicle
// into a file of a temporary folder and read back line by line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/card_file.h"
#include "app/card_setup.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::FixtureWeapon;
using testing::utf8_of;

// The fixture's file, read back after the table was written without an error.
std::vector<std::string> written(testing::OpenCardFile& c) {
    // A pending error fails the test but does not stop it, so the lines are still read back and
    // the comparison in the caller shows how far the table got.
    EXPECT_EQ(c.card.t.con.pending_error(), 0);
    return c.lines();
}

// The weapon table of a vehicle with these weapons and modifiers.
std::vector<std::string> weapon_table(const std::vector<FixtureWeapon>& weapons, RangeModifiers m = {}) {
    FixtureVehicle v;
    v.weapons = weapons;
    testing::OpenCardFile c(v);
    // The modifiers go straight into the card's context, where write_weapon_table finds them, so a
    // test can set a combination without a fire control that would produce it. They must be in
    // place before the write.
    c.card.s().card.context.modifiers = m;
    write_weapon_table(c.card.p);
    return written(c);
}

constexpr std::size_t kFirstRow = 5;  // after the five header lines
constexpr std::string_view kHeaderPlain =
    "  └─────┴─────┘   │ROF│Short    │Medium   │Long     │Extreme  │B L A S T│"_cp437;
// The three rules differ only in their corners and crossings. Their cells are 17, 3 and five times
// 9 columns wide, which with the seven border characters makes 73.
constexpr std::string_view kTopRule = "┌─────────────────┼───┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437;
constexpr std::string_view kRowRule = "├─────────────────┼───┼─────────┼─────────┼─────────┼─────────┼─────────┤"_cp437;
constexpr std::string_view kBottomRule = "└─────────────────┴───┴─────────┴─────────┴─────────┴─────────┴─────────┘"_cp437;

// A weapon of 400 range (bands of 20, 40, 80 and 160) and penetrations rating 10.
FixtureWeapon gun(std::string name, std::string code = "C", float blast = 0, float radius = 0) {
    // Range, penetrations and rate of fire are left at the fixture's defaults. The expected rows
    // rely on this: they show a rate of 1, distances of a twentieth, a tenth, a fifth and two
    // fifths of 400, and four ratings of 10.
    FixtureWeapon w;
    w.name = std::move(name);
    w.code = std::move(code);
    w.blast = blast;
    w.radius = radius;
    return w;
}

// The row is a view and owns no text, so whatever it points at has to outlive the case.
struct RowCase {
    const char* what;
    FixtureWeapon weapon;
    std::string_view row;
};

// Every case gets a vehicle and a file of its own, so no value can carry over from one row to the
// next. The closing rule is checked too, because a single weapon must be followed by the bottom
// rule and not by the one between rows.
void expect_rows(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases) {
        const std::vector<std::string> lines = weapon_table({c.weapon});
        // Seven lines are expected: five of header, the row and the bottom rule. The check comes
        // before the indexing below, and when it fails it leaves this function, so the remaining
        // cases are not run.
        ASSERT_EQ(lines.size(), kFirstRow + 2) << c.what;
        EXPECT_EQ(lines[kFirstRow], c.row) << c.what << "\n  got: " << utf8_of(lines[kFirstRow]);
        EXPECT_EQ(lines[kFirstRow + 1], kBottomRule) << c.what;
    }
}

FixtureWeapon with_rof(float rof) {
    FixtureWeapon w = gun("85 mm APCR");
    w.rate_of_fire = rof;
    return w;
}

// A rate above 1 shows as twice its square root, rounded down, while a rate up to 1 shows as 1.
// The root is not applied at 1 itself, where it would give 2, so the shown value jumps from 1 to 2
// just above it. The number is right-aligned in two places with a blank after it, which 20 fills.
TEST(CardFileWeaponRow, RateOfFire) {
    expect_rows({
        {"0.333 is raised to 1", with_rof(0.333f),
         "│ 85 mm APCR      │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"0 is raised to 1", with_rof(0),
         "│ 85 mm APCR      │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"1 stays 1", with_rof(1), "│ 85 mm APCR      │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"1.5: twice its root 2.45, rounded down", with_rof(1.5f),
         "│ 85 mm APCR      │ 2 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"5: 4.47", with_rof(5), "│ 85 mm APCR      │ 4 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"8: 5.66", with_rof(8), "│ 85 mm APCR      │ 5 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"10: 6.32", with_rof(10), "│ 85 mm APCR      │ 6 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"100: exactly 20", with_rof(100),
         "│ 85 mm APCR      │20 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
    });
}

// The blast cell is filled only if the square root of twice the blast value does not round to 0
// and the code is neither "x" nor "P", compared with regard to case. The value 0.125 is exact in a
// float, as are 0.25 and its root 0.5, so that case really tests the tie.
TEST(CardFileWeaponRow, BlastCheckByCode) {
    // The name starts with 85, which lies in the class from 75 to 99, so a row that passes the
    // blast check shows the class C cell whatever its weapon code is.
    const std::string_view class_c = "│ 85 mm APCR      │ 1 │  20   10│  40   10│  80   10│ 160   10│C D8  2C3│"_cp437;
    const std::string_view empty = "│ 85 mm APCR      │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437;
    expect_rows({
        {"no blast", gun("85 mm APCR", "C", 0), empty},
        {"0.125: the root of 0.25 is 0.5, which rounds to the even 0", gun("85 mm APCR", "C", 0.125f), empty},
        {"0.13: the root of 0.26 rounds to 1", gun("85 mm APCR", "C", 0.13f), class_c},
        {"0.5: the root of 1", gun("85 mm APCR", "C", 0.5f), class_c},
        {"code x never has a blast", gun("85 mm APCR", "x", 10), empty},
        {"code P never has a blast", gun("85 mm APCR", "P", 10), empty},
        {"code X is not x", gun("85 mm APCR", "X", 10), class_c},
        {"code p is not P", gun("85 mm APCR", "p", 10), class_c},
        {"code R", gun("85 mm APCR", "R", 10), class_c},
    });
}

// The class depends on the number read from the first three characters of the name: D below 75, C
// from 75, B from 100, A from 141, and the raw cell from 280. The cases stand on both sides of
// these limits. Cutting to three characters matters for "74.9 mm X", which reads as 74. The raw
// cell rounds halves away from zero, unlike the blast check before it, which rounds them to even;
// blast 0.5 passes that check with a root of 1 and is then written as 1.
TEST(CardFileWeaponRow, CalibreClassesFromTheNamesFirstThreeCharacters) {
    expect_rows({
        {"74.9 reads 74.", gun("74.9 mm X", "C", 10),
         "│ 74.9 mm X       │ 1 │  20   10│  40   10│  80   10│ 160   10│D D6  1C2│"_cp437},
        {"75", gun("75 mm X", "C", 10),
         "│ 75 mm X         │ 1 │  20   10│  40   10│  80   10│ 160   10│C D8  2C3│"_cp437},
        {"99", gun("99 mm X", "C", 10),
         "│ 99 mm X         │ 1 │  20   10│  40   10│  80   10│ 160   10│C D8  2C3│"_cp437},
        {"100", gun("100 mm X", "C", 10),
         "│ 100 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│B D10 3C3│"_cp437},
        {"140", gun("140 mm X", "C", 10),
         "│ 140 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│B D10 3C3│"_cp437},
        {"141", gun("141 mm X", "C", 10),
         "│ 141 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│A D12 4C3│"_cp437},
        {"279", gun("279 mm X", "C", 10),
         "│ 279 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│A D12 4C3│"_cp437},
        {"280 takes the raw cell: code, the blast value, half the radius", gun("280 mm X", "C", 10, 30),
         "│ 280 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│C:10  15 │"_cp437},
        {"the raw cell rounds half away from zero: 0.5 and 12.5", gun("280 mm X", "C", 0.5f, 25),
         "│ 280 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│C: 1  13 │"_cp437},
        {"the raw path with a code other than C is the empty cell", gun("280 mm X", "X", 10, 30),
         "│ 280 mm X        │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"a leading letter reads 0", gun("M2HB", "C", 10),
         "│ M2HB            │ 1 │  20   10│  40   10│  80   10│ 160   10│D D6  1C2│"_cp437},
        {"the comma ends the number", gun("7,5L/48 APCR", "C", 10),
         "│ 7,5L/48 APCR    │ 1 │  20   10│  40   10│  80   10│ 160   10│D D6  1C2│"_cp437},
        {"a leading blank is skipped", gun(" 30 mm", "C", 10),
         "│  30 mm          │ 1 │  20   10│  40   10│  80   10│ 160   10│D D6  1C2│"_cp437},
    });
}

// The name cell is 17 columns, a blank and 16 places, so a name cut to 16 touches the border on
// its right. Filling shorter names with blanks keeps the columns after them in place.
TEST(CardFileWeaponRow, NamesAreCutAndFilledTo16) {
    expect_rows({
        {"22 characters show their first 16", gun("ABCDEFGHIJKLMNOPQRSTUV"),
         "│ ABCDEFGHIJKLMNOP│ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"4 characters and 12 blanks", gun("Flak"),
         "│ Flak            │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
        {"no name: 16 blanks", gun(""),
         "│                 │ 1 │  20   10│  40   10│  80   10│ 160   10│         │"_cp437},
    });
}

// Only the range differs from the default gun, and the blast stays 0, so the distances are the
// only cells that change from case to case.
FixtureWeapon far_gun(float range) {
    FixtureWeapon w = gun("Far gun");
    w.range = range;
    return w;
}

// A distance has four places. From 10000 on it is divided by ten, band by band: a range of 50000
// gives 2500, 5000, 10000 and 20000, and only the last two are shortened, to 1000 and 2000. The
// limit is compared with the unrounded distance, so 24999 * 0.4 = 9999.6 stays whole, and its cell
// grows from 9 to 11 bytes, which makes that row 75 bytes long.
TEST(CardFileWeaponRow, BandDistancesFrom10000AreWrittenAsATenth) {
    expect_rows({
        {"25000: the extreme 10000 shows 1000", far_gun(25000),
         "│ Far gun         │ 1 │1250   10│2500   10│5000   10│1000   10│         │"_cp437},
        {"40000: 16000 shows 1600", far_gun(40000),
         "│ Far gun         │ 1 │2000   10│4000   10│8000   10│1600   10│         │"_cp437},
        {"50000: long 10000 and extreme 20000", far_gun(50000),
         "│ Far gun         │ 1 │2500   10│5000   10│1000   10│2000   10│         │"_cp437},
        // 9999.6 is below 10000, so it goes into four places whole, rounds to 10000 and widens.
        {"24999: an extreme of 9999.6 widens its cell", far_gun(24999),
         "│ Far gun         │ 1 │1250   10│2500   10│5000   10│%10000   10│         │"_cp437},
    });
}

// The initialisers go by position: name, code, rate of fire, range, four penetrations, blast and
// radius. The first gun's rate of 0.5 is raised to 1, and its range of 600 gives 30, 60, 120 and
// 240.
TEST(CardFileWeaponRow, TheTwoRowsOfTheExample) {
    FixtureWeapon heat{"120 mm HEAT", "C", 0.5f, 600, {117, 117, 117, 117}, 10, 0};
    // Ratings 3, 3, 2, 0 from penetrations 2, 2, 1, 0; distances 6.25 and 12.5 round away from zero.
    FixtureWeapon mg{"MAG MG", "x", 10, 125, {2, 2, 1, 0}, 0, 0};
    // The second row has two reasons for its empty blast cell, a blast of 0 and the code "x", so
    // it does not show which of them decided.
    expect_rows({
        {"120 mm HEAT", heat, "│ 120 mm HEAT     │ 1 │  30   10│  60   10│ 120   10│ 240   10│B D10 3C3│"_cp437},
        {"MAG MG", mg, "│ MAG MG          │ 6 │   6    3│  13    3│  25    2│  50    0│         │"_cp437},
    });
}

// Both orders are tried because the rows are written one after the other from one card, and a
// class or raw cell left over from the first weapon would show up in the second.
TEST(CardFileWeaponTable, TwoWeaponsOfOneCardEachGetTheirOwnBlastCell) {
    const FixtureWeapon b = gun("120 mm HEAT", "C", 10, 30), raw = gun("300 mm HE", "C", 10, 30);
    const std::string_view b_row = "│ 120 mm HEAT     │ 1 │  20   10│  40   10│  80   10│ 160   10│B D10 3C3│"_cp437;
    const std::string_view raw_row = "│ 300 mm HE       │ 1 │  20   10│  40   10│  80   10│ 160   10│C:10  15 │"_cp437;
    {
        const auto lines = weapon_table({b, raw});
        // Two weapons give nine lines: the rows stand at 5 and 7, with the rule between them at 6
        // and the bottom rule at 8.
        ASSERT_EQ(lines.size(), kFirstRow + 4);
        EXPECT_EQ(lines[kFirstRow], b_row) << utf8_of(lines[kFirstRow]);
        EXPECT_EQ(lines[kFirstRow + 1], kRowRule);
        EXPECT_EQ(lines[kFirstRow + 2], raw_row) << utf8_of(lines[kFirstRow + 2]);
        EXPECT_EQ(lines[kFirstRow + 3], kBottomRule);
    }
    {
        // The other way round the class is worked out afresh after the raw cell.
        const auto lines = weapon_table({raw, b});
        ASSERT_EQ(lines.size(), kFirstRow + 4);
        EXPECT_EQ(lines[kFirstRow], raw_row) << utf8_of(lines[kFirstRow]);
        EXPECT_EQ(lines[kFirstRow + 2], b_row) << utf8_of(lines[kFirstRow + 2]);
    }
}

// A medium modifier of 0 gives the plain titles even when the other two are set, and any of the
// others tried here writes all three numbers, zeros included. A number takes the last two columns
// of its 9-column title cell, so both forms of the header are equally wide.
TEST(CardFileWeaponTable, HeaderLinesByTheMediumModifierAlone) {
    struct Case {
        const char* what;
        RangeModifiers m;
        std::string_view header;
    } cases[] = {
        {"no modifiers", {0, 0, 0}, kHeaderPlain},
        {"medium 0 with long -1 and extreme -2 is still plain", {0, -1, -2}, kHeaderPlain},
        {"medium 0 with extreme -3", {0, 0, -3}, kHeaderPlain},
        {"-1, -2, -3", {-1, -2, -3},
         "  └─────┴─────┘   │ROF│Short    │Medium -1│Long   -2│Extreme-3│B L A S T│"_cp437},
        {"medium -1 alone fills the others with 0", {-1, 0, 0},
         "  └─────┴─────┘   │ROF│Short    │Medium -1│Long    0│Extreme 0│B L A S T│"_cp437},
    };
    for (const Case& c : cases) {
        const auto lines = weapon_table({gun("85 mm APCR")}, c.m);
        ASSERT_GE(lines.size(), 4u) << c.what;
        EXPECT_EQ(lines[3], c.header) << c.what << "\n  got: " << utf8_of(lines[3]);
    }
}

// Here the modifiers are worked out from the vehicle instead of being set by hand. The fire
// control "6" appears with two vehicle types and gives two different headers, so the type takes
// part in the result as well as the fire control.
TEST(CardFileWeaponTable, HeaderLinesFromTheFireControl) {
    struct Case {
        const char* fire_control;
        const char* type;
        std::string_view header;
    } cases[] = {
        {"6", "IFV", "  └─────┴─────┘   │ROF│Short    │Medium -1│Long   -2│Extreme-3│B L A S T│"_cp437},
        // Bonus 1: 0, -1 and -2, and the medium modifier alone decides.
        {"+1", "MBT", kHeaderPlain},
        {"+2", "IFV", kHeaderPlain},
        {"6", "MBT", kHeaderPlain},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.fire_control = c.fire_control;
        v.type = c.type;
        testing::OpenCardFile card(v);
        // This has to run before the table is written, since the header takes its numbers from the
        // context that this call fills.
        compute_range_modifiers(card.card.p);
        write_weapon_table(card.card.p);
        const auto lines = written(card);
        ASSERT_GE(lines.size(), 4u) << c.fire_control;
        EXPECT_EQ(lines[3], c.header) << c.fire_control << " " << c.type << "\n  got: " << utf8_of(lines[3]);
    }
}

// Without weapons the table ends at its top rule, and no bottom rule is written. The ratings are
// set by hand to show their three places: 5 is filled with blanks on the left and 120 takes up all
// of them.
TEST(CardFileWeaponTable, NoWeaponWritesTheFiveHeaderLinesOnly) {
    FixtureVehicle v;
    v.weapons.clear();
    testing::OpenCardFile c(v);
    c.card.s().card.context.ratings.deck_rating = 5;
    c.card.s().card.context.ratings.belly_rating = 120;
    write_weapon_table(c.card.p);
    const std::vector<std::string> expected = {
        "",
        std::string("  ┌─────┬─────┐"_cp437),
        std::string("  │D:  5│B:120│   ┌───┬─────────┬─────────┬─────────┬─────────┬─────────┐"_cp437),
        std::string(kHeaderPlain),
        std::string(kTopRule),
    };
    const auto lines = written(c);
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(lines.size(), 5u);
    // Sizes are in bytes, and in code page 437 a box character is one byte, so the 2 blanks and 13
    // box characters of this line make 15. The same text in UTF-8 would be longer.
    EXPECT_EQ(lines[1].size(), 15u);
}

// One weapon has only the bottom rule after it, two have one rule between rows, and five show that
// the pattern repeats. The gun numbers stay at one digit, which the comparison of the first 8
// bytes below depends on: border, blank, "Gun", blank, digit, blank.
TEST(CardFileWeaponTable, RulesBetweenRowsAndEveryLineBut2Of73Columns) {
    for (int count : {1, 2, 5}) {
        std::vector<FixtureWeapon> weapons;
        for (int n = 1; n <= count; ++n) weapons.push_back(gun("Gun " + std::to_string(n)));
        const auto lines = weapon_table(weapons);
        ASSERT_EQ(lines.size(), kFirstRow + 2 * static_cast<std::size_t>(count)) << count;
        for (int n = 1; n <= count; ++n) {
            const std::size_t row = kFirstRow + 2 * static_cast<std::size_t>(n - 1);
            EXPECT_EQ(lines[row].substr(0, 8), std::string("│ Gun "_cp437) + std::to_string(n) + " ") << count;
            // The rule after a row depends on whether another weapon follows, so with five weapons
            // the first four rows are followed by the crossing rule and the fifth by the bottom
            // rule.
            EXPECT_EQ(lines[row + 1], n < count ? kRowRule : kBottomRule) << count << ", after weapon " << n;
        }
        EXPECT_EQ(lines[0].size(), 0u);
        EXPECT_EQ(lines[1].size(), 15u);
        for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 73u) << count << ", line " << i;
    }
}

// The damage table of the fixture vehicle in a layout, hit tables loaded as the card file loads them.
std::vector<std::string> damage_table(const std::string& layout) {
    FixtureVehicle v;
    v.layout = layout;
    testing::OpenCardFile c(v);
    // The card is opened and the hit tables are loaded before the write, in this order; the weapon
    // table above is written without either step.
    open_vehicle_card(c.card.p);
    load_hit_tables(c.card.p);
    write_damage_table(c.card.p);
    return written(c);
}

// The views are copied into strings so that the expected lines have the same type as the lines
// read back and the two vectors can be compared in one step.
std::vector<std::string> cp437_lines(std::initializer_list<std::string_view> lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
}

// The inner widths are 1, 6, 14, 15, 15 and 15, so the minor body column is one narrower than the
// three after it. With the seven border characters this makes 73, the width of the weapon table.
const std::string_view kDamageTop = "┌─┬──────┬──────────────┬───────────────┬───────────────┬───────────────┐"_cp437;
const std::string_view kDamageMiddle = "├─┼──────┼──────────────┼───────────────┼───────────────┼───────────────┤"_cp437;
const std::string_view kDamageBottom = "└─┴──────┴──────────────┴───────────────┴───────────────┴───────────────┘"_cp437;

// The table has ten lines: top rule, titles, middle rule, six numbered rows and bottom rule. The
// weapon's name is filled into three cells, rows 3 and 4 of the major turret column and row 5 of
// the minor one, so a change to the fixture's weapon changes this text too.
TEST(CardFileDamageTable, TurretLayout) {
    // Crew 4, no passengers, one weapon "85 mm APCR", drive "T6".
    const auto expected = cp437_lines({
        kDamageTop,
        "│ │HITLOC│ Minor Body   │ MAJOR Body    │ Minor Turret  │ MAJOR Turret  │"_cp437,
        kDamageMiddle,
        "│1│Treads│ Driver       │ Engine        │ Commander     │ Ldr/Cmdr      │"_cp437,
        "│2│Body  │ Loader       │ Engine        │ Loader        │ Gnr/Cmdr      │"_cp437,
        "│3│Body  │ Gunner       │ Fuel          │ Sight Vision  │ 85 mm APCR    │"_cp437,
        "│4│Body  │ Commander    │ Fuel          │ Traverse      │ 85 mm APCR    │"_cp437,
        "│5│Turret│ Radio        │ Ammo          │ 85 mm APCR    │ Ammo          │"_cp437,
        "│6│Turret│ Major Body   │ Ammo          │ Major Turret  │ Minor Body    │"_cp437,
        kDamageBottom,
    });
    const auto lines = damage_table("TUR");
    EXPECT_EQ(lines, expected);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 73u) << utf8_of(lines[i]);
}

// The hull layout differs in more than its empty turret columns. Location 5 is the body and 6 a
// miss, gunner and loader change places, and the weapon stands in row 6 of the major body column,
// below a single ammunition row. "No" and "Turret" are the cells of rows 3 and 4, which read
// together down each turret column.
TEST(CardFileDamageTable, TheHullLayoutLeavesTheTurretHeadersEmpty) {
    const auto expected = cp437_lines({
        kDamageTop,
        "│ │HITLOC│ Minor Body   │ MAJOR Body    │               │               │"_cp437,
        kDamageMiddle,
        "│1│Treads│ Driver       │ Engine        │               │               │"_cp437,
        "│2│Body  │ Gunner       │ Engine        │               │               │"_cp437,
        "│3│Body  │ Loader       │ Fuel          │      No       │      No       │"_cp437,
        "│4│Body  │ Commander    │ Fuel          │    Turret     │    Turret     │"_cp437,
        "│5│Body  │ Radio        │ Ammunition    │               │               │"_cp437,
        "│6│Miss  │ Major Body   │ 85 mm APCR    │               │               │"_cp437,
        kDamageBottom,
    });
    const auto lines = damage_table("VEH");
    EXPECT_EQ(lines, expected);
    // The emptied cells are still filled with blanks, so every line keeps its 73 bytes and the
    // right border stays straight.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 73u) << utf8_of(lines[i]);
    // Only "VEH" empties them: any other text of the hull table keeps the turret headers.
    EXPECT_EQ(damage_table("veh")[1], "│ │HITLOC│ Minor Body   │ MAJOR Body    │ Minor Turret  │ MAJOR Turret  │"_cp437);
}

}  // namespace
}  // namespace taccard
