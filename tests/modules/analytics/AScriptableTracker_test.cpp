/*
 * Covers trackers that keep user data in the stored settings and announce events to listeners. A
 * launch raises the counter, saves the record, then sends the event; a loader brings the record
 * back as it was, or a fresh one when the stored text cannot be used. The notification and the
 * settings outlive a single tracker, so the fixture empties them around a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"
#include "qmodules/analytics/UserDataLoader.h"

namespace qmodules::analytics {
namespace {

using Tracker = AScriptableTracker<>;

// A user-data record whose validity the test controls through its text.
class CountingUserData : public AUserData {
public:
    std::string name = "unset";
    std::int64_t launches = 0;

    // The name tells where a record came from: "unset" is untouched, "fresh" was initialized,
    // another was read from the settings.
    void InitializeUserData() override { name = "fresh"; }
    bool IsValid() const override { return !name.empty(); }
    void Populate(AnalyticsDictionary& dictionary) const override {
        AddUnique(dictionary, "name", name);
        AddUnique(dictionary, "launches", launches);
    }

protected:
    void WriteFields(nlohmann::ordered_json& object) const override {
        object["name"] = name;
        object["launches"] = launches;
    }
    // A missing field keeps its default, while one of the wrong kind makes get() throw, and
    // loading then ends in a fresh record.
    void ReadFields(const nlohmann::json& object) override {
        if (object.contains("name")) name = object.at("name").get<std::string>();
        if (object.contains("launches")) launches = object.at("launches").get<std::int64_t>();
    }
};

constexpr const char* KEY = "Test_Analytics_UserData";

class CountingTracker : public AScriptableTracker<CountingUserData> {
public:
    std::string_view storedSettingsKey() const override { return KEY; }
    void Launch() {
        ++userData().launches;
        userData().Save();
        // The event's dictionary is the tracker's own and is emptied at the next launch, so a
        // listener that wants to keep values must copy them. Saving comes first, so the count is
        // stored even when nobody listens.
        eventData().clear();
        eventData()["launches"] = userData().launches;
        TrackEvent("LAUNCH", &eventData());
    }
    void Milestone() { TrackProgressionEvent(EProgressionEvent::D3PROGRESSION_TOP_20, nullptr); }
    CountingUserData& Data() { return userData(); }

protected:
    void Initialize() override {}
};

class SilentTracker : public NoUserDataScriptableTracker {};

class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::StoredSettings::Default().DeleteAll(); }
    void TearDown() override {
        // A listener of one test may hold references to its locals, so it must be gone before the
        // next test sends events.
        Tracker::onEventTracked.Clear();
        engine::StoredSettings::Default().DeleteAll();
    }
};

TEST_F(TrackerTest, AnEventWithoutListenersIsDroppedButUserDataIsStored) {
    CountingTracker tracker;
    tracker.Launch();
    const std::string stored = engine::StoredSettings::Default().GetString(KEY);
    ASSERT_FALSE(stored.empty());
    const auto json = nlohmann::json::parse(stored);
    EXPECT_EQ(json.at("storedSettingsKey"), KEY);
    EXPECT_EQ(json.at("launches"), 1);
    // Base fields come first in the stored text.
    EXPECT_EQ(stored.rfind("{\"storedSettingsKey\"", 0), 0u) << stored;
}

TEST_F(TrackerTest, ListenersReceiveEventsUntilRemoved) {
    CountingTracker tracker;
    std::vector<std::string> seen;
    // Added through AScriptableTracker<>, yet it hears CountingTracker, which derives from another
    // instantiation: the two share one notification.
    const auto handle = Tracker::onEventTracked.Add(
        [&](const std::string& name, const AnalyticsDictionary* data, ETrackingEndpoint endPoint) {
            seen.push_back(name + ":" + std::to_string(static_cast<int>(endPoint)) + ":" +
                           (data ? std::to_string(std::get<std::int64_t>(data->at("launches"))) : "null"));
        });
    tracker.Launch();
    tracker.Milestone();
    EXPECT_TRUE(Tracker::onEventTracked.Remove(handle));
    EXPECT_FALSE(Tracker::onEventTracked.Remove(handle));
    tracker.Launch();
    EXPECT_EQ(seen, (std::vector<std::string>{"LAUNCH:0:1", "D3PROGRESSION_TOP_20:3:null"}));
}

TEST_F(TrackerTest, StoredUserDataIsReusedOnlyWhenUsable) {
    struct Case {
        const char* stored;
        const char* expectedName;
        std::int64_t expectedLaunches;
    };
    // Well-formed JSON, 100000 arrays deep, so its depth is the only reason to refuse it.
    const std::string deep = R"({"name":"deep","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string huge = R"({"name":"huge","launches":1e400})";
    for (const Case& c : {Case{R"({"storedSettingsKey":"k","name":"kept","launches":4})", "kept", 4},
                          Case{deep.c_str(), "fresh", 0},      // nested past the bound
                          Case{huge.c_str(), "fresh", 0},      // a number no double holds
                          Case{R"({"name":""})", "fresh", 0},  // not valid
                          Case{"not json", "fresh", 0},        // unreadable
                          Case{R"({"name": 7})", "fresh", 0},  // wrong kind
                          Case{"", "fresh", 0}}) {             // absent
        engine::StoredSettings::Default().DeleteAll();
        if (*c.stored) engine::StoredSettings::Default().SetString(KEY, c.stored);
        const auto data = UserDataLoader::Load<CountingUserData>(KEY);
        EXPECT_EQ(data.name, c.expectedName) << c.stored;
        EXPECT_EQ(data.launches, c.expectedLaunches) << c.stored;
        // A kept record brings its stored key "k" along; a fresh one is given the key it was
        // loaded with.
        EXPECT_EQ(data.storedSettingsKey, std::string(c.expectedName) == "kept" ? "k" : KEY);
        // A fresh record replaces the unusable text at once.
        if (std::string(c.expectedName) == "fresh") {
            EXPECT_EQ(nlohmann::json::parse(engine::StoredSettings::Default().GetString(KEY)).at("name"), "fresh");
        }
    }
}

TEST_F(TrackerTest, TwoTrackersReportingOneKeyIsAnError) {
    CountingTracker a;
    CountingTracker b;
    AnalyticsDictionary all;
    // The dictionary now holds "name" and "launches", so the other tracker's first AddUnique meets
    // a taken key and throws.
    a.GetUserData().Populate(all);
    EXPECT_THROW(b.GetUserData().Populate(all), std::invalid_argument);
}

TEST_F(TrackerTest, ATrackerWithoutUserDataReportsNothing) {
    SilentTracker tracker;
    EXPECT_EQ(tracker.storedSettingsKey(), "NO_USER_DATA");
    AnalyticsDictionary all;
    tracker.GetUserData().Populate(all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(tracker.executionOrder(), 0);
    EXPECT_FALSE(tracker.interruptionToken().isActive);
}

// Eight threads add 50 callbacks each, and one Invoke(1) adds 1 per callback, so a single lost one
// gives less than 400. The threads are joined first, so that only Add runs concurrently.
TEST(TrackerNotification, CallbacksAddedFromManyThreadsAreAllKept) {
    TrackerNotification<int> notification;
    std::vector<std::thread> threads;
    std::atomic<int> sum{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) notification.Add([&](int v) { sum += v; });
        });
    }
    for (auto& thread : threads) thread.join();
    notification.Invoke(1);
    EXPECT_EQ(sum.load(), 400);
}

}  // namespace
}  // namespace qmodules::analytics
