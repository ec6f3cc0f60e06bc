#pragma once
// A listener object around a function, with or without the event.

#include <functional>
#include <utility>

#include "qmodules/events/IEventListener.h"

namespace qmodules::events {

/// Listener object that calls one function given at construction.
template <class T>
class SimpleEventListener : public IEventListener<T> {
public:
    explicit SimpleEventListener(std::function<void(const T&)> actionWithEvent)
        : m_actionWithEvent(std::move(actionWithEvent)) {}
    explicit SimpleEventListener(std::function<void()> actionWithoutEvent)
        : m_actionWithoutEvent(std::move(actionWithoutEvent)) {}

    void OnEventSent(const T& event) override {
        if (m_actionWithEvent) {
            m_actionWithEvent(event);
        } else if (m_actionWithoutEvent) {
            m_actionWithoutEvent();
        }
    }

private:
    std::function<void(const T&)> m_actionWithEvent;
    std::function<void()> m_actionWithoutEvent;
};

}  // namespace qmodules::events
