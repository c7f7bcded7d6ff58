/*
 * Checks how a vehicle's table entries become the values on its card, from title and crew letters
 * to speeds, ratings and hit tables. Apart from the plain layout-code rules, a test opens either a
 * built-in vehicle, found by name after running the program up to its list, or a made-up one in
 * slot 1. open_vehicle_card then fills the card context and the hit-table columns in the program's
 * state. Side ratings and range modifiers come from separate calls after that, and later steps can
 * overwrite ratings in the same context, so a check depends on the calls before it.
 */
#include "app/card_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/card_file.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::CardFixture;
using testing::FixtureVehicle;
using testing::FixtureWeapon;
using testing::TestConsole;

// The built-in vehicles, loaded as an empty search loads them.
struct BuiltIn {
    // The constructor itself runs the program until it reaches List, so the keys for the search
    // have to be in t beforehand, and t must be declared ahead of p.
    BuiltIn() : t("1{ENTER}{ENTER}"), p(t.con) { p.run_until(Block::InitTables, Block::List); }
    // Tries slots 1 to 200 and returns the first match. A missing name is recorded as a failure
    // and gives 0, with which open still carries on.
    float slot_of(const std::string& name) {
        for (float i = 1; i <= 200; i += 1)
            if (p.state().vehicles.name.get(i) == name) return i;
        ADD_FAILURE() << "no vehicle " << name;
        return 0;
    }
    // Opens the vehicle's card as the list does.
    Block open(const std::string& name, const std::string& key = " ") {
        // open_vehicle_card takes the vehicle from record_index and chooses the next block by
        // last_key, so both are set before the call.
        p.state().record_index = slot_of(name);
        p.state().last_key = key;
        return open_vehicle_card(p);
    }
    // A reference into the live state: values computed after it was taken show through it, as the
    // side ratings do in the Abrams test.
    const CardContext& card() { return p.state().card.context; }
    TestConsole t;
    Program p;
};

// The codes are compared exactly and each rule has its own fallback, so one unknown code can give
// mixed results: "tur" takes the Hull's hit table, but the Turret drawing and the turret headings.
TEST(CardSetup, TheLayoutCodesRules) {
    // The hit tables fall back on the Hull, the drawings on the Turret; only "VEH" blanks the turret headings.
    struct Case {
        std::string code;
        ArmorLayout hit_table, drawing;
        bool turret_headings;
    } cases[] = {
        {"TUR", ArmorLayout::Turret, ArmorLayout::Turret, true},
        {"CIH", ArmorLayout::Superstructure, ArmorLayout::Superstructure, true},
        {"VEH", ArmorLayout::Hull, ArmorLayout::Hull, false},
        {"tur", ArmorLayout::Hull, ArmorLayout::Turret, true},
        {"cih", ArmorLayout::Hull, ArmorLayout::Turret, true},
        {"veh", ArmorLayout::Hull, ArmorLayout::Turret, true},
        {"XYZ", ArmorLayout::Hull, ArmorLayout::Turret, true},
        {"", ArmorLayout::Hull, ArmorLayout::Turret, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hit_table_layout(c.code), c.hit_table) << '"' << c.code << '"';
        EXPECT_EQ(drawing_layout(c.code), c.drawing) << '"' << c.code << '"';
        EXPECT_EQ(shows_turret_headings(c.code), c.turret_headings) << '"' << c.code << '"';
    }
}

