#pragma once
// Base of every configuration record (one row of a tab), with its typed field lookup.

#include <any>
#include <string>
#include <string_view>

#include "qmodules/config/StringMap.h"

namespace qmodules::config {

/// One row of a configuration tab. After reading, the concrete record fills `dict` with one entry
/// per field, keyed by the field's JSON name and holding the value with its exact C++ type.
class ABaseConfigClass {
public:
    /// The row's key within its tab.
    std::string id;

    virtual ~ABaseConfigClass() = default;

    virtual void OnBeforeSerialize() {}
    /// Builds `dict` from the fields just read.
    virtual void OnAfterDeserialize() = 0;

    /// True and the stored value when `dict` holds fieldName with a value of exactly type T (an
    /// integer field read as a float does not match); otherwise false and T's default.
    template <typename T>
    bool TryGetValue(std::string_view fieldName, T& value) const {
        auto it = dict.find(fieldName);
        if (it != dict.end()) {
            if (const T* stored = std::any_cast<T>(&it->second)) {
                value = *stored;
                return true;
            }
        }
        value = T{};
        return false;
    }

protected:
    ABaseConfigClass() = default;
    ABaseConfigClass(const ABaseConfigClass&) = default;
    ABaseConfigClass& operator=(const ABaseConfigClass&) = default;
    ABaseConfigClass(ABaseConfigClass&&) = default;
    ABaseConfigClass& operator=(ABaseConfigClass&&) = default;

    /// Field name → value; not read from JSON, built by OnAfterDeserialize.
    StringMap<std::any> dict;
};

}  // namespace qmodules::config
