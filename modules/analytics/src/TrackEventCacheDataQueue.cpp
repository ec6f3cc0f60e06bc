#include "qmodules/analytics/TrackEventCacheDataQueue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "JsonText.h"
#include "engine/log/Log.h"
#include "engine/storage/StoredSettings.h"

namespace qmodules::analytics {
namespace {

void FillLists(const AnalyticsDictionary* map, std::vector<std::string>& keys, std::vector<std::string>& values) {
    keys.clear();
    values.clear();
    if (map == nullptr) return;
    keys.reserve(map->size());
    values.reserve(map->size());
    for (const auto& [key, value] : *map) {
        keys.push_back(key);
        values.push_back(ValueText(value));
    }
}

// Reads a list of texts under its name or its former name.
bool ReadList(const nlohmann::json& record, const char* name, const char* former, std::vector<std::string>& into) {
    into.clear();
    auto it = record.find(name);
    if (it == record.end()) it = record.find(former);
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const auto& item : *it) {
        if (!item.is_string()) return false;
        into.push_back(item.get<std::string>());
    }
    return true;
}

void WriteEscaped(std::string& out, std::string_view text) { AppendJsonString(out, text); }

void WriteList(std::string& out, const char* name, const std::vector<std::string>& list) {
    out += '"';
    out += name;
    out += "\":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += ',';
        WriteEscaped(out, list[i]);
    }
    out += ']';
}

}  // namespace

std::string ValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return std::string(STRING_NULL_VALUE); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const {
            if (!std::isfinite(d)) return std::isnan(d) ? "NaN" : (d > 0 ? "Infinity" : "-Infinity");
            char buffer[32];
            auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
            return error == std::errc{} ? std::string(buffer, end) : std::to_string(d);
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

void TrackEventCacheData::Rebuild(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                                  AnalyticsDictionary& into) {
    into.clear();
    const std::size_t count = std::min(keys.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] == STRING_NULL_VALUE) {
            into[keys[i]] = std::monostate{};
        } else {
            into[keys[i]] = values[i];
        }
    }
}

TrackEventCacheDataQueue::TrackEventCacheDataQueue() {
    m_data.reserve(10);
    m_pool.reserve(10);
}

TrackEventCacheDataQueue TrackEventCacheDataQueue::Load() {
    TrackEventCacheDataQueue queue;
    auto& stored = engine::StoredSettings::Default();
    const std::string text = stored.GetString(EVENTS_TO_TRACK_KEY);
    if (text.empty()) {
        stored.DeleteKey(DELIVERED_KEY);
        return queue;
    }
    if (!queue.FromJson(text)) {
        // Set the text aside: read again at every start, it would keep analytics off for good.
        engine::log::Error(
            "analytics: the stored queue of events cannot be read; it is kept under \"{}\" and the "
            "queue starts empty",
            UNREADABLE_EVENTS_KEY);
        stored.SetString(UNREADABLE_EVENTS_KEY, text);
        stored.DeleteKey(EVENTS_TO_TRACK_KEY);
        stored.DeleteKey(DELIVERED_KEY);
        stored.Save();
        queue.m_data.clear();
        return queue;
    }
    // Those already delivered when the last run ended stay in the text until it is next written.
    const std::int32_t delivered =
        std::clamp<std::int32_t>(stored.GetInt(DELIVERED_KEY, 0), 0, static_cast<std::int32_t>(queue.m_data.size()));
    queue.m_data.erase(queue.m_data.begin(), queue.m_data.begin() + delivered);
    queue.m_deliveredSinceSave = delivered;
    return queue;
}

void TrackEventCacheDataQueue::Enqueue(const std::string& eventName, const AnalyticsDictionary* eventData,
                                       const AnalyticsDictionary* userData, ETrackingEndpoint endPoint) {
    TrackEventCacheData record;
    if (!m_pool.empty()) {
        record = std::move(m_pool.back());
        m_pool.pop_back();
    }
    record.eventName = eventName;
    record.endPoint = endPoint;
    FillLists(eventData, record.m_eventDataKeys, record.m_eventDataValues);
    FillLists(userData, record.m_userDataKeys, record.m_userDataValues);
    record.m_text.clear();
    m_data.push_back(std::move(record));
}

TrackEventCacheData& TrackEventCacheDataQueue::Dequeue() {
    // The previously handed-out record goes back to the pool, keeping its lists' room.
    if (!m_dequeued.eventName.empty() || !m_dequeued.m_userDataKeys.empty()) m_pool.push_back(std::move(m_dequeued));
    m_dequeued = std::move(m_data.front());
    m_data.erase(m_data.begin());
    ++m_deliveredSinceSave;
    return m_dequeued;
}

std::string TrackEventCacheDataQueue::ToJson() const {
    m_text.clear();
    m_text += "{\"m_data\":[";
    for (std::size_t i = 0; i < m_data.size(); ++i) {
        const TrackEventCacheData& record = m_data[i];
        if (i > 0) m_text += ',';
        if (record.m_text.empty()) {
            std::string& out = record.m_text;
            out += "{\"eventName\":";
            WriteEscaped(out, record.eventName);
            out += ',';
            WriteList(out, "m_eventDataKeys", record.m_eventDataKeys);
            out += ',';
            WriteList(out, "m_eventDataValues", record.m_eventDataValues);
            out += ',';
            WriteList(out, "m_userDataKeys", record.m_userDataKeys);
            out += ',';
            WriteList(out, "m_userDataValues", record.m_userDataValues);
            out += ",\"endPoint\":";
            out += std::to_string(static_cast<std::int32_t>(record.endPoint));
            out += '}';
        }
        m_text += record.m_text;
    }
    m_text += "]}";
    return m_text;
}

bool TrackEventCacheDataQueue::FromJson(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return false;
    m_data.clear();
    auto it = document.find("m_data");
    if (it == document.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const auto& item : *it) {
        if (!item.is_object()) return false;
        TrackEventCacheData record;
        if (auto name = item.find("eventName"); name != item.end()) {
            if (!name->is_string()) return false;
            record.eventName = name->get<std::string>();
        }
        if (!ReadList(item, "m_eventDataKeys", "eventDataKeys", record.m_eventDataKeys) ||
            !ReadList(item, "m_eventDataValues", "eventDataValues", record.m_eventDataValues) ||
            !ReadList(item, "m_userDataKeys", "userDataKeys", record.m_userDataKeys) ||
            !ReadList(item, "m_userDataValues", "userDataValues", record.m_userDataValues)) {
            return false;
        }
        if (auto endPoint = item.find("endPoint"); endPoint != item.end()) {
            if (!endPoint->is_number_integer()) return false;
            record.endPoint = static_cast<ETrackingEndpoint>(endPoint->get<std::int32_t>());
        }
        m_data.push_back(std::move(record));
    }
    return true;
}

bool TrackEventCacheDataQueue::Save() {
    auto& stored = engine::StoredSettings::Default();
    ToJson();
    stored.SetString(EVENTS_TO_TRACK_KEY, m_text);
    if (m_deliveredSinceSave != 0 || stored.HasKey(DELIVERED_KEY)) stored.DeleteKey(DELIVERED_KEY);
    m_deliveredSinceSave = 0;
    return stored.Save();
}

bool TrackEventCacheDataQueue::SaveDelivered() {
    if (m_data.empty()) return Save();
    auto& stored = engine::StoredSettings::Default();
    stored.SetInt(DELIVERED_KEY, m_deliveredSinceSave);
    return stored.Save();
}

}  // namespace qmodules::analytics
