#pragma once
// The base of components that place their children's rectangles.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

/// Space kept free inside a group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Places the rectangles of its object's active children (those with a `RectTransform`), in
/// child order, when the `LayoutRebuilder` asks. Placed children get both anchors at the group's
/// upper-left corner, their size as `SizeDelta` and an anchored position for their pivot, so a
/// placement survives the group's own moves.
class LayoutGroup : public Component {
public:
    Padding GetPadding() const { return m_padding; }
    void SetPadding(Padding padding);
    /// Where the children's block sits when it is smaller than the space inside the padding.
    TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    /// Places the children now.
    virtual void ArrangeChildren() = 0;

    /// The group's size when it last arranged its children.
    Vec2 ArrangedSize() const { return m_arrangedSize; }

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;

    /// Asks the rebuilder for a new layout of this group.
    void SetDirty();
    /// Puts a child at (x, y) from the upper-left corner of the group's rectangle (y downwards),
    /// with size (width, height).
    static void PlaceChild(RectTransform& child, float x, float yFromTop, float width, float height);
    /// The group's own rectangle size, remembered as `ArrangedSize`.
    Vec2 BeginArrange();

private:
    Padding m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    Vec2 m_arrangedSize{-1.0f, -1.0f};
};

/// The rectangles of the active children with one, in child order.
template <typename F>
void ForEachLayoutChild(const SceneObject& parent, F&& visit);

}  // namespace engine::ui

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

template <typename F>
void ForEachLayoutChild(const SceneObject& parent, F&& visit) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i);
        if (!child.ActiveSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace engine::ui
