#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/armor_calculator.h"
#include "app/armor_rating.h"
#include "app/program.h"
#include "tests/unit/test_console.h"

namespace taccard {
namespace {

using testing::TestConsole;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

struct RatingCase {
    float given;
    float halved;
    float rating;
};

// The worked values, each threshold from both sides, and the values that lie
// outside the ordinary range of armour.
constexpr RatingCase kRatingCases[] = {
    {-5, -2.5f, 0},
    {0, 0, 0},
    {-0.0f, -0.0f, 0},
    {0.19f, 0.095f, 0},
    {0.2f, 0.1f, 1},  // the single 0.2 halves exactly onto the single 0.1
    {0.99f, 0.495f, 1},
    {1, 0.5f, 2},
    {1.9f, 0.95f, 2},
    {2, 1, 3},
    {2.99f, 1.495f, 3},
    {3, 1.5f, 4},
    {3.99f, 1.995f, 4},
    {4, 2, 5},
    {5.9f, 2.95f, 5},
    {6, 3, 6},
    {9.99f, 4.995f, 6},
    {10, 5, 7},
    {19.9f, 9.95f, 7},
    {20, 10, 8},
    {29.9f, 14.95f, 8},
    {30, 15, 9},
    {39.9f, 19.95f, 9},
    {40, 20, 9},
    {79.9f, 39.95f, 9},
    {80, 40, 10},
    {119.9f, 59.95f, 10},
    {120, 60, 11},
    {336, 168, 16},
    {1000, 500, 33},
    {1e9f, 5e8f, 25000008},
    // v / 20 is 4194304.8 exactly, but rounds up to 4194305 as a single before it is rounded down.
    {167772192, 83886096, 4194313},
    {kInf, kInf, kInf},
    {-kInf, -kInf, 0},
    {kNaN, kNaN, 0},
};

TEST(ArmorRating, LadderHalvesTheValueAndRatesIt) {
    TestConsole t;
    Program p(t.con);
    ProgramState& s = p.state();
    for (const RatingCase& c : kRatingCases) {
        SCOPED_TRACE(::testing::Message() << "given " << c.given);
        s.armor.rating_input = c.given;
        s.armor.rating_output = -1;
        armor_rating(s);
        EXPECT_TRUE(same(s.armor.rating_output, c.rating)) << "rating " << s.armor.rating_output;
        EXPECT_TRUE(same(s.armor.rating_input, c.halved)) << "rating_input " << s.armor.rating_input;

        s.armor.convert_input = c.given;
        s.armor.rating_input = 12345;
        s.armor.convert_output = -1;
        convert_armor_value(s);
        EXPECT_TRUE(same(s.armor.convert_output, c.rating)) << "convert_output " << s.armor.convert_output;
        EXPECT_TRUE(same(s.armor.convert_input, c.given)) << "convert_input " << s.armor.convert_input;
        EXPECT_TRUE(same(s.armor.rating_input, c.halved)) << "rating_input " << s.armor.rating_input;
    }
    EXPECT_EQ(t.con.pending_error(), 0);
}

struct StrikerCase {
    float convert_input;
    float count;
};

// How many value_scale entries 1 to 120 are not above the value; an entry equal to it counts.
constexpr StrikerCase kStrikerCases[] = {
    {-5, 0},         {0, 0},          {0.24f, 0},    {0.25f, 1},       {0.5f, 2},  {3.25f, 13},
    {3.54f, 14},     {5.5f, 18},      {5.54f, 19},   {14.1f, 30},      {14.142136f, 30},
    {15.4f, 31},     {20, 34},        {20.000002f, 34}, {23.094011f, 35}, {9359, 104}, {9360, 105},
    {34399.996f, 119}, {34400, 120},  {1e30f, 120},  {kInf, 120},
};

TEST(StrikerValue, CountsTheScaleEntriesNotAboveTheValue) {
    TestConsole t;
    Program p(t.con);
    init_tables(p);
    ProgramState& s = p.state();
    for (const StrikerCase& c : kStrikerCases) {
        SCOPED_TRACE(::testing::Message() << "convert_input " << c.convert_input);
        s.armor.convert_input = c.convert_input;
        s.armor.convert_output = 77;  // a previous pass's value must not show through
        striker_value(s);
        EXPECT_EQ(s.armor.convert_output, c.count);
        EXPECT_EQ(s.armor.convert_input, c.convert_input);
    }
    EXPECT_EQ(t.con.pending_error(), 0);
}

}  // namespace
}  // namespace taccard
