#pragma once
// The board placed an item that a generator made.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the board after a generated item has been placed; the game-action counter
/// counts it.
class GridElementCreatedWithGeneratorEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GridElementCreatedWithGeneratorEvent, qmodules::events::IEvent);

    explicit GridElementCreatedWithGeneratorEvent(game::GridElementId createdGridElementId)
        : _createdGridElementId(createdGridElementId) {}

    game::GridElementId CreatedGridElementId() const { return _createdGridElementId; }

private:
    game::GridElementId _createdGridElementId;
};

}  // namespace game
