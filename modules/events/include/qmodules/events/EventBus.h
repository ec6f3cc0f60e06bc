#pragma once
// The typed publish/subscribe bus with queued re-entrant delivery and bubbling.
//
//     struct EnergyChangedEvent : qmodules::events::IEvent {  // not an aggregate: give it a constructor
//         DAYMERGE_EVENT(EnergyChangedEvent, qmodules::events::IEvent);
//         explicit EnergyChangedEvent(int energy) : energy(energy) {}
//         int energy;
//     };
//     auto& bus = EventBus::singleton();
//     _energyChanged = bus.Subscribe(Callback(this, &EnergyDisplay::OnEnergyChanged));  // a Subscription member
//     bus.Send(EnergyChangedEvent(3));                                                  // anywhere
//     // the registration ends with `_energyChanged`
//
// Choices made here:
// - The outermost Send delivers the caller's own object; it returns only when the queue is empty.
//   An event sent while a delivery runs is copied (or moved, for an rvalue) into the queue's
//   reusable storage, since it usually lives in the listener's frame; once that storage has grown
//   to the largest backlog seen, sending allocates nothing.
// - Changes to a type's registrations during its delivery: see Sender.
// - Senders are found by the dense index of the event type, a vector lookup.

#include <concepts>
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "qmodules/events/ASender.h"
#include "qmodules/events/EventQueue.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEvent.h"
#include "qmodules/events/IEventBus.h"
#include "qmodules/events/IEventExtensions.h"
#include "qmodules/events/Sender.h"

namespace qmodules::events {

/// The bus. `Send` delivers the event to the registrations of its exact dynamic type, then, when
/// it bubbles up, to those of its base classes and event interfaces, before it returns. An event
/// sent from inside a listener is delivered after the current event's whole delivery and after
/// every event already waiting; that inner `Send` returns at once, and the bus keeps a copy of the
/// event (moved, when it was sent as an rvalue) until its turn. Single-threaded: use it from the
/// main thread only.
class EventBus : public IEventBus {
public:
    static constexpr bool BUBBLING_ENABLED_BY_DEFAULT = false;

    /// The process-wide bus, made at first use and never destroyed or replaced.
    static EventBus& singleton();

    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus() override;

    void SendWithName(const IEvent* event, std::string_view name) override;
    void Send(const IEvent* event) override;

    template <std::derived_from<IEvent> E>
    void Send(const E& event) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        // The usual case, an event sent by its own type on this very class of bus, is delivered
        // without the virtual calls that an event of unknown type needs.
        if (!m_isSending && &typeid(event) == &typeid(E) && &typeid(*this) == &typeid(EventBus)) {
            SendExact(event);
        } else {
            Send(static_cast<const IEvent*>(&event));
        }
    }

    /// As Send; if the event has to wait, it is moved into the queue instead of copied.
    template <std::derived_from<IEvent> E>
    requires(!std::is_reference_v<E> && !std::is_const_v<E>) void Send(E&& event) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        if (m_isSending && &typeid(*this) == &typeid(EventBus)) {
            m_eventQueue.PushMove(event);
        } else {
            Send(static_cast<const E&>(event));
        }
    }

    template <std::derived_from<IEvent> E>
    void SendWithName(const E& event, std::string_view name) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        SendWithName(static_cast<const IEvent*>(&event), name);
    }

    /// As SendWithName; if the event has to wait, it is moved into the queue instead of copied.
    template <std::derived_from<IEvent> E>
    requires(!std::is_reference_v<E> && !std::is_const_v<E>) void SendWithName(E&& event, std::string_view name) {
        static_assert(detail::DeclaredEvent<E>, "declare the event type with DAYMERGE_EVENT");
        if (m_isSending && &typeid(*this) == &typeid(EventBus)) {
            if (!IsNullOrWhiteSpace(name)) {
                IEventExtensions::SetName(m_eventQueue.PushMove(event), name);
            }
        } else {
            SendWithName(static_cast<const E&>(event), name);
        }
    }

    /// Number of registrations for exactly T (for diagnostics and tests).
    template <class T>
    std::size_t ListenerCount() const {
        const ASender* sender = FindSender(EventTypeOf<T>().Index());
        return sender != nullptr ? sender->Count() : 0;
    }

    /// Number of registrations of every type together: zero once every listener has gone.
    std::size_t TotalListenerCount() const;

    /// Whether a sender exists for exactly T; one is made at the first registration for T.
    template <class T>
    bool HasSender() const {
        return FindSender(EventTypeOf<T>().Index()) != nullptr;
    }

protected:
    void AddRegistration(const Registration& registration) override;
    void RemoveRegistration(const Registration& registration) override;

private:
    struct BubblingStep {
        const EventType* type;
        const void* (*upcast)(const void* object);
    };
    using BubblingList = std::vector<BubblingStep>;

    // Clears the sending flag when the outermost send ends, however it ends.
    class SendingScope {
    public:
        explicit SendingScope(EventBus& bus) : m_bus(bus) { bus.m_isSending = true; }
        SendingScope(const SendingScope&) = delete;
        SendingScope& operator=(const SendingScope&) = delete;
        ~SendingScope() {
            m_bus.m_isSending = false;
            if (!m_bus.m_eventQueue.Empty()) {
                m_bus.DropQueue();
            }
        }

    private:
        EventBus& m_bus;
    };

    ASender* FindSender(std::size_t index) const { return index < m_senders.size() ? m_senders[index].get() : nullptr; }

    // Nothing below can throw (listeners' failures stay in the walk, Bubble keeps its own), so
    // the flag needs no guard here.
    template <class E>
    void SendExact(const E& event) {
        m_isSending = true;
        if (ASender* sender = FindSender(EventTypeOf<E>().Index())) {
            // The sender at E's index is always the one made for E.
            static_cast<Sender<E>*>(sender)->DeliverEvent(event);
        }
        // The dynamic type is E, so E's own answer is the final one and needs no virtual call.
        if (event.E::bubblesUp()) {
            Bubble(event.Identity());
        }
        IEventExtensions::RemoveName(event);
        if (!m_eventQueue.Empty()) {
            Drain();
        }
        m_isSending = false;
    }

    void SendNow(const IEvent& event);
    void Deliver(const IEvent& event);
    void Bubble(EventIdentity identity) noexcept;
    void Drain() noexcept;
    void DropQueue();

    /// The bubbling list of `type`, made at first need and kept for the life of the process.
    static const BubblingList& BubblingListOf(const EventType& type);
    static BubblingList MakeBubblingList(const EventType& type);
    static std::vector<std::unique_ptr<BubblingList>>& CachedEventTypeHierarchies();

    /// Indexed by `EventType::Index()`; an empty slot is a type with no registration yet.
    std::vector<std::unique_ptr<ASender>> m_senders;
    EventQueue m_eventQueue;
    bool m_isSending = false;
};

}  // namespace qmodules::events
