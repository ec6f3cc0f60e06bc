#pragma once
// Where reading a configuration is, and the problems found: what a record or a root needs to
// name without the JSON reader itself (`ConfigJsonReader.h` has that).

#include <string>
#include <utility>
#include <vector>

namespace qmodules::config {

/// One problem found while reading configuration JSON.
struct ConfigReadIssue {
    /// JSON key of the tab ("eventsSettings"); empty for the root's own fields.
    std::string tab;
    /// The record's id, or "#<index>" for a record without one.
    std::string recordId;
    /// Field path inside the record, such as "gridElementsPositions[2].Position.x".
    std::string field;
    std::string message;
};

/// Where reading currently is, and every problem found so far.
class ConfigReadContext {
public:
    std::string tab;
    std::string recordId;
    std::vector<ConfigReadIssue> issues;

    /// When set, every object read also reports, into `keyIssues`, the keys no field reads and
    /// the keys of fields that are missing (the game reads on without them: a missing key keeps
    /// its field's default, an unknown one is ignored). For the configuration checker.
    bool reportKeys = false;
    std::vector<ConfigReadIssue> keyIssues;

    void AddIssue(std::string field, std::string message) {
        issues.push_back({tab, recordId, std::move(field), std::move(message)});
    }
    void AddKeyIssue(std::string field, std::string message) {
        keyIssues.push_back({tab, recordId, std::move(field), std::move(message)});
    }
};

class JsonObjectReader;

/// A type read from a JSON object field by field: it has `void ReadJson(JsonObjectReader&)`.
template <typename T>
concept JsonObjectReadable = requires(T& value, JsonObjectReader& reader) {
    value.ReadJson(reader);
};

}  // namespace qmodules::config
