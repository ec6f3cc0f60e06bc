#include "qmodules/analytics/DeliveredEventLog.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace qmodules::analytics {
namespace {

// Whether `text` is well-formed UTF-8 (the lines are read as UTF-8 JSON).
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        // Overlong three- and four-byte forms, surrogates and code points above U+10FFFF.
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) || (c == 0xF0 && next < 0x90) ||
            (c == 0xF4 && next >= 0x90)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// A JSON string, written into `out` without a temporary; text that is not UTF-8 has its bad
// bytes replaced (U+FFFD), so that every line stays readable.
void AppendString(std::string& out, std::string_view text) {
    if (!IsUtf8(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += HEX[c >> 4];
                    out += HEX[c & 0x0F];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// A number as JSON writes it: integers plainly, fractions in their shortest exact form with a
// decimal point kept ("2.0"), and what JSON cannot hold (NaN, infinities) as null.
void AppendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, d);
    if (error != std::errc{}) {
        out += "null";
        return;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendInteger(std::string& out, std::int64_t n) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
    (void)error;
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
    struct Visitor {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t n) const { AppendInteger(out, n); }
        void operator()(double d) const { AppendDouble(out, d); }
        void operator()(const std::string& s) const { AppendString(out, s); }
    };
    std::visit(Visitor{out}, value);
}

void AppendMap(std::string& out, const AnalyticsDictionary* map) {
    out += '{';
    if (map != nullptr) {
        bool first = true;
        for (const auto& [key, value] : *map) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            AppendValue(out, value);
        }
    }
    out += '}';
}

}  // namespace

DeliveredEventLog::DeliveredEventLog(std::filesystem::path folder) : m_folder(std::move(folder)) {
    std::random_device random;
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
    AppendInteger(m_insertId, static_cast<std::int64_t>(++m_counter));
    return m_insertId;
}

std::ofstream* DeliveredEventLog::StreamFor(std::string_view endpoint) {
    if (auto it = m_streams.find(endpoint); it != m_streams.end()) return &it->second;
    if (m_failed || m_folder.empty()) return nullptr;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    std::ofstream stream(m_folder / (std::string(endpoint) + ".jsonl"), std::ios::app | std::ios::binary);
    if (!stream) {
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
    if (stream == nullptr) return m_line;
    m_line += "{\"insert_id\":";
    AppendString(m_line, insertId);
    m_line += ",\"time\":";
    AppendInteger(m_line, timeMs);
    m_line += ",\"event_type\":";
    AppendString(m_line, eventName);
    m_line += ",\"event_properties\":";
    AppendMap(m_line, eventData);
    m_line += ",\"user_properties\":";
    AppendMap(m_line, userData);
    m_line += "}\n";
    // One line at a time reaches the file whole: a reader never sees half an event.
    stream->write(m_line.data(), static_cast<std::streamsize>(m_line.size()));
    stream->flush();
    return m_line;
}

}  // namespace qmodules::analytics
