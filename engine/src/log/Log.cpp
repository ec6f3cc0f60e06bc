/*
 * Sends log messages to one shared spdlog logger that writes to stderr. Write, SetLevel and
 * Enabled translate the engine's level and go through Get, which builds the logger on first use.
 * Messages that pass the level check reach sink_it_, where control characters are escaped before
 * the sink formats the line.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include "engine/log/LogSinks.h"

namespace engine::log {
namespace {

// Replaces control characters in every message by visible escapes before any sink sees it, so
// outside text (a URL, a file name, a stored value) can neither split a line nor move the
// terminal's cursor.
class EscapingLogger final : public spdlog::logger {
public:
    using spdlog::logger::logger;

protected:
    // The payload is only a view, so escaped must outlive the base call. The pattern is applied
    // later, in the sink, so its line ends and colour codes are not escaped.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const std::string_view payload(msg.payload.data(), msg.payload.size());
        std::string escaped;
        if (!EscapeControlCharacters(payload, escaped)) return spdlog::logger::sink_it_(msg);
        spdlog::details::log_msg copy = msg;
        copy.payload = spdlog::string_view_t(escaped.data(), escaped.size());
        spdlog::logger::sink_it_(copy);
    }
};

spdlog::level::level_enum ToSpdlog(Level level) {
    switch (level) {
        case Level::Trace:
            return spdlog::level::trace;
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Critical:
            return spdlog::level::critical;
        case Level::Off:
            break;
    }
    // Off and values outside the enum both end here.
    return spdlog::level::off;
}

}  // namespace

// Returns false and leaves out untouched when there is nothing to escape, which spares ordinary
// messages a copy. Bytes from 0x80 up pass through, so UTF-8 text stays whole.
bool EscapeControlCharacters(std::string_view text, std::string& out) {
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    std::size_t i = 0;
    while (i < text.size() && !isControl(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return false;
    out.assign(text.substr(0, i));
    static constexpr char HEX[] = "0123456789abcdef";
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!isControl(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // High digit first: 0x1b gives 1 and b, written as \x1b.
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xf]);
        }
    }
    return true;
}

// A function-local static, so logging already works during static initialisation and concurrent
// first calls build just one logger.
spdlog::logger& Get() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<EscapingLogger>("daymerge", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}

void SetLevel(Level level) { Get().set_level(ToSpdlog(level)); }

bool Enabled(Level level) { return Get().should_log(ToSpdlog(level)); }

void Write(Level level, std::string_view message) { Get().log(ToSpdlog(level), message); }

}  // namespace engine::log
