#pragma once
// Which configured game action fired.

#include <string>

#include "game/config/GameActionSettings.h"

namespace game {

/// The name and record of a game action that fired. The record belongs to the configuration,
/// which lives as long as the process, so the info only points at it.
class GameActionTriggeredInfo {
public:
    explicit GameActionTriggeredInfo(const game::GameActionSettings& gameActionSettings)
        : _id(gameActionSettings.id), _gameActionSettings(&gameActionSettings) {}

    /// The game action's name, the record's id; what unlocks match on.
    const std::string& Id() const { return _id; }
    const game::GameActionSettings& GameActionSettings() const { return *_gameActionSettings; }

private:
    std::string _id;
    const game::GameActionSettings* _gameActionSettings;
};

}  // namespace game
