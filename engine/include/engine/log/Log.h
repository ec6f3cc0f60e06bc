#pragma once
// The engine's log: spdlog with one named logger, quiet by default in tests.

#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

namespace engine::log {

/// The engine's logger ("daymerge"); created on first use, writing to standard error.
spdlog::logger& Get();

/// Writes `text` to `out` with control characters escaped ("\n", "\x1b"); answers false, leaving
/// `out` alone, when `text` has none. Every line of the log goes through it.
bool EscapeControlCharacters(std::string_view text, std::string& out);

/// Sets the lowest level that is written.
void SetLevel(spdlog::level::level_enum level);

template <typename... Args>
void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().info(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().error(fmt, std::forward<Args>(args)...);
}
template <typename... Args>
void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    Get().debug(fmt, std::forward<Args>(args)...);
}

}  // namespace engine::log
