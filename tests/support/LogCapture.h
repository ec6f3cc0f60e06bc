/*
 * Hooks a sink of its own into the engine's log and collects the text that arrives there until the
 * object goes away. The destructor takes out that same sink and leaves the others in place. A copy
 * would share the sink, and the first of the two to go would unhook it for both, so copying is
 * barred.
 */
#pragma once
// What the engine's log says during a test.

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogSinks.h"

namespace engine::test {

/// Lines of warning level or above written to the engine's log while it lives.
class LogCapture {
public:
    LogCapture() : m_sink(std::make_shared<Sink>()) { engine::log::Get().sinks().push_back(m_sink); }
    ~LogCapture() {
        auto& sinks = engine::log::Get().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(m_sink->linesMutex);
        return m_sink->lines;
    }

    /// Whether a line holds every one of `parts`.
    bool Has(std::initializer_list<std::string_view> parts) const {
        // `Lines` hands back a copy, so no lock is held during the search. The parts must all be
        // in one line, in any order; an empty list matches as soon as there is a line.
        for (const std::string& line : Lines()) {
            if (std::all_of(parts.begin(), parts.end(),
                            [&line](std::string_view part) { return line.find(part) != std::string::npos; })) {
                return true;
            }
        }
        return false;
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        // spdlog holds the base class's mutex around `sink_it_`; this second one lets `Lines` read
        // while another thread logs.
        mutable std::mutex linesMutex;
        std::vector<std::string> lines;

        void sink_it_(const spdlog::details::log_msg& message) override {
            if (message.level < spdlog::level::warn) return;
            std::lock_guard lock(linesMutex);
            lines.emplace_back(message.payload.data(), message.payload.size());
        }
        void flush_() override {}
    };
    std::shared_ptr<Sink> m_sink;
};

}  // namespace engine::test
