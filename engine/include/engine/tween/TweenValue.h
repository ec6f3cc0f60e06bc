#pragma once
// The value types a tween can animate, seen as 1 to 4 float components.

#include <cmath>

#include "engine/math/Vec.h"

namespace engine::tween {

/// How a tweenable value splits into float components and back. Defined for float, Vec2, Vec3
/// and Color; a tween of any other type does not compile.
template <typename V>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int COMPONENTS = 1;
    static void Store(float v, float* out) { out[0] = v; }
    static float Load(const float* in) { return in[0]; }
    static float Make(float a, float, float, float) { return a; }
};

template <>
struct TweenValue<Vec2> {
    static constexpr int COMPONENTS = 2;
    static void Store(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Load(const float* in) { return {in[0], in[1]}; }
    static Vec2 Make(float a, float b, float, float) { return {a, b}; }
};

template <>
struct TweenValue<Vec3> {
    static constexpr int COMPONENTS = 3;
    static void Store(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Load(const float* in) { return {in[0], in[1], in[2]}; }
    static Vec3 Make(float a, float b, float c, float) { return {a, b, c}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int COMPONENTS = 4;
    static void Store(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
    static Color Make(float a, float b, float c, float d) { return {a, b, c, d}; }
};

inline constexpr int MAX_TWEEN_COMPONENTS = 4;

}  // namespace engine::tween