// A crew letter takes a cell of three characters, the letter between two blanks. The title is the
// name, a comma, the adjective for the drive and the long name of the type. The file name is the
// vehicle's name as it stands, blanks included, with the suffix and .DOC after it.
TEST(CardSetup, TitlesFileNamesAndCrewLettersOfTheBuiltInVehicles) {
    struct Case {
        std::string name, title, crew_letters, mobility, drive_letter;
    } cases[] = {
        {"M1 - Abrams", "M1 - Abrams, Tracked Main Battle Tank", " C  D  G  L ", "Treads", "T"},
        // The second "APC" of the type names wins.
        {"AT-105 Saxon", "AT-105 Saxon, Wheeled Personal Carrier",
         " C  D " + std::string(3, ' ') + " T  T  T  T  T  T  T  T  T  T ", "Wheels", "W"},
        // A type without a long name: the title ends in the adjective's blank.
        {"MAN 7t", "MAN 7t, Wheeled ", " C  D " + std::string(3, ' ') + " T  T  T  T  T  T  T  T  T  T ", "Wheels",
         "W"},
        {"FAV", "FAV, Wheeled Light Combat Vehicle", " C  D ", "Wheels", "W"},
        {"AIFV", "AIFV, Tracked Infantry Fighting Vehicle", " C ", "Treads", "T"},
    };
    for (const Case& c : cases) {
        BuiltIn b;
        EXPECT_EQ(b.open(c.name), Block::ScreenCard) << c.name;
        EXPECT_EQ(b.card().card_file_name, c.name + " ASGQM.DOC");
        EXPECT_EQ(b.card().card_title, c.title) << c.name;
        EXPECT_EQ(b.card().crew_letters, c.crew_letters) << c.name;
        EXPECT_EQ(b.card().mobility_word, c.mobility) << c.name;
        EXPECT_EQ(b.card().drive_letter, c.drive_letter) << c.name;
        EXPECT_EQ(b.t.con.pending_error(), 0) << c.name;
    }
    // 13 cells of three characters: C, D, an empty one and ten T.
    EXPECT_EQ(cases[1].crew_letters.size(), 39u);
}

TEST(CardSetup, TheAbramsValues) {
    BuiltIn b;
    b.open("M1 - Abrams");
    const CardContext& c = b.card();
    EXPECT_EQ(c.suspension_rating, 6);
    EXPECT_EQ(c.speed_t_road, 150.0f / 13);
    // Divided in double and then narrowed, unlike the road speed, which is a float division; the
    // exact comparison can hang on the last bit, so the arithmetic has to match the card's.
    EXPECT_EQ(c.speed_t_offroad, static_cast<float>(130.0 / 12.22));
    EXPECT_FLOAT_EQ(c.speed_t_road, 11.538462f);
    EXPECT_FLOAT_EQ(c.speed_t_offroad, 10.638298f);
    EXPECT_EQ(c.speed_c_road, 6);
    EXPECT_EQ(c.speed_c_offroad, 5);
    EXPECT_EQ(c.ratings.deck_rating, 6);
    EXPECT_EQ(c.ratings.belly_rating, 6);
    // Opening the card has already set the deck and belly ratings; the six side ratings are read
    // only after this call. c refers to the live context and so shows them.
    compute_side_ratings(b.p);
    const ArmorRatings& r = c.ratings;
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((std::array{r.turret_front, r.turret_side, r.turret_rear, r.hull_front, r.hull_side, r.hull_rear}),
              (std::array<float, 6>{10, 9, 7, 12, 7, 7}));
    const ProgramState& s = b.p.state();
    EXPECT_EQ(s.hit_location.get(1), "Treads");
    EXPECT_EQ(s.minor_body.get(2), "Loader");
    EXPECT_EQ(s.minor_turret.get(2), "Loader");
    EXPECT_EQ(s.major_turret.get(2), "Gnr/Cmdr");
    EXPECT_EQ(s.minor_body.get(3), "Gunner");
    EXPECT_EQ(s.minor_body.get(4), "Commander");
    // Rows 3 and 4 both hold the first weapon's name, cut to 12 characters.
    EXPECT_EQ(s.major_turret.get(3), "105 mm APFSD");
    EXPECT_EQ(s.major_turret.get(4), "105 mm APFSD");
    EXPECT_EQ(s.minor_turret.get(5), "MAG MG");
}

// The bonus is added to -1, -2 and -3 for medium, long and extreme range, and the sum stops at 0.
// The T-54's bonus of 1 gives 0, -1 and -2; the Abrams' 3 brings the three of them to 0.
TEST(CardSetup, RangeModifiersByFireControl) {
    struct Case {
        std::string name;
        float bonus, medium, long_, extreme;
    } cases[] = {
        {"M1 - Abrams", 3, 0, 0, 0},  // an MBT without a "+" entry
        {"T-54", 1, 0, -1, -2},
        {"Leopard 2A5", 2, 0, 0, -1},
        {"M2 Bradley", 0, -1, -2, -3},
    };
    for (const Case& c : cases) {
        BuiltIn b;
        b.open(c.name);
        compute_range_modifiers(b.p);
        const RangeModifiers& m = b.card().modifiers;
        EXPECT_EQ(b.card().fire_control_bonus, c.bonus) << c.name;
        EXPECT_EQ((std::array{m.medium_modifier, m.long_modifier, m.extreme_modifier}),
                  (std::array{c.medium, c.long_, c.extreme}))
            << c.name;
    }
}

