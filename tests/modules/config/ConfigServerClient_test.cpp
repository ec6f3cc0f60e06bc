// The configuration-server client against the configuration server on 127.0.0.1, started by the
// tests in their own process, and against loopback peers that misbehave on purpose.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "HeadlessApp.h"
#include "LoopbackServer.h"
#include "SelfSignedCert.h"
#include "TestConfig.h"
#include "daymerge_tools/ConfigServer.h"
#include "engine/net/Http.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/config/EngineWebRequestHelper.h"
#include "qmodules/config/QuorvConfigServerDataLoader.h"

namespace qmodules::config {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using daymerge_tools::ConfigServer;
using testing::TestConfig;

// Serves as the id sent to the server, as the key in index.json and as the name of the directory
// holding the data files, so the three have to stay equal.
constexpr const char* APP_ID = "daymerge";
// The index written by SetIndex has no entry of its own for this version; the "*" entry answers
// for it.
constexpr const char* APP_VERSION = "1.2.0";
constexpr std::string_view CONFIG_KEY = QuorvConfigServerDataLoader::CACHED_GAME_CONFIG_KEY;
constexpr std::string_view VERSION_KEY = QuorvConfigServerDataLoader::CACHED_DATA_VERSION_KEY;
constexpr std::string_view CLIENT_KEY = QuorvConfigServerLoginController::CACHED_CLIENT_ID_KEY;

// Puts the variant into the root and into the record's name, so the text grows by twice its
// length. It is inserted without escaping and must hold no quotes or backslashes.
std::string ConfigText(const std::string& variant) {
    return R"({"variant": ")" + variant + R"(", "testRecords": [{"id": "r", "name": ")" + variant + R"("}]})";
}

// Creates missing directories and replaces an existing file. Binary mode keeps the bytes as given,
// and the temporary stream closes at the end of the statement, so the text is on its way to the
// server before the next line runs.
void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// How one loading ended.
struct Outcome {
    /// The delivered configuration's variant; empty when none arrived.
    std::string variant;
    // A count and not a flag, so that a second delivery of the same loading is noticed.
    int deliveries = 0;
    bool loadError = false;
    ConfigDataSource source = ConfigDataSource::None;
    // Time from the call of LoadAsync to the first delivery or error, without the extra frames run
    // afterwards.
    double seconds = 0.0;
};

// Sets up one server directory, at most one server and one loader at a time. The loader's
// callbacks write into the fixture, so a loading still under way must not outlive it.
class ConfigServerClient : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override {
        testing::ClearCurrent();
        engine::net::Http::SetTransport(nullptr);
        root = app.DataDir() / "server";
        fs::create_directories(root);
        // The data version in the index is also the name of the file that a download returns:
        // version "1" leads to 1.json.
        SetIndex("1");
        Write(root / APP_ID / "1.json", ConfigText("V1"));
        packaged = ConfigText("Packaged");
    }
    void TearDown() override {
        // The loader goes first, while the app that runs its frames and the server it talks to
        // still exist.
        loader.reset();
        engine::test::HeadlessAppTest::TearDown();
        // Tests that use only a closed port or a loopback peer never start a server.
        if (server) server->Stop();
        engine::net::Http::SetTransport(nullptr);
        testing::ClearCurrent();
    }

