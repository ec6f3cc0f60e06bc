/*
 * Checks the four-sided offsets value through its public operators: tolerant equality, scaling and
 * adding, validity and text form. Sides are given in the order left, right, bottom, top, and the
 * other checks lean on the tolerant equality tested first.
 */
#include "qmodules/safearea/SafeAreaOffsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qmodules::safearea {
namespace {

TEST(SafeAreaOffsets, EqualityToleratesAMillionthOfTheLargerValue) {
    const SafeAreaOffsets a{0, 10, 1000, 45};
    // The allowed difference grows with the value: 0.000009 passes against 10, where the limit is
    // about 0.00001, while the 0.0001 below does not.
    EXPECT_EQ(a, (SafeAreaOffsets{0, 10.000009f, 1000.0009f, 45}));
    EXPECT_NE(a, (SafeAreaOffsets{0, 10.0001f, 1000, 45}));
    // Around zero only the tiniest differences count as equal.
    EXPECT_EQ((SafeAreaOffsets{}), (SafeAreaOffsets{std::numeric_limits<float>::denorm_min(), 0, 0, 0}));
    EXPECT_NE((SafeAreaOffsets{}), (SafeAreaOffsets{1e-30f, 0, 0, 0}));
}

TEST(SafeAreaOffsets, ScalesPerAxisAndAddsPerSide) {
    const SafeAreaOffsets o{2, 4, 6, 8};
    // The x factor scales left and right, the y factor bottom and top: 2 and 4 halve, 6 and 8
    // double.
    EXPECT_EQ(o * engine::Vec2(0.5f, 2.0f), (SafeAreaOffsets{1, 2, 12, 16}));
    EXPECT_EQ(o / engine::Vec2(2.0f, 0.5f), (SafeAreaOffsets{1, 2, 12, 16}));
    EXPECT_EQ(o + SafeAreaOffsets(1, 1, 1, 1), (SafeAreaOffsets{3, 5, 7, 9}));
    EXPECT_EQ(o - SafeAreaOffsets(2, 4, 6, 8), (SafeAreaOffsets{}));
}

TEST(SafeAreaOffsets, OnlyNaNIsInvalid) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE((SafeAreaOffsets{0, inf, -inf, 3}).IsValid());
    EXPECT_FALSE((SafeAreaOffsets{0, 0, 0, nan}).IsValid());
    EXPECT_FALSE((SafeAreaOffsets{nan, 0, 0, 0}).IsValid());
}

TEST(SafeAreaOffsets, TextFormNamesEachSide) {
    EXPECT_EQ((SafeAreaOffsets{0, 0, 31.5f, 45}).ToString(), "(left: 0 right: 0 bottom: 31.5 top: 45");
}

}  // namespace
}  // namespace qmodules::safearea
