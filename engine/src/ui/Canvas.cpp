/*
 * Sizes a canvas from the screen and a reference resolution, and converts points between screen
 * and canvas units. Size and both conversions ask ScaleFactor afresh on each call, so they follow
 * a changed screen size without cached state. Enabling and disabling add the canvas to the UI tree
 * and take it out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiTree.h"

namespace engine::ui {

Canvas& Canvas::Create(std::string name, int sortingOrder) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

// NaN is caught first because clamp would pass it through.
void Canvas::SetMatchWidthOrHeight(float match) { m_match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f); }

float Canvas::ComputeScaleFactor(Vec2Int screen, Vec2 reference, ScreenMatchMode mode, float match) {
    // The negated comparisons also reject a NaN reference. The fallback is 1, so callers can
    // divide by the scale.
    if (screen.x <= 0 || screen.y <= 0 || !(reference.x > 0.0f) || !(reference.y > 0.0f)) return 1.0f;
    const float widthRatio = static_cast<float>(screen.x) / reference.x;
    const float heightRatio = static_cast<float>(screen.y) / reference.y;
    float scale = 1.0f;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float t = std::clamp(match, 0.0f, 1.0f);
            // Blends the ratios as logarithms, so doubling and halving cancel out: ratios 2 and
            // 0.5 with t = 0.5 give 1, where a plain average would give 1.25.
            scale = std::exp2(std::log2(widthRatio) * (1.0f - t) + std::log2(heightRatio) * t);
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(widthRatio, heightRatio);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(widthRatio, heightRatio);
            break;
    }
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

float Canvas::ScaleFactor() const {
    return ComputeScaleFactor(Platform::ScreenSize(), m_referenceResolution, m_matchMode, m_match);
}

Vec2 Canvas::Size() const {
    const Vec2Int screen = Platform::ScreenSize();
    const float scale = ScaleFactor();
    return {static_cast<float>(std::max(screen.x, 0)) / scale, static_cast<float>(std::max(screen.y, 0)) / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
    const float scale = ScaleFactor();
    const float height = static_cast<float>(Platform::ScreenSize().y);
    // Screen y runs down, canvas y up. With height 1080 and scale 2, screen (200, 80) becomes
    // canvas (100, 500).
    return {screenPoint.x / scale, (height - screenPoint.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    const float scale = ScaleFactor();
    const float height = static_cast<float>(Platform::ScreenSize().y);
    return {canvasPoint.x * scale, height - canvasPoint.y * scale};
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* object = Object().Parent(); object != nullptr; object = object->Parent()) {
        if (object->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    detail::UiTree::AddCanvas(*this);
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

void Canvas::OnDisable() { detail::UiTree::RemoveCanvas(*this); }

}  // namespace engine::ui
