#pragma once
// One frame's draws, collected in order and submitted in as few texture batches as the picture allows.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class SdlRenderer;
class Texture;

/// What one submission did.
struct RenderQueueStats {
    int items = 0;    ///< draws queued
    int batches = 0;  ///< meshes handed to the renderer, one texture each
};

/// Collects quads and meshes in painter's order and submits them as batches of one texture each.
///
/// A draw may join an earlier batch of its texture when it overlaps no draw queued between that
/// batch and itself, so the picture is exactly the one of drawing in order while the renderer
/// switches textures only where the overlaps demand it (text over a button, a popup over the
/// board). Reuses its storage from frame to frame. Textures must live until `Submit`.
class RenderQueue {
public:
    /// How far back a draw looks for a batch of its texture.
    static constexpr int LOOKBACK = 16;

    void Clear();

    /// A quad with corners in the order top-left, top-right, bottom-right, bottom-left (pixels);
    /// `uv` is the texture rectangle in 0..1. A null texture draws the flat tint.
    void AddQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const RectF& uv, Color tint);
    /// An axis-aligned flat rectangle.
    void AddRect(const RectF& rect, Color color);
    /// A texture region stretched over `dest`; an empty region draws nothing.
    void AddSprite(const TextureRegion& region, const RectF& dest, Color tint = Color::White());
    /// Triangles over `vertices` (every three without indices). A mesh whose indices leave its
    /// vertices is dropped.
    void AddMesh(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture = nullptr);

    /// Draws the items added from now on only inside `clip` (screen pixels); nothing: everywhere.
    /// Items of different clips never share a batch.
    void SetClip(std::optional<RectF> clip);

    /// Draws everything queued (see the class comment), then clears unless told to keep the
    /// draws (to draw them again).
    RenderQueueStats Submit(SdlRenderer& renderer, bool keep = false);

    std::size_t ItemCount() const { return m_items.size(); }
    /// Draws flat shapes (no texture) from this white region instead, so that they share the
    /// texture of the pictures and texts around them; an empty region draws them untextured.
    /// The region's texture must live as long as the queue uses it.
    void SetFlatRegion(const TextureRegion& region);

    /// Turns the regrouping off, so that every change of texture in call order is a batch (for
    /// comparing the two).
    void SetReordering(bool reorder) { m_reorder = reorder; }

private:
    struct Item {
        const Texture* texture;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        RectF bounds;
        int clip;  // index into m_clips, -1 for none
        int next;  // the next item of its batch, -1 at the end
    };
    struct Batch {
        const Texture* texture;
        int clip;
        RectF bounds;
        int first;
        int last;
    };

    int FindBatch(const Item& item) const;
    bool BatchOverlaps(const Batch& batch, const RectF& bounds) const;
    void Push(const Texture* texture, int firstVertex, int firstIndex);

    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Item> m_items;
    std::vector<Batch> m_batches;
    std::vector<RectF> m_clips;
    int m_clip = -1;
    std::vector<Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    bool m_reorder = true;
    const Texture* m_flatTexture = nullptr;
    Vec2 m_flatUv;
};

}  // namespace engine
