#pragma once
// The component that shows a sprite at its object's transform.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// Draws one sprite with a colour (its alpha is the opacity) and a sorting order (higher draws
/// later, on top). It draws while it is enabled on an active object. Data only for now: the
/// renderer reads it.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : m_sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Whether it draws this frame: enabled, on an object active in the hierarchy, with a sprite.
    bool IsVisible() const { return IsActiveAndEnabled() && !m_sprite.IsEmpty() && m_color.a > 0.0f; }

private:
    Sprite m_sprite;
    Color m_color = Color::White();
    int m_sortingOrder = 0;
};

}  // namespace engine
