/*
 * Follows analytics events from the moment they are raised to their delivery, through the stored
 * queue, the on-disk log, the user records, the sessions and the attribution library. The module
 * tests share a fixture with a recording sink, a consent switch and, where needed, a fake library
 * and a settable clock; they raise events, run frames, which deliver one queued event apiece, and
 * compare the recorded lines. The settings store and the user-data clock are shared by the whole
 * process, so tests of single classes close or reopen the store first, and the fixture puts the
 * clock back.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fstream>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AnalyticsModule.h"
#include "qmodules/analytics/AnalyticsUserData.h"
#include "qmodules/analytics/DeliveredEventLog.h"
#include "qmodules/analytics/InstallParameters.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace qmodules::analytics {
namespace {

// Records what reaches the services, as "endpoint NAME".
class RecordingSink : public IDeliverySink {
public:
    // The dictionaries are copied because the pointers are good only for the call: the map behind
    // them is refilled for the next event. A null dictionary is recorded as an empty one.
    void Deliver(std::string_view endpoint, const std::string& eventName, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData) override {
        lines.push_back(std::string(endpoint) + " " + eventName);
        lastEventData = eventData != nullptr ? *eventData : AnalyticsDictionary{};
        lastUserData = userData != nullptr ? *userData : AnalyticsDictionary{};
        // Grows together with `lines`, so the same index gives an event and the user data it left
        // with.
        userDataOf.push_back(lastUserData);
    }
    void Flush() override { ++flushes; }
    std::vector<std::string> lines;
    AnalyticsDictionary lastEventData;
    AnalyticsDictionary lastUserData;
    std::vector<AnalyticsDictionary> userDataOf;
    int flushes = 0;
};

class GameTracker : public NoUserDataScriptableTracker {
public:
    void Raise(const std::string& name, const AnalyticsDictionary* data = nullptr) { TrackEvent(name, data); }
    void Milestone(EProgressionEvent event) { TrackProgressionEvent(event, nullptr); }
    void Revenue() { TrackRevenue("coins", 2, 0.99f); }
    void AdRevenue(ETrackingEndpoint endPoint) { TrackAdRevenue(1.5, "network", "unit", "placement", endPoint); }
    // Records the reports the module passes on, so a test can tell an ignored report from one that
    // was handed to the trackers.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

// The attribution library as a test drives it: what it was asked to send, and its start
// configuration, whose call-back the test calls from a thread of its own, as the library does.
class FakeAdjustLibrary : public IAdjustLibrary {
public:
    // Kept apart from the library because the module takes ownership of that through a unique_ptr;
    // the shared log lets the test read it from outside. The mutex guards the start configuration.
    struct Log {
        std::mutex mutex;
        AdjustConfig config;
        std::vector<std::string> events;
        std::vector<std::string> adRevenue;
    };
    explicit FakeAdjustLibrary(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    // Sends nothing; it keeps the configuration, so a test can take the attribution call-back out
    // of it and play the library's part.
    void Start(AdjustConfig config) override {
        std::lock_guard lock(m_log->mutex);
        m_log->config = std::move(config);
    }
    void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>&) override {
        m_log->events.push_back(token);
    }
    void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                        const std::string& network, const std::string&, const std::string&) override {
        // std::to_string writes six decimals, so 1.5 is recorded as "1.500000".
        m_log->adRevenue.push_back(source + " " + std::to_string(revenue) + " " + currency + " " + network);
    }

private:
    std::shared_ptr<Log> m_log;
};

// The map is cleared and filled again for every event, its entries taking over the room of
// earlier ones: what it holds must still be exactly what was put in, read in key order.
TEST(AnalyticsDictionary, RefilledFromKeptRoomHoldsWhatWasPutInKeyOrder) {
    const auto keys = [](const AnalyticsDictionary& d) {
        std::vector<std::string> out;
        for (const auto& [key, value] : d) out.push_back(key);
        return out;
    };
    AnalyticsDictionary d;
    // The keys go in out of order, and the first text is too long for a string's inner buffer, so
    // its entry owns memory that a later fill may take over.
    AddUnique(d, "zeta_a_rather_long_key_name", std::string("a text longer than the short-string room"));
    AddUnique(d, "alpha", std::int64_t{1});
    AddUnique(d, "mid", 2.5);
    EXPECT_EQ(keys(d), (std::vector<std::string>{"alpha", "mid", "zeta_a_rather_long_key_name"}));
    // Adding a key that is already there throws instead of replacing the value.
    EXPECT_THROW(AddUnique(d, "mid", true), std::invalid_argument);

    d.clear();
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(d.find("alpha"), d.end()) << "a cleared key is gone, though its room is kept";
    AddUnique(d, "b", std::monostate{});
    d["a"] = std::string("x");
    // True means that the key was new, false that an existing value was replaced.
    EXPECT_TRUE(d.insert_or_assign("c", true));
    EXPECT_FALSE(d.insert_or_assign("a", std::int64_t{7}));
    EXPECT_EQ(d, (AnalyticsDictionary{{"a", std::int64_t{7}}, {"b", std::monostate{}}, {"c", true}}))
        << "no value of the earlier fill shows through";
    EXPECT_EQ(d.erase("a"), 1u);
    EXPECT_EQ(d.erase("a"), 0u);
    EXPECT_EQ(keys(d), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(d.at("c"), AnalyticsValue(true));
    // The map has been cleared, refilled and erased from by now, so the copy and the comparison
    // must look at the live entries and not at the room kept behind them.
    const AnalyticsDictionary copy = d;
    EXPECT_EQ(copy, d);
}

TEST(TrackEventCacheDataQueue, StoredTextNullMarkerAndAnUnreadableText) {
    // Nothing here needs a folder: with the store closed, a value that is set can still be read
    // back in the same process.
    engine::StoredSettings::Default().Close();
    TrackEventCacheDataQueue queue;
    AnalyticsDictionary data{{"a", std::monostate{}}, {"n", std::int64_t{3}}, {"t", std::string("x")}};
    queue.Enqueue("E", &data, nullptr, ETrackingEndpoint::ADJUST);
    // Keys and values stand in two parallel lists, and a value is stored as text, with a marker
    // for null. The type is lost on the way, which is why the integer 3 comes back as "3" below.
    // The end point is stored as a number.
    EXPECT_EQ(queue.ToJson(),
              R"({"m_data":[{"eventName":"E","m_eventDataKeys":["a","n","t"],"m_eventDataValues":)"
              R"(["__ANALYTICS_MODULE_NULL_VALUE","3","x"],"m_userDataKeys":[],"m_userDataValues":[],"endPoint":3}]})");
    AnalyticsDictionary rebuilt;
    const auto& record = queue.Dequeue();
    TrackEventCacheData::Rebuild(record.m_eventDataKeys, record.m_eventDataValues, rebuilt);
    EXPECT_EQ(rebuilt.at("a"), AnalyticsValue(std::monostate{}));
    EXPECT_EQ(rebuilt.at("n"), AnalyticsValue(std::string("3"))) << "a queued number arrives as its text";
    TrackEventCacheData::Rebuild({"m"}, {std::string(STRING_NULL_VALUE)}, rebuilt);
    EXPECT_EQ(rebuilt.at("m"), AnalyticsValue(std::monostate{})) << "a text equal to the marker arrives as null";

    // A text that is not UTF-8 is stored readable (it used to make every later save throw).
    TrackEventCacheDataQueue odd;
    const AnalyticsDictionary bytes{{"t", std::string("a\xff")}};
    odd.Enqueue("E", &bytes, nullptr, ETrackingEndpoint::AMPLITUDE);
    EXPECT_TRUE(nlohmann::json::accept(odd.ToJson()));

    // Former key names are read too.
    TrackEventCacheDataQueue former;
    ASSERT_TRUE(former.FromJson(
        R"({"m_data":[{"eventName":"F","eventDataKeys":["k"],"eventDataValues":["v"],"endPoint":0}]})"));
    EXPECT_EQ(former.Peek(0).m_eventDataKeys, std::vector<std::string>{"k"});

    auto& stored = engine::StoredSettings::Default();
    stored.SetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY, "{not json");
    // Loading does not fail on a broken text: it gives an empty queue and moves the text to
    // another key.
    const TrackEventCacheDataQueue loaded = TrackEventCacheDataQueue::Load();
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(stored.GetString(TrackEventCacheDataQueue::UNREADABLE_EVENTS_KEY), "{not json") << "kept aside";
    EXPECT_FALSE(stored.HasKey(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY)) << "so the next start is not stopped";
}

TEST(TrackEventCacheDataQueue, ADrainStoresHowFarItGotAndTheNextWriteStartsClean) {
    engine::test::TempDir dir;
    auto& stored = engine::StoredSettings::Default();
    stored.Open(dir.Path());
    const auto names = [](const TrackEventCacheDataQueue& queue) {
        std::vector<std::string> list;
        for (std::size_t i = 0; i < queue.Count(); ++i) list.push_back(queue.Peek(i).eventName);
        return list;
    };
    TrackEventCacheDataQueue queue;
    for (const char* name : {"A", "B", "C"}) queue.Enqueue(name, nullptr, nullptr, ETrackingEndpoint::AMPLITUDE);
    ASSERT_TRUE(queue.Save());
    // The full text is kept for comparison: a delivery stores only a count of 1 beside the text A,
    // B, C, and loading skips that many from the front, which leaves B and C. A drain therefore
    // need not rewrite the whole queue for each event.
    const std::string full = stored.GetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY);
    EXPECT_EQ(queue.Dequeue().eventName, "A");
    ASSERT_TRUE(queue.SaveDelivered());
    EXPECT_EQ(stored.GetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY), full) << "the text is not rewritten";
    EXPECT_EQ(stored.GetInt(TrackEventCacheDataQueue::DELIVERED_KEY), 1);

    // A later start (or a kill now) finds B and C.
    stored.Close();
    // Opening the folder again reads what is on disk, as a new process would.
    stored.Open(dir.Path());
    TrackEventCacheDataQueue loaded = TrackEventCacheDataQueue::Load();
    EXPECT_EQ(names(loaded), (std::vector<std::string>{"B", "C"}));
    loaded.Enqueue("D", nullptr, nullptr, ETrackingEndpoint::AMPLITUDE);
    // A full save writes B, C, D and removes the count in the same step. If the old count of 1
    // stayed behind, the next load would skip B although it was not delivered.
    ASSERT_TRUE(loaded.Save());
    EXPECT_FALSE(stored.HasKey(TrackEventCacheDataQueue::DELIVERED_KEY));
    EXPECT_EQ(names(TrackEventCacheDataQueue::Load()), (std::vector<std::string>{"B", "C", "D"}));
    // With the last of the three delivered there is nothing left to skip, so the text becomes an
    // empty list and the count goes away.
    for (int i = 0; i < 3; ++i) {
        loaded.Dequeue();
        ASSERT_TRUE(loaded.SaveDelivered());
    }
    EXPECT_EQ(stored.GetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY), R"({"m_data":[]})");
    EXPECT_FALSE(stored.HasKey(TrackEventCacheDataQueue::DELIVERED_KEY));
    // Closed while the temporary folder still exists; the folder goes when the test returns.
    stored.Close();
}

TEST(DeliveredEventLog, EveryLineIsJsonWithTheValuesTypesWhateverTheText) {
    engine::test::TempDir dir;
    DeliveredEventLog log(dir.Path());
    // Texts that would break a line of JSON if written raw: quotes, a line break, a control
    // character and bytes that are not UTF-8. The numbers check that a type survives the trip.
    const AnalyticsDictionary data{{"quote\"back\\slash", std::string("line\nbreak\ttab\x01")},
                                   {"bad utf-8", std::string("a\xff\xc3")},
                                   {"emoji", std::string("\xf0\x9f\x8d\x9e")},
                                   {"whole", 2.0},
                                   {"fraction", 3.98},
                                   {"nan", std::nan("")},
                                   {"count", std::int64_t{-12}},
                                   {"flag", true},
                                   {"none", std::monostate{}}};
    const std::string id = log.NextInsertId("device");
    EXPECT_NE(log.NextInsertId("device"), id) << "each event its own id";
    const std::string line = log.Write("amplitude", id, 1767000000123, "E", &data, nullptr);
    ASSERT_FALSE(line.empty());
    // Read while the log object is still alive, so Write must already have passed the line on to
    // the file. A raw line break in a value would cut this line short, and the comparison would
    // fail.
    std::ifstream file(dir.Path() / "amplitude.jsonl");
    std::string read;
    std::getline(file, read);
    EXPECT_EQ(read + "\n", line);
    const auto event = nlohmann::json::parse(read);
    const auto& properties = event["event_properties"];
    EXPECT_EQ(properties["quote\"back\\slash"], "line\nbreak\ttab\x01");
    // 0xFF cannot occur in UTF-8, and 0xC3 starts a two-byte character whose second byte is
    // missing. Each gives one replacement character of its own.
    EXPECT_EQ(properties["bad utf-8"], "a\xef\xbf\xbd\xef\xbf\xbd") << "bad bytes become U+FFFD";
    EXPECT_EQ(properties["emoji"], "\xf0\x9f\x8d\x9e");
    // 2.0 must keep a fractional form in the text; written as 2 it would be read back as an
    // integer.
    EXPECT_TRUE(properties["whole"].is_number_float());
    EXPECT_EQ(properties["fraction"], 3.98);
    // JSON has no NaN, so it is written as null.
    EXPECT_TRUE(properties["nan"].is_null());
    EXPECT_EQ(properties["count"], -12);
    EXPECT_EQ(properties["flag"], true);
    EXPECT_TRUE(properties["none"].is_null());
    EXPECT_EQ(event["time"], 1767000000123);
    EXPECT_EQ(event["insert_id"], id);
    EXPECT_EQ(event["user_properties"], nlohmann::json::object());
}

TEST(AnalyticsUserData, TheTextSavedWithEveryEventIsTheRecordsJson) {
    engine::StoredSettings::Default().Close();
    AnalyticsUserData record;
    record.InitializeUserData();
    record.storedSettingsKey = "AnalyticsModule_User_Data";
    // A quote, a tab, a control character and a two-byte letter, with a negative number below:
    // places where two ways of writing the same record would most easily differ. The saved text
    // must equal ToJson() exactly.
    record.appName = "Day \"merge\"\t\x01 \xc3\xa9";
    record.sessionCount = 12;
    record.lastSeen = -5;
    record.hasOpenSession = true;
    record.Save();
    EXPECT_EQ(engine::StoredSettings::Default().GetString(record.storedSettingsKey), record.ToJson());
}

TEST(InstallParameters, NetworkTableAndSnapshots) {
    using Simplifier = InstallParameters::FromAdjust::NetworkNameSimplifier;
    EXPECT_EQ(Simplifier::Simplify("Instagram Installs"), "Facebook Ads");
    // A name that is in the table maps to the table's own name; one that is not comes back
    // unchanged.
    EXPECT_EQ(Simplifier::Simplify("Google Ads Video"), "googleadwords_int");
    EXPECT_EQ(Simplifier::Simplify("instagram installs"), "instagram installs") << "exact and case-sensitive";

    engine::StoredSettings::Default().Close();
    InstallParameters parameters;
    parameters.InitializeUserData();
    AnalyticsDictionary none;
    parameters.Populate(none);
    EXPECT_TRUE(none.empty()) << "nothing before an attribution";
    // The first attribution is kept for good under the "_init" names, and the latest one goes
    // under "_act". After two reports both must be there, side by side.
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
    // The first report had no cost, so its property is left out instead of being filled in from
    // the later one.
    EXPECT_FALSE(properties.contains("adjust_costAmount_init"));
    EXPECT_EQ(properties.at("adjust_costAmount_act"), AnalyticsValue(0.25));
    // Comes from the first network, simplified by the table, and not from the later "Organic".
    EXPECT_EQ(properties.at("media_source"), AnalyticsValue(std::string("snapchat_int")));
    EXPECT_TRUE(parameters.canBeSent());
}

class AnalyticsModuleTest : public engine::test::HeadlessAppTest {
protected:
    void TearDown() override {
        // The static clock may still point to a local of the test body, which is gone by now, so
        // it goes back before the rest of the tear-down can read the time.
        AnalyticsUserData::clock = &UtcNowProvider::instance;
        HeadlessAppTest::TearDown();
    }
    // `adjustWait` and `clock` are read here, so a test sets them before the call. `accepted` is
    // read through the call-back whenever the module asks and may change later.
    AnalyticsModule& Start(bool adjust = false, std::unique_ptr<IAdjustLibrary> library = nullptr) {
        AnalyticsModuleSettings settings;
        settings.enableAdjustAndroid = adjust;
        settings.maxWaitForInstallParameters = adjustWait;
        settings.trackers = {std::make_shared<AnalyticsModuleTracker>(), game};
        AnalyticsModule::Dependencies dependencies;
        dependencies.sink = &sink;
        dependencies.deliveryAllowed = [this] { return accepted; };
        dependencies.adjustLibrary = std::move(library);
        dependencies.clock = clock;
        return AnalyticsModule::Initialize(std::move(settings), std::move(dependencies));
    }
    RecordingSink sink;
    std::shared_ptr<GameTracker> game = std::make_shared<GameTracker>();
    bool accepted = false;
    float adjustWait = 1.0f;
    const ITimeProvider* clock = nullptr;
};

TEST_F(AnalyticsModuleTest, NothingLeavesBeforeConsentThenTheQueueDrainsOneAFrameInOrder) {
    AnalyticsModule& module = Start();
    ASSERT_TRUE(module.isInitialized());
    game->Raise("FIRST");
    app.RunFrames(5);
    EXPECT_TRUE(sink.lines.empty()) << "no event is delivered before the legal terms are accepted";
    // The two launch events and FIRST.
    EXPECT_EQ(module.Queue().Count(), 3u);
    const std::string stored =
        engine::StoredSettings::Default().GetString(TrackEventCacheDataQueue::EVENTS_TO_TRACK_KEY);
    EXPECT_NE(stored.find("LAUNCH_FIRST_TIME"), std::string::npos) << "the queue is on disk";

    accepted = true;
    // Consent does not empty the queue at once: this frame delivers one event and leaves two.
    // SECOND joins them at the end, since sending it directly would put it ahead of older events.
    // The next three frames deliver the three that are then left.
    app.RunFrames(1);
    game->Raise("SECOND");  // queued behind, although it could be sent
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"amplitude LAUNCH_FIRST_TIME"}));
    app.RunFrames(3);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"amplitude LAUNCH_FIRST_TIME", "amplitude LAUNCH_SESSION_STARTED",
                                                    "amplitude FIRST", "amplitude SECOND"}));
    // No frame runs between the raise and the check, so the delivery happens inside the raise
    // itself.
    game->Raise("THIRD");
    EXPECT_EQ(sink.lines.back(), "amplitude THIRD") << "an empty queue delivers at once";
    EXPECT_EQ(sink.lastUserData.at("session"), AnalyticsValue(std::int64_t{1}));
}

TEST_F(AnalyticsModuleTest, EventsWaitForTheInstallParametersUntilTheTimeLimit) {
    accepted = true;
    // No library is passed and no attribution arrives, so only the time limit can let the events
    // go. That is why the parameters can be sent below although they have not been received.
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
    // 36000 seconds into the day is 10:00, far enough from midnight for the short pauses to stay
    // on the same day.
    CustomTimeProvider clock(BinaryDate::FromDate(2026, 3, 2, 36000.0));
    AnalyticsUserData::clock = &clock;
    auto tracker = std::make_shared<AnalyticsModuleTracker>();
    tracker->SetClock(&clock);
    tracker->SetMaxSessionPauseTime(300.0f);
    tracker->StartSession();
    EXPECT_EQ(tracker->Record().sessionCount, 1);
    EXPECT_EQ(tracker->Record().activeDaysAfterInstall, 0);
    // The limit itself still belongs to the old session: 300 s keep the count at 1, and 301 s
    // raise it to 2. Both pauses run on the same tracker, one after the other.
    for (const auto& [pause, sessions] : std::vector<std::pair<double, int>>{{300.0, 1}, {301.0, 2}}) {
        tracker->PauseSession();
        clock.AdvanceSeconds(pause);
        tracker->ResumeSession();
        EXPECT_EQ(tracker->Record().sessionCount, sessions) << "after a pause of " << pause << " s";
    }
    // A day later a pause of 400 s is over the limit, so a third session starts. It is the first
    // of its day, so the count within the day is 1 again, and the active days rise by one.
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

TEST_F(AnalyticsModuleTest, AKillBetweenEnqueueAndSaveLosesNoEventWhoseEnqueueReturned) {
    const auto dataDir = app.DataDir();
    // Closed before the fork, so that parent and child do not both hold the same store open.
    engine::StoredSettings::Default().Close();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game in the child raises events as fast as it can; each number goes down the pipe
        // once the raise has returned. It is killed somewhere in the middle of one.
        ::close(pipeFds[0]);
        engine::StoredSettings::Default().Open(dataDir);
        AnalyticsModule& module = Start();
        app.RunFrames(1);
        // The exit codes 3 and 4 tell where the child gave up; the message further down prints
        // them if it ended without the signal.
        if (!module.isInitialized()) ::_exit(3);
        for (std::int32_t i = 0; i < 100000; ++i) {
            game->Raise("E" + std::to_string(i));
            // Written after the raise has returned, so a number in the pipe proves that its event
            // was accepted. A write this small goes into a pipe whole, so the kill cannot leave
            // half a number.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // The parent has closed its own write end above; otherwise the reading after the kill would
    // wait for an end of the pipe that does not come.
    std::int32_t returned = -1;
    std::int32_t value = 0;
    while (returned < 40 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) returned = value;
    ::kill(child, SIGKILL);
    // What the child wrote before it died stays in the pipe. Reading on after the kill brings
    // `returned` to the last number that got through, which may be well above 40.
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) returned = value;
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
    ASSERT_GE(returned, 40);

    engine::StoredSettings::Default().Open(dataDir);
    const TrackEventCacheDataQueue queue = TrackEventCacheDataQueue::Load();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < queue.Count(); ++i) names.push_back(queue.Peek(i).eventName);
    // The numbers start at 0, so `returned` stands for one event more, and the two launch events
    // come on top: 40 gives 41 + 2 = 43. There may be more, since an event can be stored before
    // its number is written. Consent is not given, so no event has left the queue.
    ASSERT_GE(names.size(), static_cast<std::size_t>(returned) + 3);
    EXPECT_EQ(names[0], "LAUNCH_FIRST_TIME");
    EXPECT_EQ(names[1], "LAUNCH_SESSION_STARTED");
    for (std::int32_t i = 0; i <= returned; ++i) EXPECT_EQ(names[2 + i], "E" + std::to_string(i));
}

TEST_F(AnalyticsModuleTest, TheInterruptionTokenKeepsTheSessionAndARepeatedPauseReportIsIgnored) {
    accepted = true;
    AnalyticsModule& module = Start();
    AnalyticsModuleTracker& session = *module.sessionTracker();
    struct Step {
        bool interrupted;
        bool paused;
        // The whole history of reports so far, not those of this step; `flushes` is a running
        // total as well.
        std::vector<bool> hooks;
        bool pauseRecorded;
        int flushes;
    };
    // The first three steps run with the token active: the trackers hear of the pause, but the
    // session records none and no upload is asked for. The last three are a real pause, its
    // repetition and the return; the repetition changes neither the reports nor the flush count.
    const Step steps[] = {
        {true, true, {true}, false, 0},  // an ad shown, say: the session is not paused
        {true, true, {true}, false, 0},  // the same report again: ignored
        {true, false, {true, false}, false, 0},
        {false, true, {true, false, true}, true, 1},
        {false, true, {true, false, true}, true, 1},
        {false, false, {true, false, true, false}, true, 1},
    };
    for (const Step& step : steps) {
        game->interruptionToken().isActive = step.interrupted;
        module.OnApplicationPause(step.paused);
        EXPECT_EQ(game->pauses, step.hooks);
        EXPECT_EQ(session.Record().hasPausedTime, step.pauseRecorded);
        EXPECT_EQ(sink.flushes, step.flushes) << "the upload is asked for only by a real pause";
    }
    EXPECT_EQ(session.Record().sessionCount, 1) << "a short pause goes on with the session";
}

TEST_F(AnalyticsModuleTest, EventsRaisedWithoutAnOpenSessionFollowTheNextEventRaisedWithOne) {
    accepted = true;
    AnalyticsModule& module = Start();
    // Drains the two launch events, so that later ones are delivered inside the raise and `back()`
    // is the event just raised.
    app.RunFrames(3);
    module.OnApplicationQuit();
    EXPECT_EQ(sink.lines.back(), "amplitude LAUNCH_SESSION_COMPLETED");
    AnalyticsDictionary data{{"k", std::int64_t{1}}};
    // With the session closed, these go to a waiting list apart from the queue, so consent and an
    // empty queue do not let them out.
    game->Raise("WAITING_1", &data);
    game->Raise("WAITING_2");
    EXPECT_EQ(module.EventsBeforeSessionCount(), 2u);
    EXPECT_EQ(sink.lines.back(), "amplitude LAUNCH_SESSION_COMPLETED");

    // The return from a pause is what opens the new session. Its start event goes first, and then
    // the waiting events in the order in which they were raised.
    module.OnApplicationPause(true);
    module.OnApplicationPause(false);  // a new session opens
    const std::vector<std::string> last(sink.lines.end() - 3, sink.lines.end());
    EXPECT_EQ(last, (std::vector<std::string>{"amplitude LAUNCH_SESSION_STARTED", "amplitude WAITING_1",
                                              "amplitude WAITING_2"}));
    EXPECT_EQ(module.EventsBeforeSessionCount(), 0u);
}

TEST_F(AnalyticsModuleTest, QueuedEventsLeaveWithTheAttributionKnownWhenTheyLeave) {
    accepted = true;
    // Far longer than the frames run here, so the attribution and not the time limit lets the
    // events go.
    adjustWait = 100.0f;
    CustomTimeProvider now(BinaryDate::FromDate(2026, 3, 2, 36000.0));
    // Both clocks must be set before the start: the static one, which the user records read, and
    // the one handed to the module.
    AnalyticsUserData::clock = &now;
    clock = &now;
    auto library = std::make_shared<FakeAdjustLibrary::Log>();
    AnalyticsModule& module = Start(/*adjust=*/true, std::make_unique<FakeAdjustLibrary>(library));
    app.RunFrames(5);
    EXPECT_TRUE(sink.lines.empty()) << "the launch events wait for the attribution";
    std::function<void(AttributionRecord)> report;
    {
        // The call-back is copied out under the lock and called after it is released.
        std::lock_guard lock(library->mutex);
        report = library->config.attributionChanged;
    }
    ASSERT_TRUE(report);
    AttributionRecord attribution;
    attribution.network = "Instagram Installs";
    attribution.campaign = "spring";
    // Joined before the frames run, so the report is complete. Its effects are checked only after
    // frames have run on the main thread.
    std::thread([&] { report(attribution); }).join();  // from the library's own thread
    app.RunFrames(6);
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"amplitude LAUNCH_FIRST_TIME", "amplitude LAUNCH_SESSION_STARTED",
                                                    "amplitude INSTALL_PARAMETERS_RECEIVED"}));
    // The two launch events were raised before the attribution was known and still carry it: the
    // user data is put together when an event leaves, not when it is raised.
    for (const AnalyticsDictionary& user : sink.userDataOf) {
        EXPECT_EQ(user.at("adjust_network_init"), AnalyticsValue(std::string("Instagram Installs")));
        EXPECT_EQ(user.at("media_source"), AnalyticsValue(std::string("Facebook Ads")));
    }
    EXPECT_EQ(library->events, std::vector<std::string>{"INSTALL_PARAMETERS_RECEIVED"});
    EXPECT_TRUE(module.installParameters().haveBeenReceived());

    // Progression events reach the attribution service once, and only in the first four days.
    game->Milestone(EProgressionEvent::D3PROGRESSION_TOP_5);
    game->Milestone(EProgressionEvent::D3PROGRESSION_TOP_5);
    // The days are counted anew when the session resumes, so the clock moves during the pause.
    // Four days on, the count is 4; the first four days are 0 to 3, so the next milestone no
    // longer reaches the attribution service.
    module.OnApplicationPause(true);
    now.AdvanceSeconds(4 * 86400.0);
    module.OnApplicationPause(false);
    EXPECT_EQ(module.sessionTracker()->daysAfterInstall(), 4);
    game->Milestone(EProgressionEvent::D3PROGRESSION_TOP_20);
    EXPECT_EQ(library->events, (std::vector<std::string>{"INSTALL_PARAMETERS_RECEIVED", "D3PROGRESSION_TOP_5"}));

    // Revenue goes to the product analytics; ad revenue only to the attribution service.
    game->Revenue();
    EXPECT_EQ(sink.lines.back(), "amplitude revenue_amount");
    // Ad revenue addressed to the product analytics is dropped as far as the attribution library
    // is concerned; the same call with the other end point arrives there.
    game->AdRevenue(ETrackingEndpoint::AMPLITUDE);
    EXPECT_TRUE(library->adRevenue.empty());
    game->AdRevenue(ETrackingEndpoint::ADJUST);
    EXPECT_EQ(library->adRevenue, std::vector<std::string>{"ironsource_sdk 1.500000 USD network"});
}

