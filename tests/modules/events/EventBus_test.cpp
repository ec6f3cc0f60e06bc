// Sending on the bus: queued re-entrant delivery, names, null and blank inputs, failing
// listeners, registrations and changes to them during a delivery.

#include "qmodules/events/EventBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EventTestTypes.h"
#include "qmodules/events/IEventExtensions.h"
#include "qmodules/events/SimpleEventListener.h"

namespace eventstest {
namespace {

using qmodules::events::Callback;
using qmodules::events::EventBus;
using qmodules::events::IEventExtensions;
using qmodules::events::MakeCallback;
using qmodules::events::SimpleEventListener;
using Calls = std::vector<std::string>;

// A listener whose behaviour each test writes as a function.
template <class T>
struct Hook {
    // Has to be set before an event arrives, because calling an empty std::function throws
    // std::bad_function_call. It may be assigned after construction, which a hook that refers to
    // itself needs.
    std::function<void(const T&)> body;
    void On(const T& event) { body(event); }
    // Binds the address of this hook, so the hook must neither move nor die while it can still be
    // called. Two calls on the same hook give equal callbacks, so a fresh one can remove an
    // earlier registration.
    Callback<T> AsCallback() { return Callback<T>(this, &Hook::On); }
};

// The outer event puts OtherEvent and "a" in the queue. While OtherEvent is delivered, its first
// listener adds "b" and "c", which go behind "a". The order is therefore first in, first out over
// the whole bus, not nested by sender.
TEST(EventBusQueue, InnerSendsWaitForTheWholeDeliveryAndKeepTheirOrder) {
    EventBus bus;
    Calls calls;
    Hook<OtherEvent> first{[&](const OtherEvent&) {
        calls.push_back("first");
        // Both inner events live in this frame only; the bus must keep copies.
        PlainEvent b("b");
        // Returns before "b" is delivered: "inner send returned" is recorded ahead of "plain:b",
        // and even ahead of the second listener of the current event.
        bus.Send(b);
        calls.push_back("inner send returned");
        bus.Send(PlainEvent("c"));
    }};
    Hook<OtherEvent> second{[&](const OtherEvent&) { calls.push_back("second"); }};
    Hook<IEvent> bubbled{[&](const IEvent& e) { calls.push_back("IEvent:" + IEventExtensions::GetName(e)); }};
    Hook<PlainEvent> plain{[&](const PlainEvent& e) { calls.push_back("plain:" + e.text); }};
    bus.AddListener(first.AsCallback());
    bus.AddListener(second.AsCallback());
    bus.AddListener(bubbled.AsCallback());
    bus.AddListener(plain.AsCallback());

    // OtherEvent does not bubble; send a bubbling event whose listener publishes instead.
    Hook<qmodules::events::ValueEvent<int>> outer{[&](const auto&) {
        calls.push_back("outer");
        bus.Send(OtherEvent{});
        bus.Send(PlainEvent("a"));
    }};
    bus.AddListener(outer.AsCallback());
    bus.Send(qmodules::events::ValueEvent<int>(1, true));

    const Calls expected = {
        "outer",
        "IEvent:qmodules.events.ValueEvent<int>",  // the first event's bubbling ends before the next
        "first",
        "inner send returned",
        "second",
        "plain:a",  // queued by outer before first ran
        "plain:b",
        "plain:c",
    };
    EXPECT_EQ(calls, expected);
}

// One outer event with id 0 publishes ids 1 to 1000, so 1001 ids are seen and each must equal its
// position.
TEST(EventBusQueue, LongChainsOfInnerSendsAreDeliveredInOrder) {
    EventBus bus;
    std::vector<int> seen;
    Hook<OtherEvent> relay{[&](const OtherEvent& e) {
        seen.push_back(e.id);
        // Only id 0 publishes. The queued events come back to this same listener and would
        // otherwise each add another thousand.
        if (e.id == 0) {
            // More than one storage block of copies, each made in this frame.
            for (int i = 1; i <= 1000; ++i) {
                OtherEvent next;
                next.id = i;
                bus.Send(next);
            }
        }
    }};
    bus.AddListener(relay.AsCallback());
    bus.Send(OtherEvent{});
    // An ASSERT, because the loop below indexes up to 1000 and must not run on a shorter vector.
    ASSERT_EQ(seen.size(), 1001u);
    for (int i = 0; i <= 1000; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    }
    // The queue is usable again after the drain.
    seen.clear();
    // A default OtherEvent has id 0 and so starts the whole chain again. The count of 1001 shows
    // that the second run neither loses events nor repeats old ones.
    bus.Send(OtherEvent{});
    EXPECT_EQ(seen.size(), 1001u);
}

// Asks for more alignment than ordinary allocation promises on common platforms, so queue storage
// has to honour the type's own alignment.
struct alignas(64) AlignedEvent : IEvent {
    DAYMERGE_EVENT(AlignedEvent, IEvent);
    int value = 0;
};

// Large enough to strain storage handed out in blocks. The test writes the last byte, index 9999,
// so a copy cut short would show up in the sum.
struct BigEvent : IEvent {
    DAYMERGE_EVENT(BigEvent, IEvent);
    char payload[10000] = {};
};

// The outer event queues three pairs, a BigEvent followed by an AlignedEvent, so each aligned copy
// is placed after a large object. Four addresses are recorded, one for the outer event and three
// for the queued ones, and each must be a multiple of 64.
TEST(EventBusQueue, QueuedCopiesKeepAlignmentAndSize) {
    EventBus bus;
    std::vector<std::uintptr_t> addresses;
    int bigSeen = 0;
    Hook<AlignedEvent> aligned{[&](const AlignedEvent& e) {
        addresses.push_back(reinterpret_cast<std::uintptr_t>(&e));
        // Value 0 marks the outer event; the queued ones carry 1 to 3 and publish nothing.
        if (e.value == 0) {
            for (int i = 1; i <= 3; ++i) {
                BigEvent big;
                big.payload[9999] = static_cast<char>(i);
                bus.Send(big);
                AlignedEvent next;
                next.value = i;
                bus.Send(next);
            }
        }
    }};
    Hook<BigEvent> big{[&](const BigEvent& e) { bigSeen += e.payload[9999]; }};
    bus.AddListener(aligned.AsCallback());
    bus.AddListener(big.AsCallback());
    bus.Send(AlignedEvent{});
    EXPECT_EQ(bigSeen, 1 + 2 + 3);
    ASSERT_EQ(addresses.size(), 4u);
    for (std::uintptr_t address : addresses) {
        EXPECT_EQ(address % 64, 0u);
    }
}

// Counts how it was made, so a test can tell a copy into the queue from a move.
struct CountingEvent : IEvent {
    DAYMERGE_EVENT(CountingEvent, IEvent);
    explicit CountingEvent(std::string text) : text(std::move(text)) {}
    // Passes the base part on explicitly. A hand-written copy constructor that leaves it out would
    // default-construct IEvent instead of copying it.
    CountingEvent(const CountingEvent& other) : IEvent(other), text(other.text) { ++copies; }
    // Only the text is really moved: "other" is an lvalue in here, so the IEvent part is copied.
    // That base copy does not raise the copies counter, which counts CountingEvent copies alone.
    CountingEvent(CountingEvent&& other) noexcept : IEvent(other), text(std::move(other.text)) { ++moves; }
    // Must be spelled out, because declaring a move constructor deletes the implicit copy
    // assignment. Assignments do not change the counters.
    CountingEvent& operator=(const CountingEvent&) = default;
    std::string text;
    // The counters are static and cover all objects of the type, so a test resets them just before
    // the sends it wants to measure.
    static inline int copies = 0;
    static inline int moves = 0;
};

// The publisher runs inside a delivery, so its three events have to wait. The two temporaries are
// moved into the queue and the const lvalue is copied, giving 2 moves and 1 copy. The second half
// sends "outer" while the bus is idle, and its single copy comes from the listener that sends the
// event again.
TEST(EventBusQueue, WaitingEventsAreMovedWhenSentAsRvaluesAndCopiedOtherwise) {
    EventBus bus;
    Calls calls;
    Hook<OtherEvent> publisher{[&](const OtherEvent&) {
        bus.Send(CountingEvent("moved"));
        const CountingEvent kept("copied");
        bus.Send(kept);
        bus.SendWithName(CountingEvent("moved and named"), "N");
    }};
    bool resent = false;
    Hook<CountingEvent> first{[&](const CountingEvent& e) {
        calls.push_back("first:" + e.text);
        // std::exchange returns the old flag and sets it in the same step. The first "outer" sees
        // false and is sent again; the queued copy has the same text but sees true, which ends the
        // chain.
        if (e.text == "outer" && !std::exchange(resent, true)) {
            bus.Send(e);  // the event being delivered: a copy, it stays whole for the others
        }
    }};
    // Runs after the first listener has sent the event again, so "second:outer" proves that the
    // text was not moved out of the event being delivered.
    Hook<CountingEvent> second{[&](const CountingEvent& e) { calls.push_back("second:" + e.text); }};
    bus.AddListener(publisher.AsCallback());
    bus.AddListener(first.AsCallback());
    bus.AddListener(second.AsCallback());

    CountingEvent::copies = CountingEvent::moves = 0;
    bus.Send(OtherEvent{});
    EXPECT_EQ(CountingEvent::moves, 2);
    EXPECT_EQ(CountingEvent::copies, 1);

    CountingEvent::copies = CountingEvent::moves = 0;
    bus.Send(CountingEvent("outer"));  // sent while idle: delivered in place
    EXPECT_EQ(CountingEvent::moves, 0);
    EXPECT_EQ(CountingEvent::copies, 1);
    const Calls expected = {
        "first:moved",           "second:moved",           "first:copied", "second:copied",
        "first:moved and named", "second:moved and named", "first:outer",  "second:outer",
        "first:outer",           "second:outer",
    };
    EXPECT_EQ(calls, expected);
}

// One callback registered unnamed, under "N", under "n" and under the type's full name.
struct NamedCase {
    const char* label;
    // Takes the event as a parameter so that the test can inspect the same object afterwards. The
    // two null cases ignore it.
    std::function<void(EventBus&, const PlainEvent&)> send;
    Calls expected;
};

// A plain send carries the type's full name, so it reaches the "full" registration as well as the
// unnamed one. An unknown name such as "X" still reaches the unnamed listener, whereas an empty or
// blank name cancels the send and reaches nobody.
TEST(EventBusNames, NamedRegistrationsReceiveOnlyTheirName) {
    const std::string full = "eventstest.PlainEvent";
    const std::vector<NamedCase> cases = {
        {"plain send", [](EventBus& b, const PlainEvent& e) { b.Send(e); }, {"unnamed", "full"}},
        {"named N", [](EventBus& b, const PlainEvent& e) { b.SendWithName(e, "N"); }, {"unnamed", "N"}},
        {"names are case-sensitive",
         [](EventBus& b, const PlainEvent& e) { b.SendWithName(e, "n"); },
         {"unnamed", "n"}},
        {"unknown name", [](EventBus& b, const PlainEvent& e) { b.SendWithName(e, "X"); }, {"unnamed"}},
        {"the full name", [&](EventBus& b, const PlainEvent& e) { b.SendWithName(e, full); }, {"unnamed", "full"}},
        {"empty name", [](EventBus& b, const PlainEvent& e) { b.SendWithName(e, ""); }, {}},
        {"blank name", [](EventBus& b, const PlainEvent& e) { b.SendWithName(e, " \t\n"); }, {}},
        {"null event", [](EventBus& b, const PlainEvent&) { b.Send(static_cast<const IEvent*>(nullptr)); }, {}},
        {"null named event",
         [](EventBus& b, const PlainEvent&) { b.SendWithName(static_cast<const IEvent*>(nullptr), "N"); },
         {}},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new bus and call list for each case keep the registrations at exactly four.
        EventBus bus;
        Calls calls;
        Hook<PlainEvent> unnamed{[&](const PlainEvent&) { calls.push_back("unnamed"); }};
        // One hook serves both "N" and "n". It records the name that the event carries, so the
        // result shows which of its two registrations matched.
        Hook<PlainEvent> named{[&](const PlainEvent& e) { calls.push_back(IEventExtensions::GetName(e)); }};
        Hook<PlainEvent> fullNamed{[&](const PlainEvent&) { calls.push_back("full"); }};
        bus.AddListener(unnamed.AsCallback());
        bus.AddListenerToName(named.AsCallback(), "N");
        bus.AddListenerToName(named.AsCallback(), "n");
        bus.AddListenerToName(fullNamed.AsCallback(), full);
        PlainEvent event;
        c.send(bus, event);
        EXPECT_EQ(calls, c.expected);
        // The explicit name ends with the delivery.
        EXPECT_EQ(IEventExtensions::GetName(event), full);
    }
}

// "inner" is a local that is gone by the time its delivery starts, so the name has to wait in the
// queue with the copy. The next event must not inherit it: "plain" is reported under its default
// name.
TEST(EventBusNames, NamedSendFromInsideAListenerKeepsItsNameUntilDelivered) {
    EventBus bus;
    Calls calls;
    Hook<OtherEvent> publisher{[&](const OtherEvent&) {
        PlainEvent inner("inner");
        bus.SendWithName(inner, "N");
        bus.Send(PlainEvent("plain"));
    }};
    Hook<PlainEvent> named{[&](const PlainEvent& e) { calls.push_back("N:" + e.text); }};
    Hook<PlainEvent> any{
        [&](const PlainEvent& e) { calls.push_back("any:" + e.text + "@" + IEventExtensions::GetName(e)); }};
    bus.AddListener(publisher.AsCallback());
    bus.AddListenerToName(named.AsCallback(), "N");
    bus.AddListener(any.AsCallback());
    bus.Send(OtherEvent{});
    const Calls expected = {"N:inner", "any:inner@N", "any:plain@eventstest.PlainEvent"};
    EXPECT_EQ(calls, expected);
}

// The second registration under "N" collapses into the first, while "M" counts on its own, so the
// count is 2. The plain send matches neither name. After the removal from "N" only the "M"
// registration still hears its event.
TEST(EventBusNames, NamedListenerObjectsMatchByObjectAndName) {
    EventBus bus;
    Calls calls;
    SimpleEventListener<PlainEvent> listener([&](const PlainEvent& e) { calls.push_back(e.text); });
    bus.AddListenerToName(&listener, "N");
    bus.AddListenerToName(&listener, "N");
    bus.AddListenerToName(&listener, "M");
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 2u);
    bus.SendWithName(PlainEvent("to N"), "N");
    bus.Send(PlainEvent("plain"));
    bus.RemoveListenerFromName(&listener, "N");
    bus.SendWithName(PlainEvent("to N again"), "N");
    bus.SendWithName(PlainEvent("to M"), "M");
    const Calls expected = {"to N", "to M"};
    EXPECT_EQ(calls, expected);
}

// Three additions, two of them in the run-time form and one in the compile-time form, leave one
// registration, so "once" is recorded a single time. A callback made afresh is enough to remove
// it; the caller need not keep the first one.
TEST(EventBusRegistration, FreshCallbackRemovesAndEqualAdditionsCollapse) {
    EventBus bus;
    Probe probe;
    bus.AddListener(Callback(&probe, &Probe::OnPlain));
    bus.AddListener(Callback(&probe, &Probe::OnPlain));
    bus.AddListener(MakeCallback<&Probe::OnPlain>(&probe));  // equal to the others
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);
    bus.Send(PlainEvent("once"));
    bus.RemoveListener(Callback(&probe, &Probe::OnPlain));
    bus.Send(PlainEvent("never"));
    EXPECT_EQ(probe.calls, Calls{"plain:once"});
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 0u);
}

