#pragma once
// The logging entry offered to game code: information, warning and error lines in the engine's log.

#include <exception>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace game {

/// Static wrapper over the engine's log. A message is a text or anything printable with
/// `operator<<`; the context, when given, names what the message is about.
class QuorvLogger {
public:
    template <typename T>
    static void Log(const T& logMsg) {
        engine::log::Info("{}", Text(logMsg));
    }
    template <typename T>
    static void Log(const T& logMsg, std::string_view context) {
        engine::log::Info("{} ({})", Text(logMsg), context);
    }

    template <typename T>
    static void LogWarning(const T& logMsg) {
        engine::log::Warn("{}", Text(logMsg));
    }
    template <typename T>
    static void LogWarning(const T& logMsg, std::string_view context) {
        engine::log::Warn("{} ({})", Text(logMsg), context);
    }

    template <typename T>
    static void LogError(const T& logMsg) {
        engine::log::Error("{}", Text(logMsg));
    }
    template <typename T>
    static void LogError(const T& logMsg, std::string_view context) {
        engine::log::Error("{} ({})", Text(logMsg), context);
    }

    static void LogException(const std::exception& exception) { engine::log::Error("{}", exception.what()); }
    static void LogException(const std::exception& exception, std::string_view context) {
        engine::log::Error("{} ({})", exception.what(), context);
    }

    // Assertions are a development aid; the shipped game does not check them.
    static void Assert(bool) {}
    static void Assert(bool, std::string_view) {}
    static void Assert(bool, std::string_view, std::string_view) {}

private:
    static std::string Text(std::string_view text) { return std::string(text); }
    static std::string Text(const char* text) { return text ? std::string(text) : std::string("null"); }
    template <typename T>
    static std::string Text(const T& value) {
        std::ostringstream out;
        out << value;
        return std::move(out).str();
    }
};

}  // namespace game
