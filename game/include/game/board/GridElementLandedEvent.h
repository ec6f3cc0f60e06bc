#pragma once
// A generated item has finished its flight from the generator into its cell.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the item as it settles into its cell, a moment after the
/// `GridElementCreatedWithGeneratorEvent` of the tap that made it (the flight runs on game time).
class GridElementLandedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GridElementLandedEvent, qmodules::events::IEvent);

    explicit GridElementLandedEvent(game::GridElementId gridElementId) : _gridElementId(gridElementId) {}

    game::GridElementId GridElementId() const { return _gridElementId; }

private:
    game::GridElementId _gridElementId;
};

}  // namespace game