// One callback makes three registrations, because the kind and the name belong to a registration's
// identity. Removing the unnamed one leaves "A" and "B", and a plain send then reaches neither,
// since the event carries its type name.
TEST(EventBusRegistration, KindsAreSeparateRegistrations) {
    EventBus bus;
    Probe probe;
    // The event type is deduced from the method's parameter, here PlainEvent.
    const Callback callback(&probe, &Probe::OnPlain);
    bus.AddListener(callback);
    bus.AddListenerToName(callback, "A");
    bus.AddListenerToName(callback, "B");
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 3u);
    bus.RemoveListener(callback);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 2u);
    bus.RemoveListenerFromName(callback, "C");  // never made
    bus.RemoveListenerFromName(callback, " ");  // blank: ignored
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 2u);
    bus.SendWithName(PlainEvent("b"), "B");
    bus.Send(PlainEvent("none"));
    EXPECT_EQ(probe.calls, Calls{"plain:b"});
}

// None of these calls may create a sender for PlainEvent, and that includes a removal on a bus
// that has none. HasSender tells this apart from a sender that merely has no listeners.
TEST(EventBusRegistration, IgnoredInputsMakeNoSender) {
    EventBus bus;
    Probe probe;
    bus.AddListener(Callback<PlainEvent>());
    // The cast selects the overload for listener objects; a bare nullptr would not say which one
    // is meant.
    bus.AddListener<PlainEvent>(static_cast<qmodules::events::IEventListener<PlainEvent>*>(nullptr));
    bus.AddListenerToName(Callback(&probe, &Probe::OnPlain), "");
    // The escape is the ideographic space, so the test for a blank name has to know Unicode white
    // space and not just the ASCII characters.
    bus.AddListenerToName(Callback(&probe, &Probe::OnPlain), "\u3000");
    bus.AddListener(Callback<PlainEvent>(static_cast<Probe*>(nullptr), &Probe::OnPlain));
    bus.RemoveListener(Callback(&probe, &Probe::OnPlain));
    EXPECT_FALSE(bus.HasSender<PlainEvent>());

    // A sender stays once made, even when its set is empty again.
    bus.AddListener(Callback(&probe, &Probe::OnPlain));
    bus.RemoveListener(Callback(&probe, &Probe::OnPlain));
    EXPECT_TRUE(bus.HasSender<PlainEvent>());
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 0u);
}

