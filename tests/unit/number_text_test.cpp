/*
 * Checks how numbers become text, once in the free form and once through a picture whose # signs
 * mark digit places. The free form keeps at most seven significant digits and puts a blank where a
 * minus sign would stand. format_picture handles one value per call: it appends to the output and
 * returns the position where the next call must start, so a line with several fields is built by
 * handing that position on. The two forms break ties differently: free form to the even digit,
 * pictures away from zero.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/number_text.h"

namespace taccard {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

TEST(NumberText, FixedAndExponentForms) {
    // The fixed form is used while the rounded number needs no more than seven digits before the
    // point and seven decimal places. So 0.0000001 stays fixed, while 0.017452384, rounded to
    // .01745238, would need eight places and gets an exponent. The zero before the point is left
    // out.
    const NumberCase cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},  // zero, so no minus sign
        {141.42136f, " 141.4214"},
        {0.70710677f, " .7071068"},
        {-0.5f, "-.5"},
        {1900.0f, " 1900"},
        {0.7f, " .7"},  // held as 0.699999988
        {1.3f, " 1.3"},  // held as 1.29999995: the rounding carries through six nines
        {0.49999997f, " .5"},
        {9999999.0f, " 9999999"},
        {1000000.0f, " 1000000"},
        {-1234.5f, "-1234.5"},
        {0.0000001f, " .0000001"},  // 7 decimal places still fit
        {0.017452384f, " 1.745238E-02"},  // fixed form would need 8
        {-4.371139E-08f, "-4.371139E-08"},
        {0.00000015f, " 1.5E-07"},
        {0.00000001f, " 1E-08"},
        {1e7f, " 1E+07"},
        {9999999.5f, " 1E+07"},  // the nearest single is 1E7 itself
        {12345678.0f, " 1.234568E+07"},
        {-1e20f, "-1E+20"},
        {FLT_MAX, " 3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
}

TEST(NumberText, SevenDigitTiesGoToEven) {
    // Exact eighth digit 5: the nearest-even rule of seven-digit rounding decides.
    EXPECT_EQ(number_text(1234568.5f), " 1234568");
    // 1234567.5 lies midway between 1234567 and 1234568 and goes up to the even 8; 123456.25 goes
    // down to the even 2.
    EXPECT_EQ(number_text(1234567.5f), " 1234568");
    EXPECT_EQ(number_text(123456.25f), " 123456.2");
}

TEST(NumberText, Int16Text) {
    // -32768 is the edge case, since its positive counterpart does not fit 16 bits.
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, " 0"}, {141, " 141"}, {-5, "-5"}, {32767, " 32767"}, {-32768, "-32768"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(int16_text(value), text) << value;
}

struct PictureCase {
    const char* picture;
    float value;
    const char* out;
};

// One value through a picture with one field, from position 0.
TEST(Picture, SingleFieldLayoutAndRounding) {
    // Rounding comes before the width check: 9.6 in "#" becomes 10, no longer fits, and is written
    // in full behind a %. The minus sign takes up a digit place, so -12 overflows "##". If only
    // the zero before the point lacks room, it is dropped instead. A negative value that rounds to
    // zero keeps its sign, but minus zero has none.
    const PictureCase cases[] = {
        {"##.#", 0.5f, " 0.5"},
        {"##.#", 0.35f, " 0.3"},  // held as 0.349999994
        {"##.#", 0.45f, " 0.4"},  // held as 0.449999988
        {"##.#", 0.55f, " 0.6"},  // held as 0.550000012
        {"#.##", 0.125f, "0.13"},  // an exact half goes away from zero
        {"#.##", -0.125f, "-.13"},  // no place left for the 0
        {"#.##", 1.005f, "1.00"},  // held as 1.00499999
        {"###", 0.0f, "  0"},
        {"###", -0.0f, "  0"},
        {"#", 2.5f, "3"},
        {"##", -2.5f, "-3"},
        {"#", 0.5f, "1"},
        {"##", -0.4f, "-0"},
        {"#", -0.4f, "-"},
        {"##.#", -0.04f, "-0.0"},
        {"#", 12.0f, "%12"},
        {"##", -12.0f, "%-12"},
        {"#", -0.5f, "%-1"},
        {"#", 9.6f, "%10"},
        {"##.#", 99.96f, "%100.0"},
        {"###", 1e10f, "%10000000000"},
        {"#", FLT_MAX, "%340282346638528859811704183484516925440"},
        {"##. ", 3.0f, " 3. "},
        {"##. ", 12.0f, "12. "},
        {"####", 6.25f, "   6"},
        {"####", 12.5f, "  13"},
        {"\xB3##.#K", 1.0f, "\xB3 1.0K"},
        {"\xB3##.#K", 1.25f, "\xB3 1.3K"},
        {"\xB3##.#K", 12.5f, "\xB3" "12.5K"},
        {"\xB3#### ", 999.0f, "\xB3 999 "},
        {"\xB3#### ", 999.6f, "\xB3" "1000 "},
        {"\xB3#### ", 9999.5f, "\xB3%10000 "},
        {"\xB3#\xB3 ", 4.0f, "\xB3" "4\xB3 "},
    };
    for (const auto& c : cases) {
        // The leading "<" must survive, which shows that the text is appended and not assigned.
        std::string out = "<";
        const PictureStep step = format_picture(c.picture, c.value, 0, out);
        EXPECT_TRUE(step.ok) << c.picture;
        // The literal text after the last field is written in the same call, so the position is
        // back at the start.
        EXPECT_EQ(step.next_position, 0) << c.picture;
        EXPECT_EQ(out, std::string("<") + c.out) << c.picture << " with " << c.value;
    }
}

struct PictureStepCase {
    const char* picture;
    std::vector<float> values;
    const char* out;
    std::vector<int> positions;  // returned after each value
};

// A picture step: each call starts where the previous one stopped.
TEST(Picture, FieldsInReadingOrder) {
    // In "###/#", the value 12 fills three places and the slash after it is written too, so the
    // call stops at position 4, on the next field. The value 3 then ends the picture and returns
    // 0.
    const PictureStepCase cases[] = {
        {"###/#", {12, 3}, " 12/3", {4, 0}},
        {"  ## # #", {5, 7, 12}, "   5 7 %12", {5, 7, 0}},
        {"##### ##", {1900, 4.5f}, " 1900  5", {6, 0}},
        {"\xB3###km\xB3###km\xB3", {250, 40}, "\xB3" "250km\xB3 40km\xB3", {7, 0}},
        {"\xB3##/##\xB3##/##\xB3", {1, 22, 3, 44}, "\xB3 1/22\xB3 3/44\xB3", {4, 7, 10, 0}},
        {"  R## /## x##", {4, 30, 8}, "  R 4 /30 x 8", {7, 11, 0}},
        // a widened field pushes the rest of the line right
        {"#|#|", {12, 3}, "%12|3|", {2, 0}},
    };
    for (const auto& c : cases) {
        std::string out;
        int position = 0;
        std::vector<int> positions;
        for (float v : c.values) {
            const PictureStep step = format_picture(c.picture, v, position, out);
            // A failed step gives no position to go on from, so the test stops here.
            ASSERT_TRUE(step.ok) << c.picture;
            position = step.next_position;
            positions.push_back(position);
        }
        EXPECT_EQ(out, c.out) << c.picture;
        EXPECT_EQ(positions, c.positions) << c.picture;
    }
}

TEST(Picture, MoreValuesThanFieldsStartOver) {
    std::string out;
    PictureStep step = format_picture("[#]", 1, 0, out);
    // The first call returned 0 after the closing bracket, so the same picture is used again from
    // its start.
    step = format_picture("[#]", 2, step.next_position, out);
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(out, "[1][2]");
}

TEST(Picture, WithoutAFieldFails) {
    for (const char* picture : {"", "abc", ".", "K."}) {
        // The earlier text must be untouched, so no literal bytes may be written before it is
        // known that the picture has a field.
        std::string out = "kept";
        const PictureStep step = format_picture(picture, 1.0f, 0, out);
        EXPECT_FALSE(step.ok) << picture;
        EXPECT_EQ(out, "kept") << picture;
    }
}

}  // namespace
}  // namespace taccard
