#pragma once
// JSON texts written straight into a buffer, without temporaries (the module's hot paths).

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qmodules::analytics {

// Whether `text` is well-formed UTF-8 (the lines are read as UTF-8 JSON).
inline bool IsUtf8(std::string_view text) {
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
inline void AppendJsonString(std::string& out, std::string_view text) {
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
inline void AppendJsonDouble(std::string& out, double d) {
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

inline void AppendJsonInteger(std::string& out, std::int64_t n) {
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
    (void)error;
}

}  // namespace qmodules::analytics
