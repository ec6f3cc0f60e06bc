/*
 * Reads tween settings from JSON on top of the values already in the target, so an absent key
 * keeps its default. The float and three-part readers take their own start and end values, then
 * hand the same JSON object to the timing reader; timing keys therefore sit beside "start" and
 * "end", not in a nested object. Wrong names and negative times throw, and fields read before the
 * error stay changed.
 */
#include "game/settings/TweenSettings.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/settings/SettingsJson.h"

namespace game {

using engine::tween::Ease;

// A name's index is cast straight to Ease, so the table must follow the order of the enumerators.
// "OutBack" is at index 23 and becomes the Ease with value 23. Matching is case-sensitive.
engine::tween::Ease ReadEase(const nlohmann::json& json) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> names = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    const std::string name = json.get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Ease>(i);
    }
    ThrowSettingsError(json, "ease \"" + name + "\" is not an ease name such as Linear or OutBack");
}

namespace {

// Zero is a valid time; the fallback is returned unchecked, as it does not come from the JSON.
float ReadSeconds(const nlohmann::json& json, const char* key, float fallback) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    const float seconds = it->get<float>();
    if (!std::isfinite(seconds) || seconds < 0.0f)
        ThrowSettingsError(*it, std::string(key) + " must be 0 or more seconds");
    return seconds;
}

// A single number is spread over the three axes, so 2 means {2, 2, 2}. In an array, a part that is
// not a number makes get throw.
engine::Vec3 ReadVec3(const nlohmann::json& json) {
    if (json.is_number()) {
        const float v = json.get<float>();
        return {v, v, v};
    }
    if (!json.is_array() || json.size() != 3) ThrowSettingsError(json, "a three-part value is [x, y, z] or one number");
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

}  // namespace

void from_json(const nlohmann::json& json, TweenTiming& timing) {
    timing.duration = ReadSeconds(json, "duration", timing.duration);
    if (auto it = json.find("ease"); it != json.end()) timing.ease = ReadEase(*it);
    timing.cycles = json.value("cycles", timing.cycles);
    if (auto it = json.find("cycleMode"); it != json.end()) {
        const std::string mode = it->get<std::string>();
        if (mode == "Restart") {
            timing.cycleMode = engine::tween::LoopType::Restart;
        } else if (mode == "Yoyo") {
            timing.cycleMode = engine::tween::LoopType::Yoyo;
        } else {
            ThrowSettingsError(*it, "cycleMode \"" + mode + "\" is not Restart or Yoyo");
        }
    }
    timing.startDelay = ReadSeconds(json, "startDelay", timing.startDelay);
    timing.endDelay = ReadSeconds(json, "endDelay", timing.endDelay);
    timing.unscaledTime = json.value("unscaledTime", timing.unscaledTime);
}

void from_json(const nlohmann::json& json, FloatTweenSettings& settings) {
    settings.fromCurrent = json.value("fromCurrent", settings.fromCurrent);
    settings.start = json.value("start", settings.start);
    settings.end = json.value("end", settings.end);
    from_json(json, settings.timing);
}

void from_json(const nlohmann::json& json, Vec3TweenSettings& settings) {
    settings.fromCurrent = json.value("fromCurrent", settings.fromCurrent);
    // Tested by hand rather than with json.value, because ReadVec3 also accepts the single-number
    // form.
    if (auto it = json.find("start"); it != json.end()) settings.start = ReadVec3(*it);
    if (auto it = json.find("end"); it != json.end()) settings.end = ReadVec3(*it);
    from_json(json, settings.timing);
}

}  // namespace game
