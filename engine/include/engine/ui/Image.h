#pragma once
// A picture (or a plain colour) filling its rectangle, optionally only in part.

#include "engine/scene/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

/// How a partly filled image shows its fill amount.
enum class FillMethod {
    Horizontal,  ///< a strip from the left (origin 0) or the right (origin 1)
    Vertical,    ///< a strip from the bottom (origin 0) or the top (origin 1)
    Radial360,   ///< a sector about the centre from the bottom (0), right (1), top (2) or left (3)
};

/// Draws its sprite (an emoji picture or a texture region) stretched over the rectangle and
/// tinted by its colour; without a sprite it fills the rectangle with the colour. The fill amount
/// (1 by default) shows only that share of it, for bars, countdowns and badge covers.
class Image final : public Graphic {
public:
    static constexpr int ORIGIN_LEFT = 0;
    static constexpr int ORIGIN_RIGHT = 1;
    static constexpr int ORIGIN_BOTTOM = 0;
    static constexpr int ORIGIN_TOP = 1;
    static constexpr int ORIGIN_RADIAL_BOTTOM = 0;
    static constexpr int ORIGIN_RADIAL_RIGHT = 1;
    static constexpr int ORIGIN_RADIAL_TOP = 2;
    static constexpr int ORIGIN_RADIAL_LEFT = 3;

    Image() = default;
    explicit Image(Sprite sprite) : m_sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return m_sprite; }
    void SetSprite(Sprite sprite);

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin);
    /// Kept within 0..1 (NaN becomes 0).
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    /// For radial fills: the sector grows clockwise (as seen on screen) from the origin.
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool clockwise);

    /// Draw the picture at its own proportions, as large as fits, placed by the pivot.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve);

    /// The rectangle the picture takes in the own space: the whole rectangle, or the part that
    /// keeps the sprite's proportions.
    Rect DrawnRect() const;

protected:
    void OnPopulateMesh(Mesh& mesh, const Rect& rect) override;
    void AddDrawItems(DrawContext& context) override;
    const Sprite* MainSprite() const override { return m_sprite.IsEmpty() ? nullptr : &m_sprite; }

private:
    Rect FitRect(const Rect& rect) const;

    Sprite m_sprite;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace engine::ui
