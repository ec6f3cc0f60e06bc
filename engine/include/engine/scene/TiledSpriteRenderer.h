#pragma once
// The component that covers an area with a repeated picture: a patterned backdrop.

#include "engine/math/Vec.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

/// Draws its sprite again and again over an area centred on its object, as one mesh, in its
/// sorting order (see `Renderer`). The pattern is shifted by `Offset` (in tiles, as a texture
/// offset moves a repeating texture), so changing the offset over time scrolls it; tiles leave
/// and enter at the edges of the area.
class TiledSpriteRenderer final : public Renderer {
public:
    TiledSpriteRenderer() = default;
    TiledSpriteRenderer(Sprite tile, Vec2 area, Vec2 tileSize)
        : m_tile(std::move(tile)), m_area(area), m_tileSize(tileSize) {}

    const Sprite& Tile() const { return m_tile; }
    void SetTile(Sprite tile) { m_tile = std::move(tile); }
    /// World size of the area covered.
    Vec2 Area() const { return m_area; }
    void SetArea(Vec2 area) { m_area = area; }
    /// World size of one tile: the distance between two copies. The picture is drawn at
    /// `PictureScale` of it.
    Vec2 TileSize() const { return m_tileSize; }
    void SetTileSize(Vec2 size) { m_tileSize = size; }
    float PictureScale() const { return m_pictureScale; }
    void SetPictureScale(float scale) { m_pictureScale = scale; }
    /// Every second row is moved by half a tile, so the copies read as a scattered pattern.
    bool Staggered() const { return m_staggered; }
    void SetStaggered(bool staggered) { m_staggered = staggered; }

    /// Shift of the pattern in tiles; only the part in [0, 1) matters.
    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }

    bool IsVisible() const override {
        return Renderer::IsVisible() && !m_tile.IsEmpty() && m_tileSize.x > 0.0f && m_tileSize.y > 0.0f &&
               m_area.x > 0.0f && m_area.y > 0.0f;
    }

private:
    Sprite m_tile;
    Vec2 m_area{1.0f, 1.0f};
    Vec2 m_tileSize{1.0f, 1.0f};
    float m_pictureScale = 0.5f;
    bool m_staggered = true;
    Vec2 m_offset;
};

}  // namespace engine
