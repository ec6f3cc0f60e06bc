#pragma once
// A merge on the board made a new element.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the board when a merge has placed its result; the game-action counter counts it.
class GridElementCreatedWithMergeEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GridElementCreatedWithMergeEvent, qmodules::events::IEvent);

    explicit GridElementCreatedWithMergeEvent(game::GridElementId createdGridElementId)
        : _createdGridElementId(createdGridElementId) {}

    game::GridElementId CreatedGridElementId() const { return _createdGridElementId; }

private:
    game::GridElementId _createdGridElementId;
};

}  // namespace game