    // May be called while the server runs: a later loading sees the new version without a restart
    // of the server.
    void SetIndex(const std::string& dataVersion) {
        Write(root / "index.json", R"({"daymerge": {"*": ")" + dataVersion + "\"}}");
    }

    std::string StartServer(daymerge_tools::ConfigServerOptions options = {}) {
        // Replaces whatever root the caller's options carry, so every test server serves the
        // fixture's directory.
        options.root = root;
        server = std::make_unique<ConfigServer>(options);
        std::string error;
        // A fatal assertion cannot be used in a function that returns a value, so a failed start
        // is only recorded here and the test goes on.
        EXPECT_TRUE(server->Start(&error)) << error;
        return server->Url();
    }

    /// A new loader, as a new start of the game makes one, aimed at `host`.
    QuorvConfigServerDataLoader& MakeLoader(const std::string& host) {
        // The assignment destroys the previous loader, and with it settings a test had changed.
        // Such changes have to follow this call.
        loader = std::make_unique<QuorvConfigServerDataLoader>();
        // A reference into the loader's own settings, so the assignments below take effect without
        // being handed back.
        auto& settings = *loader->m_configServerSettings;
        settings.serverOptions = {{"local", APP_ID, EServerType::DEVELOPMENT}};
        settings.selectedServerAppId = APP_ID;
        settings.developmentServerHost = host;
        // The test with the hanging peer derives its time window from these one-second limits;
        // changing them means changing its cases too.
        settings.requestTimeout = 1;
        settings.configRequestTimeout = 1.0f;
        // 65536 bytes. The "huge" body is meant to exceed this, while the long text of the kill
        // test has to stay below it.
        settings.maxConfigBytes = 64 * 1024;
        loader->applicationVersion = APP_VERSION;
        // Reads the fixture's member at the time of the call, so a test can change or remove the
        // packaged text between loadings.
        loader->sources.loadText = [this](const std::string& path) -> std::optional<std::string> {
            if (path != "Configs/GameConfig" || !packaged) return std::nullopt;
            return packaged;
        };
        loader->OnConfigDataLoadError = [this] { outcome.loadError = true; };
        return *loader;
    }

    /// Runs frames until the loading has ended (or ten seconds have passed).
    Outcome Load(const std::string& host) {
        MakeLoader(host);
        return LoadWithCurrentLoader();
    }
    // Separate from Load so that a test can alter the settings between making the loader and
    // starting the loading.
    Outcome LoadWithCurrentLoader() {
        // Has to come before LoadAsync, since resetting it afterwards could wipe out a result that
        // had already arrived.
        outcome = {};
        const auto start = Clock::now();
        loader->LoadAsync<TestConfig>([this](std::unique_ptr<TestConfig> config) {
            ++outcome.deliveries;
            // Read before the move below, which leaves the pointer empty.
            outcome.variant = config->variant;
            // Keeps the configuration alive after the callback; if it were destroyed there, no
            // root would be current any more.
            delivered = std::move(config);
        });
        RunUntil([this] { return outcome.deliveries > 0 || outcome.loadError; });
        outcome.source = loader->LastSource();
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // A few frames more: whatever arrives late would show now.
        app.RunFrames(3);
        // Copied after the extra frames, so a late second delivery or error is part of the result.
        return outcome;
    }
    // Returns silently when the time is up, so the caller has to check afterwards whether the
    // condition was reached. The short sleep leaves time to the threads that serve and transfer.
    void RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && Clock::now() < until) {
            app.App().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// Ends the process's hold on the stored settings and reads them back from disk, as the
    /// next start of the game does.
    static void Restart() {
        auto& store = engine::StoredSettings::Default();
        // Copied before the store is closed, because it is needed to open the same directory
        // again.
        const fs::path dir = store.FilePath().parent_path();
        store.Close();
        store.Open(dir);
    }
    static engine::StoredSettings& Store() { return engine::StoredSettings::Default(); }

    // Counts the server's received requests by path, given without the common prefix. With a data
    // version, a request that lacks the parameter or carries another value is left out.
    int CountRequests(const std::string& path, const char* dataVersion = nullptr) const {
        int count = 0;
        for (const auto& received : server->Requests()) {
            if (received.path != "/configuration-feeder" + path) continue;
            if (dataVersion) {
                auto it = received.params.find("coordinate.dataVersion");
                if (it == received.params.end() || it->second != dataVersion) continue;
            }
            ++count;
        }
        return count;
    }
    int Downloads() const {
        int count = 0;
        for (const auto& received : server->Requests()) {
            auto it = received.params.find("coordinate.dataVersion");
            // The version question and the download share one path. The question sends "0.0.0" as
            // its data version, so any other value marks a download; client id requests lack the
            // parameter altogether.
            if (it != received.params.end() && it->second != "0.0.0") ++count;
        }
        return count;
    }

    fs::path root;
    // Empty stands for a game without a packaged default.
    std::optional<std::string> packaged;
    std::unique_ptr<ConfigServer> server;
    std::unique_ptr<QuorvConfigServerDataLoader> loader;
    // Owns the last delivered configuration, and thereby keeps it current.
    std::unique_ptr<TestConfig> delivered;
    Outcome outcome;
};

