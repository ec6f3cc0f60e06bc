#pragma once
// Four insets, one per screen edge: how far a container keeps away from each side.

#include <string>

#include "engine/math/Vec.h"

namespace qmodules::safearea {

/// Distances inward from the left, right, bottom and top edges.
struct SafeAreaOffsets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    constexpr SafeAreaOffsets() = default;
    constexpr SafeAreaOffsets(float left_, float right_, float bottom_, float top_)
        : left(left_), right(right_), bottom(bottom_), top(top_) {}

    /// Every pair of components approximately equal: closer than a millionth of the larger
    /// magnitude, or than 8 of the smallest positive float.
    static bool Equals(const SafeAreaOffsets& x, const SafeAreaOffsets& y);
    bool operator==(const SafeAreaOffsets& other) const { return Equals(*this, other); }

    /// No component is NaN (infinities count as valid).
    bool IsValid() const;

    /// "(left: 0 right: 0 bottom: 31.5 top: 45" (without a closing parenthesis).
    std::string ToString() const;

    /// Left and right scale with v.x, bottom and top with v.y.
    friend constexpr SafeAreaOffsets operator*(const SafeAreaOffsets& o, engine::Vec2 v) {
        return {o.left * v.x, o.right * v.x, o.bottom * v.y, o.top * v.y};
    }
    friend constexpr SafeAreaOffsets operator/(const SafeAreaOffsets& o, engine::Vec2 v) {
        return {o.left / v.x, o.right / v.x, o.bottom / v.y, o.top / v.y};
    }
    friend constexpr SafeAreaOffsets operator+(const SafeAreaOffsets& a, const SafeAreaOffsets& b) {
        return {a.left + b.left, a.right + b.right, a.bottom + b.bottom, a.top + b.top};
    }
    friend constexpr SafeAreaOffsets operator-(const SafeAreaOffsets& a, const SafeAreaOffsets& b) {
        return {a.left - b.left, a.right - b.right, a.bottom - b.bottom, a.top - b.top};
    }
};

}  // namespace qmodules::safearea
