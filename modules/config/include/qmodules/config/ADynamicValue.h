#pragma once
// A field of a component or settings asset that may take its value from elsewhere at run time.

#include <string>
#include <string_view>
#include <utility>

namespace qmodules::config {

/// An authored default with an optional run-time source: `value()` is the source's answer when
/// the value is marked dynamic and the source answers, otherwise the default.
template <typename T>
class ADynamicValue {
public:
    virtual ~ADynamicValue() = default;

    T value() const {
        if (m_isDynamicValid) {
            T dynamicValue{};
            if (TryGetValue(m_dynamicId, dynamicValue)) return dynamicValue;
        }
        return m_defaultValue;
    }
    operator T() const { return value(); }

    /// Asks the run-time source; false (and T's default) when it has no value.
    virtual bool TryGetValue(std::string_view dynamicId, T& value) const = 0;

    const T& defaultValue() const { return m_defaultValue; }
    const std::string& dynamicId() const { return m_dynamicId; }
    bool isDynamicValid() const { return m_isDynamicValid; }
    bool isDynamic() const { return m_isDynamic; }

protected:
    ADynamicValue() = default;
    explicit ADynamicValue(T defaultValue) : m_defaultValue(std::move(defaultValue)) {}
    ADynamicValue(T defaultValue, std::string dynamicId)
        : m_defaultValue(std::move(defaultValue)),
          m_dynamicId(std::move(dynamicId)),
          m_isDynamicValid(true),
          m_isDynamic(true) {}
    ADynamicValue(const ADynamicValue&) = default;
    ADynamicValue& operator=(const ADynamicValue&) = default;

    T m_defaultValue{};
    std::string m_dynamicId;
    /// Only when true is the run-time source asked at all.
    bool m_isDynamicValid = false;
    /// Kept for the authoring tools.
    bool m_isDynamic = false;
};

}  // namespace qmodules::config
