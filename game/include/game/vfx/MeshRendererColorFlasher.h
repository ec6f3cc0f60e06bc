#pragma once
// Flashes a renderer's colour to another one and back.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Renderer.h"
#include "engine/tween/TweenHandle.h"

namespace game {

/// `Flash(start, end, duration)` tweens the renderer's colour linearly from start to end in half
/// the duration and back in the other half. The colour belongs to that one renderer, so nothing
/// else drawn with the same picture changes.
class MeshRendererColorFlasher : public engine::Component {
public:
    explicit MeshRendererColorFlasher(engine::Ref<engine::Renderer> meshRenderer)
        : m_meshRenderer(std::move(meshRenderer)) {}

    /// Completes a running flash first, then starts this one.
    void Flash(engine::Color startColor, engine::Color endColor, float duration);
    void SetColor(engine::Color color);
    bool IsFlashing() const { return m_tween.IsActive(); }

protected:
    void OnDisable() override;

private:
    engine::Ref<engine::Renderer> m_meshRenderer;
    engine::tween::TweenHandle m_tween;
};

}  // namespace game
