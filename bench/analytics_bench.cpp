// The analytics module's costs:
// - one event raised in the booted game (its four trackers filling the user data) and delivered at
//   once, to the JSON-lines file and to a sink that keeps nothing, with the heap allocations per
//   event counted by the replaced global operators new below (every form of them; SQLite's own
//   malloc is not among them, and no commit is made on this path);
// - Save() of a queue of 10 events beside one bare SQLite upsert of the same text, in the store's
//   journal and sync mode;
// - the frame work of draining a backlog of 1,000 queued events, one a frame (mean and worst).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "BenchResources.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/GameApp.h"
#include "game/analytics/AnalyticsService.h"
#include "game/startup/ServiceLocator.h"
#include "qmodules/analytics/AnalyticsModule.h"
#include "qmodules/analytics/NoUserDataScriptableTracker.h"
#include "qmodules/analytics/TrackEventCacheDataQueue.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;
using namespace qmodules::analytics;

// A tracker of the game's kind, raising what the gameplay tracker raises after an event, the way
// it does (its name made once, its texts copied into the scratch map's room).
class BenchTracker : public NoUserDataScriptableTracker {
public:
    void Raise() {
        static const std::string NAME = "GAMEPLAY_EVENT_COMPLETED";
        eventData.clear();
        AddUnique(eventData, "event", std::string_view("TemperatureRegulationFan"));
        eventData["event_index"] = std::int64_t{12};
        AddUnique(eventData, "choice", "B");
        eventData["taps"] = std::int64_t{5};
        eventData["merges"] = std::int64_t{2};
        eventData["game_seconds"] = 3.98;
        TrackEvent(NAME, &eventData);
    }
    AnalyticsDictionary eventData;
};

// Keeps nothing: what the module itself costs.
class NullSink : public IDeliverySink {
public:
    void Deliver(std::string_view, const std::string&, const AnalyticsDictionary* eventData,
                 const AnalyticsDictionary* userData) override {
        benchmark::DoNotOptimize(eventData);
        benchmark::DoNotOptimize(userData);
    }
};

class DataDir {
public:
    explicit DataDir(const char* name)
        : m_path(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
        fs::create_directories(m_path, ec);
    }
    ~DataDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Arg 0: to the JSON-lines file, as the game delivers; arg 1: to a sink that keeps nothing (the
// analytics module alone; the game's module is replaced by one over the same trackers).
void BM_OneEventDeliveredAtOnce(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    game::ServiceLocator::Clear();
    DataDir data("daymerge-bench-analytics");
    {
        // A returning player: the legal terms are accepted.
        auto& stored = engine::StoredSettings::Default();
        stored.Open(data.Path());
        stored.SetInt("TOS_AND_PP_1_ACCEPTED", 1);
        stored.Save();
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        engine::Application app(std::make_unique<engine::HeadlessBackend>(), settings);
        game::GameOptions options;
        options.seed = 1;
        options.dataDir = data.Path();
        if (!game::GameApp::Boot(options)) return state.SkipWithError("the game did not boot");
        AnalyticsModule* module = game::ServiceLocator::Get<game::AnalyticsService>()->Module();
        if (module == nullptr) return state.SkipWithError("no analytics module");
        // Past the wait for the install parameters, and the launch events drained.
        for (int i = 0; i < 720 && !(module->installParameters().canBeSent() && module->Queue().IsEmpty()); ++i) {
            app.RunFrame();
        }
        for (int i = 0; i < 10; ++i) app.RunFrame();
        if (!module->Queue().IsEmpty()) return state.SkipWithError("the queue did not drain");

        NullSink nullSink;
        AnalyticsModule* measured = module;
        if (state.range(0) == 1) {
            AnalyticsModuleSettings same = module->settings();
            same.enableAdjustAndroid = false;
            engine::Destroy(module->Object());
            app.RunFrame();
            AnalyticsModule::Dependencies dependencies;
            dependencies.sink = &nullSink;
            measured = &AnalyticsModule::Initialize(std::move(same), std::move(dependencies));
            app.RunFrame();
        }
        BenchTracker tracker;
        for (int i = 0; i < 100; ++i) tracker.Raise();  // warm: maps and buffers at their size
        const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
        for (auto _ : state) tracker.Raise();
        state.counters["allocs/event"] =
            static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before) /
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        if (!measured->Queue().IsEmpty()) state.SkipWithError("events were queued, not delivered");
    }
    game::ServiceLocator::Clear();
    engine::ResetEngineState();
    engine::StoredSettings::Default().Close();
}
BENCHMARK(BM_OneEventDeliveredAtOnce)->Arg(0)->Arg(1)->ArgName("nullSink")->Unit(benchmark::kMicrosecond);

// A queued event as the game's trackers leave it: six event values and the 24 user properties of
// the module, configuration and consent trackers.
void FillQueue(TrackEventCacheDataQueue& queue, int count) {
    AnalyticsDictionary eventData{{"event", std::string("event_12")}, {"event_index", std::int64_t{12}},
                                  {"choice", std::string("B")},       {"taps", std::int64_t{5}},
                                  {"merges", std::int64_t{2}},        {"game_seconds", 3.98}};
    AnalyticsDictionary userData{{"app", std::string("Daymerge")},
                                 {"uuid", std::string("b1417363-ed27-456d-b0fa-e7399f5a0e7f")},
                                 {"idfa_gaid", std::string("00000000-0000-0000-0000-000000000000")},
                                 {"cohort_day", std::string("2026-12-30")},
                                 {"cohort_day_number", std::int64_t{364}},
                                 {"cohort_year_number", std::int64_t{2026}},
                                 {"cohort_weekday", std::int64_t{3}},
                                 {"cohort_week_number", std::int64_t{53}},
                                 {"start_version", std::string("0.1.0")},
                                 {"device_type", std::string("phone")},
                                 {"app_version", std::string("0.1.0")},
                                 {"session", std::int64_t{3}},
                                 {"days_after_install", std::int64_t{0}},
                                 {"active_days_after_install", std::int64_t{0}},
                                 {"time_spent_in_game", std::int64_t{412}},
                                 {"install_parameters_updated", std::string("")},
                                 {"analytics_module_version", std::string("2.7.7")},
                                 {"config", std::string("Paced")},
                                 {"ads_personalized", true},
                                 {"isLAT", false}};
    for (int i = 0; i < count; ++i) queue.Enqueue("GAMEPLAY_EVENT_COMPLETED", &eventData, &userData, {});
}

void BM_QueueSaveOfTenEvents(benchmark::State& state) {
    DataDir data("daymerge-bench-queue");
    auto& stored = engine::StoredSettings::Default();
    if (!stored.Open(data.Path())) return state.SkipWithError("cannot open the store");
    // Two queues that differ in one event, saved in turn: every save writes a changed text, as
    // after an enqueue.
    TrackEventCacheDataQueue queues[2];
    FillQueue(queues[0], 10);
    FillQueue(queues[1], 9);
    queues[1].Enqueue("GAMEPLAY_RUN_ENDED", nullptr, nullptr, {});
    state.SetLabel(std::to_string(queues[0].ToJson().size()) + " bytes");
    std::size_t turn = 0;
    for (auto _ : state) {
        if (!queues[turn ^= 1].Save()) state.SkipWithError("save failed");
    }
    stored.Close();
}
BENCHMARK(BM_QueueSaveOfTenEvents)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same text upserted into a table of the store's shape, in its journal and sync mode.
void BM_RawSqliteUpsertOfTheSameText(benchmark::State& state) {
    DataDir data("daymerge-bench-raw");
    TrackEventCacheDataQueue queue;
    FillQueue(queue, 10);
    std::string texts[2] = {queue.ToJson(), queue.ToJson()};
    texts[1][texts[1].size() - 4] = '9';  // the last endpoint number: a changed text
    sqlite3* db = nullptr;
    if (sqlite3_open((data.Path() / "raw.db").c_str(), &db) != SQLITE_OK) return state.SkipWithError("cannot open");
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, kind, value) VALUES (?1, 'string', ?2) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    state.SetLabel(std::to_string(texts[0].size()) + " bytes");
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& text = texts[turn ^= 1];
        sqlite3_bind_text(upsert, 1, "Analytics_Events_To_Track", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_STATIC);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsertOfTheSameText)->Unit(benchmark::kMicrosecond)->UseRealTime();

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The thread's time in its own code, without the kernel's (the disk sync among it).
double ThreadUserMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
}

