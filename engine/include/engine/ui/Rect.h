#pragma once
// A rectangle in canvas units: origin at the bottom left, y up.

#include <algorithm>

#include "engine/math/Vec.h"

namespace engine::ui {

/// An axis-aligned rectangle of the interface, (x, y) its lower-left corner. Canvas space and the
/// local space of a `RectTransform` both have y pointing up; screen pixels (`RectF`) point down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    /// The rectangle spanned by two corners given in any order.
    static constexpr Rect FromCorners(Vec2 a, Vec2 b) {
        const float minX = std::min(a.x, b.x);
        const float minY = std::min(a.y, b.y);
        return {minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY};
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the lower-left edges, exclusive of the upper-right ones, so two rectangles
    /// that share an edge never both contain a point on it.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
