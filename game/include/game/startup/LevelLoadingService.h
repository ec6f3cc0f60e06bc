#pragma once
// Loads a scene after stopping every animation, so nothing animates objects about to go.

#include <string_view>

namespace game {

/// Scene changes for the game: stop tweens, recycle pooled objects, load the scene alone.
class LevelLoadingService {
public:
    /// Stops every running tween, then loads the named scene in single mode. Answers false when
    /// no scene has that name (the open scenes stay).
    bool LoadLevel(std::string_view levelName);
    /// Loads the active scene again.
    bool ReloadLevel();
};

}  // namespace game
