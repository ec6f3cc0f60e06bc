#include "game/ui/character/CharacterAnimator.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"

namespace game {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

}  // namespace

void CharacterAnimator::SetInteger(std::string_view name, int value) { _integers[std::string(name)] = value; }

int CharacterAnimator::GetInteger(std::string_view name) const {
    auto it = _integers.find(std::string(name));
    return it != _integers.end() ? it->second : 0;
}

void CharacterAnimator::Update() {
    engine::Transform* visuals = _visuals.Get();
    if (visuals == nullptr) return;
    // Kept within a minute of loops: every curve below repeats within one second.
    _time = std::fmod(_time + engine::Time::DeltaTime(), 60.0f);
    float sx = 1.0f;
    float sy = 1.0f;
    switch (GetInteger(ANIMATION_NUM)) {
        case 0:  // breathing, once every two seconds
            sy = 1.0f + 0.015f * std::sin(_time * TWO_PI * 0.5f);
            break;
        case 1:  // a fast, small shiver
            sx = 1.0f + 0.02f * std::sin(_time * TWO_PI * 9.0f);
            sy = 1.0f - 0.01f * std::sin(_time * TWO_PI * 9.0f);
            break;
        case 2: {  // a happy bounce, twice a second
            const float hop = std::abs(std::sin(_time * TWO_PI));
            sx = 1.0f - 0.03f * hop;
            sy = 1.0f + 0.05f * hop;
            break;
        }
        default:
            break;
    }
    visuals->SetLocalScale({sx, sy, 1.0f});
}

void CharacterAnimator::OnDisable() {
    if (engine::Transform* visuals = _visuals.Get()) visuals->SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
