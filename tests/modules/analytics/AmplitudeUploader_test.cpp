/*
 * Runs the event uploader against a loopback HTTP server and checks which requests arrive, which
 * events stay pending and when they are sent again. The fixture owns the server, the uploader and
 * a time `now` that moves only when a test moves it; a test scripts the answers, adds events, runs
 * frames until enough requests are answered and compares the recorded bodies. The request handler
 * runs on the server's threads, so what it records is read as copies under a mutex. The last test
 * goes through the module and compares its uploads with the lines on disk.
 */
#include "qmodules/analytics/AmplitudeUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "engine/net/Http.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AnalyticsModule.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"

namespace qmodules::analytics {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* KEY = "SECRET-KEY-4711";

// The service's batch endpoint on 127.0.0.1: answers from a script (status and body; a status of
// 0 holds the answer back until the collector stops), 200 with "events_ingested" once the
// script is spent. Keeps every request body it was sent.
class Collector {
public:
    struct Answer {
        int status;
        std::string body;
    };

    Collector() {
        // Made once and captured by value, so the route can pass a request on to it when the
        // script says 0.
        auto hang = m_server.Hang();
        m_server.server().Post(
            "/2/httpapi", [this, hang](const httplib::Request& request, httplib::Response& response) {
                Answer answer{200, ""};
                {
                    // Recording a body and taking its answer happen under one lock, so the first
                    // recorded request goes with the first scripted answer, and so on. The lock
                    // ends before the answer is held back; otherwise Bodies() would block the test
                    // for as long as the request hangs.
                    std::lock_guard lock(m_mutex);
                    // Parsed without exceptions: a body that is not JSON is recorded as a
                    // discarded value instead of throwing inside the handler.
                    m_bodies.push_back(json::parse(request.body, nullptr, false));
                    m_contentTypes.push_back(request.get_header_value("Content-Type"));
                    if (!m_script.empty()) {
                        answer = m_script.front();
                        m_script.pop_front();
                    }
                }
                if (answer.status == 0) return hang(request, response);
                // A 200 with an empty body stands for the good answer and gets the count filled
                // in, so a request of two events is answered with "events_ingested":2. A scripted
                // 200 with a text of its own goes out unchanged, which is how the malformed
                // answers are made.
                if (answer.status == 200 && answer.body.empty()) {
                    answer.body = R"({"code":200,"events_ingested":)" +
                                  std::to_string(m_bodies.back()["events"].size()) + R"(,"payload_size_bytes":10})";
                }
                response.status = answer.status;
                response.set_content(answer.body, "application/json");
            });
        m_server.Start();
    }

    // Replaces what is left of an earlier script instead of adding to it.
    void Script(std::vector<Answer> answers) {
        std::lock_guard lock(m_mutex);
        m_script.assign(answers.begin(), answers.end());
    }
    // Returns a copy made under the lock, so a test can walk through it while further requests
    // come in.
    std::vector<json> Bodies() const {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    std::vector<std::string> ContentTypes() const {
        std::lock_guard lock(m_mutex);
        return m_contentTypes;
    }
    // The insert ids of every request, in order, one list per request.
    std::vector<std::vector<std::string>> InsertIds() const {
        std::vector<std::vector<std::string>> ids;
        for (const json& body : Bodies()) {
            auto& request = ids.emplace_back();
            for (const json& event : body["events"]) request.push_back(event["insert_id"].get<std::string>());
        }
        return ids;
    }
    std::string Url() const { return m_server.Url() + "/2/httpapi"; }
    void Stop() { m_server.Stop(); }

private:
    engine::test::LoopbackServer m_server;
    // Guards the script and both records; mutable because the const readers lock it too.
    mutable std::mutex m_mutex;
    std::deque<Answer> m_script;
    std::vector<json> m_bodies;
    std::vector<std::string> m_contentTypes;
};

// The insert id and the time both follow from `id`, so a test can tell from a recorded request
// which event it holds: Event("E", 3) has the insert id "id-3" and the time 1767000000003.
std::string Event(const std::string& name, int id) {
    AmplitudeEventIdentity identity;
    identity.deviceId = "device-1";
    identity.insertId = "id-" + std::to_string(id);
    identity.timeMs = 1767000000000 + id;
    AnalyticsDictionary properties{{"n", std::int64_t{id}}};
    return AmplitudeEventJson(identity, name, &properties, nullptr);
}

class AmplitudeUploaderTest : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override { engine::net::Http::SetTransport(nullptr); }
    void TearDown() override {
        // The uploader goes first, while the server and the app it works with still exist.
        // Stopping the server then ends an answer that is still held back.
        uploader.reset();
        collector.Stop();
        engine::net::Http::SetTransport(nullptr);
        HeadlessAppTest::TearDown();
    }

