#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AnalyticsModule.h"
#include "qmodules/analytics/InstallParameters.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace qmodules::analytics {
namespace {

// Records what reaches the services, as "endpoint NAME".
class RecordingSink : public IDeliverySink {
public:
    void Deliver(std::string_view endpoint, const std::string& eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData) override {
        lines.push_back(std::string(endpoint) + " " + eventName);
        lastEventData = eventData != nullptr ? *eventData : AnalyticsDictionary{};
        lastUserData = userData != nullptr ? *userData : AnalyticsDictionary{};
    }
    std::vector<std::string> lines;
    AnalyticsDictionary lastEventData;
    AnalyticsDictionary lastUserData;
};

class GameTracker : public NoUserDataScriptableTracker {
public:
    void Raise(const std::string& name, const AnalyticsDictionary* data = nullptr) { TrackEvent(name, data); }
};

TEST(TrackEventCacheDataQueue, StoredTextNullMarkerAndAnUnreadableText) {
    engine::StoredSettings::Default().Close();
    TrackEventCacheDataQueue queue;
    AnalyticsDictionary data{{"a", std::monostate{}}, {"n", std::int64_t{3}}, {"t", std::string("x")}};
    queue.Enqueue("E", &data, nullptr, ETrackingEndpoint::ADJUST);
    EXPECT_EQ(queue.ToJson(),
              R"({"m_data":[{"eventName":"E","m_eventDataKeys":["a","n","t"],"m_eventDataValues":)"
              R"(["__ANALYTICS_MODULE_NULL_VALUE","3","x"],"m_userDataKeys":[],"m_userDataValues":[],"endPoint":3}]})");
    AnalyticsDictionary rebuilt;
    const auto& record = queue.Dequeue();
    TrackEventCacheData::Rebuild(record.m_eventDataKeys, record.m_eventDataValues, rebuilt);
    EXPECT_EQ(rebuilt.at("a"), AnalyticsValue(std::monostate{}));
    EXPECT_EQ(rebuilt.at("n"), AnalyticsValue(std::string("3"))) << "a queued number arrives as its text";

    // Former key names are read too.
    TrackEventCacheDataQueue former;
    ASSERT_TRUE(former.FromJson(
        R"({"m_data":[{"eventName":"F","eventDataKeys":["k"],"eventDataValues":["v"],"endPoint":0}]})"));
    EXPECT_EQ(former.Peek(0).m_eventDataKeys, std::vector<std::string>{"k"});

    auto& stored = engine::StoredSettings::Default();
    stored.SetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY, "{not json");
    const TrackEventCacheDataQueue loaded = TrackEventCacheDataQueue::Load();
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(stored.GetString(TrackEventCacheDataQueue::UNREADABLE_EVENTS_KEY), "{not json") << "kept aside";
    EXPECT_FALSE(stored.HasKey(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY)) << "so the next start is not stopped";
}

TEST(InstallParameters, NetworkTableAndSnapshots) {
    using Simplifier = InstallParameters::FromAdjust::NetworkNameSimplifier;
    EXPECT_EQ(Simplifier::Simplify("Instagram Installs"), "Facebook Ads");
    EXPECT_EQ(Simplifier::Simplify("Google Ads Video"), "googleadwords_int");
    EXPECT_EQ(Simplifier::Simplify("instagram installs"), "instagram installs") << "exact and case-sensitive";

    engine::StoredSettings::Default().Close();
    InstallParameters parameters;
    parameters.InitializeUserData();
    AnalyticsDictionary none;
    parameters.Populate(none);
    EXPECT_TRUE(none.empty()) << "nothing before an attribution";
    AttributionRecord first;
    first.network = "Snapchat Installs";
    first.campaign = "spring";
    parameters.UpdateWithAttribution(first);
    AttributionRecord later;
    later.network = "Organic";
    later.costAmount = 0.25;
    later.costCurrency = "USD";
    parameters.UpdateWithAttribution(later);
    AnalyticsDictionary properties;
    parameters.Populate(properties);
    EXPECT_EQ(properties.at("adjust_network_init"), AnalyticsValue(std::string("Snapchat Installs")));
    EXPECT_EQ(properties.at("adjust_network_act"), AnalyticsValue(std::string("Organic")));
    EXPECT_FALSE(properties.contains("adjust_costAmount_init"));
    EXPECT_EQ(properties.at("adjust_costAmount_act"), AnalyticsValue(0.25));
    EXPECT_EQ(properties.at("media_source"), AnalyticsValue(std::string("snapchat_int")));
    EXPECT_TRUE(parameters.canBeSent());
}

