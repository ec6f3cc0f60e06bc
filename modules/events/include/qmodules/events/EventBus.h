#pragma once
// The typed publish/subscribe bus with queued re-entrant delivery and bubbling.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "qmodules/events/ASender.h"
#include "qmodules/events/EventQueue.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEvent.h"
#include "qmodules/events/IEventBus.h"

namespace qmodules::events {

/// The bus. `Send` delivers the event to the registrations of its exact dynamic type, then, when
/// it bubbles up, to those of its base classes and event interfaces, before it returns. An event
/// sent from inside a listener is copied into the queue and delivered after the current event's
/// whole delivery and after every event already waiting; that inner `Send` returns at once.
/// Single-threaded: use it from the main thread only.
class EventBus : public IEventBus {
public:
    static constexpr bool BUBBLING_ENABLED_BY_DEFAULT = false;

    /// The process-wide bus, made at first use and never destroyed or replaced.
    static EventBus& singleton();

    EventBus();
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus() override;

    using IEventBus::Send;
    using IEventBus::SendWithName;

    void SendWithName(const IEvent* event, std::string_view name) override;
    void Send(const IEvent* event) override;

    /// Number of registrations for exactly T (for diagnostics and tests).
    template <class T>
    std::size_t ListenerCount() const {
        const ASender* sender = FindSender(EventTypeOf<T>().Index());
        return sender != nullptr ? sender->Count() : 0;
    }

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

    ASender* FindSender(std::size_t index) const {
        return index < m_senders.size() ? m_senders[index].get() : nullptr;
    }

    void SendNow(const IEvent& event);
    void Deliver(const IEvent& event);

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
