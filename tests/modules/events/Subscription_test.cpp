// Scoped registrations: a subscription removes what it registered when it ends, hands it over
// when moved, and holds nothing for an input the bus ignores.

#include "qmodules/events/Subscription.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EventTestTypes.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/SimpleEventListener.h"

namespace eventstest {
namespace {

using qmodules::events::Callback;
using qmodules::events::EventBus;
using qmodules::events::SimpleEventListener;
using qmodules::events::Subscription;
using Calls = std::vector<std::string>;

TEST(Subscription, EachKindIsRemovedWhenTheSubscriptionEnds) {
    EventBus bus;
    Probe probe;
    Calls heard;
    SimpleEventListener<PlainEvent> listener([&](const PlainEvent& e) { heard.push_back(e.text); });
    {
        // Each result is kept in a named variable because a discarded subscription would end, and
        // unregister, within the same statement.
        const Subscription callback = bus.Subscribe(Callback(&probe, &Probe::OnPlain));
        const Subscription object = bus.Subscribe<PlainEvent>(&listener);
        const Subscription namedCallback = bus.SubscribeToName(Callback(&probe, &Probe::OnPlain), "N");
        const Subscription namedObject = bus.SubscribeToName<PlainEvent>(&listener, "N");
        EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 4u);
        EXPECT_TRUE(callback && object && namedCallback && namedObject);
        bus.SendWithName(PlainEvent("n"), "N");
        // A send without a name skips the registrations under "N", so "p" is heard once by each
        // receiver while "n" is heard twice.
        bus.Send(PlainEvent("p"));
    }
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 0u);
    EXPECT_EQ(bus.TotalListenerCount(), 0u);
    // Both kinds of send are repeated after the scope, and the lists compared below must not
    // contain "after".
    bus.Send(PlainEvent("after"));
    bus.SendWithName(PlainEvent("after"), "N");
    // The named send reaches the named and the plain registrations.
    EXPECT_EQ(probe.calls, (Calls{"plain:n", "plain:n", "plain:p"}));
    EXPECT_EQ(heard, (Calls{"n", "n", "p"}));
}

TEST(Subscription, MovingHandsTheRegistrationOverAndAssigningEndsTheOldOne) {
    EventBus bus;
    Probe first;
    Probe second;
    Subscription held = bus.Subscribe(Callback(&first, &Probe::OnPlain));
    Subscription moved = std::move(held);
    EXPECT_FALSE(held);  // NOLINT(bugprone-use-after-move): a moved-from subscription is empty
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);
    held.Reset();  // an empty one removes nothing
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);

    // Move assignment first has to give up the registration for the first probe; otherwise "x"
    // would reach both.
    moved = bus.Subscribe(Callback(&second, &Probe::OnPlain));
    bus.Send(PlainEvent("x"));
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls, Calls{"plain:x"});

    // The array only supplies 20 distinct addresses to use as callback keys. The loop below takes
    // its elements by reference, since the address of a loop copy would not identify the element.
    int owners[20] = {};
    std::vector<Subscription> grown;  // reallocation moves them; each still ends its own
    for (const int& owner : owners) {
        grown.push_back(bus.Subscribe(Callback<OtherEvent>::Keyed(&owner, [](const OtherEvent&) {})));
    }
    EXPECT_EQ(bus.ListenerCount<OtherEvent>(), 20u);
    // Erasing at the front moves the other 15 down and destroys the emptied tail, so exactly 5
    // registrations end.
    grown.erase(grown.begin(), grown.begin() + 5);
    EXPECT_EQ(bus.ListenerCount<OtherEvent>(), 15u);
    grown.clear();
    // This one still holds the registration for the second probe, so the total cannot reach zero
    // before it is reset.
    moved.Reset();
    EXPECT_EQ(bus.TotalListenerCount(), 0u);
}

TEST(Subscription, IgnoredInputsHoldNothing) {
    EventBus bus;
    Probe probe;
    EXPECT_FALSE(bus.Subscribe(Callback<PlainEvent>()));
    // The event type is spelled out because it cannot be deduced from a null pointer.
    EXPECT_FALSE(bus.Subscribe<PlainEvent>(nullptr));
    EXPECT_FALSE(bus.SubscribeToName(Callback(&probe, &Probe::OnPlain), " "));
    EXPECT_FALSE(bus.HasSender<PlainEvent>());
}

TEST(Subscription, EndingInsideADeliveryStopsLaterCalls) {
    EventBus bus;
    Probe probe;
    // Starts empty and is declared first because the lambda below refers to it.
    Subscription later;
    SimpleEventListener<PlainEvent> ender([&](const PlainEvent&) { later.Reset(); });
    const Subscription enderSubscription = bus.Subscribe<PlainEvent>(&ender);
    // Registered after the ender, so that the ender runs first and ends this subscription before
    // its turn comes in the same delivery. In the other order the probe would hear "1".
    later = bus.Subscribe(Callback(&probe, &Probe::OnPlain));
    bus.Send(PlainEvent("1"));
    bus.Send(PlainEvent("2"));
    EXPECT_TRUE(probe.calls.empty());
    // The registration left is the ender's own; its second call, for "2", resets a subscription
    // that is already empty.
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);
}

}  // namespace
}  // namespace eventstest
