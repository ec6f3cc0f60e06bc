// Loading the configuration from the configuration server on 127.0.0.1, beside the offline load
// of the same text: a first run (client id, data version, download, cache), a later run with an
// equal data version (served from the cache), and the packaged text read and parsed offline.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchResources.h"
#include "daymerge_tools/ConfigServer.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/EngineWebRequestHelper.h"
#include "qmodules/config/QuorvConfigServerDataLoader.h"

namespace {

namespace fs = std::filesystem;

std::string PackagedText() { return engine::Resources::LoadText("Configs/GameConfig").value_or(""); }

// A server folder holding the packaged text as data version 1, removed at the end.
class LocalServer {
public:
    LocalServer() : m_root(fs::temp_directory_path() / ("daymerge-bench-server-" + std::to_string(::getpid()))) {
        fs::create_directories(m_root / "daymerge");
        std::ofstream(m_root / "index.json") << R"({"daymerge": {"*": "1"}})";
        std::ofstream(m_root / "daymerge" / "1.json", std::ios::binary) << PackagedText();
        daymerge_tools::ConfigServerOptions options;
        options.root = m_root;
        m_server = std::make_unique<daymerge_tools::ConfigServer>(options);
        m_started = m_server->Start();
    }
    ~LocalServer() {
        m_server->Stop();
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    bool Started() const { return m_started; }
    std::string Url() const { return m_server->Url(); }

private:
    fs::path m_root;
    std::unique_ptr<daymerge_tools::ConfigServer> m_server;
    bool m_started = false;
};

// One LoadAsync to its delivery, frames run back to back as the start-up's loading loop does;
// true when the configuration came from `expected`.
bool LoadRemotely(engine::Application& app, engine::StoredSettings& store, const std::string& url,
                  qmodules::config::ConfigDataSource expected = qmodules::config::ConfigDataSource::Server) {
    qmodules::config::QuorvConfigServerDataLoader loader;
    loader.sources.storedSettings = &store;
    auto& settings = *loader.m_configServerSettings;
    settings.selectedServerAppId = "daymerge";
    settings.developmentServerHost = url;
    std::unique_ptr<game::ConfigData> config;
    loader.LoadAsync<game::ConfigData>(
        [&config](std::unique_ptr<game::ConfigData> loaded) { config = std::move(loaded); });
    while (loader.IsLoading()) app.RunFrame();
    // The runner goes at the end of the frame that completed the last request.
    while (qmodules::config::EngineWebRequestHelper::routineRunner()) app.RunFrame();
    return config != nullptr && loader.LastSource() == expected;
}

// A port of 127.0.0.1 that nothing listens on.
int ClosedPort() {
    daymerge_tools::ConfigServerOptions options;
    options.root = fs::temp_directory_path();
    daymerge_tools::ConfigServer probe(options);
    probe.Start();
    const int port = probe.Port();
    probe.Stop();
    return port;
}

void BM_ConfigServer_FirstRunDownload(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    LocalServer server;
    if (!server.Started()) return state.SkipWithError("the server could not start");
    engine::Application app(std::make_unique<engine::HeadlessBackend>());
    for (auto _ : state) {
        engine::StoredSettings store;  // a new installation each time: in memory, nothing cached
        if (!LoadRemotely(app, store, server.Url())) return state.SkipWithError("not loaded from the server");
    }
}
BENCHMARK(BM_ConfigServer_FirstRunDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfigServer_LaterRunFromCache(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    LocalServer server;
    if (!server.Started()) return state.SkipWithError("the server could not start");
    engine::Application app(std::make_unique<engine::HeadlessBackend>());
    engine::StoredSettings store;
    if (!LoadRemotely(app, store, server.Url())) return state.SkipWithError("not loaded from the server");
    for (auto _ : state) {
        if (!LoadRemotely(app, store, server.Url(), qmodules::config::ConfigDataSource::Cache)) {
            return state.SkipWithError("not loaded from the cache");
        }
    }
}
BENCHMARK(BM_ConfigServer_LaterRunFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// A first start with the server down: the connection is refused, the packaged default arrives.
void BM_ConfigServer_ServerRefuses(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort());
    engine::Application app(std::make_unique<engine::HeadlessBackend>());
    for (auto _ : state) {
        engine::StoredSettings store;
        if (!LoadRemotely(app, store, url, qmodules::config::ConfigDataSource::PackagedDefault)) {
            return state.SkipWithError("the packaged default did not arrive");
        }
    }
}
BENCHMARK(BM_ConfigServer_ServerRefuses)->Unit(benchmark::kMillisecond)->UseRealTime();

// The offline path's work for the same text: read it from the packaged resources and parse it.
void BM_ConfigServer_OfflineSameText(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    for (auto _ : state) {
        auto text = engine::Resources::LoadText("Configs/GameConfig");
        auto config = qmodules::config::ReadConfigData<game::ConfigData>(text.value_or(""));
        if (!config) return state.SkipWithError("the packaged text cannot be read");
        benchmark::DoNotOptimize(config.get());
    }
}
BENCHMARK(BM_ConfigServer_OfflineSameText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
