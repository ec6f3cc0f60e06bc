#pragma once
// Puts the renderers of the loaded scenes on the screen through the main camera.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class RenderQueue;
class EmojiAtlas;
class ParticleSystem;
class Renderer;
class ShapeRenderer;
class SpriteRenderer;
class TiledSpriteRenderer;
struct Sprite;
class TextureLibrary;

/// Queues every visible `Renderer` (sprites, shapes, particle systems, tiled patterns) of the loaded scenes and of the
/// persistent scene, ordered by sorting order and, within an order, by place in the hierarchy, as the main camera shows
/// them. Without a main camera nothing of the world is drawn.
class SceneDrawer {
public:
    SceneDrawer(EmojiAtlas& emoji, TextureLibrary& textures) : m_emoji(&emoji), m_textures(&textures) {}

    /// Queues the world as `camera` sees it on its screen.
    void Draw(RenderQueue& list, const Camera& camera);

    /// How many renderers the last Draw queued; a sprite or shape wholly off the screen is not
    /// queued.
    int DrawnCount() const { return m_drawn; }

private:
    struct Entry {
        Renderer* renderer;
        int order;
        int sequence;
    };
    void Collect();
    // Each answers whether it queued anything.
    bool DrawSprite(RenderQueue& list, const SpriteRenderer& sprite, const Camera& camera) const;
    bool DrawShape(RenderQueue& list, const ShapeRenderer& shape, const Camera& camera, float pixelsPerUnit);
    void DrawParticles(RenderQueue& list, const ParticleSystem& system, const Camera& camera, float pixelsPerUnit);
    void DrawTiles(RenderQueue& list, const TiledSpriteRenderer& tiles, const Camera& camera, float pixelsPerUnit);
    TextureRegion RegionOf(const Sprite& sprite) const;

    EmojiAtlas* m_emoji;
    TextureLibrary* m_textures;
    std::vector<Entry> m_entries;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawn = 0;
};

}  // namespace engine
