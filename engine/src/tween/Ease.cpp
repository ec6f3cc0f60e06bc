#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine::tween {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// The interiors of the curves; `Clamped` pins both ends, so no curve drifts off 0 or 1 there
// through rounding.
float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * PI * 0.5f); }
float OutSine(float t) { return std::sin(t * PI * 0.5f); }
float InOutSine(float t) { return -(std::cos(PI * t) - 1.0f) * 0.5f; }

float InPower(float t, int n) {
    float v = 1.0f;
    for (int i = 0; i < n; ++i) v *= t;
    return v;
}
float OutPower(float t, int n) { return 1.0f - InPower(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The first half is the in-curve compressed into [0, 0.5], the second its mirror.
    return t < 0.5f ? InPower(2.0f * t, n) * 0.5f : 1.0f - InPower(2.0f - 2.0f * t, n) * 0.5f;
}
float InQuad(float t) { return InPower(t, 2); }
float OutQuad(float t) { return OutPower(t, 2); }
float InOutQuad(float t) { return InOutPower(t, 2); }
float InCubic(float t) { return InPower(t, 3); }
float OutCubic(float t) { return OutPower(t, 3); }
float InOutCubic(float t) { return InOutPower(t, 3); }
float InQuart(float t) { return InPower(t, 4); }
float OutQuart(float t) { return OutPower(t, 4); }
float InOutQuart(float t) { return InOutPower(t, 4); }
float InQuint(float t) { return InPower(t, 5); }
float OutQuint(float t) { return OutPower(t, 5); }
float InOutQuint(float t) { return InOutPower(t, 5); }

float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                    : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
}

// The back curves dip below 0 (in) or rise past 1 (out) by an amount set by the overshoot.
float InBack(float t) { return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT); }
float OutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
}
float InOutBack(float t) {
    constexpr float s = BACK_OVERSHOOT * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
}

// Elastic: a sine wave under an exponential envelope, period 0.3 of the duration.
float OutElastic(float t) {
    constexpr float c = 2.0f * PI / 3.0f;
    return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}
float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
float InOutElastic(float t) {
    constexpr float c = 2.0f * PI / 4.5f;
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                    : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
}

// Bounce: four parabolic arcs of falling height, the first reaching 1 at t = 1/2.75.
float OutBounce(float t) {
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
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

template <float (*F)(float)>
float Clamped(float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return F(t);
}

constexpr EaseFunction TABLE[] = {
    Clamped<Linear>,
    Clamped<InSine>, Clamped<OutSine>, Clamped<InOutSine>,
    Clamped<InQuad>, Clamped<OutQuad>, Clamped<InOutQuad>,
    Clamped<InCubic>, Clamped<OutCubic>, Clamped<InOutCubic>,
    Clamped<InQuart>, Clamped<OutQuart>, Clamped<InOutQuart>,
    Clamped<InQuint>, Clamped<OutQuint>, Clamped<InOutQuint>,
    Clamped<InExpo>, Clamped<OutExpo>, Clamped<InOutExpo>,
    Clamped<InCirc>, Clamped<OutCirc>, Clamped<InOutCirc>,
    Clamped<InBack>, Clamped<OutBack>, Clamped<InOutBack>,
    Clamped<InElastic>, Clamped<OutElastic>, Clamped<InOutElastic>,
    Clamped<InBounce>, Clamped<OutBounce>, Clamped<InOutBounce>,
};
static_assert(std::size(TABLE) == static_cast<std::size_t>(Ease::Count));
}  // namespace

EaseFunction GetEaseFunction(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < std::size(TABLE) ? TABLE[index] : TABLE[0];
}

float PunchOffset(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f || vibrato <= 0) return 0.0f;
    float swing = std::sin(2.0f * PI * static_cast<float>(vibrato) * t);
    if (swing < 0.0f) swing *= elasticity;
    return swing * (1.0f - t);
}

}  // namespace engine::tween
