#pragma once
// The rectangle of an interface object, placed by anchors in its parent's rectangle.

#include <string>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
namespace detail {
class UiTree;
}

enum class Axis { Horizontal, Vertical };

/// Places its object's rectangle inside the rectangle of the nearest ancestor that has one (an
/// object without a `RectTransform` in between is see-through). All values are canvas units with
/// y up.
///
/// - Anchors (0..1 of the parent's rectangle): `AnchorMin` and `AnchorMax`; equal anchors pin a
///   point, different ones stretch with the parent.
/// - `Pivot` (0..1 of the own rectangle): the point that the anchored position places and that
///   scaling keeps still.
/// - `AnchoredPosition`: the pivot's distance from the anchor reference point (the anchors' span
///   interpolated by the pivot).
/// - `SizeDelta`: the size beyond the anchors' span (the size itself when the anchors meet).
/// - `OffsetMin` / `OffsetMax`: the lower-left and upper-right corners' distances from their
///   anchors, another view of the same two values.
///
/// The local rectangle is cached and recomputed when a value changes (`MarkDirty`) or the
/// parent's rectangle differs from the one it was computed in, so a change anywhere above
/// reaches every descendant on its next read, re-parenting included. The object's `Transform`
/// scale (x and y) scales the rectangle and its children about the pivot, so scale tweens work on
/// interface objects; the transform's position and angle are not used.
class RectTransform final : public Component {
public:
    /// A new child object of `parent` with a rectangle (centred anchors, size 100 x 100).
    static RectTransform& Create(std::string name, SceneObject& parent);
    /// The object's rectangle, added when it has none.
    static RectTransform& GetOrAdd(SceneObject& object);

    Vec2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    /// Moves the rectangle around its anchored position (the position stays, the pivot's point
    /// within the rectangle changes).
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 offset);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 offset);
    /// Makes the size along one axis `size`, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors at the parent's corners with the given insets (lower-left, upper-right; positive
    /// values shrink the rectangle), so it follows the parent's whole extent.
    void StretchToParent(Vec2 insetMin = {}, Vec2 insetMax = {});

    /// The rectangle in its own space: its lower-left corner relative to the pivot, and its size.
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    /// The rectangle in canvas units after every scale above and including its own.
    Rect CanvasRect() const;
    /// The rectangle in screen pixels (top-left origin); empty when it is under no canvas.
    RectF ScreenRect() const;
    /// The pivot's point in canvas units.
    Vec2 CanvasPosition() const;
    /// Moves the rectangle (through its anchored position) so that its pivot lands on a point
    /// given in canvas units, such as another rectangle's `CanvasPosition`.
    void SetCanvasPosition(Vec2 canvasPoint);
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// The root canvas it is drawn on, or nullptr.
    Canvas* GetCanvas() const;
    /// The rectangle of the nearest ancestor that has one, or nullptr.
    RectTransform* ParentRect() const;

    /// Forces the next read to recompute; the setters call it.
    void MarkDirty() { m_dirty = true; }

    /// A scale applied when drawing only (press feedback): hit testing and the rectangles read
    /// above ignore it, so a shrinking button still takes the release at its edge.
    float FeedbackScale() const { return m_feedbackScale; }
    void SetFeedbackScale(float scale) { m_feedbackScale = scale; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::UiTree;

    struct Layout {
        Rect rect;           // own space, relative to the pivot
        Vec2 localPosition;  // the pivot in the parent's own space
    };

    // The layout in a parent rectangle; a root canvas's rectangle ignores the parent and covers
    // the canvas.
    const Layout& Resolve(const Rect& parentRect) const;
    const Layout& Resolve() const;
    // A value that may change the size changed: recompute, and let layout groups know.
    void SizeChanged();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition{};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    float m_feedbackScale = 1.0f;

    mutable bool m_dirty = true;
    mutable bool m_cachedAsCanvas = false;
    mutable Rect m_cachedParentRect;
    mutable Layout m_layout;
};

}  // namespace engine::ui
