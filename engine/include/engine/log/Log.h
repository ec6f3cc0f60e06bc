#pragma once
// The engine's log: one named logger writing to standard error, quiet by default in tests.
//
//     engine::log::Warn("font {} is not packaged; using {}", name, path.string());
//
// The messages are formatted with {fmt} where they are written; the logger behind them (spdlog)
// stays out of this header. `engine/log/LogSinks.h` reaches it, for code that adds a sink.

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace engine::log {

/// Writes `text` to `out` with control characters escaped ("\n", "\x1b"); answers false, leaving
/// `out` alone, when `text` has none. Every line of the log goes through it.
bool EscapeControlCharacters(std::string_view text, std::string& out);

/// The levels, lowest first.
enum class Level { Trace, Debug, Info, Warn, Error, Critical, Off };

/// Sets the lowest level that is written.
void SetLevel(Level level);
/// Whether a message of this level is written.
bool Enabled(Level level);
/// Writes a message that is already formatted.
void Write(Level level, std::string_view message);

template <typename... Args>
void Write(Level level, fmt::format_string<Args...> format, Args&&... args) {
    if (Enabled(level)) Write(level, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warn, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Debug, format, std::forward<Args>(args)...);
}

}  // namespace engine::log
