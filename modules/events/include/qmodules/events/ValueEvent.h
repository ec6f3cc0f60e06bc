#pragma once
// An event carrying one value.

#include <utility>

#include "qmodules/events/Event.h"

namespace qmodules::events {

/// An event with one public value.
template <class T>
class ValueEvent : public Event {
public:
    DAYMERGE_EVENT(ValueEvent, Event);

    explicit ValueEvent(T initial, bool bubblesUp = false) : Event(bubblesUp), value(std::move(initial)) {}

    T value;
};

}  // namespace qmodules::events
