#pragma once
// The live entries of one event database and their stored text under "EVENT_DATABASE_" + id.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qmodules/eventdatabase/EventMetaData.h"

namespace qmodules::events {

/// One database: its entries in memory and their stored form in the process-wide stored settings
/// (`engine::StoredSettings::Default()`), one JSON text under `StoredSettingsKey()`:
///
///     {"m_serializedMetaData":[{"m_name":"Game.LevelWonEvent","m_registerCount":2,
///                               "m_lastRegister":5249...}]}
///
/// "m_lastRegister" is the send time in the form of `event_time::ToStored`. Only entries sent at
/// least once are written. A stored text that cannot be read is logged and the database starts
/// empty; its first save writes over it. Main thread only.
class EventDatabaseInstance {
public:
    static constexpr std::string_view STORED_SETTINGS_KEY_PREFIX = "EVENT_DATABASE_";
    static constexpr std::size_t CAPACITY = 100;

    /// Loads the database of `id` from the stored settings. Throws `std::invalid_argument`
    /// ("Please, pass in a valid id") for a blank id.
    explicit EventDatabaseInstance(std::string id);

    const std::string& id() const { return m_id; }
    /// "EVENT_DATABASE_" followed by the id.
    const std::string& StoredSettingsKey() const { return m_storedSettingsKey; }

    void Register(std::string_view eventName);
    EventMetaData GetMetaData(std::string_view eventName);
    void ResetMetaData(std::string_view eventName);
    /// In the order the names were first seen.
    const std::vector<std::string>& GetAllRegisteredEvents();
    void Save();
    void ResetAllMetaData();

    /// Whether something changed since the last save; a new database counts as changed.
    bool IsDirty() const { return m_isDirty; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };

    void Load();
    bool ReadStoredText(const std::string& text, std::string* error);
    /// The live entry of the name, made (count 0, no time) when there is none.
    EventMetaData& Entry(std::string_view eventName);
    static void RequireName(std::string_view eventName);

    /// The entries written at the last save (or read at load).
    std::vector<EventMetaData> m_serializedMetaData;
    /// The live entries in the order they were made, found through `m_index`.
    std::vector<EventMetaData> m_metaData;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_index;
    std::string m_storedSettingsKey;
    std::vector<std::string> m_cachedEventsSent;
    bool m_cacheStale = true;
    bool m_isDirty = true;
    std::string m_id;
};

}  // namespace qmodules::events
