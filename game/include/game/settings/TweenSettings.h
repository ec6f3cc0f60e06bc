#pragma once
// Authored settings of one value animation: where it starts and ends, and its timing.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace game {

/// How long an animation takes and how it moves. Popups run theirs on real time, since game time
/// stands still while a popup is shown.
struct TweenTiming {
    float duration = 0.25f;
    engine::tween::Ease ease = engine::tween::Ease::OutQuad;
    /// Number of cycles, -1 for endless.
    std::int32_t cycles = 1;
    engine::tween::LoopType cycleMode = engine::tween::LoopType::Restart;
    float startDelay = 0.0f;
    float endDelay = 0.0f;
    bool unscaledTime = true;
};

/// An animation of one value from `start` (or the value it has, with `fromCurrent`) to `end`.
template <typename V>
struct TweenSettings {
    bool fromCurrent = false;
    V start{};
    V end{};
    TweenTiming timing;
};

using FloatTweenSettings = TweenSettings<float>;
using Vec3TweenSettings = TweenSettings<engine::Vec3>;

/// In a resource: {"fromCurrent": false, "start": 0, "end": 1, "duration": 0.25, "ease": "OutBack",
/// "cycles": 1, "cycleMode": "Restart" | "Yoyo", "startDelay": 0, "endDelay": 0, "unscaledTime": true};
/// a three-part value is written [x, y, z]. Fields left out keep the defaults above.
void from_json(const nlohmann::json& json, TweenTiming& timing);
void from_json(const nlohmann::json& json, FloatTweenSettings& settings);
void from_json(const nlohmann::json& json, Vec3TweenSettings& settings);

/// The ease of that name ("Linear", "OutBack", ...); throws the JSON library's error otherwise.
engine::tween::Ease ReadEase(const nlohmann::json& json);

}  // namespace game
