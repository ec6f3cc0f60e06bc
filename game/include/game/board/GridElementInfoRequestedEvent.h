#pragma once
// A press held still on an element asks the screen to tell what it is.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the board's input when a press has rested on an element of an open cell for a
/// moment (the element's id), and again with `None` when that press ends.
class GridElementInfoRequestedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GridElementInfoRequestedEvent, qmodules::events::IEvent);

    explicit GridElementInfoRequestedEvent(game::GridElementId gridElementId) : _gridElementId(gridElementId) {}

    /// The element to describe; None when the info should go.
    game::GridElementId GridElementId() const { return _gridElementId; }

private:
    game::GridElementId _gridElementId;
};

}  // namespace game
