// The card file's title box and armour plan with its speed and crew boxes, written
// for a made-up vehicle into a file of a temporary folder and read back whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/card_file.h"
#include "app/card_setup.h"
#include "tests/unit/card_file_io.h"
#include "tests/unit/card_fixture.h"

namespace taccard {
namespace {

using testing::armor_for_rating;
using testing::FixtureVehicle;
using testing::utf8_of;

// The fixture vehicle with the record's fuel values, which the fixture leaves empty.
// Its ratings are one digit each and all different, so every field shows which
// value it took and that it stands right-aligned: hull front 9, turret front 8,
// turret side 7, turret rear 6, hull side 5, hull rear 4, and the suspension of
// "T2" rates 3. The title "Kv, Tracked Tank" is 16 bytes; crew 4 gives the 12
// crew letters " C  D  G  L ".
struct PlanVehicle : FixtureVehicle {
    PlanVehicle() {
        name = "Kv";
        type = "TLT";
        drive = "T2";
        hf = armor_for_rating(9);
        tf = armor_for_rating(8);
        ts = armor_for_rating(7);
        tr = armor_for_rating(6);
        hs = armor_for_rating(5);
        hr = armor_for_rating(4);
    }
    std::string fuel_types = "G";
    float fuel_per_10km = 5;
};

// The card file after `write_armor_plan`, the card values worked out first as the
// card file's own path works them out.
std::vector<std::string> plan_file(const PlanVehicle& v) {
    testing::OpenCardFile c(v);
    VehicleTables& t = c.card.s().vehicles;
    t.fuel_types.set(1, v.fuel_types);
    t.fuel_per_10km.set(1, v.fuel_per_10km);
    Program& p = c.card.p;
    open_vehicle_card(p);
    build_crew_letters(p);
    compute_speed_values(p);
    compute_deck_belly_ratings(p, RatingForm::CardFile);
    write_armor_plan(p);
    EXPECT_EQ(c.card.t.con.pending_error(), 0) << v.layout;
    return c.lines();
}

constexpr std::size_t kTitleLines = 3;

// An art line with a box from `column` (counted in bytes from 1) on.
std::string with_box(std::string_view art, std::size_t column, std::string_view box) {
    if (art.size() >= column) throw std::logic_error("a test's own box would overlap its art line");
    return std::string(art) + std::string(column - 1 - art.size(), ' ') + std::string(box);
}
// The speed box stands in columns 59 to 73 in every picture.
std::string speed(std::string_view art, std::string_view row) { return with_box(art, 59, row); }
// The 16-byte crew box of the 12 crew letters stands in columns 58 to 73.
std::string crew(std::string_view art, std::string_view row) { return with_box(art, 58, row); }

std::string repeated(std::string_view piece, std::size_t times) {
    std::string s;
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}
// The three lines of a box round a text too long to write out by hand.
std::array<std::string, 3> box_round(const std::string& text) {
    const std::string rule = repeated("─"_cp437, text.size() + 2);
    return {std::string("┌"_cp437) + rule + std::string("┐"_cp437),
            std::string("│ "_cp437) + text + std::string(" │"_cp437),
            std::string("└"_cp437) + rule + std::string("┘"_cp437)};
}

// Code page 437 lines held against each other and shown as UTF-8 text when they
// differ, so that a failure reads as the lines themselves.
::testing::AssertionResult same_line(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n    got:  [" << utf8_of(got) << "]\n    want: [" << utf8_of(want) << "]";
}
::testing::AssertionResult same_lines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    const auto fail = [&]() -> ::testing::AssertionResult& {
        if (result) result = ::testing::AssertionFailure();
        return result;
    };
    if (got.size() != want.size()) fail() << "\n  " << got.size() << " lines, expected " << want.size();
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string none = "(no line)";
        const std::string& g = i < got.size() ? got[i] : none;
        const std::string& w = i < want.size() ? want[i] : none;
        if (g != w) fail() << "\n  line " << i + 1 << same_line(g, w).message();
    }
    return result;
}

