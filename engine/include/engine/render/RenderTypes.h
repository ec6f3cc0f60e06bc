#pragma once
// Plain values of the drawing layer: rectangles, mesh vertices, texture regions and read-back images.

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Texture;

/// A rectangle in pixels with its top-left corner at (x, y); y grows downwards, as on screen.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const RectF&) const = default;
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

/// A rectangle of whole texels: a region of a texture or of an image.
struct RectInt {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const RectInt&) const = default;
};

/// One vertex of a custom mesh: position in pixels, colour, texture coordinate in 0..1.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// A region of a texture, such as an emoji picture in the atlas. No texture draws nothing.
struct TextureRegion {
    const Texture* texture = nullptr;
    RectInt source;

    constexpr bool IsEmpty() const { return texture == nullptr; }
    constexpr bool operator==(const TextureRegion&) const = default;
};

/// One pixel with 8-bit channels, in this byte order.
struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Rgba8&) const = default;
};

/// Pixels read back from a render target, row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    Rgba8 At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

}  // namespace engine
