#pragma once
// A configuration-bound value: one field of the current configuration, with an authored default.

#include <string>
#include <string_view>
#include <utility>

#include "qmodules/config/AConfigData.h"
#include "qmodules/config/ADynamicValue.h"
#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

/// Takes its value from (m_tab, m_id, m_field) of the current configuration. The first lookup
/// that succeeds is kept for the life of the value, even if another configuration becomes
/// current later; lookups that fail are not kept, so the next read tries again.
template <typename T>
class AGameConfigValue : public ADynamicValue<T> {
public:
    AGameConfigValue() = default;
    /// A value that is always the default.
    explicit AGameConfigValue(T defaultValue) : ADynamicValue<T>(std::move(defaultValue)) {}
    /// A value bound to a field of the configuration (tab is a record class name).
    AGameConfigValue(T defaultValue, std::string tab, std::string id, std::string field)
        : ADynamicValue<T>(std::move(defaultValue), tab + "." + id + "." + field),
          m_tab(std::move(tab)),
          m_id(std::move(id)),
          m_field(std::move(field)) {}

    /// The dynamic id is not used: the place is m_tab, m_id and m_field.
    bool TryGetValue(std::string_view /*dynamicId*/, T& value) const override {
        if (m_hasValue) {
            value = m_value;
            return true;
        }
        if (AConfigData::TryGetValue(m_tab, m_id, m_field, value)) {
            m_value = value;
            m_hasValue = true;
            return true;
        }
        value = T{};
        return false;
    }

    /// Reads the authored fields of a settings asset: "m_defaultValue", "m_dynamicId",
    /// "m_isDynamicValid", "m_isDynamic", "m_tab", "m_id", "m_field".
    void ReadJson(JsonObjectReader& reader) {
        reader.Read("m_defaultValue", this->m_defaultValue);
        reader.Read("m_dynamicId", this->m_dynamicId);
        reader.Read("m_isDynamicValid", this->m_isDynamicValid);
        reader.Read("m_isDynamic", this->m_isDynamic);
        reader.Read("m_tab", m_tab);
        reader.Read("m_id", m_id);
        reader.Read("m_field", m_field);
        m_hasValue = false;
    }

    const std::string& tab() const { return m_tab; }
    const std::string& id() const { return m_id; }
    const std::string& field() const { return m_field; }

protected:
    std::string m_tab;
    std::string m_id;
    std::string m_field;

private:
    // Run-time cache, not authored.
    mutable T m_value{};
    mutable bool m_hasValue = false;
};

}  // namespace qmodules::config
