// Event databases: counts and last-send times by metadata name, shared per id, kept in the stored
// settings across restarts, reset, and refused blank ids and names.

#include "qmodules/eventdatabase/EventDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "EventDatabaseTestSupport.h"
#include "LogCapture.h"
#include "qmodules/eventdatabase/EventTime.h"

namespace dbtest {
namespace {

using qmodules::events::EventDatabase;
using qmodules::events::EventTime;
namespace event_time = qmodules::events::event_time;

using EventDatabaseTest = StoredSettingsTest;

TEST_F(EventDatabaseTest, DatabasesWithOneIdShareTheirEntries) {
    EventDatabase first("Progress");
    EventDatabase second("Progress");
    EventDatabase other("Shop");
    // Both other databases exist before the first registration, so the count of 2 seen by the
    // second shows shared entries and not a copy taken when it was built.
    first.Register("Tutorial.Finished");
    first.Register("Tutorial.Finished");
    EXPECT_EQ(second.GetMetaData("Tutorial.Finished").registerCount(), 2);
    EXPECT_EQ(other.GetMetaData("Tutorial.Finished").registerCount(), 0);
    EXPECT_FALSE(other.GetMetaData("Tutorial.Finished").hasBeenRegistered());
}

TEST_F(EventDatabaseTest, CountsAndLastSendTimesSurviveASaveAndARestart) {
    // The clock is read before and after the sends, so the stored time can be checked against a
    // range without knowing it exactly.
    const EventTime before = event_time::Now();
    {
        EventDatabase database("Progress");
        database.Register("Shop.Opened");
        database.Register("Shop.Opened");
        database.Register("Tutorial.Finished");
        database.Save();
    }
    const EventTime after = event_time::Now();
    // Taken before the restart as the value to compare with; afterwards the time has to come from
    // the disk.
    const EventTime sent = *EventDatabase("Progress").GetMetaData("Shop.Opened").lastRegister();

    Restart();
    EventDatabase database("Progress");
    const auto shop = database.GetMetaData("Shop.Opened");
    EXPECT_EQ(shop.registerCount(), 2);
    ASSERT_TRUE(shop.lastRegister().has_value());
    EXPECT_EQ(*shop.lastRegister(), sent);  // to the tick: the stored form loses nothing
    EXPECT_GE(*shop.lastRegister(), before);
    EXPECT_LE(*shop.lastRegister(), after);
    EXPECT_EQ(database.GetMetaData("Tutorial.Finished").registerCount(), 1);
    // Names come back in the order they were first registered.
    EXPECT_EQ(database.GetAllRegisteredEvents(), (std::vector<std::string>{"Shop.Opened", "Tutorial.Finished"}));
}

TEST_F(EventDatabaseTest, TheStoredTextHoldsOnlyEntriesSentWithTheirTimesMarkedUniversal) {
    EventDatabase database("Progress");
    database.Register("Shop.Opened");
    // Looking up a name must not leave an entry in the stored text, or reading a count would fill
    // the settings with zeros.
    database.GetMetaData("Looked.At.Only");
    database.Save();

    const auto stored = nlohmann::json::parse(StoredText("Progress"));
    ASSERT_EQ(stored.size(), 1u);
    const auto& entries = stored.at("m_serializedMetaData");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].at("m_name"), "Shop.Opened");
    EXPECT_EQ(entries[0].at("m_registerCount"), 1);
    const auto time = entries[0].at("m_lastRegister").get<std::int64_t>();
    // The top two bits of the stored number are the mark and read 01. The cast to unsigned makes
    // the shift fill with zeros whatever the sign.
    EXPECT_EQ(static_cast<std::uint64_t>(time) >> 62, 1u);
    EXPECT_EQ(event_time::FromStored(time), database.GetMetaData("Shop.Opened").lastRegister());
}

TEST_F(EventDatabaseTest, ANewDatabaseWritesAtItsFirstSaveAndOnlyAfterChangesLater) {
    EventDatabase database("Progress");
    // The first save writes an empty list even though nothing was registered.
    database.Save();
    EXPECT_EQ(StoredText("Progress"), R"({"m_serializedMetaData":[]})");

    // Changed behind its back: a save with nothing new leaves it.
    SetStoredText("Progress", "kept");
    database.Save();
    // The planted text is not even JSON, so its survival shows that the second save wrote nothing.
    // After the next registration, Save writes the entries from memory over it.
    EXPECT_EQ(StoredText("Progress"), "kept");
    database.Register("Shop.Opened");
    database.Save();
    EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"Shop.Opened", 1}}));
}

