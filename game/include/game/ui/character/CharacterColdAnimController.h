#pragma once
// A developer's keyboard switch between the character's animation variants.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/character/CharacterAnimator.h"

namespace game {

/// Keys C, V and B select the character's animation 0, 1 and 2. Only built with debug controls
/// on: players have no use for it.
class CharacterColdAnimController : public engine::Component {
public:
    explicit CharacterColdAnimController(engine::Ref<CharacterAnimator> animator) : _animator(std::move(animator)) {}

    void ChangeAnimation(int animationNum);

protected:
    void Update() override;

private:
    engine::Ref<CharacterAnimator> _animator;
};

}  // namespace game
