// Bubbling: an event reaches the listeners of its base classes and event interfaces only when it
// asks to, after those of its own type, in the order of its bubbling list.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EventTestTypes.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEventExtensions.h"

namespace eventstest {
namespace {

using qmodules::events::Callback;
using qmodules::events::EventBus;
using qmodules::events::ValueEvent;
using Calls = std::vector<std::string>;

// One listener for each type of the test hierarchy, all recording into one probe.
class BubblingTest : public ::testing::Test {
protected:
    // Registration runs from the general types towards the specific ones, while the expected lists
    // start with the event's own type. A bus that called listeners in plain registration order
    // would therefore fail these tests.
    void SetUp() override {
        bus.AddListener(Callback(&probe, &Probe::OnIEvent));
        bus.AddListener(Callback(&probe, &Probe::OnEvent));
        bus.AddListener(Callback(&probe, &Probe::OnScore));
        bus.AddListener(Callback(&probe, &Probe::OnBase));
        bus.AddListener(Callback(&probe, &Probe::OnDerived));
        bus.AddListener(Callback(&probe, &Probe::OnDirect));
        bus.AddListener(Callback(&probe, &Probe::OnInt));
        bus.AddListener(Callback(&probe, &Probe::OnPlain));
    }

    // The test framework builds a new fixture for each test, so registrations and recorded calls
    // do not carry over from one test to the next.
    EventBus bus;
    Probe probe;
};

struct BubblingCase {
    const char* label;
    // A factory rather than a ready event: the initializer list copies its elements into the
    // vector, and a unique_ptr cannot be copied.
    std::function<std::unique_ptr<IEvent>()> make;
    Calls expected;
};

// DerivedEvent(true, 3, 9) shows the full order: its own type (9), the base class (3), Event, then
// the score interface (9) and IEvent last. With false, the same event stops after "Derived:9".
// DirectEvent has no Event step because it implements IEvent without that class in between.
TEST_F(BubblingTest, ReachesAncestorsOnlyWhenAsked) {
    const std::vector<BubblingCase> cases = {
        {"value event, bubbling",
         [] { return std::make_unique<ValueEvent<int>>(5, true); },
         {"Int:5", "Event", "IEvent:qmodules.events.ValueEvent<int>"}},
        {"value event, default", [] { return std::make_unique<ValueEvent<int>>(5); }, {"Int:5"}},
        {"implements IEvent directly, bubbling",
         [] { return std::make_unique<DirectEvent>(true); },
         {"Direct", "IEvent:eventstest.DirectEvent"}},
        {"implements IEvent directly, not bubbling", [] { return std::make_unique<DirectEvent>(false); }, {"Direct"}},
        {"class chain and interface, bubbling",
         [] { return std::make_unique<DerivedEvent>(true, 3, 9); },
         {"Derived:9", "Base:3", "Event", "Score:9", "IEvent:eventstest.DerivedEvent"}},
        {"class chain and interface, not bubbling",
         [] { return std::make_unique<DerivedEvent>(false, 3, 9); },
         {"Derived:9"}},
        {"base class itself, bubbling",
         [] { return std::make_unique<BaseEvent>(true, 4); },
         {"Base:4", "Event", "IEvent:eventstest.BaseEvent"}},
        {"game-style event never bubbles", [] { return std::make_unique<PlainEvent>("p"); }, {"plain:p"}},
    };
    for (const BubblingCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one probe, so the calls of the previous case have to go first.
        probe.calls.clear();
        const std::unique_ptr<IEvent> event = c.make();
        bus.Send(event.get());  // sent through the interface: the dynamic type decides
        EXPECT_EQ(probe.calls, c.expected);
    }
}

// BaseEvent(true) bubbles to Event under its default name, which matches the first registration.
// The DerivedEvent sent as "special" matches only the Score registration and gives "Score:2". The
// last one carries its own default name, "eventstest.DerivedEvent", and matches neither.
TEST_F(BubblingTest, NamedRegistrationsOnAncestorsCompareTheEventsOwnName) {
    // A second probe keeps these two named registrations apart from the unnamed ones of the
    // fixture, which hear the same events.
    Probe named;
    bus.AddListenerToName(Callback(&named, &Probe::OnEvent), "eventstest.BaseEvent");
    bus.AddListenerToName(Callback(&named, &Probe::OnScore), "special");
    bus.Send(BaseEvent(true));
    bus.SendWithName(DerivedEvent(true, 0, 2), "special");
    bus.Send(DerivedEvent(true, 0, 3));
    const Calls expected = {"Event", "Score:2"};
    EXPECT_EQ(named.calls, expected);
}

// The relay publishes two events while BaseEvent 0 is still at its own type. Event and IEvent must
// hear event 0 before "Derived:1" appears, and event 1 must finish its whole list before event 2
// starts.
TEST_F(BubblingTest, BubblingEventsQueuedFromListenersFinishOneAtATime) {
    Calls order;
    bool sent = false;
    struct Relay {
        std::function<void()> body;
        void On(const BaseEvent&) { body(); }
    } relay{[&] {
        // The queued DerivedEvents bubble back to this BaseEvent listener. The flag is set before
        // sending, so they publish nothing more; without it the queue would never run empty.
        if (!sent) {
            sent = true;
            bus.Send(DerivedEvent(true, 1, 1));
            bus.Send(DerivedEvent(true, 2, 2));
        }
    }};
    bus.AddListener(Callback(&relay, &Relay::On));
    bus.Send(BaseEvent(true, 0));
    const Calls expected = {
        "Base:0", "Event",   "IEvent:eventstest.BaseEvent",    "Derived:1", "Base:1",
        "Event",  "Score:1", "IEvent:eventstest.DerivedEvent", "Derived:2", "Base:2",
        "Event",  "Score:2", "IEvent:eventstest.DerivedEvent",
    };
    EXPECT_EQ(probe.calls, expected);
}

// Not declared: it is sent as its nearest declared base.
struct UndeclaredEvent : PlainEvent {
    UndeclaredEvent() : PlainEvent("undeclared") {}
};

// Sent through an IEvent reference, so the static type gives no help. Both the delivery and the
// default name come from what PlainEvent supplies, and its listener receives the object with the
// text "undeclared".
TEST_F(BubblingTest, AnUndeclaredSubclassIsSentAsItsDeclaredBase) {
    const UndeclaredEvent event;
    const IEvent& asInterface = event;
    bus.Send(&asInterface);
    EXPECT_EQ(probe.calls, Calls{"plain:undeclared"});
    EXPECT_EQ(qmodules::events::IEventExtensions::GetDefaultName(event), "eventstest.PlainEvent");
}

}  // namespace
}  // namespace eventstest
