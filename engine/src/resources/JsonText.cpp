#include "engine/resources/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Checks a text without building anything: nesting depth, and the place of the first error,
// which the library's own exceptions give for syntax errors but not for numbers out of range.
class CheckingSax : public nlohmann::json_sax<nlohmann::json> {
public:
    // The library's error number for a number no double holds.
    static constexpr int NUMBER_OVERFLOW = 406;

    explicit CheckingSax(std::size_t maxDepth) : m_maxDepth(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override {
        // `position` counts the characters read. A syntax error is placed on the character it
        // stopped at; a number out of range on the number's first digit.
        const std::size_t consumed = error.id == NUMBER_OVERFLOW ? lastToken.size() : 1;
        errorAt = position >= consumed ? position - consumed : 0;
        message = error.what();
        return false;
    }

    bool tooDeep = false;
    std::size_t depth = 0;
    std::optional<std::size_t> errorAt;
    std::string message;

private:
    bool Enter() {
        if (++depth <= m_maxDepth) return true;
        tooDeep = true;
        return false;
    }
    bool Leave() {
        --depth;
        return true;
    }

    std::size_t m_maxDepth;
};

// The library's "[json.exception.parse_error.101] parse error at line 3, column 7: " prefix
// goes: the place is reported in line and column of our own.
std::string WithoutLibraryPrefix(std::string message) {
    if (message.rfind("[json.", 0) == 0) {
        if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    }
    if (message.rfind("parse error", 0) == 0) {
        if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    }
    // The library quotes the token it stopped at, which may be a text or a number of any length.
    constexpr std::size_t MAX_MESSAGE = 160;
    if (message.size() > MAX_MESSAGE) message = message.substr(0, MAX_MESSAGE - 3) + "...";
    return message;
}

JsonSyntaxError ErrorAt(std::string_view text, std::size_t offset, std::string message) {
    offset = std::min(offset, text.size());
    JsonSyntaxError error;
    error.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            lineStart = i + 1;
        }
    }
    error.column = offset - lineStart + 1;
    error.message = std::move(message);
    return error;
}

// Where the token that opened the level past the limit is: the last '{' or '[' read.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth) {
    std::size_t level = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) return i;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

}  // namespace

std::string JsonSyntaxError::Describe() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::optional<JsonSyntaxError> ParseJsonText(std::string_view text, nlohmann::json& out, std::size_t maxDepth) {
    CheckingSax check(maxDepth);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json,
                                   /*strict=*/true, /*ignore_comments=*/false)) {
        if (check.tooDeep) {
            return ErrorAt(text, OffsetOfDepth(text, maxDepth + 1),
                           "nested deeper than " + std::to_string(maxDepth) + " levels of objects and lists");
        }
        return ErrorAt(text, check.errorAt.value_or(0), WithoutLibraryPrefix(check.message));
    }
    // The text is known to be good now, so this parse neither fails nor throws.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    return std::nullopt;
}

std::string JsonKindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        default:
            return "a value of another kind";
    }
}

}  // namespace engine
