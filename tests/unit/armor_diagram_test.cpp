/*
 * Draws the armour picture of made-up vehicles on a test console and compares the screen text,
 * after checking separately the arithmetic that splits a side rating into tens and units. A
 * FixtureVehicle is filled in first, a CardFixture is built from it, the card is opened, and only
 * then is the picture drawn and read back. The cases cover three layouts, ratings that shift or
 * fill their fields, and ratings too wide for them. Each vehicle gets its own fixture, so no
 * screen carries over.
 */
#include "app/armor_diagram.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/card_setup.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::armor_for_rating;
using testing::CardFixture;
using testing::FixtureVehicle;

// Tens stop at 9, so 100 splits into 9 and 100 - 90 = 10, which leaves a units part of two digits.
// The widened fields in the later tests come from that or from a side that is not split at all.
TEST(ArmorDiagram, SplittingASideRatingIntoTensAndUnits) {
    constexpr TensRule turret = TensRule::Turret, hull = TensRule::Hull;
    // AsSplit keeps the remainder as it is, even below zero: 19.9 under the hull rule is 2 tens
    // and about -0.1. RoundedDown turns the turret rule's remainder of 9.9 into 9.
    constexpr Units as_split = Units::AsSplit, rounded = Units::RoundedDown;
    struct Case {
        float value;
        TensRule rule;
        Units rounding;
        float tens, units;
    } cases[] = {
        {9, turret, rounded, 0, 9},     {10, turret, rounded, 1, 0},   {25, turret, rounded, 2, 5},
        {99, turret, rounded, 9, 9},    {100, turret, rounded, 9, 10}, {19.9f, turret, rounded, 1, 9},
        // The hull rule's single thresholds: 19.9 is a two already.
        {19.9f, hull, as_split, 2, 19.9f - 20}, {19.8f, hull, as_split, 1, 19.8f - 10},
        {9, hull, rounded, 0, 9},       {10, hull, rounded, 1, 0},     {99, hull, rounded, 9, 9},
        {100, hull, rounded, 9, 10},    {89.9f, hull, as_split, 9, 89.9f - 90},
    };
    for (const Case& c : cases) {
        const TensUnits split = split_tens_units(c.value, c.rule, c.rounding);
        EXPECT_EQ(split.tens, c.tens) << c.value << (c.rule == hull ? " hull" : " turret");
        // The comparison is exact, which is why the table writes 19.9f - 20 and not -0.1f: the two
        // differ as singles.
        EXPECT_EQ(split.units, c.units) << c.value << (c.rule == hull ? " hull" : " turret");
    }
}

// Draws the diagram of a card opened on the vehicle; gives rows 6 to 17, columns 67 to 79.
std::vector<std::string> diagram_of(CardFixture& f) {
    open_vehicle_card(f.p);
    draw_armor_diagram(f.p);
    std::vector<std::string> rows;
    // Index 0 holds screen row 6, so a caller looking for a screen row subtracts 6. The screen
    // itself stays in the fixture, and tests that need column 80 or the start of a line read it
    // there afterwards.
    for (int r = 6; r <= 17; ++r) rows.push_back(f.cols(r, 67, 79));
    return rows;
}