TEST_F(ConfigServerClient, FirstRunOnlineDownloadsCachesAndKeepsTheClientIdOnDisk) {
    const std::string url = StartServer();
    const Outcome first = Load(url);
    EXPECT_EQ(first.variant, "V1");
    EXPECT_EQ(first.deliveries, 1);
    EXPECT_EQ(first.source, ConfigDataSource::Server);
    EXPECT_EQ(AConfigData::Current(), delivered.get());

    // What is checked from here on has been read back from disk, so a value held only in memory
    // would fail the test.
    Restart();
    EXPECT_EQ(Store().GetString(CONFIG_KEY), ConfigText("V1"));
    EXPECT_EQ(Store().GetString(VERSION_KEY), "1");
    const std::string clientId = Store().GetString(CLIENT_KEY);
    // The length of a hyphenated UUID: 32 digits and 4 hyphens.
    EXPECT_EQ(clientId.size(), 36u) << clientId;
    EXPECT_EQ(CountRequests("/clientId"), 1);
    // The key ends in a blank: a reader that trims it finds nothing.
    EXPECT_FALSE(Store().HasKey("QUORV_CACHED_GAME_CONFIG"));

    // The runner existed only while requests were in flight.
    EXPECT_FALSE(EngineWebRequestHelper::routineRunner());
    EXPECT_EQ(EngineWebRequestHelper::RunnerCounter(), 0);
}

TEST_F(ConfigServerClient, RunsAfterTheFirstFollowTheServersDataVersion) {
    const std::string url = StartServer();
    Load(url);
    Restart();

    // Equal versions: the cached text, no download, no new client.
    Outcome second = Load(url);
    EXPECT_EQ(second.variant, "V1");
    EXPECT_EQ(second.source, ConfigDataSource::Cache);
    // Still the one download of the first loading; the second only asked for the version.
    EXPECT_EQ(Downloads(), 1);
    EXPECT_EQ(CountRequests("/clientId"), 1);

    // A new data version: downloaded, cached with its version, then served from the cache.
    Write(root / APP_ID / "2.json", ConfigText("V2"));
    // Changed after the file is in place, so the index does not name a version that has no file
    // yet.
    SetIndex("2");
    Restart();
    Outcome third = Load(url);
    EXPECT_EQ(third.variant, "V2");
    EXPECT_EQ(third.source, ConfigDataSource::Server);
    EXPECT_EQ(Downloads(), 2);
    Restart();
    EXPECT_EQ(Store().GetString(VERSION_KEY), "2");
    Outcome fourth = Load(url);
    EXPECT_EQ(fourth.variant, "V2");
    EXPECT_EQ(fourth.source, ConfigDataSource::Cache);
    EXPECT_EQ(Downloads(), 2);

    // Equal versions but no cached text: the packaged default, still no download.
    Store().DeleteKey(CONFIG_KEY);
    Outcome fifth = Load(url);
    EXPECT_EQ(fifth.variant, "Packaged");
    EXPECT_EQ(Downloads(), 2);
}

TEST_F(ConfigServerClient, WithoutANetworkTheCacheOrThePackagedDefaultIsDeliveredAtOnce) {
    // Nothing listens on this port, so connecting is refused at once and no time limit has to run
    // out.
    const std::string refused = "http://127.0.0.1:" + std::to_string(engine::test::LoopbackServer::ClosedPort());

    const Outcome firstRun = Load(refused);
    EXPECT_EQ(firstRun.variant, "Packaged");
    EXPECT_EQ(firstRun.source, ConfigDataSource::PackagedDefault);
    // Half of the one-second request limit: a loader that waited for its timeout would fail here.
    EXPECT_LT(firstRun.seconds, 0.5);
    // A failed request leaves no client id behind, so a later start asks for one again.
    EXPECT_FALSE(Store().HasKey(CLIENT_KEY));

    // No packaged default, or one that is no configuration: the loading ends with the error.
    for (std::optional<std::string> text : {std::optional<std::string>(), std::optional<std::string>("{ broken")}) {
        packaged = text;
        const Outcome nothing = Load(refused);
        EXPECT_TRUE(nothing.loadError);
        EXPECT_EQ(nothing.deliveries, 0);
    }

    // A later run: the stored client id skips its request, the version request fails, the
    // cache is delivered.
    const std::string url = StartServer();
    Load(url);
    server->Stop();
    Restart();
    const Outcome later = Load(refused);
    EXPECT_EQ(later.variant, "V1");
    EXPECT_EQ(later.source, ConfigDataSource::Cache);
}

