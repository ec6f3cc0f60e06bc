#pragma once
// The vertex and index buffer of a generated mesh, laid out for the renderer's geometry call.

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace qmodules::polygons {

/// An 8-bit-per-channel colour, laid out as the renderer's vertex colour (r, g, b, a bytes).
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color32&) const = default;

    /// Each channel clamped to 0..1 and rounded to the nearest of 256 steps; NaN becomes 0.
    static Color32 FromColor(const engine::Color& color);
};

/// One interface vertex: position in the rectangle's plane (depth 0), colour, first texture coordinate.
struct UIVertex {
    engine::Vec3 position{};
    Color32 color{};
    engine::Vec2 uv0{};
};

/// A mesh as a list of vertices and a list of vertex indices, three per triangle.
///
/// Positions, colours and texture coordinates sit at fixed strides in `vertices` and the indices
/// are 32-bit, so a renderer can hand both lists to its raw geometry call without conversion.
class CustomVertexHelper {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::int32_t> indices;

    void AddVert(engine::Vec3 position, const engine::Color& color, engine::Vec2 uv0) {
        vertices.push_back(UIVertex{position, Color32::FromColor(color), uv0});
    }
    void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    /// Empties both lists and keeps their storage for the next mesh.
    void Clear() {
        vertices.clear();
        indices.clear();
    }

    int currentVertCount() const { return static_cast<int>(vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(indices.size()); }
};

}  // namespace qmodules::polygons
