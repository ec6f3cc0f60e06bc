/*
 * Compares a canvas with its last reported state once per frame and emits a signal when the
 * orientation, size, scale or derived position differs enough. The stored values change only on an
 * emission, so slow drift adds up until it is reported. GetDetector reuses the detector already on
 * the canvas, which lets several containers share one.
 */
#include "qmodules/safearea/CanvasChangeDetector.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace qmodules::safearea {
namespace {

bool MovedByOne(float a, float b) { return std::fabs(a - b) >= 1.0f; }
bool MovedByOne(engine::Vec2 a, engine::Vec2 b) { return MovedByOne(a.x, b.x) || MovedByOne(a.y, b.y); }
bool MovedByOne(engine::Vec3 a, engine::Vec3 b) {
    return MovedByOne(a.x, b.x) || MovedByOne(a.y, b.y) || MovedByOne(a.z, b.z);
}

}  // namespace

CanvasChangeDetector& CanvasChangeDetector::GetDetector(engine::ui::Canvas& canvas) {
    if (auto* detector = canvas.GetComponent<CanvasChangeDetector>()) return *detector;
    return canvas.Object().AddComponent<CanvasChangeDetector>();
}

void CanvasChangeDetector::Awake() { m_rectTransform = &engine::ui::RectTransform::GetOrAdd(Object()); }

void CanvasChangeDetector::Update() {
    const engine::ScreenOrientation orientation = engine::Platform::Orientation();
    const engine::ui::RectTransform* rect = m_rectTransform.Get();
    const engine::Vec2 size = rect != nullptr ? rect->Size() : engine::Vec2{};
    const engine::Vec3 localScale = GetTransform().LocalScale();
    const auto* canvas = GetComponent<engine::ui::Canvas>();
    const float factor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const engine::Vec3 scale{localScale.x * factor, localScale.y * factor, localScale.z};
    // Half the scaled size makes small scale changes visible: from 1 to 1.5 is under the threshold
    // of one, but at width 1000 this x goes from 500 to 750.
    const engine::Vec3 position{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f, GetTransform().LocalPosition().z};

    // The orientation is empty before the first pass, so that pass always emits.
    const bool changed = !m_previousScreenOrientation || *m_previousScreenOrientation != orientation ||
                         MovedByOne(size, m_previousCanvasSize) || MovedByOne(scale, m_previousCanvasScale) ||
                         MovedByOne(position, m_previousCanvasPosition);
    if (!changed) return;
    m_onChanged.Emit();
    m_previousCanvasSize = size;
    m_previousCanvasScale = scale;
    m_previousCanvasPosition = position;
    m_previousScreenOrientation = orientation;
}

}  // namespace qmodules::safearea
