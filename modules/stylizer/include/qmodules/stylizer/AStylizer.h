#pragma once
// A component that applies one style to one target, and again whenever the style is replaced.

#include <concepts>
#include <memory>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/util/Signal.h"
#include "qmodules/stylizer/AStyle.h"

namespace qmodules::stylizer {

/// Holds a style of type T and writes it into its target through `ApplyStyle`.
///
/// Setting a style stores it; a style that is there is applied at once and then announced on
/// `OnStyleChanged`. Setting none (nullptr) leaves the target as it is and announces nothing.
template <typename T>
requires std::derived_from<T, AStyle>
class AStylizer : public engine::Component {
public:
    using StyleType = T;

    const std::shared_ptr<const T>& style() const { return m_style; }
    void style(std::shared_ptr<const T> value) {
        m_style = std::move(value);
        if (m_style == nullptr) return;
        ApplyStyle();
        m_onStyleChanged.Emit();
    }

    /// Called after a style has been applied. Main thread only, like every component.
    engine::Signal<>& OnStyleChanged() { return m_onStyleChanged; }

protected:
    AStylizer() = default;

    /// Writes `m_style` (never null here) into the target.
    virtual void ApplyStyle() = 0;

    std::shared_ptr<const T> m_style;

private:
    engine::Signal<> m_onStyleChanged;
};

}  // namespace qmodules::stylizer
