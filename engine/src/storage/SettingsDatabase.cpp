#include "storage/SettingsDatabase.h"

#include "engine/log/Log.h"
#include "engine/resources/RegularFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::detail {

namespace {

namespace fs = std::filesystem;

// A second instance of the game (desktop) may hold the write lock for a moment; longer than
// this and the save fails and stays pending rather than freezing a frame.
constexpr int BUSY_TIMEOUT_MS = 250;
// A rollback journal larger than this is not kept for a file moved aside (ours run in WAL mode
// and never leave one; a foreign one of this size is not worth the memory).
constexpr std::uintmax_t MAX_KEPT_JOURNAL_BYTES = 16u * 1024u * 1024u;
// Opening may wait longer: several processes starting at once on a fresh folder take turns
// creating the table, and the first frame has not been drawn yet.
constexpr int OPEN_BUSY_TIMEOUT_MS = 10000;

constexpr std::string_view KIND_STRING = "string";
constexpr std::string_view KIND_INT = "int";
constexpr std::string_view KIND_FLOAT = "float";

// The log is copied back into the database once it holds this many pages (SQLite's own default
// for its automatic checkpoint), by a thread of its own rather than by the commit that crossed it.
constexpr int CHECKPOINT_PAGES = 1000;
// The log is only reused from its start once it has been copied back whole at the moment a save
// begins; saves that follow each other without a pause can keep the thread one save behind for
// good. Past this many pages the save copies the rest back itself (the thread has copied the
// bulk of it), so the log stays bounded.
constexpr int INLINE_CHECKPOINT_PAGES = 4 * CHECKPOINT_PAGES;

// The files SQLite keeps beside a database; they belong to it and travel with it.
constexpr std::array<std::string_view, 3> SIDE_FILE_SUFFIXES = {"-wal", "-shm", "-journal"};

// IF NOT EXISTS, inside a write transaction: another process may be making the same table.
constexpr char CREATE_TABLE_SQL[] =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";

bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

std::string ConnectionError(sqlite3* db, int rc) {
    return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
}

// Runs fixed SQL, handing each row to `onRow`; answers the SQLite result (SQLITE_OK when done).
template <typename OnRow>
int Query(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Execute(sqlite3* db, const char* sql) {
    return Query(db, sql, [](sqlite3_stmt*) {});
}

// SQLite reads a file with a foreign header as "not a database" only after it has looked for a
// hot journal beside it, which it may roll back and delete. Looking first keeps every byte of a
// stray file and its side files.
std::optional<std::string> ForeignHeader(const fs::path& file) {
    // Non-blocking, and only a regular file: a pipe under the name would wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::array<char, 16> header{};
    struct stat info {};
    ssize_t read = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) read = ::read(fd, header.data(), header.size());
    ::close(fd);
    if (read <= 0) return std::nullopt;  // SQLite takes an empty file for an empty database
    if (read < static_cast<ssize_t>(header.size()) || std::memcmp(header.data(), "SQLite format 3", 16) != 0)
        return "not an SQLite database";
    return std::nullopt;
}

// Why the file may not be handed to SQLite at all, and so is neither opened nor moved aside:
// something other than a regular file under the name, or a file this user may not read.
std::optional<std::string> UnusableFile(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;  // missing: it is created
    if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    if (::access(file.c_str(), R_OK) != 0) return std::string("it cannot be read: ") + std::strerror(errno);
    return std::nullopt;
}

// "file:" URI of a path, for the options only a URI can carry.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::string uri = "file:";
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (unsigned char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0xf];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + std::string(query);
}

std::optional<SettingValue> ReadValue(sqlite3_stmt* row) {
    const std::string_view kind = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == KIND_STRING && type == SQLITE_TEXT) return SettingValue(std::string(ColumnText(row, 2)));
    if (kind == KIND_INT && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return SettingValue(static_cast<std::int32_t>(value));
    }
    if (kind == KIND_FLOAT) {
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return SettingValue(static_cast<float>(sqlite3_column_double(row, 2)));
        // SQLite stores a bound NaN as NULL.
        if (type == SQLITE_NULL) return SettingValue(std::numeric_limits<float>::quiet_NaN());
    }
    return std::nullopt;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

struct MovedAside {
    fs::path file;
    std::vector<std::string> sideFiles;
};

