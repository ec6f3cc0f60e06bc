#pragma once
// Triangles of a soft rounded rectangle in screen pixels: shadow, gradient fill, outline, smooth edge.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// A rounded rectangle as it lands on the screen. Lengths are pixels.
struct RoundedRectMesh {
    Vec2 center;
    Vec2 size;
    float radius = 0.0f;
    /// Turn about the centre in radians, clockwise on the screen (y grows downwards).
    float angle = 0.0f;
    Color fillTop = Color::White();
    Color fillBottom = Color::White();
    float strokeWidth = 0.0f;
    Color stroke = Color::Black();
    bool dashed = false;
    float dashLength = 8.0f;
    Vec2 shadowOffset;
    Color shadow = Color::Clear();
    float shadowSoftness = 4.0f;
    /// Width of the band over which the edge fades out, so that it looks smooth without
    /// multisampling.
    float feather = 1.0f;
};

/// Appends the shape's vertices and its triangles (indices into `vertices` as a whole) to the lists.
/// A shape without area appends nothing; the radius is clamped to half the shorter side.
void AppendRoundedRect(const RoundedRectMesh& shape, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
