/*
 * Does plain arithmetic by value for positions, cell indices and colours, with nothing allocated
 * and no state shared between calls. Each operator works component by component; the compound
 * forms change the left operand and return it, while the others build a new value. Length,
 * Distance and Normalized build on one another through a square root, so they run at run time,
 * whereas the remaining operations are constexpr. A Vec2 widens to a Vec3 implicitly, but going
 * back takes an explicit XY(). The hash at the end must agree with the equality of Vec2Int, so
 * both read exactly x and y.
 */
#pragma once
// Small value types of the engine's 2-D/3-D world: vectors, integer cells and colours.

#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {

/// A 2-D vector of floats (world or screen coordinates).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares floats exactly, so two results that differ only by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: (3, 4) gives 25, to be tested
    // against 5 * 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    // (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector has no direction and comes back as
    // zero instead of dividing by zero, so callers can't assume a result of length 1.
    Vec2 Normalized() const {
        float l = Length();
        return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

/// A 3-D vector of floats; the engine's transforms are 3-D, the game uses x and y.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 0.0f ? *this / l : Vec3{};
    }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

/// An integer 2-D position: a board cell (column x, row y) or a pixel.
struct Vec2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2Int&) const = default;
    // Orders by x first and then y, so (1, 9) comes before (2, 0).
    constexpr auto operator<=>(const Vec2Int&) const = default;
};

/// A colour with float channels in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is blended like the other channels, without premultiplying. Halfway from White() to
    // Clear() is therefore a half-transparent grey; to fade without darkening, use WithAlpha.
    static constexpr Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    /// Colour from 0xRRGGBB or 0xRRGGBBAA text-free literals, as designers write them.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0; alpha comes only
        // from the parameter.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine

template <>
struct std::hash<engine::Vec2Int> {
    std::size_t operator()(const engine::Vec2Int& v) const noexcept {
        // Packs x into the high 32 bits and y into the low ones, so different cells give different
        // keys. The casts through uint32 stop a negative y from sign-extending over x: (1, -1)
        // packs to 0x00000001FFFFFFFF.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                          static_cast<std::uint32_t>(v.y));
    }
};
