#pragma once
// What a generated record class needs besides its field list: reading, and building its map.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "qmodules/config/ABaseConfigClass.h"
#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

/// Base of a concrete record. Derived lists its fields once, in declaration order:
///
///     template <typename Self, typename Visit>
///     static void VisitFields(Self& self, Visit&& visit) { visit("initialEnergy", self.initialEnergy); … }
///
/// and that list drives both the JSON reading and the field map.
template <typename Derived>
class ConfigRecord : public ABaseConfigClass {
public:
    void OnAfterDeserialize() override {
        dict.clear();
        Derived::VisitFields(static_cast<Derived&>(*this), [this](std::string_view name, const auto& field) {
            dict.insert_or_assign(std::string(name), std::any(field));
        });
    }

    /// Reads "id" and every field present in the object.
    void ReadJson(JsonObjectReader& reader) {
        reader.Read("id", id);
        Derived::VisitFields(static_cast<Derived&>(*this), reader);
    }
};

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
