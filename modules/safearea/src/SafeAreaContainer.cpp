/*
 * Pins a rectangle to its parent's corners and turns the insets computed by the base class into
 * corner offsets.
 */
#include "qmodules/safearea/SafeAreaContainer.h"

#include "engine/ui/LayoutRebuilder.h"

namespace qmodules::safearea {

void SafeAreaContainer::Prepare() {
    if (auto* rect = m_rectTransform.Get()) rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
}

void SafeAreaContainer::UpdateLayoutTracker() {
    m_tracker.Clear();
    if (auto* rect = m_rectTransform.Get()) {
        m_tracker.Add(*rect, DrivenProperties::SizeDelta | DrivenProperties::AnchorMin | DrivenProperties::AnchorMax |
                                 DrivenProperties::Rotation | DrivenProperties::AnchoredPosition |
                                 DrivenProperties::Pivot);
    }
}

void SafeAreaContainer::UpdateAnchors() {
    auto* rect = m_rectTransform.Get();
    if (rect == nullptr) return;
    rect->SetOffsetMin({m_offset.left, m_offset.bottom});
    // Offsets are measured from the upper right anchor and grow outward, so insets are negated: a
    // top inset of 45 becomes -45 and pulls the edge down.
    rect->SetOffsetMax({-m_offset.right, -m_offset.top});
    engine::ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace qmodules::safearea
