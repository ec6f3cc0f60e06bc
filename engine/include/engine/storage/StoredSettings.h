#pragma once
// The persistent key-value store of strings, integers and floats ("stored settings").

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Key-value store kept in the user's data folder. Values set are visible at once to every
/// reader; `Save()` commits everything changed since the last save to disk atomically, so a
/// crash or a kill at any moment leaves the last completed save intact.
///
/// A key holds one value of one kind; setting a key with another kind replaces it. Reading a key
/// with a getter of another kind answers the default.
///
/// The file is an SQLite database in write-ahead-log mode with full synchronous writes: a save
/// that has returned true survives a kill of the process and a power loss (as far as the device
/// honours fsync).
///
/// Main thread only: a store is not guarded. Getters read memory; only `Open` and `Save` touch the
/// file.
class StoredSettings {
public:
    /// Name of the database file inside the data folder.
    static constexpr std::string_view FILE_NAME = "settings.db";

    StoredSettings();
    /// Closes the file; changes not saved are dropped.
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    /// The process-wide store used by the game and the modules. Until `Open` is called on it, it
    /// keeps values in memory only.
    static StoredSettings& Default();

    /// Opens (or creates) the store in `dataDir` (created if needed), replacing whatever the store
    /// held before by what the file holds. A database file that cannot be read is reported once
    /// in the log, moved aside under a timestamped name (with its journal files) and replaced by
    /// an empty store. Answers false when no database can be used there (the folder cannot be
    /// made, the file is locked or failing, a bad file cannot be moved aside); the store is then
    /// empty, keeps working in memory, and its saves answer false.
    bool Open(const std::filesystem::path& dataDir);
    /// Forgets the file and every value: an empty in-memory store.
    void Close();
    /// Path of the database file, empty while in memory.
    const std::filesystem::path& FilePath() const;

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    /// What `GetOrCreateString` found or made.
    struct GotOrCreated {
        /// The text stored under the key, or the one made; nothing when none was usable and
        /// nothing was made.
        std::optional<std::string> value;
        /// True when `value` was made now rather than found.
        bool created = false;
        /// False when a text made could not be written to the file (it is still set in memory).
        bool saved = true;
    };
    /// The text under `key` that `usable` accepts, else the one `make` answers, set and saved at
    /// once. With a file, reading and writing happen in one transaction of the file itself, so
    /// that processes starting together on one data folder all end up with the same text.
    GotOrCreated GetOrCreateString(std::string_view key, const std::function<bool(std::string_view)>& usable,
                                   const std::function<std::optional<std::string>()>& make);

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Commits every change since the last save in one transaction. Answers false (and logs) when
    /// the write failed; the changes then stay pending for the next save. A store that was never
    /// opened has nothing to write to and answers true.
    bool Save();
    /// True while changes made since the last successful save are not on disk.
    bool HasUnsavedChanges() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
