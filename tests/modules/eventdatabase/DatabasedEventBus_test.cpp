// Buses that record their sends, and the buses and databases kept in settings assets.

#include "qmodules/eventdatabase/DatabasedEventBus.h"

#include <gtest/gtest.h>

#include <fstream>

#include "EventDatabaseTestSupport.h"
#include "TempDir.h"
#include "engine/resources/Resources.h"
#include "qmodules/eventdatabase/ScriptableDatabasedEventBus.h"
#include "qmodules/events/Callback.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEventExtensions.h"

namespace dbtest {
namespace {

using qmodules::events::Callback;
using qmodules::events::DatabasedEventBus;
using qmodules::events::DatabaseSaveMode;
using qmodules::events::EventBus;
using qmodules::events::EventDatabase;
using qmodules::events::IEventExtensions;

// A listener bound by address. In the tests it is declared before its subscription, so it is
// destroyed after it and no send can reach a dead counter.
struct Counter {
    int count = 0;
    void On(const LevelWonEvent&) { ++count; }
};

TEST(MetaDataName, IsTheTypeNameAloneOrWithTheSendName) {
    struct Case {
        const char* eventName;
        const char* expected;
    };
    // A name that is empty or just whitespace adds nothing, not even the separating space. Spaces
    // inside a name are kept, so "Two words" gives "Game.Won Two words".
    for (const Case& c : {Case{"", "Game.Won"}, Case{" \t", "Game.Won"}, Case{"Daily", "Game.Won Daily"},
                          Case{"Two words", "Game.Won Two words"}}) {
        EXPECT_EQ(IEventExtensions::GetMetaDataName("Game.Won", c.eventName), c.expected) << c.eventName;
    }
    const LevelWonEvent event;
    EXPECT_EQ(IEventExtensions::GetMetaDataName(event), "dbtest.LevelWonEvent");
    // A send name equal to the type name also counts as no name; the type is not written twice.
    IEventExtensions::SetName(event, "dbtest.LevelWonEvent");
    EXPECT_EQ(IEventExtensions::GetMetaDataName(event), "dbtest.LevelWonEvent");
    IEventExtensions::SetName(event, "Daily");
    EXPECT_EQ(IEventExtensions::GetMetaDataName(event), "dbtest.LevelWonEvent Daily");
    IEventExtensions::RemoveName(event);
}

using DatabasedEventBusTest = StoredSettingsTest;

TEST_F(DatabasedEventBusTest, SendsAreCountedByTypeAndBySendNameAndStillDelivered) {
    EventBus inner;
    EventDatabase database("Progress");
    DatabasedEventBus bus(inner, database);
    Counter all;
    Counter daily;
    // Both listeners subscribe through the recording bus but end up on the inner one, which is why
    // the inner bus reports two listeners below.
    auto allSubscription = bus.Subscribe(Callback(&all, &Counter::On));
    auto dailySubscription = bus.SubscribeToName(Callback(&daily, &Counter::On), "Daily");

    bus.Send(LevelWonEvent{});
    bus.Send(LevelWonEvent{});
    bus.SendWithName(LevelWonEvent{}, "Daily");

    // Listeners and counts treat the named send differently. The listener for the type hears all
    // three sends, while the type's own entry counts the two plain ones and "Daily" has a separate
    // entry with one.
    EXPECT_EQ(all.count, 3);
    EXPECT_EQ(daily.count, 1);
    EXPECT_EQ(inner.ListenerCount<LevelWonEvent>(), 2u);
    EXPECT_EQ(bus.GetMetaData<LevelWonEvent>().registerCount(), 2);
    EXPECT_EQ(bus.GetMetaData<LevelWonEvent>("Daily").registerCount(), 1);
    EXPECT_EQ(database.GetMetaData("dbtest.LevelWonEvent Daily").registerCount(), 1);
    // Asking for an event that was never sent reads as zero instead of failing.
    EXPECT_EQ(bus.GetMetaData<ShopOpenedEvent>().registerCount(), 0);
    // Saved as they happened.
    EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"dbtest.LevelWonEvent", 2},
                                                                                  {"dbtest.LevelWonEvent Daily", 1}}));

    // Resets the named entry alone; the plain entry of the same type keeps its 2.
    bus.ResetMetaData<LevelWonEvent>("Daily");
    EXPECT_EQ(bus.GetMetaData<LevelWonEvent>("Daily").registerCount(), 0);
    EXPECT_EQ(bus.GetMetaData<LevelWonEvent>().registerCount(), 2);

    allSubscription.Reset();  // ends on the bus it was made on
    EXPECT_EQ(inner.ListenerCount<LevelWonEvent>(), 1u);
}

TEST_F(DatabasedEventBusTest, NullEventsAndBlankSendNamesAreNeitherCountedNorSent) {
    EventBus inner;
    EventDatabase database("Progress");
    DatabasedEventBus bus(inner, database);
    Counter all;
    auto subscription = bus.Subscribe(Callback(&all, &Counter::On));

    // The cast gives the null a type, so the call goes to the overload that takes an event
    // pointer.
    bus.Send(static_cast<const qmodules::events::IEvent*>(nullptr));
    bus.SendWithName(static_cast<const qmodules::events::IEvent*>(nullptr), "Daily");
    // A blank name does not fall back to a plain send here, although GetMetaDataName treats blank
    // as no name: the listener hears nothing and no entry is made.
    bus.SendWithName(LevelWonEvent{}, " ");
    bus.SendWithName(LevelWonEvent{}, "");

    EXPECT_EQ(all.count, 0);
    EXPECT_TRUE(database.GetAllRegisteredEvents().empty());
}