    AmplitudeUploader& Make(std::size_t threshold = 1,
                            std::size_t perRequest = AmplitudeUploader::MAX_EVENTS_PER_REQUEST) {
        AmplitudeUploader::Options options;
        options.url = collector.Url();
        options.apiKey = KEY;
        options.threshold = threshold;
        // Longer than `now` gets in these tests (six steps of 45 s make 270), so the interval does
        // not come into play and a batch goes because of the threshold, a flush or a retry.
        options.intervalSeconds = 1000.0;
        options.minBackoffSeconds = 10.0;
        options.maxBackoffSeconds = 40.0;
        // Short, because the case without an answer waits this out in real time, within the ten
        // seconds that RunUntil allows.
        options.timeoutSeconds = 0.5;
        options.maxEventsPerRequest = perRequest;
        // The call-back reads `allowed` when it is called, so a test can still change its mind
        // after Make.
        uploader = std::make_unique<AmplitudeUploader>(options, [this] { return allowed; });
        return *uploader;
    }

    // The range is half-open: Add(2, 5) adds the ids 2, 3 and 4. It needs a Make before it. The
    // save at the end puts the events on disk; an event added without it is lost when the settings
    // are closed and opened again.
    void Add(int from, int to) {
        for (int i = from; i < to; ++i) uploader->Add(Event("E", i));
        engine::StoredSettings::Default().Save();
    }

