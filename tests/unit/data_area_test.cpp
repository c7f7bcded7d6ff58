/*
 * Checks the section offsets against the built-in text, two as plain numbers and two by the bytes
 * found there, and requires a closing comma.
 */
#include <gtest/gtest.h>

#include "data/data_area.h"

namespace taccard {
namespace {

TEST(DataArea, SectionsFollowTheText) {
    const auto& s = data_sections();
    EXPECT_EQ(s.value_scale, 0u);
    EXPECT_EQ(s.vehicle_records, 509u);
    const auto text = data_area();
    EXPECT_EQ(text.substr(s.range_steps, 5), "0,20,");
    EXPECT_EQ(text.substr(s.materials, 21), "1,\"Loose dirt, Sand\",");
    EXPECT_EQ(text.back(), ',');
}

}  // namespace
}  // namespace taccard
