/*
 * Holds the shadow part of a polygon's settings as a plain value that can be copied, compared and
 * hashed. Constructors and setters store what they are given; range limits apply only when
 * OnValidate runs, so call it after edits that may be out of range. Equality and the hash cover
 * the same six fields, which lets the settings form part of a mesh key.
 */
#pragma once
// The soft shadow laid under a polygon.

#include <algorithm>
#include <cstddef>

#include "engine/math/Vec.h"
#include "qmodules/polygons/LineWidth.h"

namespace qmodules::polygons {

/// Whether a polygon casts a shadow, how far it spreads, where it falls and its soft edge.
class ShadowSettings {
public:
    constexpr ShadowSettings() = default;
    constexpr ShadowSettings(bool hasShadow_, float width_, float offset_, float angle_, engine::Color color_,
                             LineWidth antialiasing_)
        : m_hasShadow(hasShadow_),
          m_width(width_),
          m_offset(offset_),
          m_angle(angle_),
          m_color(color_),
          m_antialiasing(antialiasing_) {}

    static constexpr ShadowSettings DefaultValues() { return {}; }
    // Same value as DefaultValues: only the flag is off, while width and offset stay 5. Calling
    // hasShadow(true) on it therefore gives a black shadow 5 wide, offset by 5 at angle 0.
    static constexpr ShadowSettings WithoutShadow() { return {}; }
    /// A present shadow; `angle_` in degrees, 0 casting it to the right, 270 straight down.
    static constexpr ShadowSettings Custom(float width_, float offset_, float angle_, engine::Color color_,
                                           LineWidth antialiasing_ = DefaultAntialiasing()) {
        return {true, width_, offset_, angle_, color_, antialiasing_};
    }

    constexpr bool hasShadow() const { return m_hasShadow; }
    constexpr void hasShadow(bool value) { m_hasShadow = value; }
    constexpr float width() const { return m_width; }
    constexpr void width(float value) { m_width = value; }
    constexpr float offset() const { return m_offset; }
    constexpr void offset(float value) { m_offset = value; }
    constexpr float angle() const { return m_angle; }
    constexpr void angle(float value) { m_angle = value; }
    constexpr const engine::Color& color() const { return m_color; }
    constexpr void color(engine::Color value) { m_color = value; }
    constexpr const LineWidth& antialiasing() const { return m_antialiasing; }
    constexpr void antialiasing(LineWidth value) { m_antialiasing = value; }
    constexpr float antialiasingWidth() const { return m_antialiasing.width(); }
    // Changes the width alone; the band keeps its position.
    constexpr void antialiasingWidth(float value) { m_antialiasing.width(value); }
    constexpr OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    constexpr void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }

    // Raises negative widths to 0, so -3 becomes 0. Offset and angle keep their sign and size, and
    // an angle is not wrapped into 0..360.
    void OnValidate() {
        m_width = std::max(m_width, 0.0f);
        m_antialiasing.OnValidate();
    }

    // Numbers are compared exactly and angles as stored, so 0 and 360 differ. Hidden values count
    // too: two switched-off shadows of different widths are unequal here.
    bool operator==(const ShadowSettings& o) const {
        return m_hasShadow == o.m_hasShadow && m_width == o.m_width && m_offset == o.m_offset && m_angle == o.m_angle &&
               ApproximatelyEqual(m_color, o.m_color) && m_antialiasing == o.m_antialiasing;
    }
    // The differing shifts keep equal fields from cancelling out under XOR, as width and offset
    // would with both at their default 5.
    std::size_t GetHashCode() const {
        return HashOf(m_hasShadow) ^ (HashOf(m_width) << 2) ^ (HashOf(m_offset) >> 2) ^ (HashOf(m_angle) >> 1) ^
               HashOf(m_color) ^ (m_antialiasing.GetHashCode() << 2);
    }

private:
    // A one-unit band outside the edge, shared by the field's initial value and the default
    // argument of Custom so that the two agree.
    static constexpr LineWidth DefaultAntialiasing() { return {1.0f, OutlinePosition::Outside}; }

    bool m_hasShadow = false;
    float m_width = 5.0f;
    float m_offset = 5.0f;
    float m_angle = 0.0f;
    engine::Color m_color = engine::Color::Black();
    LineWidth m_antialiasing = DefaultAntialiasing();
};

}  // namespace qmodules::polygons
