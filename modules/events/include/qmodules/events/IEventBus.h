#pragma once
// A bus: listener operations and sending.

#include <concepts>
#include <string_view>

#include "qmodules/events/IEvent.h"
#include "qmodules/events/IReadOnlyEventBus.h"

namespace qmodules::events {

/// A bus that events are sent on. The publisher owns the event; the bus holds it only while it
/// is delivered (or, for an event sent from inside a listener, a copy of it while it waits).
class IEventBus : public IReadOnlyEventBus {
public:
    /// Sends `event` under the explicit name `name`. A null event or a blank name sends nothing.
    virtual void SendWithName(const IEvent* event, std::string_view name) = 0;
    /// Sends `event`; null is ignored.
    virtual void Send(const IEvent* event) = 0;

    template <std::derived_from<IEvent> E>
    void SendWithName(const E& event, std::string_view name) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        SendWithName(static_cast<const IEvent*>(&event), name);
    }

    template <std::derived_from<IEvent> E>
    void Send(const E& event) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        Send(static_cast<const IEvent*>(&event));
    }
};

}  // namespace qmodules::events
