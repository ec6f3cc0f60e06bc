#pragma once
// The three places the character can stand on the game screen.

#include <cstdint>

namespace game {

enum class CharacterPosition : std::int32_t {
    Right = 0,
    Center = 1,
    Left = 2,
};

}  // namespace game
