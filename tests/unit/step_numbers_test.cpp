/*
 * Compares each pair of entries in steps::kAll and fails when two first-to-last ranges share a
 * number, start below 1 or run backwards.
 */
#include "app/step_numbers.h"

#include <gtest/gtest.h>

namespace taccard {
namespace {

TEST(StepNumbers, NoTwoBlocksShareAStepNumber) {
    for (const auto& a : steps::kAll) {
        EXPECT_GT(a.first, 0) << a.name;
        EXPECT_LE(a.first, a.last) << a.name;
        for (const auto& b : steps::kAll) {
            if (&a == &b) continue;
            EXPECT_TRUE(a.last < b.first || b.last < a.first) << a.name << " and " << b.name << " overlap";
        }
    }
}

}  // namespace
}  // namespace taccard