// A listener for OtherEvent does not hear a PlainEvent, although both go over the same bus and
// share the interface IEvent. Only the event with id 7 is recorded.
TEST(EventBusRegistration, TheTypeNamedAtRegistrationIsTheKey) {
    EventBus bus;
    Probe probe;
    bus.AddListener(Callback(&probe, &Probe::OnOther));
    bus.Send(PlainEvent("unheard"));
    OtherEvent other;
    other.id = 7;
    bus.Send(other);
    EXPECT_EQ(probe.calls, Calls{"other:7"});
}

// A listener class with an equality of its own: two objects with the same id are one listener.
struct IdListener : qmodules::events::IEventListener<PlainEvent> {
    explicit IdListener(int id, Calls& calls) : id(id), calls(calls) {}
    void OnEventSent(const PlainEvent& e) override { calls.push_back(std::to_string(id) + e.text); }
    // The pointer form of dynamic_cast gives null for a listener of another class, so comparing
    // with one yields false and does not throw.
    bool Equals(const qmodules::events::IEventListener<>& other) const override {
        const auto* same = dynamic_cast<const IdListener*>(&other);
        return same != nullptr && same->id == id;
    }
    int id;
    // A reference, so the listener writes into the test's own list, which has to outlive it.
    Calls& calls;
};

