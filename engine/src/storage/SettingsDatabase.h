#pragma once
// The SQLite file behind the stored settings: opening and checking it, loading it, committing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

using SettingValue = std::variant<std::string, std::int32_t, float>;
using SettingMap = std::map<std::string, SettingValue, std::less<>>;
/// Changes since the last save by key: the value to write, or nothing for a key to delete.
using SettingChanges = std::map<std::string, std::optional<SettingValue>, std::less<>>;

/// One open settings database: a table `settings (key, kind, value)` with one row per key.
class SettingsDatabase {
public:
    /// Opens `file`, creating it when missing, and loads its values into `values`. A file that is
    /// not a sound settings database is moved aside with its side files and replaced by an empty
    /// one, reported in one log line. Answers null (logged) when no usable database can be had.
    static std::unique_ptr<SettingsDatabase> Open(const std::filesystem::path& file, SettingMap& values);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    /// Writes, in one transaction, the removal of every row when `clearAll` and then `changes`.
    /// Answers the error on failure (the transaction is rolled back), nothing on success.
    std::optional<std::string> Commit(bool clearAll, const SettingChanges& changes);

    using StringFilter = std::function<bool(std::string_view)>;
    using StringMaker = std::function<std::optional<std::string>()>;
    /// In one write transaction, so that processes sharing the file agree: reads the text under
    /// `key`; when there is none that `usable` accepts, stores what `make` answers (nothing made,
    /// nothing stored). `value` is the text read or made, `made` whether it was made. Answers the
    /// error when the transaction failed; a value made is still in `value` then, but not stored.
    std::optional<std::string> GetOrInsertString(const std::string& key, const StringFilter& usable,
                                                 const StringMaker& make, std::optional<std::string>& value,
                                                 bool& made);

    /// True when the file could only be opened for reading, so every commit will fail.
    bool IsReadOnly() const;

private:
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

    enum class Failure { Content, Environment };
    /// How the file is opened: for reading and writing, or only read (as it stands, when even
    /// SQLite's shared-memory file cannot be made beside it).
    enum class Access { ReadWrite, ReadOnly, Immutable };
    struct OpenError {
        Failure failure;
        std::string reason;
        /// Another process held a lock for longer than the busy timeout; trying again may work.
        bool busy = false;
    };

    SettingsDatabase() = default;
    static std::variant<std::unique_ptr<SettingsDatabase>, OpenError> TryOpen(const std::filesystem::path& file,
                                                                              SettingMap& values, Access access);
    std::optional<std::string> Step(sqlite3_stmt* statement);
    /// Inside a transaction: the row of `key` set to `value`, or deleted for nothing.
    std::optional<std::string> Write(const std::string& key, const std::optional<SettingValue>& value);
    std::string Error(int rc) const;

    class Checkpointer;

    // Statements are declared after the connection so that they are finalized before it closes.
    Connection m_db;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;
    // Declared last, so that it stops (and closes its own connection) before the statements and
    // the connection end.
    std::unique_ptr<Checkpointer> m_checkpointer;
};

}  // namespace engine::detail