const std::string kSpeed1 = std::string("┌──────┬──────┐"_cp437);
const std::string kSpeed2 = std::string("│ Road │ OffR │"_cp437);
const std::string kSpeedRule = std::string("├──────┼──────┤"_cp437);
// Road and off-road of 150 and 130: halved 75 and 65, through 13 and 12.22
// 11.54 and 10.64, through 25 and rounded down 6 and 5.
const std::string kSpeed4 = std::string("│  75 [K] 65  │"_cp437);
const std::string kSpeed6 = std::string("│  12 [T] 11  │"_cp437);
const std::string kSpeed8 = std::string("│   6 [C]  5  │"_cp437);
const std::string kSpeedBottom = std::string("└──────┴──────┘"_cp437);
// Fuel type "G", 5 per 10 km and twice that.
const std::string kSpeed11 = std::string("│G  5 [F] 10 A│"_cp437);

const std::string kCrewTop = std::string("┌──────────────┐"_cp437);
const std::string kCrewMiddle = std::string("│  C  D  G  L  │"_cp437);
const std::string kCrewBottom = std::string("└──────────────┘"_cp437);

std::vector<std::string> titled(std::vector<std::string> plan) {
    std::vector<std::string> lines = {
        std::string("┌──────────────────┐"_cp437),
        std::string("│ Kv, Tracked Tank │"_cp437),
        std::string("└──────────────────┘"_cp437),
    };
    lines.insert(lines.end(), plan.begin(), plan.end());
    return lines;
}

std::vector<std::string> turret_file() {
    return titled({
    std::string("        ╫        "_cp437),
    std::string("        ║        "_cp437),
    speed("        ║        "_cp437, kSpeed1),
    speed("        ║        "_cp437, kSpeed2),
    speed(" ┌──═───╫───═──┐ "_cp437, kSpeedRule),
    speed("┌┘      9      └┐"_cp437, kSpeed4),
    speed("├──┬════╨════┬──┤"_cp437, kSpeedRule),
    speed("│  ╟──┐ 8 ┌──╢  │"_cp437, kSpeed6),
    speed("│  ║  ├───┤  ║  │"_cp437, kSpeedRule),
    speed("│  ║ 7│   │ 7║  │"_cp437, kSpeed8),
    speed("│  ║  │   │  ║  │"_cp437, kSpeedBottom),
    speed("│  ║  │ 6 │  ║  │"_cp437, kSpeed1),
    speed("│ 5├══╧═══╧══┤ 5│"_cp437, kSpeed11),
    speed("│  │ ═ ═ ═ ═ │  │"_cp437, kSpeedBottom),
    std::string("│  │ ═ ═ ═ ═ │  │"_cp437),
    std::string("│  │ ═ ═ ═ ═ │  │"_cp437),
    crew("│ T│ ═ ═ ═ ═ │ 3│"_cp437, kCrewTop),
    crew("└┐ │ ═ ═ 4 ═ │ ┌┘"_cp437, kCrewMiddle),
    crew(" └─┴─────────┴─┘ "_cp437, kCrewBottom),
    });
}

std::vector<std::string> superstructure_file() {
    return titled({
    speed("        │        "_cp437, kSpeed1),
    speed("        │        "_cp437, kSpeed2),
    speed(" ┌──═───╫───═──┐ "_cp437, kSpeedRule),
    speed("┌┘      9      └┐"_cp437, kSpeed4),
    speed("├──┬────╨────┬──┤"_cp437, kSpeedRule),
    speed("│  ├──┐ 8 ┌──┤  │"_cp437, kSpeed6),
    speed("│  │  ├───┤  │  │"_cp437, kSpeedRule),
    speed("│  │ 7│   │ 7│  │"_cp437, kSpeed8),
    speed("│ 5│  │ 6 │  │ 5│"_cp437, kSpeedBottom),
    speed("│  │  │   │  │  │"_cp437, kSpeed1),
    speed("│  ├──┴─┬─┴──┤  │"_cp437, kSpeed11),
    speed("│  │    │    │  │"_cp437, kSpeedBottom),
    std::string("│  │    │    │  │"_cp437),
    std::string("│  │    │    │  │"_cp437),
    std::string("│  │    │    │  │"_cp437),
    crew("│  │    4    │  │"_cp437, kCrewTop),
    crew("└┐T│    │    │3┌┘"_cp437, kCrewMiddle),
    crew(" └─┴────┴────┴─┘ "_cp437, kCrewBottom),
    });
}