// Objects without an equality of their own are told apart by identity. The two IdListeners share
// id 1 and count as one, so "1x" appears once.
TEST(EventBusRegistration, ListenerObjectsByIdentityOrTheirOwnEquality) {
    EventBus bus;
    Calls calls;
    SimpleEventListener<PlainEvent> withEvent([&](const PlainEvent& e) { calls.push_back("with:" + e.text); });
    SimpleEventListener<PlainEvent> withoutEvent(std::function<void()>([&] { calls.push_back("without"); }));
    // Braces are needed here: with parentheses the line would declare a function. The wrapped
    // std::function is empty, and such a listener may be registered and sent to without effect.
    SimpleEventListener<PlainEvent> neither{std::function<void()>()};
    IdListener first(1, calls);
    IdListener sameId(1, calls);
    bus.AddListener(&withEvent);
    bus.AddListener(&withoutEvent);
    bus.AddListener(&neither);
    bus.AddListener(&first);
    bus.AddListener(&sameId);  // equal to first: not added
    bus.Send(PlainEvent("x"));
    const Calls expected = {"with:x", "without", "1x"};
    EXPECT_EQ(calls, expected);

    calls.clear();
    // sameId was never stored itself, but it equals first, so the stored registration goes. After
    // the next removal "y" reaches withEvent and the silent "neither" listener, leaving one entry.
    bus.RemoveListener(&sameId);  // removes first
    bus.RemoveListener(&withoutEvent);
    bus.Send(PlainEvent("y"));
    EXPECT_EQ(calls, Calls{"with:y"});
}

