#pragma once
// Fixtures for the stored settings tests: a temporary data folder and a capture of the log.

#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <stdlib.h>

namespace storage_test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "daymerge-storage-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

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

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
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

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace storage_test
