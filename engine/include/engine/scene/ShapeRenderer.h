#pragma once
// The component that draws a soft rounded rectangle: a board tile, a panel, a badge's backing.

#include "engine/math/Vec.h"
#include "engine/scene/Renderer.h"

namespace engine {

/// How the outline of a shape is drawn; a dashed outline tells a state apart without colour.
enum class StrokeStyle { Solid, Dashed };

/// What a rounded rectangle looks like. Lengths are world units at scale 1; colours are multiplied
/// by the renderer's colour, so fading the renderer fades the whole shape.
struct ShapeStyle {
    /// Width and height.
    Vec2 size{1.0f, 1.0f};
    /// Radius of the corners, at most half the shorter side.
    float cornerRadius = 0.15f;
    /// The point of the shape that sits on the transform's position, in 0..1 of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// Colour at the top; the fill shades to `fillBottom` at the bottom (equal: one flat colour).
    Color fill = Color::White();
    Color fillBottom = Color::White();
    /// Outline inside the edge; 0 draws none.
    float strokeWidth = 0.0f;
    Color strokeColor = Color::Black();
    StrokeStyle strokeStyle = StrokeStyle::Solid;
    /// Length of one dash and of one gap of a dashed outline.
    float dashLength = 0.12f;
    /// A soft copy of the shape behind it, moved by this much; a transparent colour draws none.
    Vec2 shadowOffset{0.0f, -0.05f};
    Color shadowColor = Color::Clear();
    /// Width of the shadow's soft edge.
    float shadowSoftness = 0.06f;

    /// A flat fill of one colour.
    static ShapeStyle Filled(Vec2 size, float cornerRadius, Color fill) {
        ShapeStyle style;
        style.size = size;
        style.cornerRadius = cornerRadius;
        style.fill = fill;
        style.fillBottom = fill;
        return style;
    }
};

/// Draws a rounded rectangle with a gradient fill, an optional solid or dashed outline and an
/// optional soft shadow, in its sorting order (see `Renderer`). Drawn as one untextured mesh, so
/// a board of tiles in one sorting order is drawn as one batch.
class ShapeRenderer final : public Renderer {
public:
    ShapeRenderer() = default;
    explicit ShapeRenderer(ShapeStyle style) : m_style(style) {}

    const ShapeStyle& Style() const { return m_style; }
    void SetStyle(const ShapeStyle& style) { m_style = style; }

    bool IsVisible() const override { return Renderer::IsVisible() && m_style.size.x > 0.0f && m_style.size.y > 0.0f; }

private:
    ShapeStyle m_style;
};

}  // namespace engine
