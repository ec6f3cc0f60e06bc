#pragma once
// A configured game action reached its count and fired.

#include <utility>

#include "game/life/GameActionTriggeredInfo.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the game-actions service once per firing; the board service turns it into
/// generator unlocks and the character into its later looks.
class GameActionTriggeredEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GameActionTriggeredEvent, qmodules::events::IEvent);

    explicit GameActionTriggeredEvent(game::GameActionTriggeredInfo gameActionTriggeredInfo)
        : _gameActionTriggeredInfo(std::move(gameActionTriggeredInfo)) {}

    const game::GameActionTriggeredInfo& GameActionTriggeredInfo() const { return _gameActionTriggeredInfo; }

private:
    game::GameActionTriggeredInfo _gameActionTriggeredInfo;
};

}  // namespace game
