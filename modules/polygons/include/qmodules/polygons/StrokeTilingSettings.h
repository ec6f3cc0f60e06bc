/*
 * Holds the mapping of a texture along a stroke as a small comparable value, kept inside
 * StrokeSettings. MeshGenerator::FillMesh applies scale, offset and turn only when both the stroke
 * and the tiling are on, and builds from them one texture transform for the line's inner edge and
 * one for its outer edge.
 */
#pragma once
// How a texture is tiled along a stroke.

#include <cstddef>

#include "engine/math/Vec.h"
#include "qmodules/polygons/ValueEquality.h"

namespace qmodules::polygons {

/// Tiling of the stroke texture: once around the outline, scaled, offset and optionally turned.
class StrokeTilingSettings {
public:
    constexpr StrokeTilingSettings() = default;
    constexpr StrokeTilingSettings(bool hasTiling_, engine::Vec2 scale_, engine::Vec2 offset_, bool rotated_)
        : m_hasTiling(hasTiling_), m_scale(scale_), m_offset(offset_), m_rotated(rotated_) {}

    static constexpr StrokeTilingSettings DefaultValues() { return {}; }
    // Same value as DefaultValues: the flag is off, and scale 1 with offset 0 is ready should
    // tiling be switched on.
    static constexpr StrokeTilingSettings WithoutTiling() { return {}; }
    static constexpr StrokeTilingSettings Custom(engine::Vec2 scale_, engine::Vec2 offset_, bool rotated_) {
        return {true, scale_, offset_, rotated_};
    }

    constexpr bool hasTiling() const { return m_hasTiling; }
    constexpr void hasTiling(bool value) { m_hasTiling = value; }
    constexpr engine::Vec2 scale() const { return m_scale; }
    constexpr void scale(engine::Vec2 value) { m_scale = value; }
    constexpr engine::Vec2 offset() const { return m_offset; }
    constexpr void offset(engine::Vec2 value) { m_offset = value; }
    constexpr bool rotated() const { return m_rotated; }
    constexpr void rotated(bool value) { m_rotated = value; }

    bool operator==(const StrokeTilingSettings& o) const {
        // Scales and offsets match when less than about 0.00001 apart, so 1 and 1.000001 are equal
        // while 1 and 1.001 are not.
        return m_hasTiling == o.m_hasTiling && ApproximatelyEqual(m_scale, o.m_scale) &&
               ApproximatelyEqual(m_offset, o.m_offset) && m_rotated == o.m_rotated;
    }
    std::size_t GetHashCode() const {
        return HashOf(m_hasTiling) ^ (HashOf(m_scale) << 2) ^ (HashOf(m_offset) >> 2) ^ (HashOf(m_rotated) >> 1);
    }

private:
    bool m_hasTiling = false;
    engine::Vec2 m_scale{1.0f, 1.0f};
    engine::Vec2 m_offset{0.0f, 0.0f};
    bool m_rotated = false;
};

}  // namespace qmodules::polygons
