/*
 * Turns short argument lists into the corners, keys and outlines that the polygon tests compare.
 * Rectangle supplies corners for MakeKey or Outline, and FindPoint searches an outline through
 * Near because computed positions carry rounding errors.
 */
#pragma once
// Small builders shared by the polygon tests: rectangles of corners, keys and outline lookups.

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "qmodules/polygons/MeshGenerator.h"
#include "qmodules/polygons/ShapeGenerator.h"

namespace qmodules::polygons::fixtures {

using Corner = ShapeGenerator::Corner;
using Vertex = ShapeGenerator::Vertex;

/// Four corners clockwise from the top left, each with its own rounding.
inline std::vector<Corner> Rectangle(float topLeft = 0, float topRight = 0, float bottomRight = 0, float bottomLeft = 0,
                                     bool percent = false) {
    // Anchors have y pointing up, so {0, 1} is the top left, or (-50, 25) in a 100 x 50 rectangle.
    // The order matters: CalculateShape throws on counter-clockwise corners.
    return {Corner::Create({}, {0, 1}, topLeft, percent), Corner::Create({}, {1, 1}, topRight, percent),
            Corner::Create({}, {1, 0}, bottomRight, percent), Corner::Create({}, {0, 0}, bottomLeft, percent)};
}

// The vertex settings come last here so that they can default; the Key constructor takes them
// before the corners.
inline MeshGenerator::Key MakeKey(const BodySettings& body, const StrokeSettings& stroke, const ShadowSettings& shadow,
                                  std::span<const Corner> corners, engine::Vec2 size = {100, 50},
                                  const VerticesSettings& vertices = VerticesSettings::DefaultValues()) {
    return MeshGenerator::Key(body, stroke, shadow, vertices, corners, size);
}

inline std::vector<Vertex> Outline(std::span<const Corner> corners, engine::Vec2 size = {100, 50}, bool tiled = false,
                                   float units = 10, int maxVertices = 32) {
    std::vector<Vertex> out;
    // Units and maximum go through unclamped, which lets tests pass zero or negative limits.
    ShapeGenerator::CalculateShape(out, corners, size, tiled, units, maxVertices);
    return out;
}

inline bool Near(engine::Vec2 a, engine::Vec2 b, float tolerance = 1e-3f) {
    // The tolerance applies to each axis separately and includes its limit.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Gives the index of the first match. Index 0 is a valid hit, so test the optional itself and not
// the number in it.
inline std::optional<std::size_t> FindPoint(std::span<const Vertex> outline, engine::Vec2 at) {
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (Near(outline[i].position, at)) return i;
    }
    return std::nullopt;
}

}  // namespace qmodules::polygons::fixtures
