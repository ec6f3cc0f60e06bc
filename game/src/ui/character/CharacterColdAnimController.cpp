/*
 * Lets the C, V and B keys pick the character's animation by setting the number that
 * CharacterAnimator reads in its Update.
 */
#include "game/ui/character/CharacterColdAnimController.h"

#include "engine/input/Input.h"

namespace game {

void CharacterColdAnimController::Update() {
    using engine::Input;
    using engine::Key;
    // One change per frame at most: C wins over V, and V over B.
    if (Input::KeyDown(Key::C)) {
        ChangeAnimation(0);
    } else if (Input::KeyDown(Key::V)) {
        ChangeAnimation(1);
    } else if (Input::KeyDown(Key::B)) {
        ChangeAnimation(2);
    }
}

void CharacterColdAnimController::ChangeAnimation(int animationNum) {
    if (auto* animator = _animator.Get()) animator->SetInteger(CharacterAnimator::ANIMATION_NUM, animationNum);
}

}  // namespace game
