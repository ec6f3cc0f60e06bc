#pragma once
// What a generated record class needs besides its field list: reading, and building its map.
// The JSON reader is not included: `ConfigTab.h` reads tabs of records, for the files that do.

#include <any>
#include <string>
#include <string_view>

#include "qmodules/config/ABaseConfigClass.h"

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

    /// Reads "id" and every field present in the object (`reader` is a `JsonObjectReader`).
    template <typename Reader>
    void ReadJson(Reader& reader) {
        reader.Read("id", id);
        Derived::VisitFields(static_cast<Derived&>(*this), reader);
    }
};

}  // namespace qmodules::config