class AnalyticsModuleTest : public engine::test::HeadlessAppTest {
protected:
    AnalyticsModule& Start(bool adjust = false) {
        AnalyticsModuleSettings settings;
        settings.enableAdjustAndroid = adjust;
        settings.maxWaitForInstallParameters = 1.0f;
        settings.trackers = {std::make_shared<AnalyticsModuleTracker>(), game};
        AnalyticsModule::Dependencies dependencies;
        dependencies.sink = &sink;
        dependencies.deliveryAllowed = [this] { return accepted; };
        return AnalyticsModule::Initialize(std::move(settings), std::move(dependencies));
    }
    RecordingSink sink;
    std::shared_ptr<GameTracker> game = std::make_shared<GameTracker>();
    bool accepted = false;
};

TEST_F(AnalyticsModuleTest, NothingLeavesBeforeConsentThenTheQueueDrainsOneAFrameInOrder) {
    AnalyticsModule& module = Start();
    ASSERT_TRUE(module.isInitialized());
    game->Raise("FIRST");
    app.RunFrames(5);
    EXPECT_TRUE(sink.lines.empty()) << "no event is delivered before the legal terms are accepted";
    EXPECT_EQ(module.Queue().Count(), 3u);
    const std::string stored =
        engine::StoredSettings::Default().GetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY);
    EXPECT_NE(stored.find("LAUNCH_FIRST_TIME"), std::string::npos) << "the queue is on disk";

    accepted = true;
    app.RunFrames(1);
    game->Raise("SECOND");  // queued behind, although it could be sent
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"amplitude LAUNCH_FIRST_TIME"}));
    app.RunFrames(3);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"amplitude LAUNCH_FIRST_TIME", "amplitude LAUNCH_SESSION_STARTED",
                                                    "amplitude FIRST", "amplitude SECOND"}));
    game->Raise("THIRD");
    EXPECT_EQ(sink.lines.back(), "amplitude THIRD") << "an empty queue delivers at once";
    EXPECT_EQ(sink.lastUserData.at("session"), AnalyticsValue(std::int64_t{1}));
}

TEST_F(AnalyticsModuleTest, EventsWaitForTheInstallParametersUntilTheTimeLimit) {
    accepted = true;
    AnalyticsModule& module = Start(/*adjust=*/true);
    app.RunFrames(10);
    EXPECT_TRUE(sink.lines.empty());
    app.RunFrames(70);  // past the one-second limit
    EXPECT_TRUE(module.installParameters().canBeSent());
    EXPECT_FALSE(module.installParameters().haveBeenReceived());
    app.RunFrames(3);
    EXPECT_EQ(sink.lines.front(), "amplitude LAUNCH_FIRST_TIME");
}

TEST_F(AnalyticsModuleTest, ASessionPausedUpToTheLimitGoesOnAndOneSecondMoreStartsANewOne) {
    CustomTimeProvider clock(BinaryDate::FromDate(2026, 3, 2, 36000.0));
    AnalyticsUserData::clock = &clock;
    auto tracker = std::make_shared<AnalyticsModuleTracker>();
    tracker->SetClock(&clock);
    tracker->SetMaxSessionPauseTime(300.0f);
    tracker->StartSession();
    EXPECT_EQ(tracker->Record().sessionCount, 1);
    EXPECT_EQ(tracker->Record().activeDaysAfterInstall, 0);
    for (const auto& [pause, sessions] : std::vector<std::pair<double, int>>{{300.0, 1}, {301.0, 2}}) {
        tracker->PauseSession();
        clock.AdvanceSeconds(pause);
        tracker->ResumeSession();
        EXPECT_EQ(tracker->Record().sessionCount, sessions) << "after a pause of " << pause << " s";
    }
    clock.AdvanceSeconds(86400.0);
    tracker->PauseSession();
    clock.AdvanceSeconds(400.0);
    tracker->ResumeSession();
    EXPECT_EQ(tracker->Record().sessionDuringDayCount, 1);
    EXPECT_EQ(tracker->Record().activeDaysAfterInstall, 1);
    EXPECT_EQ(tracker->Record().daysAfterInstall, 1);
    AnalyticsUserData::clock = &UtcNowProvider::instance;

    // 1 January 2023 was a Sunday: week 1, weekday 7; Monday 2 January is week 2.
    EXPECT_EQ(AnalyticsUserData::GetWeekNumber(BinaryDate::FromDate(2023, 1, 1)), 1);
    EXPECT_EQ(AnalyticsUserData::GetWeekdayNumber(BinaryDate::FromDate(2023, 1, 1)), 7);
    EXPECT_EQ(AnalyticsUserData::GetWeekNumber(BinaryDate::FromDate(2023, 1, 2)), 2);
    EXPECT_EQ(AnalyticsUserData::GetWeekdayNumber(BinaryDate::FromDate(2023, 1, 2)), 1);
}

}  // namespace
}  // namespace qmodules::analytics
