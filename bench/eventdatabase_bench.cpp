// What recording a send costs: DatabasedEventBus::Send beside EventBus::Send, one listener each.
// The database holds the sent event and `Arg(0)` other entries; the recording bus saves after
// every send (to a store in memory, and to a store on disk with its fsync), or leaves saves to its
// owner, who saves once per 100 sends.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/eventdatabase/DatabasedEventBus.h"
#include "qmodules/eventdatabase/EventDatabase.h"
#include "qmodules/events/Callback.h"
#include "qmodules/events/EventBus.h"

namespace {

namespace fs = std::filesystem;
using qmodules::events::Callback;
using qmodules::events::DatabasedEventBus;
using qmodules::events::DatabaseSaveMode;
using qmodules::events::EventBus;
using qmodules::events::EventDatabase;
using qmodules::events::IEvent;

constexpr int SENDS_PER_BATCH = 100;

struct TickEvent : IEvent {
    DAYMERGE_EVENT(TickEvent, IEvent);
    int value = 1;
};

struct Counter {
    int count = 0;
    void On(const TickEvent& event) { count += event.value; }
};

/// The process-wide store, in memory or in a fresh folder, and a database with `others` entries
/// besides the one the benchmark sends, in an engine context of its own.
class Fixture {
public:
    Fixture(bool onDisk, int others) : m_scope(m_context) {
        if (onDisk) {
            std::string pattern = (fs::temp_directory_path() / "daymerge-bench-XXXXXX").string();
            m_folder = mkdtemp(pattern.data());
            engine::StoredSettings::Default().Open(m_folder);
        }
        m_database.emplace("Bench");
        for (int i = 0; i < others; ++i) m_database->Register("Other.Event " + std::to_string(i));
        m_database->Save();
    }
    ~Fixture() {
        m_database.reset();
        engine::StoredSettings::Default().Close();
        if (!m_folder.empty()) {
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
        }
    }
    EventDatabase& Database() { return *m_database; }

private:
    engine::Context m_context;
    engine::Context::Scope m_scope;
    fs::path m_folder;
    std::optional<EventDatabase> m_database;
};

void BM_EventBusSend(benchmark::State& state) {
    EventBus bus;
    Counter counter;
    auto subscription = bus.Subscribe(Callback(&counter, &Counter::On));
    const TickEvent event;
    for (auto _ : state) bus.Send(event);
    benchmark::DoNotOptimize(counter.count);
}

void RunDatabased(benchmark::State& state, bool onDisk, DatabaseSaveMode mode, int sendsPerSave) {
    Fixture fixture(onDisk, static_cast<int>(state.range(0)));
    EventBus inner;
    DatabasedEventBus bus(inner, fixture.Database(), mode);
    Counter counter;
    auto subscription = bus.Subscribe(Callback(&counter, &Counter::On));
    const TickEvent event;
    int sent = 0;
    for (auto _ : state) {
        bus.Send(event);
        if (sendsPerSave > 0 && ++sent == sendsPerSave) {
            sent = 0;
            fixture.Database().Save();
        }
    }
    benchmark::DoNotOptimize(counter.count);
}

void BM_DatabasedSend_CountOnly(benchmark::State& state) { RunDatabased(state, false, DatabaseSaveMode::ByOwner, 0); }
void BM_DatabasedSend_SaveEverySend_StoreInMemory(benchmark::State& state) {
    RunDatabased(state, false, DatabaseSaveMode::EverySend, 0);
}
void BM_DatabasedSend_SaveEverySend_StoreOnDisk(benchmark::State& state) {
    RunDatabased(state, true, DatabaseSaveMode::EverySend, 0);
}
void BM_DatabasedSend_SaveEvery100Sends_StoreOnDisk(benchmark::State& state) {
    RunDatabased(state, true, DatabaseSaveMode::ByOwner, SENDS_PER_BATCH);
}

}  // namespace

BENCHMARK(BM_EventBusSend);
BENCHMARK(BM_DatabasedSend_CountOnly)->Arg(0)->Arg(20);
BENCHMARK(BM_DatabasedSend_SaveEverySend_StoreInMemory)->Arg(0)->Arg(20);
BENCHMARK(BM_DatabasedSend_SaveEverySend_StoreOnDisk)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DatabasedSend_SaveEvery100Sends_StoreOnDisk)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    engine::log::SetLevel(engine::log::Level::Warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