// Without armour, deck and belly have two results: 0 after opening, and 1 once they are computed
// for the card file, which overwrites the same fields.
TEST(CardSetup, NoArmourRatesOneOnTheSidesAndZeroOrOneForDeckAndBelly) {
    BuiltIn b;
    b.open("FAV");
    EXPECT_EQ(b.card().ratings.deck_rating, 0);
    EXPECT_EQ(b.card().ratings.belly_rating, 0);
    compute_side_ratings(b.p);
    EXPECT_EQ(b.card().ratings.turret_front, 1);
    EXPECT_EQ(b.card().ratings.turret_side, 1);
    EXPECT_EQ(b.card().ratings.turret_rear, 1);
    compute_deck_belly_ratings(b.p, RatingForm::CardFile);
    EXPECT_EQ(b.card().ratings.deck_rating, 1);
    EXPECT_EQ(b.card().ratings.belly_rating, 1);
}

TEST(CardSetup, TheScreenCapsDeckAndBellyAt99AndTheFileDoesNot) {
    FixtureVehicle v;
    // armor_for_rating gives 4480 for 120 and 3640 for 99. The belly's 99 sits on the cap and
    // shows that this value itself passes unchanged.
    v.deck = testing::armor_for_rating(120);
    v.belly = testing::armor_for_rating(99);
    CardFixture f(v);
    compute_deck_belly_ratings(f.p, RatingForm::ScreenCard);
    EXPECT_EQ(f.s().card.context.ratings.deck_rating, 99);
    EXPECT_EQ(f.s().card.context.ratings.belly_rating, 99);
    // Computes again from the armour value in the table, so the 99 stored by the screen form does
    // not carry over.
    compute_deck_belly_ratings(f.p, RatingForm::CardFile);
    EXPECT_EQ(f.s().card.context.ratings.deck_rating, 120);
}

TEST(CardSetup, PAndPGoStraightToTheCardFileAndSpaceToTheScreenCard) {
    for (const char* key : {"p", "P"}) EXPECT_EQ(BuiltIn().open("FAV", key), Block::CardFile) << key;
    EXPECT_EQ(BuiltIn().open("FAV", " "), Block::ScreenCard);
}