TEST(ArmorDiagram, TheThreeDrawingsWholeWithSmallRatings) {
    // Front ratings 7, every other rating 5.
    struct Case {
        std::string layout;
        // Twelve strings of 13 cells, for screen rows 6 to 17 in order; the whole vector is
        // compared, so a missing row fails as well.
        std::vector<std::string> rows;
    } cases[] = {
        {"TUR",
         {" ┌────╫────┐ ", "┌┘    7    └┐", "├─┬═══╨═══┬─┤", "│ ╟─┐ 7 ┌─╢ │", "│ ║ ├───┤ ║ │", "│ ║5│   │5║ │",
          "│5║ │ 5 │ ║5│", "│ ├═╧═══╧═┤ │", "│ │═ ═ ═ ═│ │", "│ │═  5  ═│ │", "└┐│  5   5│┌┘", " └┴───────┴┘ "}},
        {"CIH",
         {" ┌────┼────┐ ", "┌┘    7    └┐", "├─┬─┬─╧─┬─┬─┤", "│ │┌┘ 7 └┐│ │", "│ ││ 5Θ 5││ │", "│ │└┐ 5 ┌┘│ │",
          "│5│ └───┘ │5│", "│ ├───┬───┤ │", "│ │   │   │ │", "│ │   5   │ │", "└┐├───┴───┤┌┘", " └┴───────┴┘ "}},
        {"VEH",
         {" ┌─────────┐ ", "┌┘    7    └┐", "├─┬┬─────┬┬─┤", "│ │└─────┘│ │", "│ │       │ │", "│ │       │ │",
          "│5├───┬───┤5│", "│ │   │   │ │", "│ │   │   │ │", "│ │   5   │ │", "└┐├───┴───┤┌┘", " └┴───────┴┘ "}},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.layout = c.layout;
        CardFixture f(v);
        EXPECT_EQ(diagram_of(f), c.rows) << c.layout;
        // Nothing outside its rows and columns.
        EXPECT_EQ(f.cols(5, 1, 80), std::string(80, ' ')) << c.layout;
        EXPECT_EQ(f.cols(18, 1, 80), std::string(80, ' ')) << c.layout;
        // Row 10 is the sample for the sides: 66 cells to the left and column 80 to the right make
        // the 67 blanks.
        EXPECT_EQ(f.cols(10, 1, 66) + f.cols(10, 80, 80), std::string(67, ' ')) << c.layout;
        // The bottom row stays on its line.
        EXPECT_EQ(f.t.con.screen().row(), 17) << c.layout;
        // The last corner is in column 78, so the cursor rests in column 79 as long as no line
        // break follows it.
        EXPECT_EQ(f.t.con.screen().col(), 79) << c.layout;
    }
}

// A side's tens and units stand on two rows: a turret hull side of 10 puts 1 on row 12 and 0 on
// row 13, while 9 stands alone on row 12. Layout names match by case, so "cih" gets the turret
// drawing, as an empty name does.
TEST(ArmorDiagram, RatingsThatMoveOrWidenTheirFields) {
    using Change = std::function<void(FixtureVehicle&)>;
    struct Case {
        const char* what;
        std::string layout;
        Change change;
        // Only the rows listed here are compared; the rest of the picture is not checked in that
        // case.
        std::map<int, std::string> rows;  // screen row: columns 67 to 79
    } cases[] = {
        {"turret hull front 99", "TUR", [](FixtureVehicle& v) { v.hf = armor_for_rating(99); }, {{7, "┌┘   99    └┐"}}},
        {"turret hull front 100", "TUR", [](FixtureVehicle& v) { v.hf = armor_for_rating(100); }, {{7, "┌┘   100   └┐"}}},
        {"superstructure hull front 100", "CIH", [](FixtureVehicle& v) { v.hf = armor_for_rating(100); },
         {{7, "┌┘  100    └┐"}}},
        {"hull hull front 100", "VEH", [](FixtureVehicle& v) { v.hf = armor_for_rating(100); }, {{7, "┌┘  100    └┐"}}},
        {"turret front 99", "TUR", [](FixtureVehicle& v) { v.tf = armor_for_rating(99); }, {{9, "│ ╟─┐99 ┌─╢ │"}}},
        {"turret front 100", "TUR", [](FixtureVehicle& v) { v.tf = armor_for_rating(100); }, {{9, "│ ╟─┐100┌─╢ │"}}},
        {"turret side 9", "TUR", [](FixtureVehicle& v) { v.ts = armor_for_rating(9); },
         {{10, "│ ║ ├───┤ ║ │"}, {11, "│ ║9│   │9║ │"}}},
        {"turret side 10", "TUR", [](FixtureVehicle& v) { v.ts = armor_for_rating(10); },
         {{10, "│ ║1├───┤1║ │"}, {11, "│ ║0│   │0║ │"}}},
        {"turret side 25", "TUR", [](FixtureVehicle& v) { v.ts = armor_for_rating(25); },
         {{10, "│ ║2├───┤2║ │"}, {11, "│ ║5│   │5║ │"}}},
        {"turret hull side 9", "TUR", [](FixtureVehicle& v) { v.hs = armor_for_rating(9); },
         {{12, "│9║ │ 5 │ ║9│"}, {13, "│ ├═╧═══╧═┤ │"}}},
        {"turret hull side 10", "TUR", [](FixtureVehicle& v) { v.hs = armor_for_rating(10); },
         {{12, "│1║ │ 5 │ ║1│"}, {13, "│0├═╧═══╧═┤0│"}}},
        {"turret hull side 99", "TUR", [](FixtureVehicle& v) { v.hs = armor_for_rating(99); },
         {{12, "│9║ │ 5 │ ║9│"}, {13, "│9├═╧═══╧═┤9│"}}},
        // Row 11 a second time with the tens digit; the drawing ends on row 16.
        {"superstructure hull side 12", "CIH", [](FixtureVehicle& v) { v.hs = armor_for_rating(12); },
         {{11, "│1│└┐ 5 ┌┘│1│"}, {12, "│2├═╧═══╧═┤2│"}, {13, "│ │   │   │ │"}, {14, "│ │   5   │ │"},
          {15, "└┐├───┴───┤┌┘"}, {16, " └┴───────┴┘ "}, {17, std::string(13, ' ')}}},
        {"superstructure hull side 7", "CIH", [](FixtureVehicle& v) { v.hs = armor_for_rating(7); },
         {{11, "│ │└┐ 5 ┌┘│ │"}, {12, "│7│ └───┘ │7│"}, {17, " └┴───────┴┘ "}}},
        {"deck and belly both 0", "TUR", [](FixtureVehicle& v) { v.deck = v.belly = 0; }, {{16, "└┐│═ ═ ═ ═│┌┘"}}},
        {"only the deck 0", "TUR", [](FixtureVehicle& v) { v.deck = 0; }, {{16, "└┐│  0   5│┌┘"}}},
        {"only the belly 0", "TUR", [](FixtureVehicle& v) { v.belly = 0; }, {{16, "└┐│  5   0│┌┘"}}},
        {"a lower-case layout", "cih", [](FixtureVehicle&) {}, {{6, " ┌────╫────┐ "}}},
        {"an empty layout", "", [](FixtureVehicle&) {}, {{6, " ┌────╫────┐ "}}},
    };
    for (const Case& c : cases) {
        FixtureVehicle v;
        v.layout = c.layout;
        // The change must come before the fixture is built, since the fixture is made from the
        // vehicle as it stands then.
        c.change(v);
        CardFixture f(v);
        const std::vector<std::string> rows = diagram_of(f);
        for (const auto& [row, text] : c.rows) EXPECT_EQ(rows[row - 6], text) << c.what << ", row " << row;
        EXPECT_EQ(f.t.con.pending_error(), 0) << c.what;
    }
}