TEST_F(DatabasedEventBusTest, WithSavesLeftToTheOwnerSendsReachTheDiskAtTheOwnersSave) {
    EventBus inner;
    EventDatabase database("Progress");
    // In this mode a send changes the count in memory and leaves the stored text alone until the
    // owner calls Save.
    DatabasedEventBus bus(inner, database, DatabaseSaveMode::ByOwner);
    bus.Send(LevelWonEvent{});
    EXPECT_EQ(bus.GetMetaData<LevelWonEvent>().registerCount(), 1);
    EXPECT_TRUE(StoredText("Progress").empty());
    bus.database().Save();
    // Throws away what was held in memory, so the count read next can come just from the saved
    // file.
    Restart();
    EXPECT_EQ(EventDatabase("Progress").GetMetaData("dbtest.LevelWonEvent").registerCount(), 1);
}

/// A resource folder of its own, written by the test.
class ScriptableAssetsTest : public StoredSettingsTest {
protected:
    // The old root is remembered before it is replaced, because it belongs to the whole process
    // and later tests need it back. The Events folder is made here since writing a file does not
    // create its folder.
    ScriptableAssetsTest() : m_previousRoot(engine::Resources::Root()) {
        engine::Resources::SetRoot(m_resources.Path());
        std::filesystem::create_directories(m_resources.Path() / "Events");
    }
    // Runs before the members are destroyed, so the root stops pointing at the temporary folder
    // before that folder goes.
    ~ScriptableAssetsTest() override { engine::Resources::SetRoot(m_previousRoot); }

    // Takes the path as Load does, relative to the root and without an extension: "Events/UiBus"
    // is written to Events/UiBus.json. The stream is a temporary, so the file is closed when the
    // statement ends and can be loaded right away.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_resources.Path() / (path + ".json")) << text;
    }

private:
    engine::test::TempDir m_resources;
    std::filesystem::path m_previousRoot;
};

TEST_F(ScriptableAssetsTest, ABusAssetHasABusOfItsOwnSharedByEveryReference) {
    Write("Events/UiBus", "{}");
    auto first = qmodules::events::ScriptableEventBus::Load("Events/UiBus");
    auto second = qmodules::events::ScriptableEventBus::Load("Events/UiBus");
    ASSERT_TRUE(first) << first.Error();
    // Two loads give the very same bus object. That is what lets a send through the second
    // reference reach a listener added through the first, while the process's own bus stays
    // silent.
    ASSERT_EQ(first->get(), second->get());

    Counter onAsset;
    Counter onProcessBus;
    auto assetSubscription = (*first)->Subscribe(Callback(&onAsset, &Counter::On));
    auto processSubscription = EventBus::singleton().Subscribe(Callback(&onProcessBus, &Counter::On));
    (*second)->Send(LevelWonEvent{});

    EXPECT_EQ(onAsset.count, 1);
    EXPECT_EQ(onProcessBus.count, 0);
}

TEST_F(ScriptableAssetsTest, ADatabasedBusAssetRecordsInTheDatabaseItsAssetNames) {
    Write("Events/GameBus", "{}");
    Write("Events/ProgressDatabase", R"({"m_id": "Progress"})");
    // Refers to its bus and database by resource path. The database then records under the id
    // inside its own asset, "Progress", and not under the path.
    Write("Events/RecordedGameBus", R"({"m_eventBus": "Events/GameBus", "m_database": "Events/ProgressDatabase"})");
    auto bus = qmodules::events::ScriptableDatabasedEventBus::Load("Events/RecordedGameBus");
    ASSERT_TRUE(bus) << bus.Error();
    Counter received;
    auto subscription = (*bus)->Subscribe(Callback(&received, &Counter::On));
    (*bus)->Send(LevelWonEvent{});

    EXPECT_EQ(received.count, 1);
    EXPECT_EQ((*bus)->GetMetaData<LevelWonEvent>().registerCount(), 1);
    EXPECT_EQ((*bus)->database().id(), "Progress");
    // A database made directly with the same id sees the count, so the asset and the code share
    // one set of entries.
    EXPECT_EQ(EventDatabase("Progress").GetMetaData("dbtest.LevelWonEvent").registerCount(), 1);
    EXPECT_EQ(StoredCounts("Progress"), (std::vector<std::pair<std::string, int>>{{"dbtest.LevelWonEvent", 1}}));
}

TEST_F(ScriptableAssetsTest, AssetsThatCannotBeReadSayWhichAndWhy) {
    Write("Events/BadId", R"({"m_id": 7})");
    // Both references are bad, one missing and one unreadable. The error is checked for the name
    // of the asset that was asked for, so it does not matter which reference is met first.
    Write("Events/Dangling", R"({"m_eventBus": "Events/Missing", "m_database": "Events/BadId"})");
    auto badId = qmodules::events::ScriptableEventDatabase::Load("Events/BadId");
    EXPECT_FALSE(badId);
    EXPECT_NE(badId.Error().find("\"m_id\" must be text"), std::string::npos) << badId.Error();
    auto dangling = qmodules::events::ScriptableDatabasedEventBus::Load("Events/Dangling");
    EXPECT_FALSE(dangling);
    EXPECT_NE(dangling.Error().find("Events/Dangling"), std::string::npos) << dangling.Error();
    // A blank id is refused when the database is first used.
    qmodules::events::ScriptableEventDatabase blank;
    EXPECT_THROW(blank.Register("Shop.Opened"), std::invalid_argument);
}

}  // namespace
}  // namespace dbtest
