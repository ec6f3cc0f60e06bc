#pragma once
// Turns a configuration text into a root object, and says precisely what was wrong with it.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "qmodules/config/AConfigData.h"
#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

/// Everything wrong with one configuration text: a syntax error, or the fields that could not
/// be read (values of the wrong kind, a root that is not an object).
struct ConfigTextError {
    std::optional<JsonSyntaxError> syntax;
    std::vector<ConfigReadIssue> issues;
    /// Unknown and missing keys, at every depth; only when asked for (they do not stop a load).
    std::vector<ConfigReadIssue> keyIssues;

    bool Empty() const { return !syntax && issues.empty(); }
    /// One line for a log: the syntax error with its line and column, or the number of issues
    /// and the first one with its tab, record and field.
    std::string Describe() const;
};

/// Reads a root of type T from the text without making it current. Answers nullptr when the text
/// is not JSON or not an object; otherwise the root, with every field that could be read, and
/// `error` listing the ones that could not; with `reportKeys` also the unknown and missing keys
/// of every object read (`error.keyIssues`).
template <typename T>
requires std::derived_from<T, AConfigData> && std::default_initializable<T> std::unique_ptr<T> ReadConfigJson(
    std::string_view text, ConfigTextError& error, bool reportKeys = false) {
    nlohmann::json json;
    if (auto syntax = ParseJsonText(text, json)) {
        error.syntax = std::move(syntax);
        return nullptr;
    }
    ConfigReadContext context;
    context.reportKeys = reportKeys;
    if (!json.is_object()) {
        context.AddIssue({}, "the configuration must be one JSON object, found " + detail::Describe(json));
        error.issues = std::move(context.issues);
        return nullptr;
    }
    auto root = std::make_unique<T>();
    root->ReadJson(json, context);
    error.issues = std::move(context.issues);
    error.keyIssues = std::move(context.keyIssues);
    return root;
}

/// Reads a root of type T from the text; when the text has no problem at all the root becomes
/// the current configuration and is returned. Otherwise nullptr, with `error` filled when given.
template <typename T>
requires std::derived_from<T, AConfigData> && std::default_initializable<T> std::unique_ptr<T> ReadConfigData(
    std::string_view text, ConfigTextError* error = nullptr) {
    ConfigTextError local;
    ConfigTextError& problems = error ? *error : local;
    problems = {};
    auto root = ReadConfigJson<T>(text, problems);
    if (!root || !problems.Empty()) return nullptr;
    root->OnAfterDeserialize();
    return root;
}

}  // namespace qmodules::config
