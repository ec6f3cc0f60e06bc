#pragma once
// The interface of every event, and the macros with which an event type declares itself.

#include "qmodules/events/EventType.h"

namespace qmodules::events {

/// An event's dynamic type and the event viewed as that type, as its declaration reports them.
struct EventIdentity {
    const EventType* type;
    const void* object;
};

/// Interface of every event sent on a bus.
///
/// A concrete event type declares itself in its class body with DAYMERGE_EVENT(Type, Bases...),
/// naming its direct event bases; an event interface (an abstract type that listeners may register
/// for) uses DAYMERGE_EVENT_INTERFACE. A type that combines a class derived from `Event` with an
/// event interface needs both to derive from IEvent virtually, as `Event` does, so that it holds
/// one IEvent. A subclass that does not declare itself is sent as its nearest declared base.
class IEvent {
public:
    using DaymergeEventSelf = IEvent;
    using DaymergeEventBases = TypeList<>;
    static constexpr bool DaymergeEventIsInterface = true;

    virtual ~IEvent() = default;

    /// Whether the event, after the listeners of its own type, also reaches the listeners of its
    /// base classes and event interfaces. Plain game events keep this default.
    virtual bool bubblesUp() const { return false; }

    /// Written by DAYMERGE_EVENT: the dynamic type and this event viewed as it.
    virtual EventIdentity Identity() const = 0;

    /// The dynamic type of the event.
    const EventType& GetEventType() const { return *Identity().type; }

protected:
    IEvent() = default;
    IEvent(const IEvent&) = default;
    IEvent& operator=(const IEvent&) = default;
};

}  // namespace qmodules::events

/// Declares a concrete (or abstract) event class and its direct event bases. Put it in the class
/// body; it leaves the access at public. Example:
///     struct EnergyChangedEvent : qmodules::events::IEvent {
///         DAYMERGE_EVENT(EnergyChangedEvent, qmodules::events::IEvent);
///         int energy = 0;
///     };
#define DAYMERGE_EVENT(Type, ...)                                                          \
public:                                                                                    \
    using DaymergeEventBases = ::qmodules::events::TypeList<__VA_ARGS__>;                  \
    static constexpr bool DaymergeEventIsInterface = false;                                \
    ::qmodules::events::EventIdentity Identity() const override {                          \
        return {&::qmodules::events::EventTypeOf<Type>(), static_cast<const Type*>(this)}; \
    }                                                                                      \
    using DaymergeEventSelf = Type

/// Declares an event interface (listeners may register for it; no event has it as its dynamic type)
/// and its direct event bases, usually `virtual qmodules::events::IEvent` in the base list and
/// `qmodules::events::IEvent` here.
#define DAYMERGE_EVENT_INTERFACE(Type, ...)                               \
public:                                                                   \
    using DaymergeEventBases = ::qmodules::events::TypeList<__VA_ARGS__>; \
    static constexpr bool DaymergeEventIsInterface = true;                \
    using DaymergeEventSelf = Type
