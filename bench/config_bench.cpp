// Start-up cost of the configuration: choosing the variant, reading the shipped text and parsing
// it into records with their field maps, each as a share of one 16.7 ms frame. Beside it the
// bare JSON parse of the same text (nlohmann::json::parse), the floor any reader pays.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchResources.h"
#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/OfflineConfigDataLoader.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

std::string StoredVariant() {
    qmodules::config::OfflineConfigDataLoader loader;
    return qmodules::config::OfflineVariantSelector(*loader.fileSettings, loader.sources).GetAllVariants().front();
}

// Wall time of the loop body per iteration, as a percentage of one frame.
class FrameShare {
public:
    void Start() { m_start = std::chrono::steady_clock::now(); }
    void Stop() { m_total += std::chrono::steady_clock::now() - m_start; }
    void Report(benchmark::State& state) const {
        const double perIteration =
            std::chrono::duration<double>(m_total).count() / static_cast<double>(state.iterations());
        state.counters["frame_%"] = 100.0 * perIteration / FRAME_SECONDS;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::duration m_total{};
};

std::string ShippedText(const std::string& variant) {
    const qmodules::config::GeneratedFileSettings names;
    return engine::Resources::LoadText(names.GetResourcePath(names.GetNameForVariant(variant))).value_or("");
}

// A later run: the variant is stored, the list is not read.
void BM_ConfigLoad_StoredVariant(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    engine::StoredSettings store;
    qmodules::config::OfflineConfigDataLoader loader;
    loader.sources.storedSettings = &store;
    store.SetString(qmodules::config::OfflineVariantSelector::STORED_SETTINGS_KEY, StoredVariant());
    FrameShare share;
    for (auto _ : state) {
        share.Start();
        auto config = loader.Load<game::ConfigData>();
        share.Stop();
        if (!config) return state.SkipWithError(loader.LastError()->message.c_str());
        benchmark::DoNotOptimize(config.get());
    }
    share.Report(state);
    state.counters["text_bytes"] = static_cast<double>(ShippedText(StoredVariant()).size());
}
BENCHMARK(BM_ConfigLoad_StoredVariant)->Unit(benchmark::kMillisecond);

// A first run: the variant list is read and drawn from (the store is in memory here; the cost
// of the one save to disk is the storage benchmark's).
void BM_ConfigLoad_FirstRun(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    engine::StoredSettings store;
    qmodules::config::OfflineConfigDataLoader loader;
    loader.sources.storedSettings = &store;
    FrameShare share;
    for (auto _ : state) {
        store.DeleteAll();
        share.Start();
        auto config = loader.Load<game::ConfigData>();
        share.Stop();
        if (!config) return state.SkipWithError(loader.LastError()->message.c_str());
        benchmark::DoNotOptimize(config.get());
    }
    share.Report(state);
}
BENCHMARK(BM_ConfigLoad_FirstRun)->Unit(benchmark::kMillisecond);

void BM_VariantSelection(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    engine::StoredSettings store;
    qmodules::config::ConfigSources sources;
    sources.storedSettings = &store;
    const qmodules::config::GeneratedFileSettings names;
    FrameShare share;
    for (auto _ : state) {
        store.DeleteAll();
        share.Start();
        std::string name = qmodules::config::OfflineVariantSelector(names, sources).Select();
        share.Stop();
        benchmark::DoNotOptimize(name);
    }
    share.Report(state);
}
BENCHMARK(BM_VariantSelection)->Unit(benchmark::kMicrosecond);

void BM_ReadShippedText(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    const std::string variant = StoredVariant();
    const qmodules::config::GeneratedFileSettings names;
    const std::string path = names.GetResourcePath(names.GetNameForVariant(variant));
    FrameShare share;
    for (auto _ : state) {
        share.Start();
        auto text = engine::Resources::LoadText(path);
        share.Stop();
        benchmark::DoNotOptimize(text);
    }
    share.Report(state);
}
BENCHMARK(BM_ReadShippedText)->Unit(benchmark::kMicrosecond);

// Parse, records and field maps, from text already in memory.
void BM_ParseIntoRecords(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    const std::string text = ShippedText(StoredVariant());
    FrameShare share;
    for (auto _ : state) {
        share.Start();
        auto config = qmodules::config::ReadConfigData<game::ConfigData>(text);
        share.Stop();
        benchmark::DoNotOptimize(config.get());
    }
    share.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseIntoRecords)->Unit(benchmark::kMillisecond);

// Peer: the JSON parse alone, without reading into records.
void BM_Peer_NlohmannParseOnly(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    const std::string text = ShippedText(StoredVariant());
    FrameShare share;
    for (auto _ : state) {
        share.Start();
        auto json = nlohmann::json::parse(text);
        share.Stop();
        benchmark::DoNotOptimize(json);
    }
    share.Report(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Peer_NlohmannParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
