#pragma once
// Easing curves as pure functions of normalised time, and the punch oscillation.

#include <cstdint>

namespace engine::tween {

/// The shape of a tween's progress over its duration.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count,
};

/// Overshoot of the back curves: about 10 % past the end for `OutBack`.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

using EaseFunction = float (*)(float t);

/// The curve of `ease`: maps t in [0, 1] to progress, exactly 0 at t ≤ 0 and exactly 1 at
/// t ≥ 1. Back and elastic curves leave [0, 1] in between. An unknown value gives `Linear`.
EaseFunction GetEaseFunction(Ease ease);

/// Progress of `ease` at normalised time t.
inline float Evaluate(Ease ease, float t) { return GetEaseFunction(ease)(t); }

/// Offset of a punch at normalised time t, as a fraction of the punch: `vibrato` full swings
/// that die away linearly to 0 at t = 1. Swings back past the start are scaled by `elasticity`
/// (0: the value only ever moves towards the punch and back; 1: it swings as far the other way).
float PunchOffset(float t, int vibrato, float elasticity);

}  // namespace engine::tween
