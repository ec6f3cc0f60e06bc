#pragma once
// The geometry a graphic hands to the interface renderer: vertices and triangles.

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

/// A graphic's mesh in its rectangle's own space (canvas units relative to the pivot, y up).
/// Vertex colours are multiplied by the graphic's colour when drawn; texture coordinates are
/// 0..1 of the graphic's picture (or of the plain white texture), (0, 0) at its top left. Three
/// indices per triangle; an empty index list makes no triangles.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    /// Answers the new vertex's index.
    int AddVertex(Vec2 position, Color color = Color::White(), Vec2 uv = {}) {
        vertices.push_back(Vertex{position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// Two triangles over a rectangle, with texture coordinates spanning `uv` (top-left origin).
    void AddQuad(const Rect& rect, Color color, const RectF& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    /// Empties both lists and keeps their storage.
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

}  // namespace engine::ui
