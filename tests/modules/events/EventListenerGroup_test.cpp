// Listener groups: what a group asks of its bus as it starts, stops, adds, removes and is disposed.

#include "qmodules/events/EventListenerGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestTypes.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/SimpleEventListener.h"

namespace eventstest {
namespace {

using qmodules::events::Callback;
using qmodules::events::EventBus;
using qmodules::events::EventListenerGroup;
using qmodules::events::IEvent;
using qmodules::events::Registration;
using qmodules::events::RegistrationKind;
using qmodules::events::SimpleEventListener;
using Calls = std::vector<std::string>;

// A real bus that also writes down every registration call it gets.
class RecordingBus : public EventBus {
public:
    Calls log;

protected:
    // The line is logged before the call goes on to the base class, so the log keeps the order in
    // which requests arrive. Input that the bus drops earlier never gets here and leaves no line.
    void AddRegistration(const Registration& r) override {
        log.push_back("add " + Describe(r));
        EventBus::AddRegistration(r);
    }
    void RemoveRegistration(const Registration& r) override {
        log.push_back("remove " + Describe(r));
        EventBus::RemoveRegistration(r);
    }

private:
    // The kind's numeric value indexes the table, so the four texts must stay in the order of the
    // enumerators. A named callback under "N" reads "named callback N", and an empty name adds
    // nothing after the kind.
    static std::string Describe(const Registration& r) {
        static const char* const kinds[] = {"listener", "callback", "named listener", "named callback"};
        std::string text = kinds[static_cast<int>(r.kind)];
        if (!r.name.empty()) {
            text += " " + std::string(r.name);
        }
        return text;
    }
};

class EventListenerGroupTest : public ::testing::Test {
protected:
    // Being a fixture member, the bus outlives any group made inside a test body, which matters
    // because a group's destructor still calls it.
    RecordingBus bus;
    Probe probe;
    // The lambda captures the fixture and writes into its probe, so listener and callback
    // deliveries end up in one list.
    SimpleEventListener<PlainEvent> listener{
        [this](const PlainEvent& e) { probe.calls.push_back("listener:" + e.text); }};

    // Makes one entry of each of the four kinds, two plain and two under "N", all for the same
    // listener and probe. Calling it again produces equal entries, not new ones.
    void AddAllKinds(EventListenerGroup& group) {
        group.Add(&listener);
        group.AddToName(&listener, "N");
        group.Add(Callback(&probe, &Probe::OnPlain));
        group.AddToName(Callback(&probe, &Probe::OnPlain), "N");
    }
};

TEST_F(EventListenerGroupTest, NotListeningRegistersNothingUntilStarted) {
    EventListenerGroup group(bus, false);
    AddAllKinds(group);
    EXPECT_TRUE(bus.log.empty());
    group.StartListening();
    // A second start must add nothing: the expected log still has one line per entry.
    group.StartListening();
    const Calls expected = {"add listener", "add named listener N", "add callback", "add named callback N"};
    EXPECT_EQ(bus.log, expected);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 4u);
    // A named send reaches the plain registrations as well as those under "N", so 2 + 2 gives four
    // calls.
    bus.SendWithName(PlainEvent("x"), "N");
    EXPECT_EQ(probe.calls.size(), 4u);
}

TEST_F(EventListenerGroupTest, ListeningGroupRegistersAtOnceAndOnlyOnce) {
    EventListenerGroup group(bus);
    AddAllKinds(group);
    AddAllKinds(group);  // equal entries: the group holds each once
    EXPECT_EQ(bus.log.size(), 4u);
    // This callback is built anew, so the entry is found by comparing owner and method, not by the
    // identity of the object that was added.
    group.Remove(Callback(&probe, &Probe::OnPlain));
    group.RemoveFromName(&listener, "N");
    const Calls tail(bus.log.end() - 2, bus.log.end());
    const Calls expected = {"remove callback", "remove named listener N"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 2u);
}

TEST_F(EventListenerGroupTest, RemovingAnAbsentEntryLeavesTheBusAlone) {
    EventListenerGroup group(bus);
    group.Add(Callback(&probe, &Probe::OnPlain));
    // Drops the line from the add above, so that an empty log at the end speaks only of the
    // removals.
    bus.log.clear();
    group.RemoveFromName(Callback(&probe, &Probe::OnPlain), "N");  // other kind
    group.Remove(Callback(&probe, &Probe::OnOther));               // other type
    group.Remove(&listener);
    Probe other;
    group.Remove(Callback(&other, &Probe::OnPlain));  // other owner
    EXPECT_TRUE(bus.log.empty());
}

TEST_F(EventListenerGroupTest, DisposeRemovesEverythingAndTheGroupCanBeUsedAgain) {
    EventListenerGroup group(bus);
    AddAllKinds(group);
    bus.log.clear();
    // The group takes back its registrations one by one, hence four log lines, and stops listening
    // as well.
    group.Dispose();
    EXPECT_EQ(bus.log.size(), 4u);
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 0u);
    EXPECT_FALSE(group.IsListening());

    bus.log.clear();
    group.Add(Callback(&probe, &Probe::OnPlain));
    EXPECT_TRUE(bus.log.empty());  // disposed groups do not listen
    group.StartListening();
    // A single line also shows that disposing forgot the four earlier entries; had they been kept,
    // this start would register them again.
    EXPECT_EQ(bus.log, Calls{"add callback"});
    group.StopListening();
    // Stopping twice logs one removal, as a stopped group has nothing registered.
    group.StopListening();
    EXPECT_EQ(bus.log, (Calls{"add callback", "remove callback"}));
    group.StartListening();  // the entry survived stopping
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 1u);
}

// The inner scope ends the group while the bus is still alive, so the count can be read after the
// destructor has run.
TEST_F(EventListenerGroupTest, DestroyingTheGroupRemovesItsRegistrations) {
    {
        EventListenerGroup group(bus);
        AddAllKinds(group);
    }
    EXPECT_EQ(bus.ListenerCount<PlainEvent>(), 0u);
}

TEST_F(EventListenerGroupTest, NullAndBlankEntriesAreLeftToTheBus) {
    EventListenerGroup group(bus);
    // The cast gives the null a listener pointer type, so the overload for listeners is the one
    // tested here.
    group.Add<PlainEvent>(static_cast<qmodules::events::IEventListener<PlainEvent>*>(nullptr));
    group.Add(Callback<PlainEvent>());
    group.AddToName(Callback(&probe, &Probe::OnPlain), " ");
    EXPECT_TRUE(bus.log.empty());  // the bus ignored them before reaching its registrations
    // Ignored input must not even create the sender for the event type.
    EXPECT_FALSE(bus.HasSender<PlainEvent>());
}

}  // namespace
}  // namespace eventstest
