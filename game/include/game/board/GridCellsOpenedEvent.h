#pragma once
// A merge opened the board further.

#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the board after a merge changed cells towards open: the merge's own half-open
/// cell opened, or closed neighbours came into view half-open. Once per merge, after its
/// `GridElementCreatedWithMergeEvent`.
class GridCellsOpenedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GridCellsOpenedEvent, qmodules::events::IEvent);

    explicit GridCellsOpenedEvent(int count) : _count(count) {}
    /// Cells whose state changed.
    int Count() const { return _count; }

private:
    int _count;
};

}  // namespace game
