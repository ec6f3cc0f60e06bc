#pragma once
// The toolkit's shared inside: the known canvases and layout groups, and the walk over a
// canvas's objects in drawing order that both drawing and hit testing use.

#include <cstdint>
#include <span>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class LayoutGroup;
}

namespace engine::ui::detail {

using Mapping = DrawContext::Mapping;

/// What a walk hands to its visitor for one graphic.
struct GraphicPlace {
    Graphic& graphic;
    const Mapping& mapping;  // the graphic's rectangle's own space to the screen
    const Rect& rect;        // that rectangle in its own space
    const RectF* clip;       // the masks above it, or nullptr
};

class UiTree {
public:
    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas);
    /// The enabled root canvases by sorting order, then by the order they were enabled. The
    /// storage is reused by the next call.
    static std::span<Canvas* const> RootCanvasesInOrder();

    static void AddGroup(LayoutGroup& group);
    static void RemoveGroup(LayoutGroup& group);
    static std::span<LayoutGroup* const> Groups();

    /// The layout of a rectangle within a parent rectangle (cached in the rectangle).
    static const RectTransform::Layout& Resolve(const RectTransform& rect, const Rect& parentRect) {
        return rect.Resolve(parentRect);
    }
    /// A rectangle's mapping to the screen and its own rectangle, composed from its root canvas
    /// down (`visual`: with the press feedback scales).
    static std::pair<Mapping, Rect> Place(const RectTransform& rect, bool visual);

    /// Calls `visit(GraphicPlace)` for every enabled graphic on the canvas's active objects, in
    /// drawing order.
    template <typename Visit>
    static void Walk(Canvas& canvas, bool visual, Visit&& visit) {
        Mapping root;
        root.pixelsPerUnit = canvas.ScaleFactor();
        root.screenHeight = static_cast<float>(Platform::ScreenSize().y);
        WalkObject(canvas.Object(), root, Rect{}, nullptr, visual, visit);
    }

    /// Lets a graphic add its items; a graphic that throws is logged once and draws nothing.
    static void Draw(Graphic& graphic, DrawContext& context);

    /// `parent`'s mapping followed by a child's placement: its pivot at `localPosition` in the
    /// parent's own space, scaled by (scaleX, scaleY) about it.
    static Mapping Compose(const Mapping& parent, Vec2 localPosition, float scaleX, float scaleY);
    /// The part of `a` inside `b` (b nullptr: all of a); empty when they do not meet.
    static RectF Intersect(const RectF& a, const RectF* b);

private:
    template <typename Visit>
    static void WalkObject(SceneObject& object, const Mapping& parentMapping, const Rect& parentRect, const RectF* clip,
                           bool visual, Visit& visit);
    // The scale an object's rectangle draws with.
    static Vec2 ScaleOf(const SceneObject& object, const RectTransform& rect, bool visual);
};

template <typename Visit>
void UiTree::WalkObject(SceneObject& object, const Mapping& parentMapping, const Rect& parentRect, const RectF* clip,
                        bool visual, Visit& visit) {
    if (!object.ActiveInHierarchy()) return;
    RectTransform* rect = nullptr;
    bool masks = false;
    bool hasGraphics = false;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (rect == nullptr) {
            if (auto* found = ComponentCast<RectTransform>(&component)) {
                rect = found;
                continue;
            }
        }
        if (ComponentCast<RectMask>(&component) != nullptr)
            masks = masks || component.IsActiveAndEnabled();
        else if (ComponentCast<Graphic>(&component) != nullptr)
            hasGraphics = true;
    }

    Mapping mapping = parentMapping;
    Rect ownRect = parentRect;
    if (rect != nullptr) {
        const auto& layout = rect->Resolve(parentRect);
        const Vec2 scale = ScaleOf(object, *rect, visual);
        mapping = Compose(parentMapping, layout.localPosition, scale.x, scale.y);
        ownRect = layout.rect;
    }
    if (hasGraphics && rect != nullptr) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            auto* graphic = ComponentCast<Graphic>(&object.ComponentAt(i));
            if (graphic != nullptr && graphic->IsActiveAndEnabled())
                visit(GraphicPlace{*graphic, mapping, ownRect, clip});
        }
    }
    RectF ownClip;
    const RectF* childClip = clip;
    if (masks && rect != nullptr) {
        ownClip = Intersect(mapping.ToScreen(ownRect), clip);
        childClip = &ownClip;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        WalkObject(object.Child(i), mapping, ownRect, childClip, visual, visit);
    }
}

}  // namespace engine::ui::detail
