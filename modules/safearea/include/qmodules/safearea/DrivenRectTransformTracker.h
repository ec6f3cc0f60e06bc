#pragma once
// A record of which rectangle values a component drives, so that nobody else should set them.

#include <cstdint>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace qmodules::safearea {

/// Rectangle values that a layout component may take over.
enum class DrivenProperties : std::uint32_t {
    None = 0,
    AnchoredPosition = 1u << 0,
    SizeDelta = 1u << 1,
    AnchorMin = 1u << 2,
    AnchorMax = 1u << 3,
    Rotation = 1u << 4,
    Pivot = 1u << 5,
};

constexpr DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(DrivenProperties set, DrivenProperties wanted) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(wanted)) == static_cast<std::uint32_t>(wanted);
}

/// Which values of which rectangle are driven. The engine has no editor to lock them in, so the
/// record is what tools and tests read to know that a container owns its rectangle's layout.
class DrivenRectTransformTracker {
public:
    void Add(engine::ui::RectTransform& rect, DrivenProperties properties) {
        if (m_rect.Get() != &rect) m_properties = DrivenProperties::None;
        m_rect = &rect;
        m_properties = m_properties | properties;
    }
    /// Releases everything.
    void Clear() {
        m_rect.Reset();
        m_properties = DrivenProperties::None;
    }

    engine::ui::RectTransform* Rect() const { return m_rect.Get(); }
    DrivenProperties Properties() const { return m_rect ? m_properties : DrivenProperties::None; }

private:
    engine::Ref<engine::ui::RectTransform> m_rect;
    DrivenProperties m_properties = DrivenProperties::None;
};

}  // namespace qmodules::safearea