// The first listener queues an OtherEvent and then throws. The remaining listeners still run, and
// the queued event is delivered afterwards. The second send shows that the bus left its delivering
// state properly; otherwise "second" would just sit in the queue.
TEST(EventBusFailures, ThrowingListenersDoNotStopOthersOrLaterEvents) {
    EventBus bus;
    Calls calls;
    Hook<PlainEvent> throwsError{[&](const PlainEvent& e) {
        calls.push_back("error:" + e.text);
        if (e.text == "first") {
            bus.Send(OtherEvent{});
        }
        throw std::runtime_error("listener failed");
    }};
    // An int does not derive from std::exception, so a handler for that class alone would let it
    // escape from Send.
    Hook<PlainEvent> throwsInt{[&](const PlainEvent&) { throw 42; }};
    Hook<PlainEvent> records{[&](const PlainEvent& e) { calls.push_back("ok:" + e.text); }};
    Hook<OtherEvent> later{[&](const OtherEvent&) {
        calls.push_back("later");
        throw std::logic_error("also fails");
    }};
    bus.AddListener(throwsError.AsCallback());
    bus.AddListener(throwsInt.AsCallback());
    bus.AddListener(records.AsCallback());
    bus.AddListener(later.AsCallback());
    EXPECT_NO_THROW(bus.Send(PlainEvent("first")));
    EXPECT_NO_THROW(bus.Send(PlainEvent("second")));
    const Calls expected = {"error:first", "ok:first", "later", "error:second", "ok:second"};
    EXPECT_EQ(calls, expected);
}

