#pragma once
// The character's small idle animations, chosen by an integer parameter.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace game {

/// Plays one of three idle loops on the character's visuals, picked by the integer parameter
/// "AnimationNum": 0 breathes gently, 1 shivers with cold, 2 bounces. Other values hold still.
/// The loops change only the visuals' scale, so the layout around them stays put.
class CharacterAnimator : public engine::Component {
public:
    static constexpr std::string_view ANIMATION_NUM = "AnimationNum";

    explicit CharacterAnimator(engine::Ref<engine::Transform> visuals) : _visuals(std::move(visuals)) {}

    void SetInteger(std::string_view name, int value);
    /// 0 for a parameter never set.
    int GetInteger(std::string_view name) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> _visuals;
    std::unordered_map<std::string, int> _integers;
    float _time = 0.0f;
};

}  // namespace game