// Renames the database and its side files to "<name>.corrupt-<UTC time>", with a counter when
// that name is taken: nothing is ever overwritten or deleted.
std::variant<MovedAside, std::string> MoveAside(const fs::path& file) {
    std::vector<fs::path> present{file};
    for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
        fs::path side = file.string() + std::string(suffix);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(side, ec))) present.push_back(side);
    }
    const std::string stamp = UtcStamp();
    auto target = [&](const fs::path& path, int attempt) {
        std::string name = path.string();
        name.append(".corrupt-").append(stamp);
        if (attempt > 1) name.append("-").append(std::to_string(attempt));
        return fs::path(std::move(name));
    };
    int attempt = 1;
    while (std::any_of(present.begin(), present.end(), [&](const fs::path& path) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(target(path, attempt), ec));
    }))
        ++attempt;

    MovedAside moved{target(file, attempt), {}};
    for (const fs::path& path : present) {
        std::error_code ec;
        fs::rename(path, target(path, attempt), ec);
        if (ec) return "cannot rename " + path.string() + ": " + ec.message();
        if (path != file) moved.sideFiles.push_back(target(path, attempt).filename().string());
    }
    return moved;
}

}  // namespace

// Copies the write-ahead log back into the database on its own thread and connection, so that no
// save has to: SQLite's automatic checkpoint runs inside the commit that fills the log, and takes
// a few milliseconds there. A passive checkpoint never blocks a writer or a reader and never
// changes what a reader sees; the log keeps every commit until the copy is synced, so a kill at
// any point loses nothing that was committed.
class SettingsDatabase::Checkpointer {
public:
    explicit Checkpointer(fs::path file)
        : m_file(std::move(file)), m_thread(std::make_unique<std::thread>([this] { Run(); })) {}
    ~Checkpointer() {
        // A forked child has no copy of the thread: there is nothing to stop or wait for.
        if (::getpid() != m_process) {
            static_cast<void>(m_thread.release());
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread->join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void Request() {
        {
            std::lock_guard lock(m_mutex);
            m_wanted = true;
        }
        m_wake.notify_one();
    }

private:
    void Run() {
        Connection db;
        bool failureLogged = false;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_wanted; });
            if (m_stop) break;
            m_wanted = false;
            lock.unlock();
            if (!db) db = OpenConnection();
            int rc = SQLITE_CANTOPEN;
            if (db) rc = sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            if (rc != SQLITE_OK && !std::exchange(failureLogged, true))
                log::Warn("stored settings: copying the log of {} back failed ({}); it is tried again later",
                          m_file.string(), ConnectionError(db.get(), rc));
            lock.lock();
        }
    }

    Connection OpenConnection() const {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(m_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        Connection db(raw);
        if (rc != SQLITE_OK) return nullptr;
        // The copy is synced to disk before the log may be reused; closing leaves the last
        // checkpoint to the store's own connection.
        if (Execute(db.get(), "PRAGMA synchronous = FULL") != SQLITE_OK) return nullptr;
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return db;
    }

    const fs::path m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_wanted = false;
    bool m_stop = false;
    const pid_t m_process = ::getpid();
    std::unique_ptr<std::thread> m_thread;
};

void SettingsDatabase::StatementCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
void SettingsDatabase::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SettingsDatabase::~SettingsDatabase() {
    // No commit follows, but the hook must not outlive the thread it wakes.
    if (m_db) sqlite3_wal_hook(m_db.get(), nullptr, nullptr);
}

