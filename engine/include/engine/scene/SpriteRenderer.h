#pragma once
// The component that shows a sprite at its object's transform.

#include "engine/math/Vec.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// Draws one sprite, tinted by the renderer's colour, in its sorting order (see `Renderer`). The
/// sprite's size in world units is scaled by the object's world scale and turned by its angle.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : m_sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }

    /// Whether it draws this frame: enabled, on an object active in the hierarchy, with a sprite.
    bool IsVisible() const override { return Renderer::IsVisible() && !m_sprite.IsEmpty(); }

private:
    Sprite m_sprite;
};

}  // namespace engine
