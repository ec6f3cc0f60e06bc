/*
 * Keeps a database's entries in a vector in creation order, with an index from name to position,
 * and converts them to and from one JSON text in the stored settings. Construction loads that
 * text. Register and the resets change entries and raise two flags: one lets Save write, the other
 * makes GetAllRegisteredEvents rebuild its list. Entries are zeroed rather than erased, because
 * erasing would shift the positions the index holds.
 */
#include "qmodules/eventdatabase/EventDatabaseInstance.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {
namespace {

constexpr const char* SERIALIZED_KEY = "m_serializedMetaData";
constexpr const char* NAME_KEY = "m_name";
constexpr const char* COUNT_KEY = "m_registerCount";
constexpr const char* TIME_KEY = "m_lastRegister";

}  // namespace

EventDatabaseInstance::EventDatabaseInstance(std::string id) : m_id(std::move(id)) {
    if (IsNullOrWhiteSpace(m_id)) throw std::invalid_argument("Please, pass in a valid id");
    m_storedSettingsKey = std::string(STORED_SETTINGS_KEY_PREFIX) + m_id;
    m_serializedMetaData.reserve(CAPACITY);
    m_metaData.reserve(CAPACITY);
    m_index.reserve(CAPACITY);
    // Comes last because it needs the key built above.
    Load();
}

void EventDatabaseInstance::Load() {
    const std::string text = engine::StoredSettings::Default().GetString(m_storedSettingsKey);
    if (text.empty()) return;
    std::string error;
    if (!ReadStoredText(text, &error)) {
        // Nothing of it is trusted; the first save writes a sound text over it.
        m_serializedMetaData.clear();
        engine::log::Warn(
            "event database '{}': the stored text under {} cannot be read ({}); it starts empty and "
            "is written anew at its next save",
            m_id, m_storedSettingsKey, error);
        return;
    }
    for (const EventMetaData& stored : m_serializedMetaData) {
        auto found = m_index.find(stored.m_name);
        // For a repeated name the last entry wins but keeps the first one's position: A 2, B 1, A
        // 5 loads as A 5, B 1.
        if (found != m_index.end()) {
            m_metaData[found->second] = stored;
        } else {
            m_index.emplace(stored.m_name, m_metaData.size());
            m_metaData.push_back(stored);
        }
    }
}

bool EventDatabaseInstance::ReadStoredText(const std::string& text, std::string* error) {
    // The false argument makes bad input yield a discarded value instead of an exception.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        *error = "not JSON";
        return false;
    }
    if (!json.is_object() || !json.contains(SERIALIZED_KEY) || !json[SERIALIZED_KEY].is_array()) {
        *error = std::string("no array \"") + SERIALIZED_KEY + "\"";
        return false;
    }
    // Counts dropped items too, so a warning names the item's zero-based place in the stored
    // array.
    std::size_t position = 0;
    for (const nlohmann::json& item : json[SERIALIZED_KEY]) {
        // Gives item.end() both for a missing key and for an item that is not an object, so one
        // comparison covers the two cases.
        const auto field = [&item](const char* key) { return item.is_object() ? item.find(key) : item.end(); };
        const auto name = field(NAME_KEY);
        const auto count = field(COUNT_KEY);
        const auto time = field(TIME_KEY);
        // Each iterator is compared with the end before it is read. The count is checked in 64
        // bits before it is narrowed, so 3000000000 drops the entry instead of wrapping.
        const bool sound = name != item.end() && name->is_string() && !IsNullOrWhiteSpace(name->get<std::string>()) &&
                           count != item.end() && count->is_number_integer() &&
                           count->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           count->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max() &&
                           time != item.end() && time->is_number_integer();
        if (!sound) {
            // One damaged entry costs only itself; the next save leaves it out.
            engine::log::Warn(
                "event database '{}': entry {} under {} is not {{\"m_name\": text, "
                "\"m_registerCount\": integer, \"m_lastRegister\": integer}} and is dropped: {}",
                m_id, position++, m_storedSettingsKey, item.dump());
            m_isDirty = true;
            continue;
        }
        ++position;
        EventMetaData entry(name->get<std::string>());
        entry.m_registerCount = count->get<std::int32_t>();
        entry.m_lastRegister = time->get<std::int64_t>();
        // May be empty when the stored ticks are out of range. The entry then keeps its count and
        // raw integer, and Save writes that integer back unchanged until a new send sets a time.
        entry.m_lastRegisterTime = event_time::FromStored(entry.m_lastRegister);
        m_serializedMetaData.push_back(std::move(entry));
    }
    return true;
}

