/*
 * Keeps a set of listener wrappers and switches their registrations on and off together. One flag,
 * m_isListening, decides whether a wrapper starts as soon as it is added or waits for
 * StartListening. Wrappers are matched with Equals, not by address.
 */
#include "qmodules/events/EventListenerGroup.h"

#include <algorithm>
#include <utility>

#include "qmodules/events/HashSetExtensions.h"

namespace qmodules::events {

EventListenerGroup::EventListenerGroup(IEventBus& eventBus, bool startListening)
    : m_eventBus(eventBus), m_isListening(startListening) {
    HashSetExtensions::SetCapacity(m_wrappers, 100);
}

EventListenerGroup::~EventListenerGroup() { Dispose(); }

void EventListenerGroup::AddWrapper(std::unique_ptr<AWrapper> wrapper) {
    const bool present =
        std::any_of(m_wrappers.begin(), m_wrappers.end(), [&](const auto& held) { return held->Equals(*wrapper); });
    if (present) {
        return;
    }
    // The parameter is empty after the move, so the wrapper is reached through the stored entry.
    AWrapper& added = *m_wrappers.emplace_back(std::move(wrapper));
    if (m_isListening) {
        added.StartListening();
    }
}

void EventListenerGroup::RemoveWrapper(std::unique_ptr<AWrapper> wrapper) {
    const auto held =
        std::find_if(m_wrappers.begin(), m_wrappers.end(), [&](const auto& entry) { return entry->Equals(*wrapper); });
    if (held == m_wrappers.end()) {
        return;
    }
    // This destroys the held wrapper, so the stop below goes through the equal one passed in,
    // which must stand for the same registration.
    m_wrappers.erase(held);
    if (m_isListening) {
        wrapper->StopListening();
    }
}

void EventListenerGroup::StartListening() {
    if (m_isListening) {
        return;
    }
    for (const auto& wrapper : m_wrappers) {
        wrapper->StartListening();
    }
    m_isListening = true;
}

void EventListenerGroup::StopListening() {
    if (!m_isListening) {
        return;
    }
    for (const auto& wrapper : m_wrappers) {
        wrapper->StopListening();
    }
    m_isListening = false;
}

void EventListenerGroup::Dispose() {
    // Stopping comes first because it walks the wrappers that the next line destroys. A second
    // Dispose finds nothing left to do.
    StopListening();
    m_wrappers.clear();
}

}  // namespace qmodules::events