std::unique_ptr<SettingsDatabase> SettingsDatabase::Open(const fs::path& file, SettingMap& values) {
    values.clear();
    if (auto unusable = UnusableFile(file)) {
        log::Error("stored settings: cannot open {} ({}); keeping values in memory only", file.string(), *unusable);
        return nullptr;
    }
    // SQLite may play a hot rollback journal back and delete it before a damaged file shows as
    // damaged; its bytes are kept here so that a file moved aside keeps its journal.
    const fs::path journal = file.string() + "-journal";
    const std::optional<std::string> journalBytes = ReadRegularFile(journal, MAX_KEPT_JOURNAL_BYTES);
    // Side files SQLite makes while looking at a file are its own, not the file's: they are not
    // moved aside with a damaged one.
    std::vector<fs::path> sideFilesBefore;
    for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
        fs::path side = file.string() + std::string(suffix);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(side, ec))) sideFilesBefore.push_back(side);
    }

    auto first = TryOpen(file, values, Access::ReadWrite);
    // SQLite answers "busy" at once, without waiting, where waiting could deadlock two processes
    // (both reading, then both wanting to write); one of them steps back and opens again.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(OPEN_BUSY_TIMEOUT_MS);
         std::holds_alternative<OpenError>(first) && std::get<OpenError>(first).busy &&
         std::chrono::steady_clock::now() < deadline;) {
        values.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        first = TryOpen(file, values, Access::ReadWrite);
    }
    if (auto* opened = std::get_if<std::unique_ptr<SettingsDatabase>>(&first)) return std::move(*opened);

    const OpenError error = std::get<OpenError>(first);
    values.clear();
    if (error.failure == Failure::Environment) {
        // A good file in a folder that cannot be written (or a file that cannot be) is still
        // read: its values are the player's, only their changes cannot be kept.
        const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        const bool writable = ::access(folder.c_str(), W_OK) == 0 && ::access(file.c_str(), W_OK) == 0;
        std::error_code ec;
        if (!writable && fs::exists(file, ec)) {
            for (Access access : {Access::ReadOnly, Access::Immutable}) {
                auto readOnly = TryOpen(file, values, access);
                if (auto* opened = std::get_if<std::unique_ptr<SettingsDatabase>>(&readOnly)) {
                    log::Warn(
                        "stored settings: {} can only be read ({}); its values are used, but changes will "
                        "not be kept",
                        file.string(), error.reason);
                    return std::move(*opened);
                }
                values.clear();
            }
        }
        log::Error("stored settings: cannot open {} ({}); keeping values in memory only", file.string(), error.reason);
        return nullptr;
    }

    for (std::string_view suffix : SIDE_FILE_SUFFIXES) {
        const fs::path side = file.string() + std::string(suffix);
        if (std::find(sideFilesBefore.begin(), sideFilesBefore.end(), side) == sideFilesBefore.end()) {
            std::error_code ec;
            fs::remove(side, ec);
        }
    }
    // The journal played back is written again under the name it is moved aside with.
    std::error_code journalEc;
    if (journalBytes && !fs::exists(fs::symlink_status(journal, journalEc))) {
        std::ofstream(journal, std::ios::binary) << *journalBytes;
    }
    auto moved = MoveAside(file);
    if (auto* why = std::get_if<std::string>(&moved)) {
        log::Error(
            "stored settings: {} is unreadable ({}) and cannot be moved aside ({}); keeping values in memory only",
            file.string(), error.reason, *why);
        return nullptr;
    }
    const MovedAside& aside = std::get<MovedAside>(moved);
    std::string sideNote;
    for (const std::string& side : aside.sideFiles) sideNote += (sideNote.empty() ? " with " : ", ") + side;

    auto second = TryOpen(file, values, Access::ReadWrite);
    if (auto* opened = std::get_if<std::unique_ptr<SettingsDatabase>>(&second)) {
        log::Error("stored settings: {} is unreadable ({}); moved aside to {}{}; starting with an empty store",
                   file.string(), error.reason, aside.file.string(), sideNote);
        return std::move(*opened);
    }
    values.clear();
    log::Error(
        "stored settings: {} is unreadable ({}); moved aside to {}{}, but a new store cannot be made ({}); "
        "keeping values in memory only",
        file.string(), error.reason, aside.file.string(), sideNote, std::get<OpenError>(second).reason);
    return nullptr;
}