void EventDatabaseInstance::RequireName(std::string_view eventName) {
    if (IsNullOrWhiteSpace(eventName)) throw std::invalid_argument("The name of an event can't be null or empty");
}

// The returned reference holds only until another new name is added, since the vector may then
// move its entries.
EventMetaData& EventDatabaseInstance::Entry(std::string_view eventName) {
    RequireName(eventName);
    if (auto found = m_index.find(eventName); found != m_index.end()) return m_metaData[found->second];
    // The size before the append is the new entry's position: with three entries, the fourth gets
    // 3.
    m_index.emplace(std::string(eventName), m_metaData.size());
    return m_metaData.emplace_back(std::string(eventName));
}

// Returns a copy, which later sends do not change. Asking for an unknown name adds an entry with
// count 0, which is neither listed nor saved.
EventMetaData EventDatabaseInstance::GetMetaData(std::string_view eventName) { return Entry(eventName); }

void EventDatabaseInstance::Register(std::string_view eventName) {
    EventMetaData& entry = Entry(eventName);
    // A count at its limit stays there rather than wrap to a negative one.
    if (entry.m_registerCount < std::numeric_limits<std::int32_t>::max()) ++entry.m_registerCount;
    // Only the live time is set here; m_lastRegister lags behind until Save converts it.
    entry.m_lastRegisterTime = event_time::Now();
    m_isDirty = true;
    m_cacheStale = true;
}

void EventDatabaseInstance::ResetMetaData(std::string_view eventName) {
    auto found = m_index.find(eventName);
    // An unknown name makes no entry and causes no write.
    if (found == m_index.end()) return;
    EventMetaData& entry = m_metaData[found->second];
    entry.m_registerCount = 0;
    entry.m_lastRegisterTime.reset();
    m_isDirty = true;
    m_cacheStale = true;
}

// The reference is to the cached list, whose contents a later call may rebuild; copy it to keep a
// snapshot.
const std::vector<std::string>& EventDatabaseInstance::GetAllRegisteredEvents() {
    if (m_cacheStale) {
        m_cachedEventsSent.clear();
        for (const EventMetaData& entry : m_metaData) {
            if (entry.hasBeenRegistered()) m_cachedEventsSent.push_back(entry.m_name);
        }
        m_cacheStale = false;
    }
    return m_cachedEventsSent;
}

void EventDatabaseInstance::Save() {
    if (!m_isDirty) return;
    m_isDirty = false;
    m_serializedMetaData.clear();
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (EventMetaData& entry : m_metaData) {
        // Skips names only asked about or since reset, and loaded entries with a negative count.
        if (!entry.hasBeenRegistered()) continue;
        if (entry.m_lastRegisterTime) entry.m_lastRegister = event_time::ToStored(*entry.m_lastRegisterTime);
        m_serializedMetaData.push_back(entry);
        entries.push_back(
            {{NAME_KEY, entry.m_name}, {COUNT_KEY, entry.m_registerCount}, {TIME_KEY, entry.m_lastRegister}});
    }
    nlohmann::ordered_json text;
    text[SERIALIZED_KEY] = std::move(entries);
    auto& settings = engine::StoredSettings::Default();
    settings.SetString(m_storedSettingsKey, text.dump());
    // A failed write is logged by the store and stays pending for its next save.
    settings.Save();
}

void EventDatabaseInstance::ResetAllMetaData() {
    // Names and positions stay, so a name sent again returns to its old place in the list.
    for (EventMetaData& entry : m_metaData) {
        entry.m_registerCount = 0;
        entry.m_lastRegisterTime.reset();
    }
    m_serializedMetaData.clear();
    // The next Save therefore writes the key again, with an empty array if nothing was sent in
    // between.
    m_isDirty = true;
    m_cacheStale = true;
    auto& settings = engine::StoredSettings::Default();
    settings.DeleteKey(m_storedSettingsKey);
    // Written at once: a reset that waited for the next save would come undone by a restart.
    settings.Save();
}

}  // namespace qmodules::events
