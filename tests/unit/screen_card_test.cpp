#include <gtest/gtest.h>

#include "app/card_setup.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::FixtureWeapon;

// Opens the card and draws the screen card; the key script then runs out at its key wait.
void draw_card(CardFixture& f) {
    open_vehicle_card(f.p);
    EXPECT_THROW(draw_screen_card(f.p), ScriptFinished);
    EXPECT_EQ(f.t.con.pending_error(), 0);
}

const std::string kHeaderTop = "            ┌─────────┬─────────┬─────────┬─────────┬─────────┐";
const std::string kHeaderRule = "┌───────────┼─────────┼─────────┼─────────┼─────────┼─────────┤";
const std::string kSeparator = "├───────────┼─────────┼─────────┼─────────┼─────────┼─────────┤";
const std::string kBottomRule = "└───────────┴─────────┴─────────┴─────────┴─────────┴─────────┘";
const std::string kBlank63(63, ' ');

TEST(ScreenCard, WeaponRowsWithTheirBandsAndBlastCells) {
    FixtureVehicle v;
    FixtureWeapon a{"85 mm APCR", "C", 1, 400, {117, 117, 117, 117}, 24, 30};
    // A name of 11 characters loses its last; from a distance of 1000 on the cell shows thousands.
    FixtureWeapon b{"175 mm HEAT", "x", 1, 20000, {4, 3, 2, 0.1f}, 50, 30};
    // 999.6 is below 1000 and so goes through the first picture, which rounds it to 1000.
    FixtureWeapon c{"MG", "C", 1, 19992, {117, 117, 117, 117}, 0, 30};
    v.weapons = {a, b, c};
    CardFixture f(v);
    draw_card(f);
    const std::vector<std::string> expected = {
        kHeaderTop,
        "            │Short    │Medium  0│Long    0│Extreme 0│B L A S T│",
        kHeaderRule,
        "│ 85 mm APCR│  20  10 │  40  10 │  80  10 │ 160  10 │ 24 : 15 │",
        kSeparator,
        "│ 175 mm HEA│ 1.0K  5 │ 2.0K  4 │ 4.0K  3 │ 8.0K  0 │         │",
        kSeparator,
        "│ MG        │1000  10 │ 2.0K 10 │ 4.0K 10 │ 8.0K 10 │         │",
        kBottomRule,
    };
    for (int r = 7; r <= 15; ++r) EXPECT_EQ(f.cols(r, 1, 63), expected[r - 7]) << "row " << r;
}

TEST(ScreenCard, ModifiersHalfAndTenThousandDistancesAndALongTitle) {
    FixtureVehicle v;
    v.type = "IFV";  // no bonus: -1, -2, -3
    v.layout = "VEH";
    // 21 characters, ", ", "Tracked " and the 25 of the type name: 56, the longest title that clears the speed box.
    v.name = "Twenty-one characters";
    v.weapons = {FixtureWeapon{"Far gun", "C", 1, 25000, {117, 117, 117, 117}, 10, 4}};
    CardFixture f(v);
    draw_card(f);
    const std::string title = "Twenty-one characters, Tracked Infantry Fighting Vehicle";
    ASSERT_EQ(title.size(), 56u);
    EXPECT_EQ(f.cols(2, 1, 66), "│ " + title + " │ ASGQM");
    EXPECT_EQ(f.cols(1, 60, 60), "┐");
    EXPECT_EQ(f.cols(2, 67, 79), "│ 75km│ 65km│");
    EXPECT_EQ(f.cols(8, 1, 63), "            │Short    │Medium -1│Long   -2│Extreme-3│B L A S T│");
    // 1250 shows 1.3 (half away from zero), 10000 shows 10.0.
    EXPECT_EQ(f.cols(10, 1, 63), "│ Far gun   │ 1.3K 10 │ 2.5K 10 │ 5.0K 10 │10.0K 10 │ 10 :  2 │");
    EXPECT_EQ(f.cols(11, 1, 63), kBottomRule);
    EXPECT_EQ(f.cols(12, 1, 63), kBlank63);
    // The hull layout's turret headings are empty.
    EXPECT_EQ(f.cols(17, 1, 63), "│ │ Damage < 2   │ Damage > 1   │              │              │");
}

