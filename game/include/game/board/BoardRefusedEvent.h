#pragma once
// The board said no to something the player did: the screen answers it with a toast.

#include "game/config/GridElementId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Why the board refused a tap, a pick-up or a drop.
enum class BoardRefusal {
    /// A generator was tapped without energy.
    NoEnergy,
    /// A generator was tapped with no empty cell left for its item; nothing was spent.
    BoardFull,
    /// A press on an element in a locked cell (a generator waiting for its unlock).
    Locked,
    /// A press on an element in a half-open cell: a merge onto it frees it.
    HalfOpen,
    /// A drop on a cell that takes nothing (closed, locked); the element went back.
    DropRefused,
    /// A generator dropped on an empty half-open cell, where it could be neither tapped nor
    /// picked up again; it went back.
    GeneratorNeedsOpenCell,
};

/// Published by the board and its elements after they answered a refusal on the board itself
/// (a shake, an eased return); the screen may add a one-line toast.
class BoardRefusedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(BoardRefusedEvent, qmodules::events::IEvent);

    BoardRefusedEvent(BoardRefusal reason, game::GridElementId gridElementId)
        : _reason(reason), _gridElementId(gridElementId) {}

    BoardRefusal Reason() const { return _reason; }
    /// The element concerned (None when there is none).
    game::GridElementId GridElementId() const { return _gridElementId; }

private:
    BoardRefusal _reason;
    game::GridElementId _gridElementId;
};

}  // namespace game
