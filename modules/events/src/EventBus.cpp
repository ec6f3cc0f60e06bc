#include "qmodules/events/EventBus.h"

#include <algorithm>
#include <new>

#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {

namespace {

constexpr std::size_t SENDER_CAPACITY = 100;
constexpr std::size_t QUEUE_CAPACITY = 10;
constexpr std::size_t HIERARCHY_CAPACITY = 100;

}  // namespace

EventBus& EventBus::singleton() {
    // Leaked on purpose: objects destroyed at exit may still remove their listeners.
    static EventBus* const m_singleton = new EventBus();
    return *m_singleton;
}

EventBus::EventBus() : m_eventQueue(QUEUE_CAPACITY) { m_senders.reserve(SENDER_CAPACITY); }

EventBus::~EventBus() = default;

void EventBus::Send(const IEvent* event) {
    if (event == nullptr) {
        return;
    }
    if (m_isSending) {
        m_eventQueue.PushCopy(*event);
        return;
    }
    SendNow(*event);
}

void EventBus::SendWithName(const IEvent* event, std::string_view name) {
    if (event == nullptr || IsNullOrWhiteSpace(name)) {
        return;
    }
    if (m_isSending) {
        // The copy carries the name; the publisher's object may be gone when its turn comes.
        IEventExtensions::SetName(m_eventQueue.PushCopy(*event), name);
        return;
    }
    IEventExtensions::SetName(*event, name);
    SendNow(*event);
}

void EventBus::SendNow(const IEvent& event) {
    // No drain is running, so nothing waits: the event is the head of the queue and is delivered
    // without passing through it (the caller's object outlives this call).
    SendingScope sending(*this);
    Deliver(event);
    Drain();
}

void EventBus::Drain() noexcept {
    while (!m_eventQueue.Empty()) {
        Deliver(m_eventQueue.Front());
        m_eventQueue.PopFront();
    }
}

void EventBus::DropQueue() {
    // Only after a failure that escaped a delivery do events still wait.
    while (!m_eventQueue.Empty()) {
        IEventExtensions::RemoveName(m_eventQueue.Front());
        m_eventQueue.PopFront();
    }
}

void EventBus::Deliver(const IEvent& event) {
    const EventIdentity identity = event.Identity();
    if (ASender* sender = FindSender(identity.type->Index())) {
        sender->Deliver(identity.object);
    }
    if (event.bubblesUp()) {
        Bubble(identity);
    }
    IEventExtensions::RemoveName(event);
}

void EventBus::Bubble(EventIdentity identity) noexcept {
    const BubblingList* list = nullptr;
    try {
        list = &BubblingListOf(*identity.type);
    } catch (const std::bad_alloc&) {
        // Out of memory while making the type's list, the first time it bubbles: this event
        // stops at its own type rather than leave the bus stuck mid-send.
        return;
    }
    for (const BubblingStep& step : *list) {
        if (ASender* sender = FindSender(step.type->Index())) {
            sender->Deliver(step.upcast(identity.object));
        }
    }
}

void EventBus::AddRegistration(const Registration& registration) {
    const std::size_t index = registration.type->Index();
    if (index >= m_senders.size()) {
        m_senders.resize(index + 1);
    }
    std::unique_ptr<ASender>& sender = m_senders[index];
    if (sender == nullptr) {
        sender = registration.makeSender();
    }
    sender->Add(registration);
}

std::size_t EventBus::TotalListenerCount() const {
    std::size_t count = 0;
    for (const auto& sender : m_senders) {
        if (sender != nullptr) {
            count += sender->Count();
        }
    }
    return count;
}

void EventBus::RemoveRegistration(const Registration& registration) {
    if (ASender* sender = FindSender(registration.type->Index())) {
        sender->Remove(registration);
    }
}

std::vector<std::unique_ptr<EventBus::BubblingList>>& EventBus::CachedEventTypeHierarchies() {
    static auto* const m_cachedEventTypeHierarchies = [] {
        auto* cache = new std::vector<std::unique_ptr<BubblingList>>();
        cache->reserve(HIERARCHY_CAPACITY);
        return cache;
    }();
    return *m_cachedEventTypeHierarchies;
}

const EventBus::BubblingList& EventBus::BubblingListOf(const EventType& type) {
    auto& cache = CachedEventTypeHierarchies();
    if (type.Index() >= cache.size()) {
        cache.resize(type.Index() + 1);
    }
    std::unique_ptr<BubblingList>& list = cache[type.Index()];
    if (list == nullptr) {
        list = std::make_unique<BubblingList>(MakeBubblingList(type));
    }
    return *list;
}

EventBus::BubblingList EventBus::MakeBubblingList(const EventType& type) {
    BubblingList list;
    list.reserve(2);
    std::vector<EventAncestor> ancestors = type.Ancestors();
    // First the chain of base classes, nearest first.
    for (const EventAncestor& ancestor : ancestors) {
        if (ancestor.onBaseClassChain) {
            list.push_back({&ancestor.type(), ancestor.upcast});
        }
    }
    // Then every other event ancestor (the event interfaces, and any further base class), each
    // once, the nearer before the more general, so IEvent comes last.
    std::erase_if(ancestors, [](const EventAncestor& a) { return a.onBaseClassChain; });
    for (EventAncestor& ancestor : ancestors) {
        for (const EventAncestor& other : ancestors) {
            if (&other.type() == &ancestor.type()) {
                ancestor.depth = std::min(ancestor.depth, other.depth);
            }
        }
    }
    std::stable_sort(ancestors.begin(), ancestors.end(),
                     [](const EventAncestor& a, const EventAncestor& b) { return a.depth < b.depth; });
    for (const EventAncestor& ancestor : ancestors) {
        const EventType* ancestorType = &ancestor.type();
        const bool listed =
            std::any_of(list.begin(), list.end(), [&](const BubblingStep& step) { return step.type == ancestorType; });
        if (!listed) {
            list.push_back({ancestorType, ancestor.upcast});
        }
    }
    return list;
}

}  // namespace qmodules::events
