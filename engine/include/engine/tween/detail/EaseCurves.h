#pragma once
// The easing curves' interiors, inline so that the tween update can evaluate them without a call.
// Not part of the interface: use `engine/tween/Ease.h`, whose table is built from these.

#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::tween::curves {

inline constexpr float PI = std::numbers::pi_v<float>;

// The interiors of the curves, for t strictly inside (0, 1); `Evaluate` below pins both ends, so
// no curve drifts off 0 or 1 there through rounding.
inline float Linear(float t) { return t; }

inline float InSine(float t) { return 1.0f - std::cos(t * PI * 0.5f); }
inline float OutSine(float t) { return std::sin(t * PI * 0.5f); }
inline float InOutSine(float t) { return -(std::cos(PI * t) - 1.0f) * 0.5f; }

inline float InPower(float t, int n) {
    float v = 1.0f;
    for (int i = 0; i < n; ++i) v *= t;
    return v;
}
inline float OutPower(float t, int n) { return 1.0f - InPower(1.0f - t, n); }
inline float InOutPower(float t, int n) {
    // The first half is the in-curve compressed into [0, 0.5], the second its mirror.
    return t < 0.5f ? InPower(2.0f * t, n) * 0.5f : 1.0f - InPower(2.0f - 2.0f * t, n) * 0.5f;
}
inline float InQuad(float t) { return InPower(t, 2); }
inline float OutQuad(float t) { return OutPower(t, 2); }
inline float InOutQuad(float t) { return InOutPower(t, 2); }
inline float InCubic(float t) { return InPower(t, 3); }
inline float OutCubic(float t) { return OutPower(t, 3); }
inline float InOutCubic(float t) { return InOutPower(t, 3); }
inline float InQuart(float t) { return InPower(t, 4); }
inline float OutQuart(float t) { return OutPower(t, 4); }
inline float InOutQuart(float t) { return InOutPower(t, 4); }
inline float InQuint(float t) { return InPower(t, 5); }
inline float OutQuint(float t) { return OutPower(t, 5); }
inline float InOutQuint(float t) { return InOutPower(t, 5); }

inline float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
inline float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
inline float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

inline float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
inline float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
inline float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
}

// The back curves dip below 0 (in) or rise past 1 (out) by an amount set by the overshoot.
inline float InBack(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }
inline float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
}
inline float InOutBack(float t) {
    constexpr float s = BACK_OVERSHOOT * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
}

// Elastic: a sine wave under an exponential envelope, period 0.3 of the duration.
inline float OutElastic(float t) {
    constexpr float c = 2.0f * PI / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}
inline float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
inline float InOutElastic(float t) {
    constexpr float c = 2.0f * PI / 4.5f;
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
}

// Bounce: four parabolic arcs of falling height, the first reaching 1 at t = 1/2.75.
inline float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
inline float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
inline float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

/// The curve of `ease` at t, for t strictly inside (0, 1).
[[gnu::always_inline]] inline float Interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return OutCubic(t);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return OutQuart(t);
        case Ease::InOutQuart:
            return InOutQuart(t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return OutQuint(t);
        case Ease::InOutQuint:
            return InOutQuint(t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
        case Ease::Count:
            break;
    }
    return t;
}

/// The curve of `ease` at t, exactly 0 at t <= 0 (and NaN) and exactly 1 at t >= 1.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Interior(ease, t);
}

}  // namespace engine::tween::curves