std::vector<std::string> hull_file() {
    return titled({
    speed(" ┌─────────┐ "_cp437, kSpeed1),
    speed("┌┘    9    └┐"_cp437, kSpeed2),
    speed("│ ┌───────┐ │"_cp437, kSpeedRule),
    speed("│ ┼───────┼ │"_cp437, kSpeed4),
    speed("│ │       │ │"_cp437, kSpeedRule),
    speed("│ │       │ │"_cp437, kSpeed6),
    speed("│ │       │ │"_cp437, kSpeedRule),
    speed("│5├───┬───┤5│"_cp437, kSpeed8),
    speed("│ │   │   │ │"_cp437, kSpeedBottom),
    speed("│ │   │   │ │"_cp437, kSpeed1),
    speed("│ │   │   │ │"_cp437, kSpeed11),
    speed("│ │   4   │ │"_cp437, kSpeedBottom),
    crew("└┐├───┴───┤┌┘"_cp437, kCrewTop),
    crew(" └┴───────┴┘ "_cp437, kCrewMiddle),
    crew("             "_cp437, kCrewBottom),
    });
}

TEST(CardFilePlan, TheThreePicturesWholeAndTheLayoutTextsThatChooseThem) {
    // Only the whole texts "CIH" and "VEH" choose their own pictures; any other
    // text takes the Turret's (the hit tables choose otherwise).
    struct Case {
        std::string layout;
        std::vector<std::string> file;
    } cases[] = {
        {"TUR", turret_file()}, {"CIH", superstructure_file()}, {"VEH", hull_file()},
        {"tur", turret_file()}, {"cih", turret_file()},         {"veh", turret_file()},
        {"XYZ", turret_file()}, {"", turret_file()},            {"CIH ", turret_file()},
        {"VEHICLE", turret_file()},
    };
    for (const Case& c : cases) {
        PlanVehicle v;
        v.layout = c.layout;
        EXPECT_TRUE(same_lines(plan_file(v), c.file)) << "layout \"" << c.layout << "\"";
    }
}

