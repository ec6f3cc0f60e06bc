/*
 * Keeps the insets of a rectangle in step with the screen's safe area and leaves its placement to
 * the overrides of Prepare, UpdateLayoutTracker and UpdateAnchors. A changed setting or a signal
 * from the root canvas's detector only sets m_isDirty; the next LateUpdate then runs Layout, which
 * recomputes m_offset before applying it. Setup in OnEnable depends on the root canvas that Awake
 * looks for, and LateUpdate repeats the search while there is none.
 */
#include "qmodules/safearea/ASafeArea.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "qmodules/safearea/Utils.h"

namespace qmodules::safearea {

ASafeArea::SideFields ASafeArea::FieldsOf(Side side) {
    switch (side) {
        case Side::Left:
            return {m_hasLeftSafeArea, m_minLeftMargin, m_addLeftMargin};
        case Side::Right:
            return {m_hasRightSafeArea, m_minRightMargin, m_addRightMargin};
        case Side::Bottom:
            return {m_hasBottomSafeArea, m_minBottomMargin, m_addBottomMargin};
        case Side::Top:
            break;
    }
    return {m_hasTopSafeArea, m_minTopMargin, m_addTopMargin};
}

void ASafeArea::SetSide(Side side, bool hasSafeArea, float minMargin, float addMargin) {
    // The struct refers to the members themselves, so writing through this const copy changes the
    // component.
    const SideFields fields = FieldsOf(side);
    fields.has = hasSafeArea;
    // Written this way round, a NaN margin becomes 0 as well.
    fields.minMargin = minMargin > 0.0f ? minMargin : 0.0f;
    fields.addMargin = addMargin > 0.0f ? addMargin : 0.0f;
    SetDirty();
}

bool ASafeArea::HasSafeArea(Side side) const { return const_cast<ASafeArea*>(this)->FieldsOf(side).has; }
float ASafeArea::MinMargin(Side side) const { return const_cast<ASafeArea*>(this)->FieldsOf(side).minMargin; }
float ASafeArea::AddMargin(Side side) const { return const_cast<ASafeArea*>(this)->FieldsOf(side).addMargin; }

void ASafeArea::FindRootCanvas() {
    // Cleared first, so a search that fails leaves no canvas or detector from an earlier one.
    m_rootCanvas.Reset();
    m_changeDetector.Reset();
    auto* nearest = Object().GetComponentInParent<engine::ui::Canvas>(true);
    if (nearest == nullptr) return;
    engine::ui::Canvas* root = nearest;
    if (!nearest->IsRootCanvas()) {
        if (auto* rect = nearest->GetComponent<engine::ui::RectTransform>()) root = rect->GetCanvas();
    }
    if (root == nullptr) return;
    m_rootCanvas = root;
    m_changeDetector = &CanvasChangeDetector::GetDetector(*root);
}

void ASafeArea::Awake() {
    m_rectTransform = &engine::ui::RectTransform::GetOrAdd(Object());
    FindRootCanvas();
    if (m_rootCanvas) m_isDirty = true;
}

void ASafeArea::OnEnable() {
    CanvasChangeDetector* detector = m_changeDetector.Get();
    if (!m_rootCanvas || detector == nullptr) return;
    // The callback captures this, so OnDisable has to disconnect it.
    m_subscription = detector->OnChanged().Subscribe([this] { SetDirty(); });
    Prepare();
    UpdateLayoutTracker();
    Layout();
}

void ASafeArea::OnDisable() {
    if (!m_rootCanvas) return;
    m_subscription.Disconnect();
    m_tracker.Clear();
}

void ASafeArea::LateUpdate() {
    if (m_isDirty) {
        Layout();
        m_isDirty = false;
    }
    // Comes after the flag is cleared, so the mark set here survives: OnEnable lays out at once,
    // and the next LateUpdate does so again.
    if (!m_rootCanvas) {
        FindRootCanvas();
        if (m_rootCanvas) {
            m_isDirty = true;
            OnEnable();
        }
    }
}

void ASafeArea::Layout() {
    if (!IsActiveAndEnabled() || !m_rootCanvas || !m_rectTransform) return;
    CalculateOffsets();
    UpdateAnchors();
}

void ASafeArea::CalculateOffsets() {
    const SafeAreaOffsets screen = Utils::GetScaledSafeAreaOffsets(*m_rootCanvas, GetTransform());
    const auto inset = [](bool has, float fromScreen, float minMargin, float addMargin) {
        // The larger of inset and minimum counts, then the extra is added: minimum 40 and extra 5
        // give 45 for an inset of 30, and 65 for 60. With fromScreen as first argument, std::max
        // passes a NaN on to the check below.
        return has ? addMargin + std::max(fromScreen, minMargin) : 0.0f;
    };
    const SafeAreaOffsets result{inset(m_hasLeftSafeArea, screen.left, m_minLeftMargin, m_addLeftMargin),
                                 inset(m_hasRightSafeArea, screen.right, m_minRightMargin, m_addRightMargin),
                                 inset(m_hasBottomSafeArea, screen.bottom, m_minBottomMargin, m_addBottomMargin),
                                 inset(m_hasTopSafeArea, screen.top, m_minTopMargin, m_addTopMargin)};
    // A NaN on one side rejects all four, and the last good offsets stay in use.
    if (result.IsValid()) m_offset = result;
}

}  // namespace qmodules::safearea
