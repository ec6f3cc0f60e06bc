/*
 * Registers enabled groups, requests a layout when a setting changes, and gives subclasses
 * BeginArrange, to call first, and PlaceChild for each child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "ui/UiTree.h"

namespace engine::ui {

void LayoutGroup::SetPadding(Padding padding) {
    m_padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::OnEnable() {
    detail::UiTree::AddGroup(*this);
    SetDirty();
}

void LayoutGroup::OnDisable() { detail::UiTree::RemoveGroup(*this); }

void LayoutGroup::SetDirty() {
    if (auto* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

Vec2 LayoutGroup::BeginArrange() {
    const auto* rect = GetComponent<RectTransform>();
    // LayoutRebuilder compares this with the current size to notice a resize, so each arrangement
    // has to record it.
    m_arrangedSize = rect != nullptr ? rect->Size() : Vec2{};
    return m_arrangedSize;
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float yFromTop, float width, float height) {
    const Vec2 pivot = child.Pivot();
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta({width, height});
    // Anchored to the parent's top left with y up, so depth is negative: x 10, top 20, size 100 by
    // 40 and pivot 0.5 give (60, -40).
    child.SetAnchoredPosition({x + pivot.x * width, -(yFromTop + (1.0f - pivot.y) * height)});
}

}  // namespace engine::ui