// Changes to the registrations of the type being delivered, made by its own listeners.
struct Owner {
    explicit Owner(Calls& calls) : calls(calls) {}
    void On(const PlainEvent& e) { calls.push_back("owner:" + e.text); }
    // Shared by reference, so the entries of several owners end up in one list in the order of the
    // calls.
    Calls& calls;
};

// The 300 owners added during "1" stay silent until "2", which then records 301 calls: the adder
// and its 300 additions.
TEST(EventBusChangesDuringDelivery, AdditionsApplyFromTheNextDelivery) {
    EventBus bus;
    Calls calls;
    // Holds pointers so that the owners keep their addresses when the vector grows; the registered
    // callbacks point at them.
    std::vector<std::unique_ptr<Owner>> added;
    Hook<PlainEvent> adder{[&](const PlainEvent& e) {
        calls.push_back("adder:" + e.text);
        // True only in the first delivery, so the second one adds nothing and the final count
        // stays at 301.
        if (added.empty()) {
            // Enough to make the set grow while it is walked.
            for (int i = 0; i < 300; ++i) {
                added.push_back(std::make_unique<Owner>(calls));
                bus.AddListener(Callback(added.back().get(), &Owner::On));
            }
        }
    }};
    bus.AddListener(adder.AsCallback());
    bus.Send(PlainEvent("1"));
    EXPECT_EQ(calls, Calls{"adder:1"});
    calls.clear();
    bus.Send(PlainEvent("2"));
    EXPECT_EQ(calls.size(), 301u);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 301u);
}

