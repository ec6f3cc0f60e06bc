#pragma once
// Event types and a recording listener shared by the event bus tests.

#include <string>
#include <vector>

#include "qmodules/events/Callback.h"
#include "qmodules/events/Event.h"
#include "qmodules/events/IEvent.h"
#include "qmodules/events/ValueEvent.h"

namespace eventstest {

using qmodules::events::Event;
using qmodules::events::IEvent;

/// A game-style event: implements IEvent directly and does not bubble.
struct PlainEvent : IEvent {
    DAYMERGE_EVENT(PlainEvent, IEvent);
    PlainEvent() = default;
    explicit PlainEvent(std::string text) : text(std::move(text)) {}
    std::string text;
};

struct OtherEvent : IEvent {
    DAYMERGE_EVENT(OtherEvent, IEvent);
    int id = 0;
};

/// Implements IEvent directly and bubbles on request.
struct DirectEvent : IEvent {
    DAYMERGE_EVENT(DirectEvent, IEvent);
    explicit DirectEvent(bool bubbles) : bubbles(bubbles) {}
    bool bubblesUp() const override { return bubbles; }
    bool bubbles;
};

struct IScoreEvent : virtual IEvent {
    DAYMERGE_EVENT_INTERFACE(IScoreEvent, IEvent);
    virtual int Score() const = 0;
};

struct BaseEvent : Event {
    DAYMERGE_EVENT(BaseEvent, Event);
    explicit BaseEvent(bool bubbles, int base = 0) : Event(bubbles), base(base) {}
    int base;
};

/// A class chain (BaseEvent, Event) and an interface (IScoreEvent) together.
struct DerivedEvent : BaseEvent, IScoreEvent {
    DAYMERGE_EVENT(DerivedEvent, BaseEvent, IScoreEvent);
    DerivedEvent(bool bubbles, int base, int score) : BaseEvent(bubbles, base), score(score) {}
    int Score() const override { return score; }
    int score;
};

/// Records what it receives, as labels in call order.
struct Probe {
    std::vector<std::string> calls;

    void OnPlain(const PlainEvent& e) { calls.push_back("plain:" + e.text); }
    void OnOther(const OtherEvent& e) { calls.push_back("other:" + std::to_string(e.id)); }
    void OnPlainConst(const PlainEvent& e) const { mutableCalls().push_back("const:" + e.text); }
    void OnIEvent(const IEvent& e) { calls.push_back("IEvent:" + e.GetEventType().FullName()); }
    void OnEvent(const Event&) { calls.push_back("Event"); }
    void OnDirect(const DirectEvent&) { calls.push_back("Direct"); }
    void OnBase(const BaseEvent& e) { calls.push_back("Base:" + std::to_string(e.base)); }
    void OnDerived(const DerivedEvent& e) { calls.push_back("Derived:" + std::to_string(e.score)); }
    void OnScore(const IScoreEvent& e) { calls.push_back("Score:" + std::to_string(e.Score())); }
    void OnInt(const qmodules::events::ValueEvent<int>& e) { calls.push_back("Int:" + std::to_string(e.value)); }

private:
    std::vector<std::string>& mutableCalls() const { return const_cast<Probe*>(this)->calls; }
};

}  // namespace eventstest
