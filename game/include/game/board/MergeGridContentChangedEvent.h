#pragma once
// What stands on the board changed.

#include "qmodules/events/IEvent.h"

namespace game {

/// Published after a generated element was placed, a merge completed or an element was consumed
/// (a plain move publishes nothing); the displays then check again which items are available.
class MergeGridContentChangedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(MergeGridContentChangedEvent, qmodules::events::IEvent);
};

}  // namespace game
