/*
 * Bundles the look of a polygon's outline into a plain value that can be copied, compared and
 * hashed. It is built by one of the factories or changed field by field; the setters store what
 * they are given, and limits are applied only in OnValidate, which
 * ProceduralPolygon::SetStrokeSettings runs on its own copy. MeshGenerator then takes the settings
 * into its cache key, where equality and hash help decide whether two polygons can share a mesh.
 */
#pragma once
// The outline drawn along a polygon's edge.

#include <cstddef>

#include "engine/math/Vec.h"
#include "qmodules/polygons/LineWidth.h"
#include "qmodules/polygons/StrokeTilingSettings.h"

namespace qmodules::polygons {

/// Whether a polygon has a stroke, its width and side, colour, soft edges and texture tiling.
class StrokeSettings {
public:
    constexpr StrokeSettings() = default;
    constexpr StrokeSettings(bool hasStroke_, LineWidth stroke_, engine::Color color_, LineWidth antialiasing_,
                             StrokeTilingSettings tiling_)
        : m_hasStroke(hasStroke_),
          m_stroke(stroke_),
          m_color(color_),
          m_antialiasing(antialiasing_),
          m_tiling(tiling_) {}

    static constexpr StrokeSettings DefaultValues() { return {}; }
    static constexpr StrokeSettings WithoutStroke() {
        StrokeSettings s;
        s.m_hasStroke = false;
        return s;
    }
    static constexpr StrokeSettings Colored(engine::Color color_, LineWidth stroke_ = DefaultStroke()) {
        return {true, stroke_, color_, DefaultAntialiasing(), StrokeTilingSettings::WithoutTiling()};
    }
    static constexpr StrokeSettings Custom(LineWidth stroke_, engine::Color color_, LineWidth antialiasing_,
                                           StrokeTilingSettings tiling_ = StrokeTilingSettings::WithoutTiling()) {
        return {true, stroke_, color_, antialiasing_, tiling_};
    }

    constexpr bool hasStroke() const { return m_hasStroke; }
    // Switching the stroke off keeps width, colour and tiling here; MeshGenerator::Key replaces
    // them with zeros in its own copy.
    constexpr void hasStroke(bool value) { m_hasStroke = value; }
    constexpr const LineWidth& stroke() const { return m_stroke; }
    constexpr void stroke(LineWidth value) { m_stroke = value; }
    constexpr float width() const { return m_stroke.width(); }
    constexpr void width(float value) { m_stroke.width(value); }
    constexpr OutlinePosition position() const { return m_stroke.position(); }
    constexpr void position(OutlinePosition value) { m_stroke.position(value); }
    constexpr const engine::Color& color() const { return m_color; }
    constexpr void color(engine::Color value) { m_color = value; }
    constexpr const LineWidth& antialiasing() const { return m_antialiasing; }
    constexpr void antialiasing(LineWidth value) { m_antialiasing = value; }
    constexpr float antialiasingWidth() const { return m_antialiasing.width(); }
    constexpr void antialiasingWidth(float value) { m_antialiasing.width(value); }
    constexpr OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    constexpr void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }
    constexpr const StrokeTilingSettings& tilingSettings() const { return m_tiling; }
    constexpr void tilingSettings(StrokeTilingSettings value) { m_tiling = value; }
    constexpr bool tiling() const { return m_tiling.hasTiling(); }
    constexpr void tiling(bool value) { m_tiling.hasTiling(value); }
    constexpr engine::Vec2 tilingScale() const { return m_tiling.scale(); }
    constexpr void tilingScale(engine::Vec2 value) { m_tiling.scale(value); }
    constexpr engine::Vec2 tilingOffset() const { return m_tiling.offset(); }
    constexpr void tilingOffset(engine::Vec2 value) { m_tiling.offset(value); }
    constexpr bool tilingRotate() const { return m_tiling.rotated(); }
    constexpr void tilingRotate(bool value) { m_tiling.rotated(value); }

    // Colour and tiling pass through unchanged; the two line widths each apply their own limits.
    void OnValidate() {
        m_stroke.OnValidate();
        m_antialiasing.OnValidate();
    }

    bool operator==(const StrokeSettings& o) const {
        // Every field counts even while the stroke is off, so a hidden red stroke and a hidden
        // blue one are unequal. Colours may differ by a tiny distance and still match.
        return m_hasStroke == o.m_hasStroke && m_stroke == o.m_stroke && ApproximatelyEqual(m_color, o.m_color) &&
               m_antialiasing == o.m_antialiasing && m_tiling == o.m_tiling;
    }
    std::size_t GetHashCode() const {
        // Stroke and antialiasing are both LineWidths, so without their different shifts two equal
        // ones would cancel each other out in the XOR.
        return HashOf(m_hasStroke) ^ (m_stroke.GetHashCode() << 2) ^ (HashOf(m_color) >> 2) ^
               (m_antialiasing.GetHashCode() >> 1) ^ m_tiling.GetHashCode();
    }

private:
    static constexpr LineWidth DefaultStroke() { return {3.0f, OutlinePosition::Inside}; }
    static constexpr LineWidth DefaultAntialiasing() { return {1.0f, OutlinePosition::Center}; }

    bool m_hasStroke = true;
    LineWidth m_stroke = DefaultStroke();
    engine::Color m_color = engine::Color::Black();
    LineWidth m_antialiasing = DefaultAntialiasing();
    StrokeTilingSettings m_tiling{};
};

}  // namespace qmodules::polygons
