#pragma once
// Reads a tracker's user data from the stored settings, or starts a fresh record.

#include <concepts>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/StoredSettings.h"
#include "qmodules/analytics/AUserData.h"

namespace qmodules::analytics {

/// Loads user-data records from `engine::StoredSettings::Default()`.
class UserDataLoader {
public:
    /// The record stored under the key when its text parses and the record is valid; otherwise a
    /// fresh record, initialised and saved under the key (so an unusable stored text is replaced).
    template <typename T>
    requires std::derived_from<T, AUserData> && std::default_initializable<T>
    static T Load(std::string_view storedSettingsKey) {
        const std::string text = engine::StoredSettings::Default().GetString(storedSettingsKey);
        if (!text.empty()) {
            T record;
            if (TryRead(text, record) && record.IsValid()) return record;
        }
        return CreateNew<T>(storedSettingsKey);
    }

private:
    template <typename T>
    static T CreateNew(std::string_view storedSettingsKey) {
        T record;
        record.InitializeUserData();
        record.storedSettingsKey = std::string(storedSettingsKey);
        record.Save();
        return record;
    }

    /// False when the text is not JSON, not an object, or holds a field of the wrong kind.
    static bool TryRead(const std::string& text, AUserData& record);
};

}  // namespace qmodules::analytics
