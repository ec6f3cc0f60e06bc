/*
 * Flashes a mesh's colour from a start colour to an end colour and back with a single tween held
 * in m_tween. A new flash or a disable completes that tween, so the mesh is not left with a
 * half-way tint.
 */
#include "game/vfx/MeshRendererColorFlasher.h"

#include "engine/tween/TweenManager.h"

namespace game {

void MeshRendererColorFlasher::OnDisable() { m_tween.Complete(); }

void MeshRendererColorFlasher::Flash(engine::Color startColor, engine::Color endColor, float duration) {
    m_tween.Complete();
    if (!m_meshRenderer) return;
    // Each of the two loops takes half the duration: 0.4 seconds gives 0.2 out and 0.2 back.
    m_tween = engine::tween::To(
                  [this] {
                      auto* renderer = m_meshRenderer.Get();
                      return renderer != nullptr ? renderer->GetColor() : engine::Color::White();
                  },
                  [this](engine::Color color) { SetColor(color); }, endColor, duration * 0.5f)
                  .From(startColor)
                  .SetEase(engine::tween::Ease::Linear)
                  .SetLoops(2, engine::tween::LoopType::Yoyo)
                  .SetLink(LifeToken())
                  .SetTarget(this);
}

void MeshRendererColorFlasher::SetColor(engine::Color color) {
    if (auto* renderer = m_meshRenderer.Get()) renderer->SetColor(color);
}

}  // namespace game
