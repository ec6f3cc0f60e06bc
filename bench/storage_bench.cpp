// Saving one changed key of a 200-key store: the stored settings beside a bare SQLite upsert in
// the same journal and sync mode (and in the other modes, to show the choice), and beside the
// whole store written as a JSON file with fsync and rename.
//
// Read the CPU column: the wall time of a save is mostly the fsync, whose latency swings many
// times over between runs on a shared machine. The WAL OFF pair of the raw upsert is the same
// work without the fsync. Both sides open SQLite the same way (no mutex, as the store does).

#include "engine/storage/StoredSettings.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int KEY_COUNT = 200;
constexpr const char* CHANGED_KEY = "key 100";

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "daymerge-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

std::string TextValue(int i) { return "value of key " + std::to_string(i) + " with some text"; }

void BM_StoredSettingsSave(benchmark::State& state) {
    TempDir dir;
    engine::StoredSettings store;
    if (!store.Open(dir.Path())) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < KEY_COUNT; ++i) {
        const std::string key = "key " + std::to_string(i);
        if (i % 3 == 0)
            store.SetString(key, TextValue(i));
        else if (i % 3 == 1)
            store.SetInt(key, i);
        else
            store.SetFloat(key, static_cast<float>(i) * 0.5f);
    }
    store.Save();
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt(CHANGED_KEY, ++value);
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_StoredSettingsSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct Mode {
    const char* journal;
    const char* synchronous;
};
// The first is the store's own mode.
constexpr Mode MODES[] = {{"WAL", "FULL"},    {"WAL", "NORMAL"},    {"WAL", "OFF"},
                          {"DELETE", "FULL"}, {"TRUNCATE", "FULL"}, {"PERSIST", "FULL"}};

void BM_RawSqliteUpsert(benchmark::State& state) {
    const Mode& mode = MODES[state.range(0)];
    state.SetLabel(std::string(mode.journal) + " " + mode.synchronous);
    TempDir dir;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir.Path() / "raw.db").c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open");
        return;
    }
    const std::string pragmas =
        std::string("PRAGMA journal_mode = ") + mode.journal + "; PRAGMA synchronous = " + mode.synchronous + ";";
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);

    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                       -1, &upsert, nullptr);
    auto step = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };

    step(begin);
    for (int i = 0; i < KEY_COUNT; ++i) {
        const std::string key = "key " + std::to_string(i);
        const std::string text = TextValue(i);
        sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (i % 3 == 0) {
            sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, text.c_str(), -1, SQLITE_TRANSIENT);
        } else if (i % 3 == 1) {
            sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, i);
        } else {
            sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert, 3, i * 0.5);
        }
        step(upsert);
    }
    step(commit);

    int value = 0;
    for (auto _ : state) {
        bool ok = step(begin);
        sqlite3_bind_text(upsert, 1, CHANGED_KEY, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, ++value);
        ok = step(upsert) && ok;
        ok = step(commit) && ok;
        if (!ok) state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert)->DenseRange(0, std::size(MODES) - 1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole store rewritten to a temporary file, synced, renamed over the old one, and the
// folder synced so that the rename itself is durable.
void BM_JsonFileSave(benchmark::State& state) {
    TempDir dir;
    nlohmann::json store = nlohmann::json::object();
    for (int i = 0; i < KEY_COUNT; ++i) {
        const std::string key = "key " + std::to_string(i);
        if (i % 3 == 0)
            store[key] = TextValue(i);
        else if (i % 3 == 1)
            store[key] = i;
        else
            store[key] = static_cast<float>(i) * 0.5f;
    }
    const fs::path file = dir.Path() / "settings.json";
    const fs::path temporary = dir.Path() / "settings.json.tmp";
    const int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    int value = 0;
    for (auto _ : state) {
        store[CHANGED_KEY] = ++value;
        const std::string text = store.dump();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ok = fd >= 0 && fsync(fd) == 0 && ok;
        if (fd >= 0) close(fd);
        ok = ok && std::rename(temporary.c_str(), file.c_str()) == 0;
        ok = ok && fsync(folder) == 0;
        if (!ok) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(store.dump().size());
    close(folder);
}
BENCHMARK(BM_JsonFileSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
