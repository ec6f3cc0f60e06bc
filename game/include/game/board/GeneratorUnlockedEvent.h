#pragma once
// A game action unlocked a generator.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the board service for every generator whose unlocking game action fired; the
/// board opens the cell of the first such generator it holds.
class GeneratorUnlockedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GeneratorUnlockedEvent, qmodules::events::IEvent);

    explicit GeneratorUnlockedEvent(game::GridElementId gridElementId) : _gridElementId(gridElementId) {}

    game::GridElementId GridElementId() const { return _gridElementId; }

private:
    game::GridElementId _gridElementId;
};

}  // namespace game