TEST(CardFilePlan, SpeedAndCrewBoxValuesAndGaps) {
    const std::string long_crew = " C  D  G  L  R    " + repeated(" T ", 12);  // 54 bytes
    const std::string longer_crew = long_crew + " T ";                        // 57 bytes
    const auto long_box = box_round(long_crew), longer_box = box_round(longer_crew);
    struct Case {
        const char* what;
        std::string layout;
        std::function<void(PlanVehicle&)> change;
        std::map<std::size_t, std::string> lines;  // plan line (1 is the first after the title box): the whole line
    } cases[] = {
        {"fuel 16.99 gives 17 and 34, after the first letter of \"D,A\"", "TUR",
         [](PlanVehicle& v) { v.fuel_per_10km = 16.99f, v.fuel_types = "D,A"; },
         {{13, speed("│ 5├══╧═══╧══┤ 5│"_cp437, "│D 17 [F] 34 A│"_cp437)}}},
        {"no fuel type leaves row 11 at 14 bytes, ending in column 72", "TUR", [](PlanVehicle& v) { v.fuel_types = ""; },
         {{13, with_box("│ 5├══╧═══╧══┤ 5│"_cp437, 59, "│  5 [F] 10 A│"_cp437)}}},
        {"road 130 and off-road 85 halve to 65 and 42.5, which rounds away from zero", "TUR",
         [](PlanVehicle& v) { v.road = 130, v.offroad = 85; },
         {{6, speed("┌┘      9      └┐"_cp437, "│  65 [K] 43  │"_cp437)}}},
        {"crew 1: 3 crew letters, a gap of 49 and the box in columns 67 to 73", "TUR", [](PlanVehicle& v) { v.crew = 1; },
         {{17, with_box("│ T│ ═ ═ ═ ═ │ 3│"_cp437, 67, "┌─────┐"_cp437)},
          {18, with_box("└┐ │ ═ ═ 4 ═ │ ┌┘"_cp437, 67, "│  C  │"_cp437)},
          {19, with_box(" └─┴─────────┴─┘ "_cp437, 67, "└─────┘"_cp437)}}},
        {"crew 1 on the Hull: a gap of 53 and the box in columns 67 to 73", "VEH", [](PlanVehicle& v) { v.crew = 1; },
         {{13, with_box("└┐├───┴───┤┌┘"_cp437, 67, "┌─────┐"_cp437)},
          {14, with_box(" └┴───────┴┘ "_cp437, 67, "│  C  │"_cp437)},
          {15, with_box("             "_cp437, 67, "└─────┘"_cp437)}}},
        {"54 crew letters: a gap of -2 writes nothing and the box follows the art", "TUR",
         [](PlanVehicle& v) { v.crew = 5, v.passengers = 12; },
         {{17, std::string("│ T│ ═ ═ ═ ═ │ 3│"_cp437) + long_box[0]},
          {18, std::string("└┐ │ ═ ═ 4 ═ │ ┌┘"_cp437) + long_box[1]},
          {19, std::string(" └─┴─────────┴─┘ "_cp437) + long_box[2]}}},
        {"54 crew letters on the Hull still leave a gap of 2", "VEH", [](PlanVehicle& v) { v.crew = 5, v.passengers = 12; },
         {{13, with_box("└┐├───┴───┤┌┘"_cp437, 16, long_box[0])},
          {14, with_box(" └┴───────┴┘ "_cp437, 16, long_box[1])},
          {15, with_box("             "_cp437, 16, long_box[2])}}},
        {"57 crew letters on the Hull: a gap of -1 writes nothing", "VEH",
         [](PlanVehicle& v) { v.crew = 5, v.passengers = 13; },
         {{13, std::string("└┐├───┴───┤┌┘"_cp437) + longer_box[0]},
          {14, std::string(" └┴───────┴┘ "_cp437) + longer_box[1]},
          {15, std::string("             "_cp437) + longer_box[2]}}},
    };
    for (const Case& c : cases) {
        PlanVehicle v;
        v.layout = c.layout;
        c.change(v);
        const std::vector<std::string> file = plan_file(v);
        for (const auto& [line, text] : c.lines) {
            ASSERT_GT(file.size(), kTitleLines + line - 1) << c.what;
            EXPECT_TRUE(same_line(file[kTitleLines + line - 1], text)) << c.what << ", plan line " << line;
        }
    }
}

TEST(CardFilePlan, TheTitleBoxIsTheTitlesBytesAnd4) {
    const std::string long_name(54, 'N');
    const auto long_box = box_round(long_name + ", ");
    struct Case {
        std::string name;
        std::array<std::string, 3> lines;
        std::size_t width;
    } cases[] = {
        // No drive or type word: the title is the name and ", ".
        {"", {std::string("┌────┐"_cp437), std::string("│ ,  │"_cp437), std::string("└────┘"_cp437)}, 6},
        // "ü" is one byte of the file.
        {std::string("Schützenpanzer"_cp437),
         {std::string("┌──────────────────┐"_cp437), std::string("│ Schützenpanzer,  │"_cp437),
          std::string("└──────────────────┘"_cp437)},
         20},
        {long_name, long_box, 60},
    };
    for (const Case& c : cases) {
        PlanVehicle v;
        v.name = c.name;
        v.type = "XXX";
        v.drive = "X";
        const std::vector<std::string> file = plan_file(v);
        ASSERT_GE(file.size(), kTitleLines) << utf8_of(c.name);
        for (std::size_t i = 0; i < kTitleLines; ++i) {
            EXPECT_TRUE(same_line(file[i], c.lines[i])) << utf8_of(c.name) << ", title line " << i + 1;
            EXPECT_EQ(file[i].size(), c.width) << utf8_of(c.name) << ", title line " << i + 1;
        }
    }
}

}  // namespace
}  // namespace taccard
