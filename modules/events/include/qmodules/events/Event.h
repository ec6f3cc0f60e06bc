#pragma once
// The base class of events whose bubbling is chosen at construction.

#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEvent.h"

namespace qmodules::events {

/// An event with `bubblesUp` fixed when it is made. IEvent is a virtual base so that a subclass
/// may also implement event interfaces.
class Event : public virtual IEvent {
public:
    DAYMERGE_EVENT(Event, IEvent);

    explicit Event(bool bubblesUp = EventBus::BUBBLING_ENABLED_BY_DEFAULT) : m_bubblesUp(bubblesUp) {}

    bool bubblesUp() const override { return m_bubblesUp; }

private:
    bool m_bubblesUp;
};

}  // namespace qmodules::events