TEST(ScreenCard, WhereTheWeaponRowsStandByTheirNumber) {
    struct Case {
        int weapons;
        std::vector<int> weapon_rows;
        int bottom_rule;  // 0: none
    } cases[] = {
        {0, {}, 0},
        {1, {10}, 11},
        {3, {10, 12, 14}, 15},
        // More than three: every weapon, without separators, so the fifth stays above the damage table.
        {4, {10, 11, 12, 13}, 14},
        {5, {10, 11, 12, 13, 14}, 15},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.weapons.clear();
        for (int w = 1; w <= c.weapons; ++w) v.weapons.push_back(FixtureWeapon{"Gun " + std::to_string(w)});
        CardFixture f(v);
        draw_card(f);
        EXPECT_EQ(f.cols(9, 1, 63), kHeaderRule) << c.weapons;
        int next_weapon = 1;
        for (int r = 10; r <= 15; ++r) {
            const std::string row = f.cols(r, 1, 63);
            if (next_weapon <= c.weapons && r == c.weapon_rows[next_weapon - 1]) {
                EXPECT_EQ(row.substr(0, row.find("│", 3)), "│ Gun " + std::to_string(next_weapon) + "     ") << c.weapons;
                ++next_weapon;
            } else if (r == c.bottom_rule) {
                EXPECT_EQ(row, kBottomRule) << c.weapons;
            } else if (c.weapons <= 3 && r < c.bottom_rule) {
                EXPECT_EQ(row, kSeparator) << c.weapons << ", row " << r;
            } else {
                EXPECT_EQ(row, kBlank63) << c.weapons << ", row " << r;
            }
        }
        EXPECT_EQ(next_weapon, c.weapons + 1);
        // The damage table starts on row 16 whatever stands above it, and nothing scrolled.
        EXPECT_EQ(f.cols(16, 1, 3), "┌─┬") << c.weapons;
        EXPECT_EQ(f.cols(1, 1, 1), "┌") << c.weapons;
    }
}

TEST(ScreenCard, FiveWeaponsShowWholeAboveTheDamageTable) {
    // Rows 10 to 14 without separators, the bottom rule on row 15, the damage table from row 16.
    FixtureVehicle v;
    v.weapons = {
        FixtureWeapon{"85 mm APCR", "C", 1, 400, {117, 117, 117, 117}, 24, 30},
        FixtureWeapon{"MAG MG", "x", 10, 125, {4, 3, 2, 0.1f}},
        FixtureWeapon{"Smoke", "C", 1, 60, {0, 0, 0, 0}, 2, 10},
        FixtureWeapon{"Coax", "x", 10, 200, {6, 6, 6, 6}},
        FixtureWeapon{"AT missile", "C", 1, 3000, {117, 117, 117, 117}, 8, 6},
    };
    CardFixture f(v);
    draw_card(f);
    const std::vector<std::string> expected = {
        "│ 85 mm APCR│  20  10 │  40  10 │  80  10 │ 160  10 │ 24 : 15 │",
        "│ MAG MG    │   6   5 │  13   4 │  25   3 │  50   0 │         │",
        "│ Smoke     │   3   0 │   6   0 │  12   0 │  24   0 │  2 :  5 │",
        "│ Coax      │  10   6 │  20   6 │  40   6 │  80   6 │         │",
        "│ AT missile│ 150  10 │ 300  10 │ 600  10 │ 1.2K 10 │  8 :  3 │",
        kBottomRule,
    };
    for (int r = 10; r <= 15; ++r) EXPECT_EQ(f.cols(r, 1, 63), expected[r - 10]) << "row " << r;
    EXPECT_EQ(f.cols(16, 1, 3), "┌─┬");
}

TEST(ScreenCard, TheKeyAfterTheCardRestartsOrGoesOnToTheCardFile) {
    for (const char* key : {"R", "r"}) {
        CardFixture f({}, key);
        open_vehicle_card(f.p);
        EXPECT_THROW(draw_screen_card(f.p), RestartRequest) << key;
        EXPECT_EQ(f.s().card_file_number, 0);
    }
    for (const char* key : {" ", "x", "p"}) {
        CardFixture f({}, key);
        open_vehicle_card(f.p);
        EXPECT_EQ(draw_screen_card(f.p), Block::CardFile) << key;
    }
}

}  // namespace
}  // namespace taccard
