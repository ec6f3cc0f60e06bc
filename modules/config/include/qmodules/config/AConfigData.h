#pragma once
// Base of the configuration root, the process-wide current configuration and its typed lookup.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "qmodules/config/ABaseConfigClass.h"
#include "qmodules/config/ConfigReadContext.h"

namespace qmodules::config {

/// The root of a configuration tree: one list of records per tab. The root most recently read
/// from JSON is the current configuration, which the static TryGetValue reads. A root stops being
/// current when it is destroyed (then there is none until the next one is read).
class AConfigData {
public:
    /// Name of the variant this configuration was made for.
    std::string variant;

    virtual ~AConfigData();

    virtual void OnBeforeSerialize() {}
    /// Makes this root the current configuration; the reader calls it once reading has finished.
    virtual void OnAfterDeserialize();

    /// Reads the root's fields from the JSON object; the concrete root adds its tabs.
    virtual void ReadJson(const nlohmann::json& root, ConfigReadContext& context);

    /// The value of (tab, itemId, field) in the current configuration: false and T's default
    /// when there is none, or when the tab (a record class name such as "Settings"), the record,
    /// the field or a value of exactly type T is missing. Never throws.
    template <typename T>
    static bool TryGetValue(std::string_view tab, std::string_view itemId, std::string_view field, T& value) {
        if (!m_hasInstance || m_instance == nullptr) {
            value = T{};
            return false;
        }
        return m_instance->InternalTryGetValue(tab, itemId, field, value);
    }

    /// The same with "Tab.itemId.field"; parts after the third are ignored, fewer than three
    /// parts give false.
    template <typename T>
    static bool TryGetValue(std::string_view fullPath, T& value) {
        std::string_view parts[3];
        if (!SplitPath(fullPath, parts)) {
            value = T{};
            return false;
        }
        return TryGetValue(parts[0], parts[1], parts[2], value);
    }

    /// Typed lookup in this root (see TryGetValue).
    template <typename T>
    bool InternalTryGetValue(std::string_view tab, std::string_view itemId, std::string_view field, T& value) const {
        try {
            if (const ABaseConfigClass* record = InternalGetRecord(tab, itemId))
                return record->TryGetValue(field, value);
        } catch (...) {
            // A lookup reports failure, never an error.
        }
        value = T{};
        return false;
    }

    /// The current configuration, or nullptr before any root has been read.
    static const AConfigData* Current() { return m_hasInstance ? m_instance : nullptr; }

protected:
    AConfigData() = default;
    AConfigData(const AConfigData&) = default;
    AConfigData& operator=(const AConfigData&) = default;

    /// The record of the tab (named by its record class) with this id, or nullptr.
    virtual const ABaseConfigClass* InternalGetRecord(std::string_view tab, std::string_view itemId) const = 0;

private:
    static bool SplitPath(std::string_view fullPath, std::string_view (&parts)[3]);

    static inline AConfigData* m_instance = nullptr;
    static inline bool m_hasInstance = false;
};

}  // namespace qmodules::config
