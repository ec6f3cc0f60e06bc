/*
 * Works out a rectangle from anchors, pivot, position and size relative to the nearest ancestor
 * that has a transform. Setters store values and mark the cache dirty, and Resolve computes on
 * demand, climbing to the root first. Changes that can affect size also ask LayoutRebuilder for a
 * layout. Canvas and screen queries map the result through UiTree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/UiTree.h"

namespace engine::ui {

RectTransform& RectTransform::Create(std::string name, SceneObject& parent) {
    return parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
}

RectTransform& RectTransform::GetOrAdd(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SizeChanged() {
    m_dirty = true;
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    m_anchorMin = anchor;
    SizeChanged();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    m_anchorMax = anchor;
    SizeChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    SizeChanged();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_pivot = pivot;
    // A group places its children by their pivots: it has to place this one again.
    SizeChanged();
}

// Moving changes no size, so no layout is requested; inside a group the new place lasts until the
// group next arranges.
void RectTransform::SetAnchoredPosition(Vec2 position) {
    m_anchoredPosition = position;
    m_dirty = true;
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    m_sizeDelta = sizeDelta;
    SizeChanged();
}

// Distance from the lower-left anchor to the lower-left corner: position 10, size delta 100 and
// pivot 0.5 give -40, and OffsetMax gives 60.
Vec2 RectTransform::OffsetMin() const {
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x, m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {m_anchoredPosition.x + m_sizeDelta.x * (1.0f - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    // The upper-right corner stays where it is.
    const Vec2 change = offset - OffsetMin();
    // With position 10, size delta 100 and pivot 0.5, raising the offset from -40 to -20 makes the
    // size 80 and the position 20, so the upper offset is still 60.
    m_sizeDelta -= change;
    m_anchoredPosition += Vec2{change.x * (1.0f - m_pivot.x), change.y * (1.0f - m_pivot.y)};
    SizeChanged();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    // The lower-left corner stays where it is.
    const Vec2 change = offset - OffsetMax();
    m_sizeDelta += change;
    m_anchoredPosition += Vec2{change.x * m_pivot.x, change.y * m_pivot.y};
    SizeChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent != nullptr ? parent->Size() : Vec2{};
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    SizeChanged();
}

void RectTransform::StretchToParent(Vec2 insetMin, Vec2 insetMax) {
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    // With anchors at the corners the offsets are the insets: lower-left inwards is positive,
    // upper-right inwards negative.
    m_sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
    // Solves OffsetMin for the position: insets 10 and 20 with pivot 0.5 give a delta of -30 and a
    // position of -5.
    m_anchoredPosition = {insetMin.x + m_sizeDelta.x * m_pivot.x, insetMin.y + m_sizeDelta.y * m_pivot.y};
    SizeChanged();
}

// Results are in two spaces: rect is about the pivot in own space, localPosition is the pivot's
// place in the parent's. A root canvas ignores the given parent rectangle, its anchors and its
// pivot.
const RectTransform::Layout& RectTransform::Resolve(const Rect& parentRect) const {
    Rect reference = parentRect;
    bool asCanvas = false;
    if (auto* canvas = Object().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        const Vec2 size = canvas->Size();
        reference = {0.0f, 0.0f, size.x, size.y};
        asCanvas = true;
    }
    // Comparing the reference rectangle lets children notice a resized parent or canvas without
    // being marked dirty themselves.
    if (!m_dirty && asCanvas == m_cachedAsCanvas && reference == m_cachedParentRect) return m_layout;

    if (asCanvas) {
        // The canvas covers the screen with its pivot at the centre.
        m_layout.rect = {-reference.width * 0.5f, -reference.height * 0.5f, reference.width, reference.height};
        m_layout.localPosition = reference.Center();
    } else {
        const Vec2 anchorMinPoint{reference.x + m_anchorMin.x * reference.width,
                                  reference.y + m_anchorMin.y * reference.height};
        const Vec2 anchorMaxPoint{reference.x + m_anchorMax.x * reference.width,
                                  reference.y + m_anchorMax.y * reference.height};
        // Stretched across a parent from -200 to 200 with delta -30, pivot 0.5 and position -5:
        // the span is 400, the size 370, and the pivot lands on -5, so the edges are at -190 and
        // 180.
        const Vec2 span = anchorMaxPoint - anchorMinPoint;
        const Vec2 size = span + m_sizeDelta;
        const Vec2 anchorReference{anchorMinPoint.x + span.x * m_pivot.x, anchorMinPoint.y + span.y * m_pivot.y};
        m_layout.localPosition = anchorReference + m_anchoredPosition;
        m_layout.rect = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    }
    m_dirty = false;
    m_cachedAsCanvas = asCanvas;
    m_cachedParentRect = reference;
    return m_layout;
}

const RectTransform::Layout& RectTransform::Resolve() const {
    const RectTransform* parent = ParentRect();
    // With no parent the reference is empty, so the size delta is the whole size.
    return Resolve(parent != nullptr ? parent->Resolve().rect : Rect{});
}

Rect RectTransform::GetRect() const { return Resolve().rect; }

Rect RectTransform::CanvasRect() const {
    const auto [mapping, rect] = detail::UiTree::Place(*this, false);
    return Rect::FromCorners(mapping.ToCanvas(rect.Min()), mapping.ToCanvas(rect.Max()));
}

RectF RectTransform::ScreenRect() const {
    if (GetCanvas() == nullptr) return {};
    const auto [mapping, rect] = detail::UiTree::Place(*this, false);
    return mapping.ToScreen(rect);
}

Vec2 RectTransform::CanvasPosition() const {
    const auto [mapping, rect] = detail::UiTree::Place(*this, false);
    return mapping.ToCanvas({0.0f, 0.0f});
}

void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    const Vec2 current = CanvasPosition();
    // Undo the scales above: a canvas-unit move is that much less in a scaled parent's space.
    Vec2 parentScale{1.0f, 1.0f};
    if (const RectTransform* parent = ParentRect()) {
        const auto [mapping, rect] = detail::UiTree::Place(*parent, false);
        parentScale = {mapping.scaleX, mapping.scaleY};
    }
    const Vec2 move = canvasPoint - current;
    Vec2 local = m_anchoredPosition;
    // An axis scaled to zero is left alone, as no move could be divided by it. Under a scale of 2
    // a move of 30 becomes 15.
    if (parentScale.x != 0.0f) local.x += move.x / parentScale.x;
    if (parentScale.y != 0.0f) local.y += move.y / parentScale.y;
    SetAnchoredPosition(local);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

// Goes on to the top, so the outermost canvas wins over nested ones.
Canvas* RectTransform::GetCanvas() const {
    Canvas* root = nullptr;
    for (const SceneObject* object = &Object(); object != nullptr; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>()) root = canvas;
    }
    return root;
}

// Ancestors without a transform are passed over, not treated as the end.
RectTransform* RectTransform::ParentRect() const {
    for (const SceneObject* object = Object().Parent(); object != nullptr; object = object->Parent()) {
        if (auto* rect = object->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

void RectTransform::OnEnable() {
    m_dirty = true;
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Lets an enclosing group arrange again when this child goes.
void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

}  // namespace engine::ui
