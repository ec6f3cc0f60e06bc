#pragma once
// Base of the components that draw something at their object's place in the world.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// A colour that tints what is drawn (its alpha is the opacity) and a sorting order (higher draws
/// later, on top; equal orders draw in hierarchy order). The window backend draws every visible
/// renderer of the loaded scenes through the main camera.
class Renderer : public Component {
public:
    Renderer() { MarkKind(ComponentKind::Renderer); }

    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Whether it draws this frame: enabled, on an object active in the hierarchy, not transparent.
    virtual bool IsVisible() const { return IsActiveAndEnabled() && m_color.a > 0.0f; }

private:
    Color m_color = Color::White();
    int m_sortingOrder = 0;
};

template <>
struct ComponentKindOf<Renderer> {
    static constexpr ComponentKind VALUE = ComponentKind::Renderer;
};

}  // namespace engine