TEST_F(AnalyticsModuleTest, AFailedStartUpSaysWhereAndGivesNoUserData) {
    engine::test::LogCapture log;
    AnalyticsModuleSettings settings;
    // Start() always adds the session tracker, so the settings are built by hand here to leave it
    // out.
    settings.trackers = {game};  // no session tracker
    AnalyticsModule& module = AnalyticsModule::Initialize(std::move(settings), {});
    app.RunFrames(1);
    EXPECT_TRUE(module.HasFailed());
    EXPECT_FALSE(module.isInitialized());
    EXPECT_TRUE(log.Has({"start-up stopped at finding the session tracker"}));
    // After a failed start the call gives an empty result and logs a message instead of throwing.
    EXPECT_TRUE(module.GetAllUserData().empty());
    EXPECT_TRUE(log.Has({"Analytics Module needs to be initialized!"}));
    module.OnApplicationPause(true);
    EXPECT_TRUE(game->pauses.empty()) << "pause reports are ignored";
}

TEST_F(AnalyticsModuleTest, ASessionLeftOpenIsCompletedAtItsLastPauseByTheNextLaunch) {
    std::vector<std::string> tracked;
    // The event is static and the handler refers to a local list, so it must be removed before the
    // test ends.
    const auto handle = AScriptableTracker<>::onEventTracked.Add(
        [&tracked](const std::string& name, const AnalyticsDictionary* data, ETrackingEndpoint) {
            std::string line = name;
            if (data != nullptr) {
                // The dictionary is read in key order, so session_during_day stands before
                // session_time in the expected lines.
                for (const auto& [key, value] : *data) line += " " + key + "=" + ValueText(value);
            }
            tracked.push_back(line);
        });
    CustomTimeProvider now(BinaryDate::FromDate(2026, 3, 2, 36000.0));  // day 61 of the year
    AnalyticsUserData::clock = &now;
    {
        AnalyticsModuleTracker first;
        first.SetClock(&now);
        first.StartSession();
        EXPECT_EQ(first.Record().daysAfterInstall, 0);
        EXPECT_EQ(first.Record().activeDaysAfterInstall, 0);
        first.UpdateTimeSpentInGame(1.45f);
        first.UpdateTimeSpentInGame(1.45f);
        EXPECT_EQ(first.Record().timeSpentInGame, 2) << "2.9 s count as 2";
        // The session is 50 s old when it is paused, and this is the length the next launch must
        // report, not the year that passes afterwards.
        now.AdvanceSeconds(50.0);
        first.PauseSession();
        engine::StoredSettings::Default().Save();
    }
    // Killed while away; the next launch is a year later, on the same day of the year.
    now.AdvanceSeconds(365 * 86400.0);
    AnalyticsModuleTracker next;
    next.SetClock(&now);
    // Finds the stored session still open, reports it as completed with the values it had at its
    // pause, and only then starts the second one.
    next.StartSession();
    AScriptableTracker<>::onEventTracked.Remove(handle);
    EXPECT_EQ(tracked, (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED session_during_day=1",
                                                 "LAUNCH_SESSION_COMPLETED session_during_day=1 session_time=50",
                                                 "LAUNCH_SESSION_STARTED session_during_day=1"}));
    EXPECT_EQ(next.Record().sessionCount, 2);
    EXPECT_EQ(next.Record().activeDaysAfterInstall, 1) << "another year's day is another day";
    EXPECT_EQ(next.Record().timeSpentInGame, 2);
}

}  // namespace
}  // namespace qmodules::analytics
