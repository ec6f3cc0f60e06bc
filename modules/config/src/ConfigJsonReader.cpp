#include "qmodules/config/ConfigJsonReader.h"

#include <cmath>

namespace qmodules::config {

namespace detail {

std::string Describe(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string: {
            std::string text = json.get<std::string>();
            if (text.size() > 40) text = text.substr(0, 37) + "...";
            return "the text \"" + text + "\"";
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + json.dump();
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        default:
            return "a value of another kind";
    }
}

void AddMismatch(ConfigReadContext& context, const std::string& path, std::string_view expected,
                 const nlohmann::json& found) {
    context.AddIssue(path, "expected " + std::string(expected) + ", found " + Describe(found));
}

bool ReadInteger(const nlohmann::json& json, std::int64_t least, std::int64_t most, std::int64_t& out,
                 ConfigReadContext& context, const std::string& path, std::string_view typeName) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(most)) {
            context.AddIssue(path, "the number " + json.dump() + " does not fit " + std::string(typeName));
            return false;
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < least || value > most) {
            context.AddIssue(path, "the number " + json.dump() + " does not fit " + std::string(typeName));
            return false;
        }
        out = value;
        return true;
    }
    if (json.is_number_float()) {
        const double value = json.get<double>();
        if (std::trunc(value) == value && value >= static_cast<double>(least) && value <= static_cast<double>(most)) {
            out = static_cast<std::int64_t>(value);
            return true;
        }
        context.AddIssue(path, "expected " + std::string(typeName) + ", found " + Describe(json));
        return false;
    }
    AddMismatch(context, path, typeName, json);
    return false;
}

bool ReadFloating(const nlohmann::json& json, bool single, double& out, ConfigReadContext& context,
                  const std::string& path) {
    if (!json.is_number()) {
        AddMismatch(context, path, "a number", json);
        return false;
    }
    const double value = json.get<double>();
    if (single && std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        context.AddIssue(path, "the number " + json.dump() + " does not fit a 32-bit float");
        return false;
    }
    out = value;
    return true;
}

}  // namespace detail
}  // namespace qmodules::config