TEST_F(EventDatabaseTest, RegisteredEventsFollowEveryRegistrationAndReset) {
    EventDatabase database("Progress");
    EXPECT_TRUE(database.GetAllRegisteredEvents().empty());
    database.Register("B");
    database.Save();
    EXPECT_EQ(database.GetAllRegisteredEvents(), std::vector<std::string>{"B"});
    database.Register("A");
    // The list is read after each change, so one kept from an earlier read would fail here. B
    // stays before A: the order is that of registration, not of the alphabet.
    EXPECT_EQ(database.GetAllRegisteredEvents(), (std::vector<std::string>{"B", "A"}));
    database.ResetMetaData("B");
    EXPECT_EQ(database.GetAllRegisteredEvents(), std::vector<std::string>{"A"});
}

TEST_F(EventDatabaseTest, ResettingOneEntryZeroesItAndTheNextSaveDropsIt) {
    EventDatabase database("Progress");
    database.Register("Shop.Opened");
    database.Register("Tutorial.Finished");
    database.Save();

    // Resetting a name that was never sent is no error and leaves the two real entries in place.
    database.ResetMetaData("Never.Sent");
    EXPECT_TRUE(database.GetAllRegisteredEvents().size() == 2);
    database.ResetMetaData("Shop.Opened");
    // The entry can still be read after its reset, with a count of zero and no time; the stored
    // text loses it at the next save.
    const auto shop = database.GetMetaData("Shop.Opened");
    EXPECT_EQ(shop.registerCount(), 0);
    EXPECT_FALSE(shop.lastRegister().has_value());
    database.Save();
    EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"Tutorial.Finished", 1}}));

    database.Register("Shop.Opened");
    // Counts from zero again, so one send after the reset gives 1, not 2.
    EXPECT_EQ(database.GetMetaData("Shop.Opened").registerCount(), 1);
}

TEST_F(EventDatabaseTest, ResettingAllIsOnDiskAtOnceSoARestartWithoutASaveLoadsEmpty) {
    {
        EventDatabase database("Progress");
        database.Register("Shop.Opened");
        database.Save();
        // Unlike the reset of one entry, this reaches the disk without a call to Save. The restart
        // below would otherwise bring back the count saved just before.
        database.ResetAllMetaData();
        EXPECT_EQ(database.GetMetaData("Shop.Opened").registerCount(), 0);
        EXPECT_TRUE(database.GetAllRegisteredEvents().empty());
    }
    Restart();
    EventDatabase database("Progress");
    EXPECT_EQ(database.GetMetaData("Shop.Opened").registerCount(), 0);
    // The key itself is gone, not just emptied, and building a database over the missing key does
    // not write it again.
    EXPECT_FALSE(engine::StoredSettings::Default().HasKey("EVENT_DATABASE_Progress"));
}

TEST_F(EventDatabaseTest, BlankIdsAndNamesAreRefusedWithTheirArgumentErrors) {
    // The last case is the ideographic space, so blank covers Unicode whitespace as well as the
    // ASCII kind.
    for (const char* blank : {"", " ", "\t\n", "\u3000"}) {
        SCOPED_TRACE(testing::Message() << "'" << blank << "'");
        // Caught by hand because the message is checked too; the failure line is reached when the
        // constructor does not throw.
        try {
            EventDatabase database(blank);
            ADD_FAILURE() << "a blank id was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Please, pass in a valid id");
        }
        EventDatabase database("Progress");
        try {
            database.Register(blank);
            ADD_FAILURE() << "a blank name was registered";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "The name of an event can't be null or empty");
        }
        EXPECT_THROW(database.GetMetaData(blank), std::invalid_argument);
        // A reset accepts a blank name and does nothing, while registering and looking up both
        // throw.
        EXPECT_NO_THROW(database.ResetMetaData(blank));
    }
    EXPECT_TRUE(EventDatabase("Progress").GetAllRegisteredEvents().empty());
}