// In the first delivery the remover takes the victim out before its turn, and the self hook then
// runs once and removes itself. The second delivery finds only the remover, which matches the
// count of 1.
TEST(EventBusChangesDuringDelivery, RemovedOwnersAreNeverCalledAgain) {
    EventBus bus;
    Calls calls;
    auto victim = std::make_unique<Owner>(calls);
    // Declared without a body because the body refers to the hook itself; it is filled in before
    // the hook is registered.
    Hook<PlainEvent> self;
    Hook<PlainEvent> remover{[&](const PlainEvent& e) {
        calls.push_back("remover:" + e.text);
        if (victim) {
            // The victim comes later in this delivery; remove it and destroy it at once.
            bus.RemoveListener(Callback(victim.get(), &Owner::On));
            // Has to follow the removal. After the reset victim.get() is null, the callback made
            // from it would be empty, and the old registration would stay behind with a dangling
            // owner.
            victim.reset();
        }
    }};
    self.body = [&](const PlainEvent& e) {
        calls.push_back("self:" + e.text);
        // Drops the registration while its own callback is still running. The hook object and its
        // body live on in the test, so the running function is not destroyed under itself.
        bus.RemoveListener(self.AsCallback());  // removes itself while it runs
    };
    bus.AddListener(remover.AsCallback());
    bus.AddListener(Callback(victim.get(), &Owner::On));
    bus.AddListener(self.AsCallback());
    bus.Send(PlainEvent("1"));
    bus.Send(PlainEvent("2"));
    const Calls expected = {"remover:1", "self:1", "remover:2"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);
}

// Adding the owner again counts as a new registration, so it waits for the next delivery even
// though the owner was registered when this one began. That is why "owner:1" is missing, while the
// count is 2 and "owner:2" appears once.
TEST(EventBusChangesDuringDelivery, RemoveThenAddAgainDuringDeliveryKeepsOneRegistration) {
    EventBus bus;
    Calls calls;
    Owner owner(calls);
    Hook<PlainEvent> toggler{[&](const PlainEvent& e) {
        calls.push_back("toggler:" + e.text);
        if (e.text == "1") {
            bus.RemoveListener(Callback(&owner, &Owner::On));
            bus.AddListener(Callback(&owner, &Owner::On));
        }
    }};
    bus.AddListener(toggler.AsCallback());
    bus.AddListener(Callback(&owner, &Owner::On));
    bus.Send(PlainEvent("1"));
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 2u);
    bus.Send(PlainEvent("2"));
    const Calls expected = {"toggler:1", "toggler:2", "owner:2"};
    EXPECT_EQ(calls, expected);
}

// Registers through one reference and sends through a second call, so a pass needs the same
// listeners behind both.
TEST(EventBusSingleton, IsOneBusForTheProcess) {
    EventBus& first = EventBus::singleton();
    EXPECT_EQ(&first, &EventBus::singleton());
    Probe probe;
    first.AddListener(Callback(&probe, &Probe::OnPlain));
    EventBus::singleton().Send(PlainEvent("s"));
    // This bus outlives the test, so the registration must go before the local probe does; a later
    // PlainEvent would otherwise reach a destroyed object.
    first.RemoveListener(Callback(&probe, &Probe::OnPlain));
    EXPECT_EQ(probe.calls, Calls{"plain:s"});
}

// Works without a bus: the registration is filled in by hand and the sender is given pointers. The
// hook hears two events, one under the default name and one under "N", while the null pointer and
// the foreign type add nothing.
TEST(EventBusSenders, SenderCanBeUsedDirectly) {
    qmodules::events::Sender<PlainEvent> sender;
    Calls calls;
    Hook<PlainEvent> hook{[&](const PlainEvent& e) { calls.push_back(e.text + "@" + IEventExtensions::GetName(e)); }};
    Callback<PlainEvent> callback = hook.AsCallback();
    qmodules::events::Registration registration;
    registration.type = &qmodules::events::EventTypeOf<PlainEvent>();
    registration.kind = qmodules::events::RegistrationKind::Callback;
    // A pointer to the local callback, which stays alive until the end of the test and so through
    // the sends below.
    registration.callback = &callback;
    sender.Add(registration);
    PlainEvent event("direct");
    sender.Send(&event);
    sender.SendWithName(&event, "N");
    sender.Send(nullptr);
    OtherEvent other;
    sender.Send(&other);  // not a PlainEvent: ignored
    const Calls expected = {"direct@eventstest.PlainEvent", "direct@N"};
    EXPECT_EQ(calls, expected);
    // The name given to SendWithName lasts for that delivery; afterwards the same object answers
    // with its default name again.
    EXPECT_EQ(IEventExtensions::GetName(event), "eventstest.PlainEvent");
}

}  // namespace
}  // namespace eventstest
