/*
 * Turns what a graphic draws into items of a draw list, in screen coordinates. The constructor
 * works out the screen rectangle and drawn colour once, and AddItem stamps them on each item with
 * the clip and sorting order. AddMesh builds on AddItem and also copies its geometry into the
 * list's shared buffers.
 */
#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/Mesh.h"

namespace engine::ui {

// The mapping may flip an axis, so the smaller and larger coordinates are sorted out again to keep
// width and height from going negative.
RectF DrawContext::Mapping::ToScreen(const Rect& local) const {
    const Vec2 a = ToScreen(local.Min());
    const Vec2 b = ToScreen(local.Max());
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    return {left, top, std::max(a.x, b.x) - left, std::max(a.y, b.y) - top};
}

DrawContext::DrawContext(DrawList& list, const Graphic& graphic, const Mapping& mapping, const Rect& localRect,
                         const RectF* clip, int sortingOrder)
    : m_list(list),
      m_graphic(graphic),
      m_mapping(mapping),
      m_localRect(localRect),
      m_screenRect(mapping.ToScreen(localRect)),
      m_clip(clip),
      m_color(graphic.DrawnColor()),
      m_sortingOrder(sortingOrder) {}

float DrawContext::PixelScale() const { return std::abs(m_mapping.scaleY) * m_mapping.pixelsPerUnit; }

bool DrawContext::Visible(const RectF& screenRect) const {
    if (m_clip == nullptr) return true;
    // Strict comparisons: a rectangle that only touches the clip's edge is not visible. With a
    // clip from 0 to 100, one starting at x = 100 is out.
    return screenRect.x < m_clip->x + m_clip->w && m_clip->x < screenRect.x + screenRect.w &&
           screenRect.y < m_clip->y + m_clip->h && m_clip->y < screenRect.y + screenRect.h;
}

DrawItem& DrawContext::AddItem(DrawKind kind) {
    DrawItem& item = m_list.Add();
    item.kind = kind;
    item.rect = m_screenRect;
    item.color = m_color;
    item.graphic = &m_graphic;
    item.sortingOrder = m_sortingOrder;
    if (m_clip != nullptr) {
        item.clipped = true;
        item.clip = *m_clip;
    }
    return item;
}

void DrawContext::AddMesh(const Mesh& mesh, const Sprite* sprite) {
    if (mesh.indices.empty() || mesh.vertices.empty()) return;
    // An index outside the mesh would read another item's vertices: such a mesh is not drawn.
    const int count = static_cast<int>(mesh.vertices.size());
    for (int index : mesh.indices) {
        if (index < 0 || index >= count) return;
    }
    auto& vertices = m_list.VertexBuffer();
    auto& indices = m_list.IndexBuffer();
    DrawItem& item = AddItem(DrawKind::Mesh);
    item.sprite = sprite;
    // The buffer sizes before appending mark where this mesh begins. Indices are copied unchanged
    // and so count from firstVertex: after 100 earlier vertices, index 0 means vertex 100.
    item.firstVertex = static_cast<std::uint32_t>(vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
    item.firstIndex = static_cast<std::uint32_t>(indices.size());
    item.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
    // Starting from infinities lets the first vertex set all four bounds; the early return for
    // empty meshes guarantees there is one.
    float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const Vertex& vertex : mesh.vertices) {
        const Vec2 position = m_mapping.ToScreen(vertex.position);
        left = std::min(left, position.x);
        top = std::min(top, position.y);
        right = std::max(right, position.x);
        bottom = std::max(bottom, position.y);
        const Color c{vertex.color.r * m_color.r, vertex.color.g * m_color.g, vertex.color.b * m_color.b,
                      vertex.color.a * m_color.a};
        vertices.push_back(Vertex{position, c, vertex.uv});
    }
    indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
    // The mesh may reach past the rectangle (a shadow, a stroke outside): the item's rectangle
    // is what the geometry covers.
    item.rect = {left, top, right - left, bottom - top};
}

}  // namespace engine::ui
