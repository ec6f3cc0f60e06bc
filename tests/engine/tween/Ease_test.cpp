/*
 * Checks the easing curves and the punch offset as pure functions of a time from 0 to 1, with no
 * tween running. The first tests hold for whole groups of curves, found by walking the enumeration
 * by number, so they depend on its order. Fixed values then pin down single curves, and the last
 * tests look at shape: how far a curve overshoots and how a punch dies away.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;
using engine::tween::PunchOffset;

// Count has to remain the last enumerator, with the curves numbered from 0 without gaps, since the
// loops cast each number below it to an Ease.
constexpr int EASE_COUNT = static_cast<int>(Ease::Count);

// The ends are compared exactly and not within a tolerance. Times outside the range are held to
// it, so -0.5 answers 0 and 1.5 answers 1, and NaN counts as the start.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "ease " << i;
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f) << "ease " << i;
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas. InOutQuad at 0.25 is 2 · 0.25² = 0.125, InExpo at 0.5
    // is 2^-5 = 0.03125, and InBounce at 0.5 is 1 - 0.765625, the mirror of OutBounce.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) * 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back: t²((s+1)t − s) with s = 1.70158.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, SymmetricCurvesPassThroughTheMiddleAndOutMirrorsIn) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,  Ease::InOutQuint,
                          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,  Ease::InOutBounce, Ease::InOutElastic};
    for (Ease ease : inOut) EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);

    // Each family comes as In, Out, InOut in the enumeration.
    for (int in = static_cast<int>(Ease::InSine); in < EASE_COUNT; in += 3) {
        const auto easeIn = static_cast<Ease>(in);
        const auto easeOut = static_cast<Ease>(in + 1);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // An Out curve is its In curve turned by half a turn. For the quadratic pair at 0.25,
            // Out gives 0.4375 and 1 - In(0.75) is 1 - 0.5625, the same.
            EXPECT_NEAR(Evaluate(easeOut, t), 1.0f - Evaluate(easeIn, 1.0f - t), 1e-5f) << in << " at " << t;
        }
    }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
    float peak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) peak = std::max(peak, Evaluate(Ease::OutBack, t));
    // With s = 1.70158 the curve peaks near t = 0.58 at about 1.10, so the bounds leave 0.01 on
    // either side.
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(Ease, PunchSwingsTowardsThePunchFirstAndDiesAway) {
    EXPECT_EQ(PunchOffset(0.0f, 2, 1.0f), 0.0f);
    EXPECT_EQ(PunchOffset(1.0f, 2, 1.0f), 0.0f);
    EXPECT_GT(PunchOffset(0.1f, 2, 1.0f), 0.5f);     // first quarter swing of 2
    EXPECT_LT(PunchOffset(0.375f, 2, 1.0f), -0.5f);  // swings back past the start
    // The third argument scales the swing backwards, so 0.5 gives half the depth of 1.0. At 0.0,
    // in the next check, the offset never drops below zero.
    EXPECT_NEAR(PunchOffset(0.375f, 2, 0.5f), 0.5f * PunchOffset(0.375f, 2, 1.0f), 1e-6f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_GE(PunchOffset(t, 3, 0.0f), 0.0f);
    // Both times lie 0.125 from an end, so only the fading makes the later swing smaller.
    EXPECT_LT(std::abs(PunchOffset(0.875f, 2, 1.0f)), std::abs(PunchOffset(0.125f, 2, 1.0f)));
}

}  // namespace