// A number too wide for its field is printed whole behind a %, so each one-cell side takes three
// cells. The row grows from 13 to 17 characters; 14 fit from column 67 to 80, and the last three
// wrap to row 13.
TEST(ArmorDiagram, AHullLayoutSideOfTenIsWidenedAndRunsOnToTheNextRow) {
    FixtureVehicle v;
    v.layout = "VEH";
    v.hs = armor_for_rating(10);
    CardFixture f(v);
    diagram_of(f);
    EXPECT_EQ(f.cols(12, 67, 80), "│%10├───┬───┤%");
    EXPECT_EQ(f.cols(13, 1, 3), "10│");
    // The wrapped text does not displace the next row, which still starts at column 67.
    EXPECT_EQ(f.cols(13, 67, 79), "│ │   │   │ │");
}

TEST(ArmorDiagram, ATurretHullSideOf100EndsTheRunBeforeAnyRow) {
    FixtureVehicle v;
    v.hs = armor_for_rating(100);
    CardFixture f(v);
    open_vehicle_card(f.p);
    // Opening the card stays outside the expectation, so a run that ended there would not pass for
    // the drawing's stop. The blank screen checked next shows that the stop comes before anything
    // is printed.
    EXPECT_THROW(draw_armor_diagram(f.p), RunEnded);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.cols(r, 1, 80), std::string(80, ' ')) << "row " << r;
    // The superstructure has no such stop: its units of 10 are widened.
    v.layout = "CIH";
    CardFixture g(v);
    diagram_of(g);
    EXPECT_EQ(g.cols(11, 67, 79), "│9│└┐ 5 ┌┘│9│");
    // The units 10 overflow a one-cell field here, while the capped tens digit 9 still fits on row
    // 11.
    EXPECT_EQ(g.cols(12, 67, 80), "│%10├═╧═══╧═┤%");
}

}  // namespace
}  // namespace taccard
