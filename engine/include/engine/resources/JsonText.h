#pragma once
// Parsing JSON text from outside the program: every error as a value with its line and column,
// nesting bounded, and values described by kind so that no message or log line repeats them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Deepest nesting of objects and lists a JSON text may have. Our own texts stay below 10; the
/// bound keeps a hostile text from costing stack in whatever walks the parsed value.
inline constexpr std::size_t MAX_JSON_DEPTH = 64;

/// Why a text is not JSON, with its place (both counted from 1).
struct JsonSyntaxError {
    std::size_t line = 0;
    std::size_t column = 0;
    std::string message;

    /// "line 3, column 7: <message>".
    std::string Describe() const;
};

/// Parses `text` into `out`. Answers the error, and leaves `out` alone, when the text is not
/// JSON, holds a number no double can hold, or nests deeper than `maxDepth`. Never throws.
std::optional<JsonSyntaxError> ParseJsonText(std::string_view text, nlohmann::json& out,
                                             std::size_t maxDepth = MAX_JSON_DEPTH);

/// "an object", "a list", "a text", "a number", "true or false", "null": what a value is, for
/// messages that must not repeat outside text of any size.
std::string JsonKindOf(const nlohmann::json& value);

}  // namespace engine
