#pragma once
// What the adapters deliver, written one JSON object a line so a person can read what was sent.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "qmodules/analytics/AnalyticsValue.h"

namespace qmodules::analytics {

/// Appends each delivered event to `<folder>/<endpoint>.jsonl`: {"insert_id", "time" (ms since
/// the epoch), "event_type", "event_properties", "user_properties"}, values with their JSON types
/// (a value that waited in the queue is text). A folder that cannot be written is logged once;
/// the events are then not written.
class DeliveredEventLog {
public:
    explicit DeliveredEventLog(std::filesystem::path folder);

    /// Writes one record; answers the line written (empty when nothing could be written).
    const std::string& Write(std::string_view endpoint, std::string_view insertId, std::int64_t timeMs,
                             std::string_view eventName, const AnalyticsDictionary* eventData,
                             const AnalyticsDictionary* userData);

    const std::filesystem::path& Folder() const { return m_folder; }
    /// A new id for an event: unique across runs and installations. The text stays until the next
    /// call.
    const std::string& NextInsertId(std::string_view deviceId);

private:
    std::ofstream* StreamFor(std::string_view endpoint);

    std::filesystem::path m_folder;
    std::map<std::string, std::ofstream, std::less<>> m_streams;
    std::string m_line;
    std::string m_insertId;
    std::uint64_t m_counter = 0;
    std::string m_runId;
    bool m_failed = false;
};

}  // namespace qmodules::analytics
