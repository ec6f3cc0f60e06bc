#pragma once
// The dispatcher of one event type on one bus.

#include <cstddef>
#include <string_view>

#include "qmodules/events/IEvent.h"
#include "qmodules/events/Registration.h"

namespace qmodules::events {

/// Abstract dispatcher of one event type: holds that type's registrations and calls them.
class ASender {
public:
    ASender() = default;
    ASender(const ASender&) = delete;
    ASender& operator=(const ASender&) = delete;
    virtual ~ASender() = default;

    /// Delivers `event` to this sender's listeners if it is of this sender's type (or derives
    /// from it); anything else, and null, is ignored.
    virtual void Send(const IEvent* event) = 0;

    /// Send under an explicit name, removed again afterwards. A blank name sends nothing.
    void SendWithName(const IEvent* event, std::string_view name);

    /// Delivers an event already viewed as this sender's type (`object` points to it as that type).
    virtual void Deliver(const void* object) = 0;

    /// Adds the registration unless an equal one is present.
    virtual void Add(const Registration& registration) = 0;
    /// Removes the equal registration, if present.
    virtual void Remove(const Registration& registration) = 0;
    /// Number of registrations in force.
    virtual std::size_t Count() const = 0;
};

}  // namespace qmodules::events
