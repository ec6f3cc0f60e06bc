/*
 * Keeps the current context's canvases and layout groups, and does the geometry that places
 * rectangles on the screen. Compose, ScaleOf and RectTransform's Resolve are the shared steps:
 * Place applies them upward from one rectangle by recursion, the header's walk downward from a
 * canvas. A change to how one of the two combines them must be made in the other, or drawing and
 * hit testing drift apart from Place.
 */
#include "ui/UiTree.h"

#include <algorithm>
#include <vector>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui::detail {
namespace {

using CanvasEntry = engine::detail::UiTreeState::CanvasEntry;

engine::detail::UiTreeState& State() { return Context::Current().State().ui.tree; }

}  // namespace

void UiTree::AddCanvas(Canvas& canvas) {
    auto& state = State();
    // Removing first keeps a canvas from being listed twice. Adding it again also gives it a new
    // sequence number, which moves it behind others of equal sorting order.
    RemoveCanvas(canvas);
    state.canvases.push_back({&canvas, state.nextSequence++});
}

void UiTree::RemoveCanvas(Canvas& canvas) {
    auto& list = State().canvases;
    std::erase_if(list, [&canvas](const CanvasEntry& entry) { return entry.canvas == &canvas; });
}

std::span<Canvas* const> UiTree::RootCanvasesInOrder() {
    auto& state = State();
    state.ordered.clear();
    for (const auto& entry : state.canvases) {
        if (entry.canvas->IsRootCanvas()) state.ordered.push_back(entry);
    }
    std::sort(state.ordered.begin(), state.ordered.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->SortingOrder() != b.canvas->SortingOrder())
            return a.canvas->SortingOrder() < b.canvas->SortingOrder();
        // std::sort is not stable, so the sequence number is what keeps canvases of equal sorting
        // order in a fixed order.
        return a.sequence < b.sequence;
    });
    state.roots.clear();
    for (const auto& entry : state.ordered) state.roots.push_back(entry.canvas);
    return state.roots;
}

void UiTree::AddGroup(LayoutGroup& group) {
    auto& groups = State().groups;
    // A group already present keeps its position.
    if (std::find(groups.begin(), groups.end(), &group) == groups.end()) groups.push_back(&group);
}

void UiTree::RemoveGroup(LayoutGroup& group) { std::erase(State().groups, &group); }

std::span<LayoutGroup* const> UiTree::Groups() { return State().groups; }

void UiTree::Draw(Graphic& graphic, DrawContext& context) {
    try {
        graphic.AddDrawItems(context);
        // A success rearms the message: a graphic failing frame after frame is logged once, and
        // again only if it fails after having drawn.
        graphic.m_drawFailureLogged = false;
    } catch (const std::exception& e) {
        if (!graphic.m_drawFailureLogged)
            log::Error("Drawing a graphic on '{}' failed: {}", graphic.Object().Name(), e.what());
        graphic.m_drawFailureLogged = true;
    } catch (...) {
        if (!graphic.m_drawFailureLogged) log::Error("Drawing a graphic on '{}' failed", graphic.Object().Name());
        graphic.m_drawFailureLogged = true;
    }
}

Mapping UiTree::Compose(const Mapping& parent, Vec2 localPosition, float scaleX, float scaleY) {
    Mapping mapping = parent;
    mapping.scaleX = parent.scaleX * scaleX;
    mapping.scaleY = parent.scaleY * scaleY;
    // The child's own scale does not move its pivot, only the parent's does. With parent scale 2
    // and offset 10, a local x of 5 lands at 20, and a child scale of 3 gives a combined scale of
    // 6.
    mapping.offsetX = parent.scaleX * localPosition.x + parent.offsetX;
    mapping.offsetY = parent.scaleY * localPosition.y + parent.offsetY;
    return mapping;
}

RectF UiTree::Intersect(const RectF& a, const RectF* b) {
    if (b == nullptr) return a;
    const float left = std::max(a.x, b->x);
    const float top = std::max(a.y, b->y);
    const float right = std::min(a.x + a.w, b->x + b->w);
    const float bottom = std::min(a.y + a.h, b->y + b->h);
    // Rectangles that merely touch count as not meeting. The zero size result stays empty through
    // further intersections, so masks nested inside it cannot reopen the area.
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

Vec2 UiTree::ScaleOf(const SceneObject& object, const RectTransform& rect, bool visual) {
    // A root canvas ignores its transform's scale, because its ScaleFactor already enters the
    // mapping as pixelsPerUnit.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) return {1.0f, 1.0f};
    const Vec3 scale = object.GetTransform().LocalScale();
    const float feedback = visual ? rect.FeedbackScale() : 1.0f;
    return {scale.x * feedback, scale.y * feedback};
}

std::pair<Mapping, Rect> UiTree::Place(const RectTransform& rect, bool visual) {
    Mapping parentMapping;
    parentMapping.screenHeight = static_cast<float>(Platform::ScreenSize().y);
    Rect parentRect;
    auto* ownCanvas = rect.Object().GetComponent<Canvas>();
    // The recursion ends at a root canvas or at a rectangle without a parent, which resolves
    // against a default Rect. Otherwise the parent's result replaces the whole mapping, including
    // the screen height set above.
    if (ownCanvas != nullptr && ownCanvas->IsRootCanvas()) {
        parentMapping.pixelsPerUnit = ownCanvas->ScaleFactor();
    } else if (const RectTransform* parent = rect.ParentRect()) {
        std::tie(parentMapping, parentRect) = Place(*parent, visual);
    }
    const auto& layout = rect.Resolve(parentRect);
    const Vec2 scale = ScaleOf(rect.Object(), rect, visual);
    return {Compose(parentMapping, layout.localPosition, scale.x, scale.y), layout.rect};
}

}  // namespace engine::ui::detail
