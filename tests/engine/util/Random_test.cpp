/*
 * Checks that seeding makes the shared generator repeatable and that ranges keep to their bounds.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/util/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random::InitState(42);
    std::array<std::int32_t, 16> first{};
    for (auto& v : first) v = Random::Range(0, 1000);
    Random::InitState(42);
    for (auto v : first) EXPECT_EQ(Random::Range(0, 1000), v);
    // The count covers 16 draws, not 32, because InitState starts it again.
    EXPECT_EQ(Random::DrawCount(), first.size());
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const auto v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        // Shifts -1..1 to the array's 0..2; each should come up about 1000 times.
        ++seen[static_cast<std::size_t>(v + 1)];
        const float f = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(f, -0.5f);
        ASSERT_LE(f, 0.5f);
    }
    for (int count : seen) EXPECT_GT(count, 800);
    // An empty or reversed range gives its first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
}

}  // namespace
}  // namespace engine