TEST(CardSetup, TheSuspensionIsRatedInTheCardFile) {
    // "T60" gives 60 at set-up and rates 9 when the plan is written.
    const auto dir = std::filesystem::temp_directory_path() / ("taccard-suspension-" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at the same time out of each other's
    // directories.
    std::filesystem::create_directories(dir);
    BuiltIn b;
    b.open("Abomination");
    EXPECT_EQ(b.card().suspension_rating, 60);
    ProgramState& s = b.p.state();
    // Has to match the number given to open_file below, since write_armor_plan gets only the
    // program and finds its file through the state.
    s.card_file_number = 1;
    b.t.con.open_file((dir / "card.txt").string(), 1);
    write_armor_plan(b.p);
    // Closed before the directory is removed, so that the file is not deleted while still open.
    b.t.con.close_all_files();
    std::filesystem::remove_all(dir);
    EXPECT_EQ(b.card().suspension_rating, 9);
    EXPECT_EQ(b.t.con.pending_error(), 0);
}

// The first character of the drive code is the drive letter, and only the exact capital gives the
// adjective and the mobility word: "t6" keeps its letter and its 6 but has neither. The rest is
// the suspension number, 2.5 for "W2.5" and 0 where there is no number, as in "Grav". A fire
// control of "+4" still ends at 0 for medium range, because the modifier does not rise above that.
TEST(CardSetup, OddDriveCodesAndFireControls) {
    struct Case {
        std::string drive, fire_control, type;
        std::string title, mobility, drive_letter;
        float suspension, medium;
    } cases[] = {
        {"", "6", "IFV", "Test tank, Infantry Fighting Vehicle", "", "", 0, -1},
        {"Grav", "6", "GRT", "Test tank, Antigrav Grav Tank", "A-Grav", "G", 0, -1},
        {"H2", "6", "HVC", "Test tank, Hovercraft Hovercraft", "Plenum", "H", 2, -1},
        {"t6", "6", "IFV", "Test tank, Infantry Fighting Vehicle", "", "t", 6, -1},
        // A "+" without a digit after it is no bonus; an MBT then gets its 3.
        {"T6", "+x", "IFV", "Test tank, Tracked Infantry Fighting Vehicle", "Treads", "T", 6, -1},
        {"T6", "+x", "MBT", "Test tank, Tracked Main Battle Tank", "Treads", "T", 6, 0},
        {"T6", "MBT", "IFV", "Test tank, Tracked Infantry Fighting Vehicle", "Treads", "T", 6, 0},
        {"W2.5", "+4", "APC", "Test tank, Wheeled Personal Carrier", "Wheels", "W", 2.5f, 0},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.drive = c.drive;
        v.fire_control = c.fire_control;
        v.type = c.type;
        CardFixture f(v);
        open_vehicle_card(f.p);
        compute_range_modifiers(f.p);
        const CardContext& card = f.s().card.context;
        EXPECT_EQ(card.card_title, c.title) << c.drive;
        EXPECT_EQ(card.mobility_word, c.mobility) << c.drive;
        EXPECT_EQ(card.drive_letter, c.drive_letter) << c.drive;
        EXPECT_EQ(card.suspension_rating, c.suspension) << c.drive;
        EXPECT_EQ(card.modifiers.medium_modifier, c.medium) << c.drive << " " << c.fire_control << " " << c.type;
        EXPECT_EQ(f.t.con.pending_error(), 0) << c.drive;
        // The whole screen card draws with them, up to its key wait, without an error.
        EXPECT_THROW(draw_screen_card(f.p), ScriptFinished) << c.drive;
        // The fixture was given no keys, so the key wait throws ScriptFinished; an error on the
        // way there would have left a dialog in the output.
        EXPECT_EQ(f.t.out.str().find("--- dialog ---"), std::string::npos) << c.drive;
        // Twelve columns: five for the first part, six for the word and one for the edge. The word
        // may have at most six characters, or the unsigned subtraction wraps round.
        EXPECT_EQ(f.cols(19, 68, 79), "│ 1 │" + card.mobility_word + std::string(6 - card.mobility_word.size(), ' ') + "│")
            << c.drive;
    }
}

// In the turret and superstructure tables a crew of 4 gives a Loader and one of 3 an Autoloader.
// Passengers put "2 Troops" in rows 3 and 4 of the minor body, the same text for 1, 2 or 6 of
// them. Those two layouts name the first and the last weapon, so one between them, such as "Coax",
// does not appear, and a single weapon serves as both.
TEST(HitTables, EachLayoutWithItsCells) {
    using Rows = std::array<std::array<std::string, 5>, 6>;
    struct Case {
        const char* what;
        std::string layout;
        float crew, passengers;
        std::vector<std::string> weapons;
        Rows rows;  // hit location, minor body, major body, minor turret, major turret
    } cases[] = {
        {"turret, a loader, no troops", "TUR", 4, 0, {"105 mm APFSDSDU", "Coax", "MAG MG"},
         {{{"Treads", "Driver", "Engine", "Commander", "Ldr/Cmdr"},
           {"Body", "Loader", "Engine", "Loader", "Gnr/Cmdr"},
           {"Body", "Gunner", "Fuel", "Sight Vision", "105 mm APFSD"},
           {"Body", "Commander", "Fuel", "Traverse", "105 mm APFSD"},
           {"Turret", "Radio", "Ammo", "MAG MG", "Ammo"},
           {"Turret", "Major Body", "Ammo", "Major Turret", "Minor Body"}}}},
        {"turret, an autoloader, troops", "TUR", 3, 2, {"125 mm"},
         {{{"Treads", "Driver", "Engine", "Commander", "Ldr/Cmdr"},
           {"Body", "Autoloader", "Engine", "Autoloader", "Gnr/Cmdr"},
           {"Body", "2 Troops", "Fuel", "Sight Vision", "125 mm"},
           {"Body", "2 Troops", "Fuel", "Traverse", "125 mm"},
           {"Turret", "Radio", "Ammo", "125 mm", "Ammo"},
           {"Turret", "Major Body", "Ammo", "Major Turret", "Minor Body"}}}},
        {"superstructure", "CIH", 3, 6, {"25 mm APFSDSDU", "7.62 mm MG", "TOW"},
         {{{"Treads", "Driver", "Engine", "Autoloader", "25 mm APFSDS"},
           {"Body", "Autoloader", "Engine", "Sight/Vision", "25 mm APFSDS"},
           {"Body", "2 Troops", "Fuel", "Sight Vision", "25 mm APFSDS"},
           {"Body", "2 Troops", "Fuel", "Traverse", "25 mm APFSDS"},
           {"Body", "Radio", "Ammo", "TOW", "Major Body"},
           {"Turret", "Major Body", "Ammo", "Major Turret", "Minor Body"}}}},
        {"superstructure without troops", "CIH", 4, 0, {"30 mm"},
         {{{"Treads", "Driver", "Engine", "Loader", "30 mm"},
           {"Body", "Loader", "Engine", "Sight/Vision", "30 mm"},
           {"Body", "Crewmember", "Fuel", "Sight Vision", "30 mm"},
           {"Body", "Crewmember", "Fuel", "Traverse", "30 mm"},
           {"Body", "Radio", "Ammo", "30 mm", "Major Body"},
           {"Turret", "Major Body", "Ammo", "Major Turret", "Minor Body"}}}},
        {"hull", "VEH", 2, 0, {"MAG MG"},
         {{{"Treads", "Driver", "Engine", "", ""},
           {"Body", "Gunner", "Engine", "", ""},
           {"Body", "Loader", "Fuel", "     No", "     No"},
           {"Body", "Commander", "Fuel", "   Turret", "   Turret"},
           {"Body", "Radio", "Ammunition", "", ""},
           {"Miss", "Major Body", "MAG MG", "", ""}}}},
        // Only the exact "TUR" and "CIH" choose their tables: anything else is the hull's.
        {"a lower-case layout, troops", "tur", 5, 1, {"HMG"},
         {{{"Treads", "Driver", "Engine", "", ""},
           {"Body", "Gunner", "Engine", "", ""},
           {"Body", "2 Troops", "Fuel", "     No", "     No"},
           {"Body", "2 Troops", "Fuel", "   Turret", "   Turret"},
           {"Body", "Radio", "Ammunition", "", ""},
           {"Miss", "Major Body", "HMG", "", ""}}}},
        // Without weapons the first and last weapon come from empty slots.
        {"turret without weapons", "TUR", 4, 0, {},
         {{{"Treads", "Driver", "Engine", "Commander", "Ldr/Cmdr"},
           {"Body", "Loader", "Engine", "Loader", "Gnr/Cmdr"},
           {"Body", "Gunner", "Fuel", "Sight Vision", ""},
           {"Body", "Commander", "Fuel", "Traverse", ""},
           {"Turret", "Radio", "Ammo", "", "Ammo"},
           {"Turret", "Major Body", "Ammo", "Major Turret", "Minor Body"}}}},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.layout = c.layout;
        v.crew = c.crew;
        v.passengers = c.passengers;
        // Removes the default weapon, so that an empty list really gives a weapon count of 0.
        v.weapons.clear();
        for (const auto& name : c.weapons) v.weapons.push_back(FixtureWeapon{name});
        CardFixture f(v);
        open_vehicle_card(f.p);
        const ProgramState& s = f.s();
        // In the order of the columns in Rows, since the comparison pairs them by position alone.
        // The tables count rows from 1 and Rows from 0.
        const TextTable* columns[] = {&s.hit_location, &s.minor_body, &s.major_body, &s.minor_turret, &s.major_turret};
        for (int row = 1; row <= 6; ++row)
            for (int col = 0; col < 5; ++col)
                EXPECT_EQ(columns[col]->get(static_cast<float>(row)), c.rows[row - 1][col])
                    << c.what << ", row " << row << ", column " << col;
        for (const TextTable* column : columns) EXPECT_EQ(column->get(0), "") << c.what;
        EXPECT_EQ(f.t.con.pending_error(), 0) << c.what;
    }
}

}  // namespace
}  // namespace taccard
