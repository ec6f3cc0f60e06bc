#pragma once
// Reading a tab of configuration records from the root object of a configuration text.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "qmodules/config/ConfigJsonReader.h"
#include "qmodules/config/ConfigRecord.h"

namespace qmodules::config {

/// Reads the array under `key` of the root object into `records`, each record read and its map
/// built. A missing key leaves the list empty; anything but a list of objects is an issue.
template <typename R>
void ReadConfigTab(const nlohmann::json& root, std::string_view key, std::vector<R>& records,
                   ConfigReadContext& context) {
    records.clear();
    auto it = root.find(key);
    if (it == root.end()) return;
    context.tab = std::string(key);
    context.recordId.clear();
    if (!it->is_array()) {
        detail::AddMismatch(context, {}, "a list of records", *it);
        context.tab.clear();
        return;
    }
    records.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& element = (*it)[i];
        auto idIt = element.is_object() ? element.find("id") : element.end();
        context.recordId = (element.is_object() && idIt != element.end() && idIt->is_string() &&
                            !idIt->get_ref<const std::string&>().empty())
                               ? idIt->get<std::string>()
                               : "#" + std::to_string(i);
        if (!element.is_object()) {
            detail::AddMismatch(context, {}, "a record object", element);
            continue;
        }
        R record;
        JsonObjectReader reader(element, context);
        record.ReadJson(reader);
        record.OnAfterDeserialize();
        records.push_back(std::move(record));
    }
    context.tab.clear();
    context.recordId.clear();
}

}  // namespace qmodules::config
