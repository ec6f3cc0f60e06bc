/*
 * Appends delivered events to files as JSON, one line per event and one file per endpoint.
 * NextInsertId makes the identifier for an event, and Write builds the line and sends it to the
 * stream that StreamFor opens on first use and then keeps. The line and the identifier live in
 * buffers that are reused, so a returned reference holds its text only until the next call of the
 * same method.
 */
#include "qmodules/analytics/DeliveredEventLog.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "JsonText.h"
#include "engine/log/Log.h"

namespace qmodules::analytics {
namespace {

void AppendValue(std::string& out, const AnalyticsValue& value) {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t n) const { AppendJsonInteger(out, n); }
        void operator()(double d) const { AppendJsonDouble(out, d); }
        void operator()(const std::string& s) const { AppendJsonString(out, s); }
    };
    std::visit(Visitor{out}, value);
}

// A null map is written as an empty object, so both property fields are present in each line.
void AppendMap(std::string& out, const AnalyticsDictionary* map) {
    out += '{';
    if (map != nullptr) {
        bool first = true;
        for (const auto& [key, value] : *map) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, key);
            out += ':';
            AppendValue(out, value);
        }
    }
    out += '}';
}

}  // namespace

DeliveredEventLog::DeliveredEventLog(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::random_device random;
    // Two 32-bit numbers as 8 hex digits each, plus the closing zero. The random part tells apart
    // identifiers from different runs that reach the same counter value.
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    m_runId = text;
}

const std::string& DeliveredEventLog::NextInsertId(std::string_view deviceId) {
    m_insertId.clear();
    m_insertId += deviceId;
    m_insertId += '-';
    m_insertId += m_runId;
    m_insertId += '-';
    AppendJsonInteger(m_insertId, static_cast<std::int64_t>(++m_counter));
    return m_insertId;
}

std::ofstream* DeliveredEventLog::StreamFor(std::string_view endpoint) {
    // Looked up before the failure flag, so streams already open go on working after another
    // endpoint could not be opened.
    if (auto it = m_streams.find(endpoint); it != m_streams.end()) return &it->second;
    if (m_failed || m_folder.empty()) return nullptr;
    std::error_code error;
    // The error is not examined here, because a missing folder shows up when the stream fails to
    // open.
    std::filesystem::create_directories(m_folder, error);
    // Append mode keeps the events of earlier runs, and binary mode keeps "\n" a single byte on
    // Windows.
    std::ofstream stream(m_folder / (std::string(endpoint) + ".jsonl"), std::ios::app | std::ios::binary);
    if (!stream) {
        // Stops further attempts to open files, so the error is logged once and not for each
        // event.
        m_failed = true;
        engine::log::Error("analytics: delivered events cannot be written to {}", m_folder.string());
        return nullptr;
    }
    return &m_streams.emplace(std::string(endpoint), std::move(stream)).first->second;
}

const std::string& DeliveredEventLog::Write(std::string_view endpoint, std::string_view insertId, std::int64_t timeMs,
                                            std::string_view eventName, const AnalyticsDictionary* eventData,
                                            const AnalyticsDictionary* userData) {
    m_line.clear();
    std::ofstream* stream = StreamFor(endpoint);
    // An empty result tells the caller that nothing was written.
    if (stream == nullptr) return m_line;
    m_line += "{\"insert_id\":";
    AppendJsonString(m_line, insertId);
    m_line += ",\"time\":";
    AppendJsonInteger(m_line, timeMs);
    m_line += ",\"event_type\":";
    AppendJsonString(m_line, eventName);
    m_line += ",\"event_properties\":";
    AppendMap(m_line, eventData);
    m_line += ",\"user_properties\":";
    AppendMap(m_line, userData);
    m_line += "}\n";
    // One line at a time reaches the file whole: a reader never sees half an event.
    stream->write(m_line.data(), static_cast<std::streamsize>(m_line.size()));
    // Hands the line to the system now, so it does not wait in the stream's buffer and get lost if
    // the process dies.
    stream->flush();
    return m_line;
}

}  // namespace qmodules::analytics