std::variant<std::unique_ptr<SettingsDatabase>, SettingsDatabase::OpenError> SettingsDatabase::TryOpen(
    const fs::path& file, SettingMap& values, Access access) {
    if (auto foreign = ForeignHeader(file)) return OpenError{Failure::Content, *foreign};

    std::unique_ptr<SettingsDatabase> self(new SettingsDatabase());
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    if (access == Access::ReadWrite) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // A WAL file in a folder that cannot be written has no shared-memory file to open; as
        // immutable it is read as it stands (nothing else can change it there either).
        name = FileUri(file, access == Access::Immutable ? "immutable=1" : "mode=ro");
    }
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    self->m_db.reset(raw);
    if (rc != SQLITE_OK)
        return OpenError{IsContentError(rc) ? Failure::Content : Failure::Environment, ConnectionError(raw, rc)};
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    // Until the file is known to be sound, closing must neither checkpoint into it nor delete its
    // log: a damaged file is moved aside with every byte of its side files.
    struct KeepSideFilesOnFailure {
        sqlite3* db;
        bool opened = false;
        ~KeepSideFilesOnFailure() {
            if (!opened) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    } keepSideFiles{db};

    auto failed = [&](int code, Failure otherwise) {
        const int primary = code & 0xff;
        return OpenError{IsContentError(code) ? Failure::Content : otherwise, ConnectionError(db, code),
                         primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
    };

    rc = Execute(db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return failed(rc, Failure::Environment);

    // Everything that can reject the file runs before the first write to it, so that a file moved
    // aside keeps the bytes it had.
    int tables = 0;
    rc = Query(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'",
               [&](sqlite3_stmt* row) { tables = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) return failed(rc, Failure::Environment);

    std::string check;
    rc = Query(db, "PRAGMA quick_check(1)", [&](sqlite3_stmt* row) { check = ColumnText(row, 0); });
    if (rc != SQLITE_OK) return failed(rc, Failure::Environment);
    if (check != "ok") {
        std::replace(check.begin(), check.end(), '\n', ' ');
        return OpenError{Failure::Content, "damaged: " + check};
    }

    if (tables > 0) {
        std::vector<std::string> columns;
        rc = Query(db, "SELECT name FROM pragma_table_info('settings') ORDER BY cid",
                   [&](sqlite3_stmt* row) { columns.emplace_back(ColumnText(row, 0)); });
        if (rc != SQLITE_OK) return failed(rc, Failure::Environment);
        if (columns.empty()) return OpenError{Failure::Content, "no settings table"};
        if (columns != std::vector<std::string>{"key", "kind", "value"})
            return OpenError{Failure::Content, "unexpected columns in the settings table"};
    }

    // A new file gets its table before the statements are prepared against it.
    if (tables == 0) {
        if (access != Access::ReadWrite) return OpenError{Failure::Environment, "an empty file that cannot be written"};
        rc = Execute(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = Execute(db, CREATE_TABLE_SQL);
        if (rc == SQLITE_OK) rc = Execute(db, "COMMIT");
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db)) Execute(db, "ROLLBACK");
            return failed(rc, Failure::Environment);
        }
    }

    struct Prepared {
        Statement* target;
        const char* sql;
    };
    const Prepared statements[] = {
        {&self->m_begin, "BEGIN IMMEDIATE"},
        {&self->m_commit, "COMMIT"},
        {&self->m_rollback, "ROLLBACK"},
        {&self->m_upsert,
         "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&self->m_delete, "DELETE FROM settings WHERE key = ?1"},
        {&self->m_deleteAll, "DELETE FROM settings"},
    };
    for (const Prepared& prepared : statements) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v3(db, prepared.sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        prepared.target->reset(statement);
        // A statement that does not fit the table (no unique key, for one) means a foreign schema.
        if (rc != SQLITE_OK) return failed(rc, (rc & 0xff) == SQLITE_ERROR ? Failure::Content : Failure::Environment);
    }

    // WAL with full synchronous writes: a commit is one append and one fsync of the log, readers
    // never see a half-written transaction, and a completed commit survives a power loss.
    std::string mode;
    rc = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); });
    if (rc != SQLITE_OK) return failed(rc, Failure::Environment);
    if (mode != "wal" && !sqlite3_db_readonly(db, "main"))
        log::Warn("stored settings: {} runs in journal mode {} instead of wal", file.string(), mode);
    // A row this version cannot read is left in the file untouched, so nothing is lost by a
    // downgrade; it simply is not part of the store until a set or a delete replaces it.
    int skipped = 0;
    std::string firstSkipped;
    rc = Query(db, "SELECT key, kind, value FROM settings", [&](sqlite3_stmt* row) {
        std::optional<SettingValue> value;
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) value = ReadValue(row);
        if (!value) {
            if (skipped++ == 0) firstSkipped = ColumnText(row, 0);
            return;
        }
        values.insert_or_assign(std::string(ColumnText(row, 0)), std::move(*value));
    });
    if (rc != SQLITE_OK) return failed(rc, Failure::Environment);
    if (skipped > 0)
        log::Warn(
            "stored settings: {} ignores {} value(s) of an unknown kind or range (first key \"{}\"); they stay in the "
            "file",
            file.string(), skipped, firstSkipped);
    if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main"))
        log::Warn("stored settings: {} is read-only; saves will fail", file.string());
    keepSideFiles.opened = true;
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
#ifndef __EMSCRIPTEN__
    // The hook replaces SQLite's automatic checkpoint (a page has no threads: it keeps that one).
    if (access == Access::ReadWrite && mode == "wal" && !sqlite3_db_readonly(db, "main")) {
        self->m_checkpointer = std::make_unique<Checkpointer>(fs::absolute(file));
        sqlite3_wal_hook(
            db,
            [](void* checkpointer, sqlite3* connection, const char* schema, int pages) {
                if (pages >= INLINE_CHECKPOINT_PAGES)
                    sqlite3_wal_checkpoint_v2(connection, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
                else if (pages >= CHECKPOINT_PAGES)
                    static_cast<Checkpointer*>(checkpointer)->Request();
                return SQLITE_OK;
            },
            self->m_checkpointer.get());
    }
#endif
    return self;
}

