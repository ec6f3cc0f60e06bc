#pragma once
// A request to take one item off the board.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the need and event displays for each item a need or a choice takes; the board
/// removes one such item from an open cell, if it has one.
class ConsumeGridElementEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(ConsumeGridElementEvent, qmodules::events::IEvent);

    explicit ConsumeGridElementEvent(game::GridElementId gridElementId) : _gridElementId(gridElementId) {}

    game::GridElementId GridElementId() const { return _gridElementId; }

private:
    game::GridElementId _gridElementId;
};

}  // namespace game