TEST_F(ConfigServerClient, AnHttpErrorOnTheVersionRequestReachesOnLoginErrorWithItsCode) {
    const std::string url = StartServer();
    // Written after the server has started, which still answers the version request with an error:
    // the index is read while it runs.
    Write(root / "index.json", "{ not json");

    // The controller is used directly because a loading hides the error code: it falls back and
    // delivers the packaged text.
    QuorvConfigServerLoginController controller(Store(), APP_VERSION);
    // A copy of settings from a loader made just for them, so the controller does not depend on
    // that loader's own object.
    auto settings = std::make_shared<QuorvConfigServerSettings>(*MakeLoader(url).m_configServerSettings);
    std::optional<std::pair<long, std::string>> error;
    bool loggedIn = false;
    controller.Initialize(
        settings, [&](const std::string&, const std::string&) { loggedIn = true; },
        [&](long code, const std::string& message) { error.emplace(code, message); });
    RunUntil([&] { return loggedIn || error.has_value(); });
    ASSERT_TRUE(error);
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(error->first, 500);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error->second.rfind("HttpError: ", 0), 0u) << error->second;

    // The loader falls back.
    EXPECT_EQ(Load(url).variant, "Packaged");
}

TEST_F(ConfigServerClient, APeerThatNeverAnswersCostsNoMoreThanTheTimeLimitOfItsRequest) {
    struct Case {
        const char* name;
        bool hangClientId;
        bool hangVersion;
        bool hangDownload;
        // In seconds; the limit of the request that hangs.
        double limit;
    };
    const Case cases[] = {
        {"client id", true, false, false, 1.0},
        {"data version", false, true, false, 1.0},
        {"download", false, false, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A client id stored in an earlier round would skip the very request that is meant to
        // hang.
        Store().DeleteAll();
        engine::test::LoopbackServer peer;
        auto hang = peer.Hang();
        // The handlers refer to locals of this round, so the peer has to be stopped before the
        // round ends.
        peer.server().Post("/configuration-feeder/clientId",
                           [&](const httplib::Request& request, httplib::Response& response) {
                               if (c.hangClientId) return hang(request, response);
                               response.set_content("4b1d2f0e-1c3a-4d5e-8f90-123456789abc", "text/plain");
                           });
        peer.server().Get("/configuration-feeder/config",
                          [&](const httplib::Request& request, httplib::Response& response) {
                              // Tells the version question from the download, as both arrive on
                              // this path.
                              const bool version = request.get_param_value("coordinate.dataVersion") == "0.0.0";
                              if ((version && c.hangVersion) || (!version && c.hangDownload))
                                  return hang(request, response);
                              response.set_content(version ? "1" : ConfigText("V1"), "text/plain");
                          });
        peer.Start();
        const Outcome outcome = Load(peer.Url());
        EXPECT_EQ(outcome.variant, "Packaged");
        EXPECT_LT(outcome.seconds, c.limit + 1.0);
        // Together with the line above this gives a window of 0.9 to 2 seconds. The lower end
        // proves that the request really hung and did not fail early; the upper end leaves a
        // second for everything else.
        EXPECT_GE(outcome.seconds, c.limit * 0.9);
        EXPECT_FALSE(Store().HasKey(CONFIG_KEY));
        // The loader is destroyed before its peer stops, so no request of this round reaches into
        // the next one.
        loader.reset();
        peer.Stop();
    }
}

TEST_F(ConfigServerClient, ABodyThatIsNoConfigurationIsNeverCachedAndTheLoadingFallsBack) {
    const std::string url = StartServer();
    // The huge body repeats 102400 characters twice, well over the 65536 bytes allowed. "other
    // JSON" is an object, but it has none of the configuration's keys and is refused all the same.
    const std::pair<const char*, std::string> bodies[] = {
        {"garbage", "\x01\x02 not json {"},
        {"empty", ""},
        {"huge", ConfigText(std::string(100 * 1024, 'x'))},
        {"other JSON", R"({"hello": [1, 2, 3]})"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        Store().DeleteAll();
        // The index still names version 1, so only the content of the download differs between the
        // rounds.
        Write(root / APP_ID / "1.json", body);
        const Outcome outcome = Load(url);
        EXPECT_EQ(outcome.variant, "Packaged");
        EXPECT_EQ(outcome.deliveries, 1);
        EXPECT_FALSE(Store().HasKey(CONFIG_KEY));
        // Storing the version without its text would make the next run believe that it is up to
        // date and skip the download.
        EXPECT_FALSE(Store().HasKey(VERSION_KEY));
    }

    // A damaged cached text with matching versions: the packaged default, and the cache is
    // forgotten so that the next run downloads again.
    Write(root / APP_ID / "1.json", ConfigText("V1"));
    // Stored with the server's own version, so this loading skips the download and meets the
    // broken text in the cache.
    Store().SetString(CONFIG_KEY, "{ broken");
    Store().SetString(VERSION_KEY, "1");
    EXPECT_EQ(Load(url).variant, "Packaged");
    EXPECT_FALSE(Store().HasKey(CONFIG_KEY));
    // With text and version gone, the versions no longer match and this loading downloads again.
    EXPECT_EQ(Load(url).variant, "V1");
}

TEST_F(ConfigServerClient, AMalformedClientIdOrDataVersionFromTheServerIsAFailedLogin) {
    // Each pair is the answered client id and the answered data version. An "&" in either would
    // add parameters of its own to the next request's query.
    const std::pair<std::string, std::string> answers[] = {
        {"", "1"},
        {"id&coordinate.appId=other", "1"},
        {"4b1d2f0e-1c3a-4d5e-8f90-123456789abc", ""},
        {"4b1d2f0e-1c3a-4d5e-8f90-123456789abc", "1&coordinate.clientId=x"},
    };
    for (const auto& [answeredId, answeredVersion] : answers) {
        // Named again: clang 14 cannot capture a structured binding in a lambda.
        const std::string& clientId = answeredId;
        const std::string& dataVersion = answeredVersion;
        SCOPED_TRACE(clientId + " / " + dataVersion);
        Store().DeleteAll();
        engine::test::LoopbackServer peer;
        int downloads = 0;
        peer.server().Post("/configuration-feeder/clientId", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(clientId, "text/plain");
        });
        peer.server().Get("/configuration-feeder/config",
                          [&](const httplib::Request& request, httplib::Response& response) {
                              if (request.get_param_value("coordinate.dataVersion") == "0.0.0") {
                                  response.set_content(dataVersion, "text/plain");
                              } else {
                                  ++downloads;
                                  response.set_content(ConfigText("V1"), "text/plain");
                              }
                          });
        peer.Start();
        EXPECT_EQ(Load(peer.Url()).variant, "Packaged");
        EXPECT_EQ(downloads, 0);
        // A refused client id is not kept; a good one is, whatever follows.
        EXPECT_EQ(Store().HasKey(CLIENT_KEY), !UsableClientId(clientId).empty());
        loader.reset();
        peer.Stop();
    }
}

TEST_F(ConfigServerClient, ValuesArriveAtTheServerExactlyAsSent) {
    // Holds characters with a meaning in a query, such as & = # % and +, plus a blank and
    // characters outside ASCII. The version below carries what would become a second data version
    // if it were sent unescaped.
    const std::string appId = "day&merge=1#x%y+z é🙂";
    const std::string appVersion = "1.0+beta&coordinate.dataVersion=9";
    // Built by the JSON library so that the unusual id is written as a valid key.
    Write(root / "index.json", nlohmann::json{{appId, {{"*", "7"}}}}.dump());
    const std::string url = StartServer();
    MakeLoader(url);
    loader->m_configServerSettings->selectedServerAppId = appId;
    loader->applicationVersion = appVersion;
    LoadWithCurrentLoader();

    const auto requests = server->Requests();
    // In order: the client id, the version question, the download. The indexes below rely on three
    // being there.
    ASSERT_EQ(requests.size(), 3u);
    // Requires the key exactly once, since a badly escaped value could add a second one; a lookup
    // alone would not notice.
    auto single = [](const ConfigServer::Received& received, const std::string& key) {
        EXPECT_EQ(received.params.count(key), 1u) << key;
        auto it = received.params.find(key);
        return it == received.params.end() ? std::string("<missing>") : it->second;
    };
    EXPECT_EQ(single(requests[0], "appId"), appId);
    // The totals checked after each request catch a value that was split into extra parameters
    // under other names.
    EXPECT_EQ(requests[0].params.size(), 1u);
    EXPECT_EQ(single(requests[1], "coordinate.appId"), appId);
    EXPECT_EQ(single(requests[1], "coordinate.appVersion"), appVersion);
    EXPECT_EQ(single(requests[1], "coordinate.dataVersion"), "0.0.0");
    EXPECT_EQ(requests[1].params.size(), 4u);
    EXPECT_EQ(single(requests[2], "coordinate.appId"), appId);
    EXPECT_EQ(single(requests[2], "coordinate.appVersion"), appVersion);
    EXPECT_EQ(single(requests[2], "coordinate.dataVersion"), "7");
    EXPECT_EQ(single(requests[2], "coordinate.clientId"), Store().GetString(CLIENT_KEY));
    EXPECT_EQ(requests[2].params.size(), 5u);
    // The server refuses to make a file name of such an id; the loading falls back.
    EXPECT_EQ(outcome.variant, "Packaged");
}

// A server left running for a day keeps only its latest requests, and a client sending a huge
// body is refused before the body is read whole; both keep the server's memory bounded.
TEST_F(ConfigServerClient, TheServerBoundsWhatItKeepsAndWhatItReads) {
    daymerge_tools::ConfigServerOptions options;
    options.keptRequests = 3;
    StartServer(options);
    // Talks to the server without the loader, which would not repeat a request as often as this
    // test needs.
    httplib::Client client("127.0.0.1", server->Port());
    for (int i = 0; i < 5; ++i) {
        const auto answer = client.Get(
            "/configuration-feeder/config?protocolVersion=2.0&coordinate.appId=daymerge"
            "&coordinate.dataVersion=0.0.0&n=" +
            std::to_string(i));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    // A request is in the list by the time its answer has arrived.
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Five requests numbered 0 to 4 were sent and three are kept, so the list starts with
        // number 2, oldest first.
        EXPECT_EQ(requests[i].params.find("n")->second, std::to_string(i + 2));
    }

    // One byte over the limit, the smallest body that has to be refused.
    const std::string huge(daymerge_tools::CONFIG_SERVER_MAX_BODY_BYTES + 1, 'x');
    const auto refused = client.Post("/configuration-feeder/clientId?appId=daymerge", huge, "text/plain");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    // The refused request must not have registered a client.
    EXPECT_FALSE(fs::exists(root / "clients.json"));
    // An empty body is enough, because the app id travels in the query. It also shows that the
    // server still answers after the refusal.
    const auto small = client.Post("/configuration-feeder/clientId?appId=daymerge", "", "text/plain");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
}

TEST_F(ConfigServerClient, ASelfSignedServerIsRefusedUnlessItsAuthorityIsSet) {
    const fs::path tls = app.DataDir() / "tls";
    fs::create_directories(tls);
    ASSERT_TRUE(engine::test::WriteSelfSignedCertificate(tls));
    daymerge_tools::ConfigServerOptions options;
    // Giving a certificate and a key makes the server speak TLS, which the check of the URL's
    // beginning confirms.
    options.tlsCert = (tls / "cert.pem").string();
    options.tlsKey = (tls / "key.pem").string();
    const std::string url = StartServer(options);
    ASSERT_EQ(url.rfind("https://", 0), 0u);

    EXPECT_EQ(Load(url).variant, "Packaged");
    // The connection fails during the handshake, so not even the client id request gets through.
    EXPECT_EQ(server->Requests().size(), 0u);

    MakeLoader(url);
    // A self-signed certificate is its own issuer, so the same file serves as the authority to
    // check it against.
    loader->m_configServerSettings->extraCaFile = (tls / "cert.pem").string();
    EXPECT_EQ(LoadWithCurrentLoader().variant, "V1");
    EXPECT_EQ(outcome.source, ConfigDataSource::Server);
}

TEST_F(ConfigServerClient, OnlyTheLastOfTwoLoadingsInARowDelivers) {
    const std::string url = StartServer();
    MakeLoader(url);
    int firstCalls = 0;
    loader->LoadAsync<TestConfig>([&firstCalls](std::unique_ptr<TestConfig>) { ++firstCalls; });
    // Starts on the same loader while the first loading is still under way, and thereby replaces
    // it.
    const Outcome second = LoadWithCurrentLoader();
    app.RunFrames(10);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(second.deliveries, 1);
    EXPECT_EQ(second.variant, "V1");
    // The replaced loading was given up before it could download anything.
    EXPECT_EQ(Downloads(), 1);

    // The same from the cache, and a loading replaced by a cached one.
    MakeLoader(url);
    loader->LoadAsync<TestConfig>([&firstCalls](std::unique_ptr<TestConfig>) { ++firstCalls; });
    int cachedCalls = 0;
    // Delivers from the cache that the loadings above have filled, while the requests of the
    // replaced loading may still be in flight.
    loader->LoadCachedDataAsync<TestConfig>([&cachedCalls](std::unique_ptr<TestConfig>) { ++cachedCalls; });
    app.RunFrames(3);
    // The runner exists only while requests are in flight, so once it is gone no late answer can
    // call the first callback.
    RunUntil([] { return !EngineWebRequestHelper::routineRunner(); });
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(cachedCalls, 1);
}

// g++ names the address sanitizer with a macro, clang as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define DAYMERGE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAYMERGE_ADDRESS_SANITIZER 1
#endif
#endif

TEST_F(ConfigServerClient, AKillDuringADownloadLeavesNoHalfTextInTheCache) {
#if defined(DAYMERGE_ADDRESS_SANITIZER)
    // The forked child runs the transfer on a worker thread; under the address sanitizer a child
    // forked from a threaded process does not get halfway within the test's time. The plain tree
    // runs it.
    GTEST_SKIP() << "a forked download under the address sanitizer";
#endif
    // A peer that sends half of a long configuration, then waits.
    engine::test::LoopbackServer peer;
    // Written on the peer's thread and read by the test's.
    std::atomic<bool> halfSent{false};
    auto hang = peer.Hang();
    // Over 32768 bytes, as the 16384 characters appear twice. That is below the loader's size
    // limit, so it is the kill and not the limit that keeps the text out of the cache.
    const std::string text = ConfigText(std::string(16 * 1024, 'x'));
    peer.server().Post("/configuration-feeder/clientId", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("4b1d2f0e-1c3a-4d5e-8f90-123456789abc", "text/plain");
    });
    peer.server().Get("/configuration-feeder/config",
                      [&](const httplib::Request& request, httplib::Response& response) {
                          if (request.get_param_value("coordinate.dataVersion") == "0.0.0") {
                              return response.set_content("1", "text/plain");
                          }
                          // Announces the full length, so the client knows that half a text is not
                          // the end. The provider is called again after each piece: the first call
                          // sends half, the next one waits.
                          response.set_content_provider(text.size(), "application/json",
                                                        [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                            if (offset == 0) {
                                                                sink.write(text.data(), text.size() / 2);
                                                                halfSent = true;
                                                                return true;
                                                            }
                                                            // The hanging handler expects a response to fill in;
                                                            // this one is thrown away, as the real one is
                                                            // already being sent.
                                                            httplib::Response ignored;
                                                            hang(request, ignored);
                                                            return false;
                                                        });
                      });
    peer.Start();
    const fs::path dataDir = Store().FilePath().parent_path();
    // Closed before the fork, so that parent and child do not hold the same stored settings open
    // at once.
    Store().Close();

    // Only the calling thread goes on in the child. The peer's threads keep running in the parent,
    // which is where the child's requests are answered.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh start of the game in the child: its own store and transport.
        engine::net::Http::SetTransport(nullptr);
        Store().Open(dataDir);
        MakeLoader(peer.Url());
        // Longer than the whole test, so that no time limit ends the download before the kill
        // does.
        loader->m_configServerSettings->configRequestTimeout = 60.0f;
        // A delivery would mean that the download had ended. The exit code then makes the check
        // for death by signal fail, and _exit leaves without running the rest of the test program.
        loader->LoadAsync<TestConfig>([](std::unique_ptr<TestConfig>) { ::_exit(3); });
        // The child must not fall through into the parent's checks; it leaves this loop by the
        // kill or by a delivery.
        for (;;) {
            app.App().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!halfSent && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The flag says that the half was written, not that it has arrived; this gives the child time
    // to receive it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);
    // Waiting for the child guarantees that it is gone before the store is opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(halfSent);
    // Confirms that the child was still running when it was killed and had not exited by itself.
    EXPECT_TRUE(WIFSIGNALED(status));

    // Reads what the child left on disk.
    Store().Open(dataDir);
    EXPECT_FALSE(Store().HasKey(CONFIG_KEY));
    EXPECT_FALSE(Store().HasKey(VERSION_KEY));
    // What was finished before the kill is there: the client id.
    EXPECT_EQ(Store().GetString(CLIENT_KEY), "4b1d2f0e-1c3a-4d5e-8f90-123456789abc");
    peer.Stop();
}

TEST(QuorvConfigServerSettings, ValidationNamesEveryProblem) {
    QuorvConfigServerSettings settings;
    std::vector<std::string> errors;
    // Default settings break all three rules at once, and each is reported: the validation does
    // not stop at the first problem.
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "At least 1 server option has to be set", "the selected server option has to have 'appId' defined",
                  "the selected server's address has to begin with https:// (http:// only on this machine)"}));

    settings.serverOptions = {{"dev", "app", EServerType::DEVELOPMENT}};
    settings.selectedServerAppId = "app";
    // Plain http to another machine is the one remaining problem, because the development server
    // is the selected one. GetServerUrl then yields no address for it either.
    settings.developmentServerHost = "http://config.example.com";
    settings.productionServerHost = "https://config.example.com/";
    errors.clear();
    EXPECT_FALSE(settings.IsValid(errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(settings.GetServerUrl(EServerType::DEVELOPMENT));
    // The closing slash of the host is not doubled when the path is appended.
    EXPECT_EQ(settings.GetServerUrl(EServerType::PRODUCTION), "https://config.example.com/configuration-feeder");
    // Any value other than PRODUCTION selects the development server.
    settings.developmentServerHost = "http://127.0.0.1:8080";
    EXPECT_EQ(settings.GetServerUrl(static_cast<EServerType>(7)), "http://127.0.0.1:8080/configuration-feeder");
    errors.clear();
    // Plain http is accepted now that the host is this machine.
    EXPECT_TRUE(settings.IsValid(errors));

    QuorvConfigServerDataLoader loader;
    // The file settings are gone and the server settings are still the invalid defaults, so the
    // loader reports one message for each.
    loader.m_fileSettings.reset();
    errors.clear();
    EXPECT_FALSE(loader.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid Config Server Settings", "Invalid File settings"}));
}

TEST(QuorvConfigServerDataLoader, CachesAreClearedAsAskedAndLocalLoadingsReportNothingWhenEmpty) {
    // A store of its own, never opened on a directory, keeps the test away from the default one.
    engine::StoredSettings store;
    QuorvConfigServerDataLoader loader;
    loader.sources.storedSettings = &store;
    loader.sources.loadText = [](const std::string&) { return std::nullopt; };
    bool error = false;
    loader.OnConfigDataLoadError = [&error] { error = true; };
    int deliveries = 0;
    // With no cached and no packaged text, both local loadings end without a delivery and without
    // calling the error callback, unlike LoadAsync.
    loader.LoadCachedDataAsync<TestConfig>([&deliveries](std::unique_ptr<TestConfig>) { ++deliveries; });
    loader.LoadDefaultDataAsync<TestConfig>([&deliveries](std::unique_ptr<TestConfig>) { ++deliveries; });
    EXPECT_EQ(deliveries, 0);
    EXPECT_FALSE(error);

    store.SetString(CONFIG_KEY, ConfigText("Cached"));
    store.SetString(VERSION_KEY, "3");
    store.SetString(CLIENT_KEY, "abc");
    std::string variant;
    loader.LoadCachedDataAsync<TestConfig>(
        [&variant](std::unique_ptr<TestConfig> config) { variant = config->variant; });
    // No frame has run since the call: a local loading delivers before it returns.
    EXPECT_EQ(variant, "Cached");
    EXPECT_EQ(loader.cachedDataVersion(), "3");

    loader.ClearUserCache();
    EXPECT_FALSE(store.HasKey(CLIENT_KEY));
    // The two clearings are independent: this one forgets the client id alone, the next one the
    // text together with its version.
    EXPECT_TRUE(store.HasKey(CONFIG_KEY));
    loader.ClearConfigCache();
    EXPECT_FALSE(store.HasKey(CONFIG_KEY));
    EXPECT_FALSE(store.HasKey(VERSION_KEY));
    testing::ClearCurrent();
}

}  // namespace
}  // namespace qmodules::config
