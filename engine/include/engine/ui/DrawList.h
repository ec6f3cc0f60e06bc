#pragma once
// What the interface draws in one frame: an ordered list of items for a renderer to play back.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class Graphic;

enum class DrawKind : std::uint8_t {
    Rect,    ///< a plain filled rectangle in `color`
    Sprite,  ///< the picture `sprite`, the part `uv` of it stretched over `rect`, tinted by `color`
    Text,    ///< `text` laid out in `rect` (see below)
    Mesh,    ///< triangles (`DrawList::Vertices` / `Indices`), textured by `sprite` when it has one
};

/// One thing to draw. Positions are screen pixels, (0, 0) at the top left, y down. `color` is
/// final: the graphic's colour after press and disabled looks; its alpha is the opacity.
///
/// Text: the lines break at `rect`'s width when `wrap` (else only at "\n"); the block of lines
/// lines up in `rect` as `alignment` says (left/centre/right, top/middle/bottom), `lineSpacing`
/// times the font's line height apart. `fontSize` is in pixels.
///
/// Pointers and views (`sprite`, `text`, `graphic`) point into the components and stay valid
/// until the frame's logic runs again.
struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    RectF rect;
    Color color;
    const Sprite* sprite = nullptr;
    /// For Sprite: the part of the picture shown, 0..1 with (0, 0) at its top left.
    RectF uv{0.0f, 0.0f, 1.0f, 1.0f};

    std::string_view text;
    FontFace font = FontFace::Body;
    float fontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1.0f;

    /// For Mesh: where its vertices and indices sit in the list's shared buffers.
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;

    /// Draw only inside `clip` (a mask above, or a text that may not overflow its rectangle).
    bool clipped = false;
    RectF clip;

    /// The component that made it, and the sorting order of its canvas.
    const Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

/// The frame's items in drawing order: canvases by sorting order, each in hierarchy order. Built
/// once per frame before the picture is drawn; its buffers keep their storage from frame to
/// frame, so a steady screen allocates nothing.
class DrawList {
public:
    std::span<const DrawItem> Items() const { return m_items; }
    std::size_t Size() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }

    /// A mesh item's vertices, in screen pixels.
    std::span<const Vertex> Vertices(const DrawItem& item) const;
    /// A mesh item's indices, counted from its first vertex, so both spans go to a geometry call
    /// as they are.
    std::span<const int> Indices(const DrawItem& item) const;

    /// The first item a graphic made, or nullptr when it drew nothing this frame.
    const DrawItem* Find(const Graphic& graphic) const;

    // Building, for graphics through `DrawContext`.
    void Clear();
    DrawItem& Add();
    /// Appends mesh data for the last item and records where it sits.
    std::vector<Vertex>& VertexBuffer() { return m_vertices; }
    std::vector<int>& IndexBuffer() { return m_indices; }

private:
    std::vector<DrawItem> m_items;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine::ui
