#pragma once
// The one scene of the game, built in code: what an editor would have authored.

#include <string_view>

namespace game {

inline constexpr std::string_view GAME_SCENE_NAME = "Game";

/// Registers the "Game" scene's builder with the scene manager.
void RegisterGameScene();

}  // namespace game
