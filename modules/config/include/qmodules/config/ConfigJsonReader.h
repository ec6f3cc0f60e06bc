#pragma once
// Reading configuration JSON into typed fields, collecting every mismatch with its place.
//
// Sections: problems and syntax errors · the reading context · ReadJsonValue (one value of a
// known type) · JsonObjectReader (the fields of one object, with earlier key names).

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/resources/JsonText.h"
#include "qmodules/config/ConfigReadContext.h"
#include "qmodules/config/Duration.h"
#include "qmodules/config/Vec4.h"

namespace qmodules::config {

/// A JSON syntax error with its place in the text; configuration texts parse as every outside
/// JSON does (errors as values, nesting bounded).
using engine::JsonSyntaxError;
using engine::ParseJsonText;

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// "a string \"abc\"", "the number 1.5", "an object" … for messages.
std::string Describe(const nlohmann::json& json);
void AddMismatch(ConfigReadContext& context, const std::string& path, std::string_view expected,
                 const nlohmann::json& found);
/// Whole number in [least, most]; accepts a float without a fractional part.
bool ReadInteger(const nlohmann::json& json, std::int64_t least, std::int64_t most, std::int64_t& out,
                 ConfigReadContext& context, const std::string& path, std::string_view typeName);
bool ReadFloating(const nlohmann::json& json, bool single, double& out, ConfigReadContext& context,
                  const std::string& path);
}  // namespace detail

/// Reads one JSON value into `out`, whose C++ type says what the text must hold. A value of the
/// wrong kind is added to the context's issues at `path` and leaves `out` as it was.
/// Enumerations are read as their integer numbers, kept even when they are no member.
template <typename T>
void ReadJsonValue(const nlohmann::json& json, T& out, ConfigReadContext& context, const std::string& path);

/// Reads the fields of one JSON object. Keys that no field asks for are ignored; a field whose
/// key is missing keeps its value. With the context's `reportKeys`, both are reported when the
/// reader goes.
class JsonObjectReader {
public:
    JsonObjectReader(const nlohmann::json& object, ConfigReadContext& context, std::string path = {})
        : m_object(object), m_context(context), m_path(std::move(path)) {}
    JsonObjectReader(const JsonObjectReader&) = delete;
    JsonObjectReader& operator=(const JsonObjectReader&) = delete;
    ~JsonObjectReader() {
        if (m_context.reportKeys) ReportUnknownKeys();
    }

    /// Lets a record's field list drive the reader: visit("name", field).
    template <typename T>
    void operator()(std::string_view key, T& field) {
        Read(key, field);
    }

    template <typename T>
    void Read(std::string_view key, T& field) {
        ReadFirst({key}, field);
    }

    /// Reads the first key of `keys` that is present: the current name first, then earlier names
    /// of the same field that older texts still use.
    template <typename T>
    void ReadFirst(std::initializer_list<std::string_view> keys, T& field) {
        if (m_context.reportKeys) m_asked.insert(m_asked.end(), keys.begin(), keys.end());
        for (std::string_view key : keys) {
            auto it = m_object.find(key);
            if (it != m_object.end()) {
                ReadJsonValue(*it, field, m_context, PathOf(key));
                return;
            }
        }
        if (m_context.reportKeys && keys.size() > 0) {
            m_context.AddKeyIssue(PathOf(*keys.begin()),
                                  "missing key \"" + std::string(*keys.begin()) + "\": the field keeps its default");
        }
    }

    bool Has(std::string_view key) const { return m_object.contains(key); }
    const nlohmann::json& object() const { return m_object; }
    ConfigReadContext& context() const { return m_context; }
    std::string PathOf(std::string_view key) const {
        return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    }

private:
    void ReportUnknownKeys() const {
        if (!m_object.is_object()) return;
        for (const auto& [key, value] : m_object.items()) {
            if (std::find(m_asked.begin(), m_asked.end(), key) != m_asked.end()) continue;
            m_context.AddKeyIssue(PathOf(key),
                                  "unknown key \"" + key + "\": no field has this name, so its value is not read");
        }
    }

    const nlohmann::json& m_object;
    ConfigReadContext& m_context;
    std::string m_path;
    // Keys asked for so far, kept only with `reportKeys`; field names are literals that outlive it.
    std::vector<std::string_view> m_asked;
};

template <typename T>
void ReadJsonValue(const nlohmann::json& json, T& out, ConfigReadContext& context, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return detail::AddMismatch(context, path, "true or false", json);
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return detail::AddMismatch(context, path, "a text", json);
        out = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        std::int64_t value = 0;
        if (detail::ReadInteger(json, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), value, context,
                                path, "an enumeration number")) {
            out = static_cast<T>(static_cast<U>(value));
        }
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        std::int64_t value = 0;
        if (detail::ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value, context,
                                path, sizeof(T) == 4 ? "a 32-bit integer" : "a 64-bit integer")) {
            out = static_cast<T>(value);
        }
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        double value = 0.0;
        if (detail::ReadFloating(json, std::is_same_v<T, float>, value, context, path)) out = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, Duration>) {
        if (!json.is_object()) return detail::AddMismatch(context, path, "an object with \"secondsValue\"", json);
        JsonObjectReader(json, context, path).Read("secondsValue", out.secondsValue);
    } else if constexpr (std::is_same_v<T, engine::Vec2> || std::is_same_v<T, engine::Vec2Int>) {
        if (!json.is_object()) return detail::AddMismatch(context, path, "an object with \"x\" and \"y\"", json);
        JsonObjectReader reader(json, context, path);
        reader.Read("x", out.x);
        reader.Read("y", out.y);
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        if (!json.is_object()) return detail::AddMismatch(context, path, "an object with \"x\", \"y\" and \"z\"", json);
        JsonObjectReader reader(json, context, path);
        reader.Read("x", out.x);
        reader.Read("y", out.y);
        reader.Read("z", out.z);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        if (!json.is_object()) {
            return detail::AddMismatch(context, path, "an object with \"x\", \"y\", \"z\" and \"w\"", json);
        }
        JsonObjectReader reader(json, context, path);
        reader.Read("x", out.x);
        reader.Read("y", out.y);
        reader.Read("z", out.z);
        reader.Read("w", out.w);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!json.is_array()) return detail::AddMismatch(context, path, "a list", json);
        T values;
        values.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            ReadJsonValue(json[i], element, context, path + "[" + std::to_string(i) + "]");
            values.push_back(std::move(element));
        }
        out = std::move(values);
    } else if constexpr (JsonObjectReadable<T>) {
        if (!json.is_object()) return detail::AddMismatch(context, path, "an object", json);
        JsonObjectReader reader(json, context, path);
        out.ReadJson(reader);
    } else {
        static_assert(!sizeof(T), "no JSON reading for this field type");
    }
}

}  // namespace qmodules::config