    // Frames at the time `now` until `done` holds (or ten seconds of wall time pass).
    void RunUntil(const std::function<bool()>& done) {
        // Wall time passes for the network traffic while `now` stands still, so no back-off can
        // run out in here. Reaching the limit is not reported; the test's own expectations fail
        // afterwards.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < until) {
            uploader->Update(now);
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        uploader->Update(now);
    }
    // `answers` is a running total, not a number of further requests, so a test that shares one
    // uploader between cases adds to the earlier count. A request that timed out counts as
    // answered too. Waiting for IsSending() to turn false keeps a follow-up request from being
    // caught halfway.
    void RunUntilAnswered(std::size_t answers) {
        RunUntil([&] { return uploader->RequestsAnswered() >= answers && !uploader->IsSending(); });
    }
    // A few frames, to see that nothing more happens.
    void RunAWhile() {
        // Thirty frames with 2 ms each leave a stray request at least 60 ms to reach the server
        // and be recorded.
        for (int i = 0; i < 30; ++i) {
            uploader->Update(now);
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    Collector collector;
    std::unique_ptr<AmplitudeUploader> uploader;
    double now = 0.0;
    bool allowed = true;
};

TEST(AmplitudeEventJson, CarriesTheFieldsOfTheBatchFormat) {
    AmplitudeEventIdentity identity{
        "device-1", std::string("player-7"), "device-1-ab-3", 1767000000123, "1.2.0", "Android", "android"};
    AnalyticsDictionary properties{{"productId", std::string("coins")}, {"price", 0.99}, {"quantity", std::int64_t{2}}};
    AnalyticsDictionary user{{"session", std::int64_t{3}}, {"none", std::monostate{}}, {"text", std::string("4")}};
    const json event = json::parse(AmplitudeEventJson(identity, "revenue_amount", &properties, &user));
    EXPECT_EQ(event["event_type"], "revenue_amount");
    EXPECT_EQ(event["device_id"], "device-1");
    EXPECT_EQ(event["user_id"], "player-7");
    EXPECT_EQ(event["time"], 1767000000123);
    EXPECT_EQ(event["insert_id"], "device-1-ab-3");
    EXPECT_EQ(event["app_version"], "1.2.0");
    EXPECT_EQ(event["platform"], "Android");
    EXPECT_EQ(event["os_name"], "android");
    EXPECT_EQ(event["user_properties"], json::parse(R"({"session":3,"none":null,"text":"4"})"));
    EXPECT_EQ(event["event_properties"]["price"], 0.99);
    EXPECT_EQ(event["productId"], "coins") << "revenue also stands where the service reads it";
    // Price times quantity: 0.99 * 2 = 1.98.
    EXPECT_DOUBLE_EQ(event["revenue"].get<double>(), 1.98);

    // A missing user id or revenue leaves its field out, while a null dictionary still gives an
    // empty object.
    const json plain =
        json::parse(AmplitudeEventJson({"device-1", std::nullopt, "i", 1, "", "", ""}, "X", nullptr, nullptr));
    EXPECT_FALSE(plain.contains("user_id"));
    EXPECT_FALSE(plain.contains("revenue"));
    EXPECT_EQ(plain["event_properties"], json::object());
}

TEST(AmplitudeUploader, UploadsOnlyWithAKeyAndOverHttpsOrToThisMachine) {
    struct Case {
        const char* url;
        const char* key;
        bool ok;
    };
    // Plain http passes for the loopback address but not for a public host, and a key made of
    // blanks counts as no key.
    const Case cases[] = {
        {"https://api2.amplitude.com/2/httpapi", KEY, true},
        {"http://127.0.0.1:9/2/httpapi", KEY, true},
        {"http://api2.amplitude.com/2/httpapi", KEY, false},
        {"https://api2.amplitude.com/2/httpapi", "  ", false},
        {"", KEY, false},
    };
    for (const Case& c : cases) {
        AmplitudeUploader::Options options;
        options.url = c.url;
        options.apiKey = c.key;
        const std::string problem = AmplitudeUploader::Problem(options);
        EXPECT_EQ(problem.empty(), c.ok) << c.url << " " << problem;
        // The text names the problem without quoting the key, so it can be logged.
        EXPECT_EQ(problem.find(KEY), std::string::npos);
    }
}

TEST_F(AmplitudeUploaderTest, BatchesWaitForTheThresholdAndLeaveOnlyOnceAcknowledged) {
    Make(/*threshold=*/3, /*perRequest=*/2);
    Add(0, 2);
    RunAWhile();
    EXPECT_TRUE(collector.Bodies().empty()) << "two events wait for a third";

    // Five events are now pending. Five reach the threshold of 3, so 0 and 1 go; the three left
    // reach it again, so 2 and 3 go; the last one is below it and waits. The flush further down
    // sends it regardless of the threshold.
    Add(2, 5);
    RunUntilAnswered(2);
    EXPECT_EQ(collector.InsertIds(), (std::vector<std::vector<std::string>>{{"id-0", "id-1"}, {"id-2", "id-3"}}));
    EXPECT_EQ(uploader->PendingCount(), 1u) << "one left, below the threshold";
    const json first = collector.Bodies().front();
    EXPECT_EQ(first["api_key"], KEY);
    EXPECT_EQ(first["events"][0]["event_type"], "E");
    EXPECT_EQ(collector.ContentTypes().front(), "application/json");

    uploader->Flush();
    RunUntilAnswered(3);
    EXPECT_EQ(collector.InsertIds().back(), std::vector<std::string>{"id-4"});
    EXPECT_EQ(uploader->PendingCount(), 0u);
    auto& stored = engine::StoredSettings::Default();
    EXPECT_FALSE(stored.HasKey(std::string(AmplitudeUploader::PENDING_EVENT_KEY_PREFIX) + "4"));
    EXPECT_FALSE(stored.HasUnsavedChanges()) << "the acknowledgement is on disk";
    RunAWhile();
    EXPECT_EQ(collector.Bodies().size(), 3u) << "nothing is sent twice";
}

TEST_F(AmplitudeUploaderTest, AFailedUploadKeepsItsEventsAndTriesAgainAfterABackOff) {
    struct Case {
        const char* name;
        Collector::Answer answer;
    };
    // Each of these must count as a failure, even the two with status 200: success needs a JSON
    // answer with the count of events. The 400 echoes the key, so that the check of the log at the
    // end has something to catch.
    const Case cases[] = {
        {"server error", {500, "oops"}},
        {"too many requests", {429, R"({"code":429,"error":"Too many requests for some devices"})"}},
        {"answer not json", {200, "<html>ok</html>"}},
        {"answer without a count", {200, R"({"code":200})"}},
        {"400 naming no event", {400, std::string(R"({"code":400,"error":"Invalid API key: )") + KEY + "\"}"}},
        {"no answer in time", {0, ""}},
    };
    engine::test::LogCapture log;
    // One uploader serves all the cases, so its count of answers carries over and is compared
    // relative to `answered`.
    Make();
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t answered = uploader->RequestsAnswered();
        // One answer only: the first try gets it, and the retry finds the script spent and is
        // accepted.
        collector.Script({c.answer});
        // Both events are added before the next update, so they leave in one request although the
        // threshold is 1; the comparison with `ids` relies on that.
        Add(next, next + 2);
        const std::vector<std::string> ids{"id-" + std::to_string(next), "id-" + std::to_string(next + 1)};
        next += 2;
        RunUntilAnswered(answered + 1);
        EXPECT_EQ(uploader->PendingCount(), 2u) << "nothing is lost";
        const std::size_t sent = collector.Bodies().size();
        RunAWhile();
        EXPECT_EQ(collector.Bodies().size(), sent) << "not again before the back-off";

        now += 45.0;  // past the longest back-off
        RunUntilAnswered(answered + 2);
        EXPECT_EQ(collector.InsertIds().back(), ids) << "sent again with the same ids";
        EXPECT_EQ(uploader->PendingCount(), 0u);
    }
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
    EXPECT_TRUE(log.Has({"Amplitude upload failed"}));
}

TEST_F(AmplitudeUploaderTest, RejectedEventsAreDroppedAndTheRestSentAtOnce) {
    engine::test::LogCapture log;
    Make(/*threshold=*/4);
    // The 400 names the positions 1, 3 and 9 across its two lists. 1 and 3 are dropped; 9 is past
    // the four events sent and must do no harm. `now` does not move in this test, so the follow-up
    // requests go without a back-off, and although two events are below the threshold of 4.
    collector.Script(
        {{400, R"({"code":400,"error":"Invalid field values on some events",)"
               R"("events_with_invalid_fields":{"time":[1]},"events_with_missing_fields":{"event_type":[3,9]}})"},
         {413, "too large"}});
    Add(0, 4);
    RunUntilAnswered(4);
    // After the 400: events 0 and 2 again; the 413 halves that batch.
    EXPECT_EQ(collector.InsertIds(), (std::vector<std::vector<std::string>>{
                                         {"id-0", "id-1", "id-2", "id-3"}, {"id-0", "id-2"}, {"id-0"}, {"id-2"}}));
    EXPECT_EQ(uploader->PendingCount(), 0u);
    EXPECT_TRUE(log.Has({"Amplitude rejected the event E", "Invalid field values"}));
}

TEST_F(AmplitudeUploaderTest, NothingLeavesWhileNotAllowed) {
    allowed = false;
    Make();
    Add(0, 3);
    // Even an explicit flush does not get past the missing permission; the events stay pending and
    // go in one request once it is given.
    uploader->Flush();
    RunAWhile();
    EXPECT_TRUE(collector.Bodies().empty());
    allowed = true;
    RunUntilAnswered(1);
    EXPECT_EQ(collector.InsertIds().front().size(), 3u);
}

TEST_F(AmplitudeUploaderTest, EventsOfAnEndedRunAreSentAtTheNextStartWithTheirIds) {
    collector.Script({{0, ""}});  // the first request never gets an answer
    Make(/*threshold=*/2);
    Add(0, 2);
    uploader->Add(Event("E", 2));  // set, not saved: a kill drops it
    // Waits until the request has reached the server, so the run really ends with an upload under
    // way.
    RunUntil([&] { return !collector.Bodies().empty(); });
    ASSERT_TRUE(uploader->IsSending());

    // The process ends in the middle of the upload, without saving again.
    const auto dataDir = engine::StoredSettings::Default().FilePath().parent_path();
    uploader.reset();
    engine::StoredSettings::Default().Close();
    engine::StoredSettings::Default().Open(dataDir);

    // The threshold is far above the two events left over, so they go because they come from an
    // earlier run. The ended run had already sent them once; the unchanged insert ids let the
    // service recognise the repeat.
    Make(/*threshold=*/100);
    EXPECT_EQ(uploader->PendingCount(), 2u);
    RunUntilAnswered(1);
    EXPECT_EQ(collector.InsertIds().back(), (std::vector<std::string>{"id-0", "id-1"}));
    EXPECT_EQ(uploader->PendingCount(), 0u);
}

// Through the module: the events the game raises reach the collector as its JSON lines show them,
// and not before the legal terms are accepted.
class GameTracker : public NoUserDataScriptableTracker {
public:
    void Raise(const std::string& name) { TrackEvent(name); }
};

TEST_F(AmplitudeUploaderTest, TheModuleUploadsWhatItWritesOnlyAfterConsent) {
    AnalyticsModuleSettings settings;
    settings.enableAdjustAndroid = false;
    settings.amplitudeApiKey = KEY;
    settings.amplitudeUploadUrl = collector.Url();
    // Out of reach for the few events here, so the upload has to come from the pause.
    settings.amplitudeUploadThreshold = 100;
    settings.amplitudeUploadTimeout = 2.0f;
    auto game = std::make_shared<GameTracker>();
    settings.trackers = {std::make_shared<AnalyticsModuleTracker>(), game};
    AnalyticsModule::Dependencies dependencies;
    allowed = false;
    dependencies.deliveryAllowed = [this] { return allowed; };
    dependencies.deliveredEventsFolder = app.DataDir() / "analytics";
    AnalyticsModule& module = AnalyticsModule::Initialize(std::move(settings), std::move(dependencies));
    game->Raise("RUN_STARTED");
    app.RunFrames(5);
    module.OnApplicationPause(true);  // asks for an upload
    module.OnApplicationPause(false);
    for (int i = 0; i < 20; ++i) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(collector.Bodies().empty()) << "nothing leaves before the legal terms are accepted";
    ASSERT_NE(module.uploader(), nullptr);
    // The events still wait in the module's own queue; they are handed to the uploader only when
    // delivery is allowed.
    EXPECT_EQ(module.uploader()->PendingCount(), 0u);

    allowed = true;
    app.RunFrames(6);  // the queue drains one a frame
    module.OnApplicationPause(true);
    const auto until = Clock::now() + std::chrono::seconds(10);
    // The module updates its uploader from the app's frames, so running frames is enough to move
    // the upload along.
    while (module.uploader()->PendingCount() > 0 && Clock::now() < until) {
        app.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> uploaded;
    for (const json& body : collector.Bodies()) {
        for (const json& event : body["events"]) {
            uploaded.push_back(event["event_type"].get<std::string>() + " " + event["insert_id"].get<std::string>());
            EXPECT_EQ(event["device_id"], module.sessionTracker()->Record().deviceId);
        }
    }
    // Names and insert ids must agree in the same order, which shows that a written event and its
    // upload share one id and that none was lost or doubled.
    std::vector<std::string> written;
    std::ifstream lines(app.DataDir() / "analytics" / "amplitude.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const json event = json::parse(line);
        written.push_back(event["event_type"].get<std::string>() + " " + event["insert_id"].get<std::string>());
    }
    EXPECT_EQ(uploaded, written);
    ASSERT_GE(uploaded.size(), 3u);
    // An entry reads "NAME insert-id", so the first 17 characters are exactly the name
    // LAUNCH_FIRST_TIME, and 11 cover RUN_STARTED.
    EXPECT_EQ(uploaded[0].substr(0, 17), "LAUNCH_FIRST_TIME");
    EXPECT_EQ(uploaded[2].substr(0, 11), "RUN_STARTED");
}

}  // namespace
}  // namespace qmodules::analytics