// One frame per iteration of an application holding only the analytics module, which delivers
// one queued event to the JSON-lines file and saves what is left. The backlog starts at 1,000 and
// is filled again (untimed) when it runs out. "worst_ms" is the slowest frame seen, in wall time
// (with the wait for the disk's sync of each save), "worst_cpu_ms" the most processor time one
// frame took (the kernel's share of the sync among it), "worst_user_ms" the most of our own code.
void BM_DrainFrameOfABacklogOf1000(benchmark::State& state) {
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    DataDir data("daymerge-bench-drain");
    auto& stored = engine::StoredSettings::Default();
    if (!stored.Open(data.Path())) return state.SkipWithError("cannot open the store");
    const auto refill = [&stored] {
        TrackEventCacheDataQueue backlog;
        FillQueue(backlog, 1000);
        backlog.Save();
        stored.Save();
    };
    refill();
    double worst = 0.0;
    double worstCpu = 0.0;
    double worstUser = 0.0;
    {
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        engine::Application app(std::make_unique<engine::HeadlessBackend>(), settings);
        AnalyticsModuleSettings moduleSettings;
        moduleSettings.enableAdjustAndroid = false;
        moduleSettings.trackers = {std::make_shared<AnalyticsModuleTracker>()};
        AnalyticsModule::Dependencies dependencies;
        dependencies.deliveredEventsFolder = data.Path() / "analytics";
        AnalyticsModule* module = &AnalyticsModule::Initialize(moduleSettings, std::move(dependencies));
        app.RunFrame();
        for (auto _ : state) {
            if (module->Queue().IsEmpty()) {
                state.PauseTiming();
                engine::Destroy(module->Object());
                app.RunFrame();
                refill();
                AnalyticsModule::Dependencies again;
                again.deliveredEventsFolder = data.Path() / "analytics";
                module = &AnalyticsModule::Initialize(moduleSettings, std::move(again));
                state.ResumeTiming();
            }
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            const double userStart = ThreadUserMs();
            app.RunFrame();
            worstCpu = std::max(worstCpu, ThreadCpuMs() - cpuStart);
            worstUser = std::max(worstUser, ThreadUserMs() - userStart);
            worst = std::max(
                worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["worst_user_ms"] = worstUser;
    engine::ResetEngineState();
    stored.Close();
}
BENCHMARK(BM_DrainFrameOfABacklogOf1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
