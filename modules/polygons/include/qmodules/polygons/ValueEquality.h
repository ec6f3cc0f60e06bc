#pragma once
// How the settings records compare and hash their values, so that equal records share a mesh.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vec.h"

namespace qmodules::polygons {

/// Squared distance below which two colours or 2-vectors count as the same value.
inline constexpr float APPROXIMATE_SQR_DISTANCE = 9.9999994e-11f;

inline bool ApproximatelyEqual(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).SqrLength() < APPROXIMATE_SQR_DISTANCE;
}

inline bool ApproximatelyEqual(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < APPROXIMATE_SQR_DISTANCE;
}

/// Bit pattern of the float; +0 and -0 compare equal, so they hash alike too.
inline std::size_t HashOf(float value) {
    return value == 0.0f ? 0u : static_cast<std::size_t>(std::bit_cast<std::uint32_t>(value));
}
inline std::size_t HashOf(int value) { return static_cast<std::size_t>(static_cast<std::uint32_t>(value)); }
inline std::size_t HashOf(bool value) { return value ? 1u : 0u; }
inline std::size_t HashOf(engine::Vec2 v) { return HashOf(v.x) ^ (HashOf(v.y) << 2); }
inline std::size_t HashOf(const engine::Color& c) {
    return HashOf(c.r) ^ (HashOf(c.g) << 2) ^ (HashOf(c.b) >> 2) ^ (HashOf(c.a) >> 1);
}

}  // namespace qmodules::polygons