TEST_F(EventDatabaseTest, AnUnreadableStoredTextIsLoggedStartsEmptyAndIsOverwrittenAtTheNextSave) {
    // Four ways to be unreadable: broken JSON, an array at the top, a list that is a number, and
    // an object without the expected key.
    for (const char* text : {"{not json", "[]", R"({"m_serializedMetaData": 3})", R"({"other": []})"}) {
        SCOPED_TRACE(text);
        SetStoredText("Progress", text);
        // Ends the context holding the previous case's entries, so the next database has to read
        // the planted text. SetStoredText has already saved it, so it survives the reopening.
        Restart();
        // Must exist before the database, which reads the stored text and logs the problem while
        // it is being built.
        engine::test::LogCapture log;
        EventDatabase database("Progress");
        EXPECT_TRUE(log.Has({"event database 'Progress'", "EVENT_DATABASE_Progress", "cannot be read"}));
        EXPECT_TRUE(database.GetAllRegisteredEvents().empty());
        database.Register("Shop.Opened");
        database.Save();
        EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"Shop.Opened", 1}}));
    }
}

TEST_F(EventDatabaseTest, ADamagedEntryCostsOnlyItself) {
    // One good entry among four bad ones: a count given as text, an empty name, a count too large
    // and an element that is no object. 4294967296 is 2 to the power of 32, which cut down to 32
    // bits would pass as 0, so the range has to be checked before the value is narrowed.
    SetStoredText("Progress", R"({"m_serializedMetaData":[
        {"m_name":"Kept","m_registerCount":3,"m_lastRegister":5249375088000000000},
        {"m_name":"Text count","m_registerCount":"3","m_lastRegister":0},
        {"m_name":"","m_registerCount":1,"m_lastRegister":0},
        {"m_name":"Too many","m_registerCount":4294967296,"m_lastRegister":0},
        7]})");
    Restart();
    engine::test::LogCapture log;
    EventDatabase database("Progress");
    // Entries are numbered from zero, so entry 1 is the one with the text count, right after the
    // one that is kept.
    EXPECT_TRUE(log.Has({"entry 1", "dropped"}));
    EXPECT_EQ(database.GetAllRegisteredEvents(), std::vector<std::string>{"Kept"});
    EXPECT_EQ(database.GetMetaData("Kept").registerCount(), 3);
    database.Save();  // written anew, without the damaged entries
    EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"Kept", 3}}));
}

TEST_F(EventDatabaseTest, MetaDataReadsAsNameCountAndTime) {
    EventDatabase database("Progress");
    EXPECT_EQ(database.GetMetaData("Shop.Opened").ToString(),
              "name = 'Shop.Opened' | registerCount = '0' | lastRegister = ''");
    database.Register("Shop.Opened");
    const auto entry = database.GetMetaData("Shop.Opened");
    // The expected time is formatted from the entry itself, so the result does not depend on the
    // clock.
    EXPECT_EQ(entry.ToString(), "name = 'Shop.Opened' | registerCount = '1' | lastRegister = '" +
                                    event_time::ToText(*entry.lastRegister()) + "'");
}

TEST(EventTime, StoredFormCountsTicksSinceYearOneMarkedUniversal) {
    using std::chrono::sys_days;
    using namespace std::chrono_literals;
    struct Case {
        EventTime time;
        std::int64_t ticks;
        const char* text;
    };
    // A tick is 100 nanoseconds, hence seven decimals: 1234567 ticks print as .1234567 seconds.
    // The start of 1970 lies 719162 days after the start of year one, and at 864000000000 ticks a
    // day that gives the first number. The start of year one itself is zero ticks.
    const Case cases[] = {
        {EventTime{}, 621'355'968'000'000'000, "1970-01-01T00:00:00.0000000Z"},
        {EventTime(sys_days{std::chrono::year{2026} / 12 / 30} + 6h + 5min + 9s +
                   qmodules::events::EventTicks(1234567)),
         639'342'075'091'234'567, "2026-12-30T06:05:09.1234567Z"},
        {EventTime(sys_days{std::chrono::year{1} / 1 / 1}), 0, "0001-01-01T00:00:00.0000000Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::int64_t stored = event_time::ToStored(c.time);
        // The mark is bit 62, which the ticks of these dates never reach, so a bitwise or adds it
        // without touching the time. For year one the stored number is the mark alone.
        EXPECT_EQ(static_cast<std::uint64_t>(stored), static_cast<std::uint64_t>(c.ticks) | (1ULL << 62));
        EXPECT_EQ(event_time::FromStored(stored), c.time);
        EXPECT_EQ(event_time::ToText(c.time), c.text);
    }
    // Read as universal whatever the mark says; beyond year 9999 there is no time.
    EXPECT_EQ(event_time::FromStored(621'355'968'000'000'000), EventTime{});
    // One tick past the largest gives an empty optional, not an exception or a wrapped date.
    EXPECT_EQ(event_time::FromStored(event_time::MAX_TICKS + 1), std::nullopt);
}

}  // namespace
}  // namespace dbtest
