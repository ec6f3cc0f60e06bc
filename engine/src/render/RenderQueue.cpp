/*
 * Gathers quads and triangle meshes as items over shared vertex and index arrays, then draws them
 * in as few calls as the picture allows. The Add methods append geometry and hand it to Push,
 * which stamps it with the current clip and its bounds. Submit groups items of equal texture and
 * clip into batches, moving an item to an earlier batch only where this cannot change what covers
 * what, and sends each batch to the renderer as one mesh. Clip and flat region affect only items
 * added after they are set.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <limits>

#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: x ranges 0..10 and
// 10..20 give false. Neighbouring tiles therefore don't block each other's batching.
bool Overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

RectF Union(const RectF& a, const RectF& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The flat region survives a clear, while the current clip falls back to none (-1), because its
// index would point into the emptied clip list.
void RenderQueue::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_items.clear();
    m_clips.clear();
    m_clip = -1;
}

void RenderQueue::SetClip(std::optional<RectF> clip) {
    if (!clip) {
        m_clip = -1;
        return;
    }
    // The items of one mask share its clip, so that they can share batches too.
    const auto found = std::find(m_clips.begin(), m_clips.end(), *clip);
    // When the clip is new, found is the end, so the index equals the old size, which is the slot
    // push_back fills next: with two clips stored, a third gets 2. The index must be taken first,
    // as push_back may invalidate the iterator.
    m_clip = static_cast<int>(found - m_clips.begin());
    if (found == m_clips.end()) m_clips.push_back(*clip);
}

// An unusable region leaves no flat texture, and untextured items then keep a null texture and
// their own UVs.
void RenderQueue::SetFlatRegion(const TextureRegion& region) {
    m_flatTexture = nullptr;
    if (region.IsEmpty() || region.texture->Width() <= 0 || region.texture->Height() <= 0) return;
    m_flatTexture = region.texture;
    // The middle of the region: filtering there reads only its own white texels.
    m_flatUv = {(static_cast<float>(region.source.x) + static_cast<float>(region.source.w) * 0.5f) /
                    static_cast<float>(region.texture->Width()),
                (static_cast<float>(region.source.y) + static_cast<float>(region.source.h) * 0.5f) /
                    static_cast<float>(region.texture->Height())};
}

// Turns everything appended since firstVertex and firstIndex into one item, so callers must append
// their geometry first and pass the sizes from before. Indices stay relative to the item's first
// vertex.
void RenderQueue::Push(const Texture* texture, int firstVertex, int firstIndex) {
    if (texture == nullptr && m_flatTexture != nullptr) {
        // Untextured geometry takes on the flat texture so that it can share a batch with sprites
        // from that texture. Its UVs are all overwritten with one point, leaving the vertex
        // colours to decide the look.
        texture = m_flatTexture;
        for (std::size_t i = static_cast<std::size_t>(firstVertex); i < m_vertices.size(); ++i)
            m_vertices[i].uv = m_flatUv;
    }
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = x1;
    for (std::size_t i = static_cast<std::size_t>(firstVertex); i < m_vertices.size(); ++i) {
        const Vec2 p = m_vertices[i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const int vertexCount = static_cast<int>(m_vertices.size()) - firstVertex;
    const int indexCount = static_cast<int>(m_indices.size()) - firstIndex;
    if (vertexCount == 0 || indexCount == 0) return;
    const RectF bounds{x0, y0, x1 - x0, y1 - y0};
    int clip = m_clip;
    if (clip >= 0) {
        const RectF& area = m_clips[static_cast<std::size_t>(clip)];
        // The item's vertices and indices are the last in the arrays, so shrinking both to their
        // former sizes removes exactly this item.
        if (!Overlap(bounds, area)) {
            // Wholly clipped away: nothing to draw.
            m_vertices.resize(static_cast<std::size_t>(firstVertex));
            m_indices.resize(static_cast<std::size_t>(firstIndex));
            return;
        }
        // Wholly inside its clip, it needs none, and batches with everything else.
        if (x0 >= area.x && y0 >= area.y && x1 <= area.x + area.w && y1 <= area.y + area.h) clip = -1;
    }
    m_items.push_back({texture, firstVertex, vertexCount, firstIndex, indexCount, bounds, clip, -1});
}

void RenderQueue::AddQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const RectF& uv, Color tint) {
    const int first = static_cast<int>(m_vertices.size());
    const int firstIndex = static_cast<int>(m_indices.size());
    m_vertices.push_back({corners[0], tint, {uv.x, uv.y}});
    m_vertices.push_back({corners[1], tint, {uv.x + uv.w, uv.y}});
    m_vertices.push_back({corners[2], tint, {uv.x + uv.w, uv.y + uv.h}});
    m_vertices.push_back({corners[3], tint, {uv.x, uv.y + uv.h}});
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2, so corners
    // must be given in order around the quad.
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
    Push(texture, first, firstIndex);
}

void RenderQueue::AddRect(const RectF& rect, Color color) {
    AddQuad(nullptr,
            {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.w, rect.y}, Vec2{rect.x + rect.w, rect.y + rect.h},
             Vec2{rect.x, rect.y + rect.h}},
            {0, 0, 1, 1}, color);
}

void RenderQueue::AddSprite(const TextureRegion& region, const RectF& dest, Color tint) {
    if (region.IsEmpty() || !*region.texture) return;
    const auto tw = static_cast<float>(region.texture->Width());
    const auto th = static_cast<float>(region.texture->Height());
    RectF uv{0, 0, 1, 1};
    // Texel coordinates become fractions of the texture: a source of {64, 0, 32, 32} in a 256x128
    // texture gives {0.25, 0, 0.125, 0.25}. Without a positive source size the whole texture is
    // used.
    if (region.source.w > 0 && region.source.h > 0 && tw > 0 && th > 0) {
        uv = {static_cast<float>(region.source.x) / tw, static_cast<float>(region.source.y) / th,
              static_cast<float>(region.source.w) / tw, static_cast<float>(region.source.h) / th};
    }
    AddQuad(region.texture,
            {Vec2{dest.x, dest.y}, Vec2{dest.x + dest.w, dest.y}, Vec2{dest.x + dest.w, dest.y + dest.h},
             Vec2{dest.x, dest.y + dest.h}},
            uv, tint);
}

void RenderQueue::AddMesh(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
    const auto count = static_cast<int>(vertices.size());
    if (count == 0) return;
    // A malformed mesh is dropped whole before anything is appended. An index outside the mesh
    // would, once batched, reach another item's vertices. Without indices, the vertices are taken
    // three by three as triangles.
    if (indices.empty() ? count % 3 != 0
                        : indices.size() % 3 != 0 || !std::all_of(indices.begin(), indices.end(),
                                                                  [count](int i) { return i >= 0 && i < count; })) {
        return;
    }
    const int first = static_cast<int>(m_vertices.size());
    const int firstIndex = static_cast<int>(m_indices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    if (indices.empty()) {
        for (int i = 0; i < count; ++i) m_indices.push_back(i);
    } else {
        m_indices.insert(m_indices.end(), indices.begin(), indices.end());
    }
    Push(texture, first, firstIndex);
}

// The batch's bounds are a quick rejection only, since their union also covers gaps: items at x
// 0..10 and 90..100 give 0..100, yet an item at 40..50 touches neither. Walking the list settles
// it.
bool RenderQueue::BatchOverlaps(const Batch& batch, const RectF& bounds) const {
    if (!Overlap(batch.bounds, bounds)) return false;
    for (int i = batch.first; i >= 0; i = m_items[static_cast<std::size_t>(i)].next) {
        if (Overlap(m_items[static_cast<std::size_t>(i)].bounds, bounds)) return true;
    }
    return false;
}

// Searches back from the newest batch, through at most LOOKBACK of them, and answers -1 when the
// item needs a new one. A match is tested before overlap because joining a batch puts the item
// after its existing members, which keeps their order. Without reordering only the newest batch
// qualifies.
int RenderQueue::FindBatch(const Item& item) const {
    const int newest = static_cast<int>(m_batches.size()) - 1;
    auto same = [&item](const Batch& batch) { return batch.texture == item.texture && batch.clip == item.clip; };
    if (!m_reorder) return newest >= 0 && same(m_batches.back()) ? newest : -1;
    for (int j = newest; j >= 0 && j > newest - LOOKBACK; --j) {
        const Batch& batch = m_batches[static_cast<std::size_t>(j)];
        if (same(batch)) return j;
        // Drawing the item before this batch would change the picture where they overlap.
        if (BatchOverlaps(batch, item.bounds)) return -1;
    }
    return -1;
}

RenderQueueStats RenderQueue::Submit(SdlRenderer& renderer, bool keep) {
    m_batches.clear();
    // A previous Submit with keep leaves its links in the items, and stale ones would chain items
    // into the wrong batches.
    for (Item& item : m_items) item.next = -1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        const int j = FindBatch(item);
        const int index = static_cast<int>(i);
        if (j < 0) {
            m_batches.push_back({item.texture, item.clip, item.bounds, index, index});
            continue;
        }
        Batch& batch = m_batches[static_cast<std::size_t>(j)];
        // Items are linked at the tail, so a batch draws its members in the order they were added.
        m_items[static_cast<std::size_t>(batch.last)].next = index;
        batch.last = index;
        batch.bounds = Union(batch.bounds, item.bounds);
    }
    // Tracks the clip last sent, so the renderer is told only of changes. It starts at none, so
    // the renderer must have no clip set on entry.
    int clip = -1;
    for (const Batch& batch : m_batches) {
        m_batchVertices.clear();
        m_batchIndices.clear();
        for (int i = batch.first; i >= 0; i = m_items[static_cast<std::size_t>(i)].next) {
            const Item& item = m_items[static_cast<std::size_t>(i)];
            const int base = static_cast<int>(m_batchVertices.size());
            m_batchVertices.insert(m_batchVertices.end(), m_vertices.begin() + item.firstVertex,
                                   m_vertices.begin() + item.firstVertex + item.vertexCount);
            for (int k = 0; k < item.indexCount; ++k) {
                // Rebases item indices onto the merged vertices: a second quad after a first one
                // has base 4, so 0,1,2,0,2,3 becomes 4,5,6,4,6,7.
                m_batchIndices.push_back(base + m_indices[static_cast<std::size_t>(item.firstIndex + k)]);
            }
        }
        if (batch.clip != clip) {
            clip = batch.clip;
            renderer.SetClip(clip < 0 ? std::nullopt : std::optional<RectF>(m_clips[static_cast<std::size_t>(clip)]));
        }
        renderer.DrawMesh(m_batchVertices, m_batchIndices, batch.texture);
    }
    if (clip >= 0) renderer.SetClip(std::nullopt);
    // Counted before the clear, which would bring the item count to zero. With keep, the items
    // stay and the next Submit draws them again, along with anything added since.
    const RenderQueueStats stats{static_cast<int>(m_items.size()), static_cast<int>(m_batches.size())};
    if (!keep) Clear();
    return stats;
}

}  // namespace engine
