#pragma once
// One listener registration in a form that does not depend on the event type, as the typed
// front-end of a bus hands it to the bus and the bus to the sender of that type.

#include <cstdint>
#include <memory>
#include <string_view>

#include "qmodules/events/Callback.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEventListener.h"

namespace qmodules::events {

class ASender;

enum class RegistrationKind : std::uint8_t { Listener, Callback, NamedListener, NamedCallback };

/// A registration for the event type `type`: a listener object or a callback, with or without a
/// name. Only valid for the duration of the call it is passed to.
struct Registration {
    const EventType* type = nullptr;
    /// Makes the sender of `type`, for the first registration of that type on a bus.
    std::unique_ptr<ASender> (*makeSender)() = nullptr;
    RegistrationKind kind = RegistrationKind::Listener;
    /// The listener object, an `IEventListener<T>` for T = `type` (listener kinds).
    IEventListener<>* listener = nullptr;
    /// The callback, a `Callback<T>` for T = `type` (callback kinds).
    const CallbackBase* callback = nullptr;
    /// Not blank for the named kinds.
    std::string_view name;
};

}  // namespace qmodules::events