std::optional<std::string> SettingsDatabase::Write(const std::string& key, const std::optional<SettingValue>& value) {
    sqlite3_stmt* statement = value ? m_upsert.get() : m_delete.get();
    int rc = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) {
        rc = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                auto kind = [&](std::string_view name) {
                    return sqlite3_bind_text(statement, 2, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
                };
                if constexpr (std::is_same_v<T, std::string>) {
                    int result = kind(KIND_STRING);
                    return result != SQLITE_OK
                               ? result
                               : sqlite3_bind_text64(statement, 3, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    int result = kind(KIND_INT);
                    return result != SQLITE_OK ? result : sqlite3_bind_int(statement, 3, v);
                } else {
                    int result = kind(KIND_FLOAT);
                    return result != SQLITE_OK ? result : sqlite3_bind_double(statement, 3, v);
                }
            },
            *value);
    }
    return rc == SQLITE_OK ? Step(statement) : Error(rc);
}

std::optional<std::string> SettingsDatabase::Commit(bool clearAll, const SettingChanges& changes) {
    if (auto error = Step(m_begin.get())) return error;
    std::optional<std::string> error;
    if (clearAll) error = Step(m_deleteAll.get());
    for (auto it = changes.begin(); !error && it != changes.end(); ++it) error = Write(it->first, it->second);
    if (!error) error = Step(m_commit.get());
    if (error && !sqlite3_get_autocommit(m_db.get())) Step(m_rollback.get());
    return error;
}

std::optional<std::string> SettingsDatabase::GetOrInsertString(const std::string& key, const StringFilter& usable,
                                                               const StringMaker& make,
                                                               std::optional<std::string>& value, bool& made) {
    value.reset();
    made = false;
    if (auto error = Step(m_begin.get())) return error;
    std::optional<std::string> error;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(m_db.get(), "SELECT key, kind, value FROM settings WHERE key = ?1", -1, &raw, nullptr);
    Statement select(raw);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text64(raw, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        if (std::optional<SettingValue> stored = ReadValue(raw)) {
            if (const auto* text = std::get_if<std::string>(&*stored); text && usable(*text)) value = *text;
        }
        rc = SQLITE_DONE;
    }
    select.reset();
    if (rc != SQLITE_DONE) error = Error(rc);
    if (!error && !value) {
        value = make();
        made = value.has_value();
        if (value) error = Write(key, SettingValue(*value));
    }
    if (!error) error = Step(m_commit.get());
    if (error) {
        if (!sqlite3_get_autocommit(m_db.get())) Step(m_rollback.get());
        if (!made) value.reset();
    }
    return error;
}

bool SettingsDatabase::IsReadOnly() const { return sqlite3_db_readonly(m_db.get(), "main") == 1; }

std::optional<std::string> SettingsDatabase::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = Error(rc);
    sqlite3_reset(statement);
    return error;
}

std::string SettingsDatabase::Error(int rc) const { return ConnectionError(m_db.get(), rc); }

}  // namespace engine::detail
