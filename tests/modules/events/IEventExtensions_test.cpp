// Event names: default names of types, explicit names, and which names the bus treats as blank.

#include "qmodules/events/IEventExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestTypes.h"

namespace eventstest {

namespace nested {
struct DeepEvent : IEvent {
    DAYMERGE_EVENT(DeepEvent, IEvent);
};
}  // namespace nested

struct RenamedEvent : IEvent {
    DAYMERGE_EVENT(RenamedEvent, IEvent);
};

}  // namespace eventstest

template <>
struct qmodules::events::EventName<eventstest::RenamedEvent> {
    static std::string Get() { return "Game.Renamed"; }
};

namespace eventstest {
namespace {

using qmodules::events::IEventExtensions;
using qmodules::events::IsNullOrWhiteSpace;
using qmodules::events::ValueEvent;

TEST(IEventExtensions, DefaultNameIsTheDottedFullNameOfTheDynamicType) {
    const DerivedEvent derived(false, 0, 0);
    const BaseEvent& asBase = derived;
    EXPECT_EQ(IEventExtensions::GetDefaultName(PlainEvent()), "eventstest.PlainEvent");
    EXPECT_EQ(IEventExtensions::GetDefaultName(nested::DeepEvent()), "eventstest.nested.DeepEvent");
    EXPECT_EQ(IEventExtensions::GetDefaultName(ValueEvent<int>(1)), "qmodules.events.ValueEvent<int>");
    EXPECT_EQ(IEventExtensions::GetDefaultName(asBase), "eventstest.DerivedEvent");
    EXPECT_EQ(IEventExtensions::GetDefaultName(RenamedEvent()), "Game.Renamed");
}

TEST(IEventExtensions, ExplicitNamesArePerEventObjectUntilRemoved) {
    std::vector<PlainEvent> events(5);  // more than the table's initial room
    for (std::size_t i = 0; i < events.size(); ++i) {
        IEventExtensions::SetName(events[i], "name" + std::to_string(i));
    }
    IEventExtensions::SetName(events[0], "renamed");
    EXPECT_EQ(IEventExtensions::GetName(events[0]), "renamed");
    EXPECT_EQ(IEventExtensions::GetName(events[4]), "name4");
    EXPECT_EQ(IEventExtensions::GetDefaultName(events[4]), "eventstest.PlainEvent");
    for (const PlainEvent& event : events) {
        IEventExtensions::RemoveName(event);
    }
    IEventExtensions::RemoveName(events[0]);  // no name any more: nothing
    for (const PlainEvent& event : events) {
        EXPECT_EQ(IEventExtensions::GetName(event), "eventstest.PlainEvent");
    }
}

TEST(IEventExtensions, BlankNames) {
    struct Case {
        const char* text;
        bool blank;
    };
    const std::vector<Case> cases = {
        {"", true},
        {" ", true},
        {" \t\r\n\v\f", true},
        {"\u00A0\u2003\u3000\u2028", true},  // no-break, em and ideographic spaces, line separator
        {"\xC2\x85", true},                  // next line, U+0085
        {"a", false},
        {"  a  ", false},
        {"\u200B", false},    // zero width space is not white space
        {"\x85", false},      // a stray continuation byte is not a character at all
        {"\xE3\x80", false},  // a cut sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNullOrWhiteSpace(c.text), c.blank);
    }
}

}  // namespace
}  // namespace eventstest
