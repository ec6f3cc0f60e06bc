/*
 * Holds the settings for a polygon's fill as a plain value: whether there is a body, its colour,
 * and the width and position of the anti-aliasing band. The named factories build the usual
 * combinations, and the band's accessors pass through to the LineWidth inside. Setters change this
 * object alone and notify nobody, so a changed copy has to be handed back to its owner.
 */
#pragma once
// The filled inside of a polygon: its colour and its soft edge.

#include <cstddef>

#include "engine/math/Vec.h"
#include "qmodules/polygons/LineWidth.h"

namespace qmodules::polygons {

/// Whether a polygon has a body, its colour and the anti-aliasing band at its edge.
class BodySettings {
public:
    constexpr BodySettings() = default;
    constexpr BodySettings(bool hasBody_, engine::Color color_, LineWidth antialiasing_)
        : m_hasBody(hasBody_), m_color(color_), m_antialiasing(antialiasing_) {}

    static constexpr BodySettings DefaultValues() { return {}; }
    // Colour and band keep their defaults, so a later hasBody(true) shows a white body with the
    // standard edge.
    static constexpr BodySettings WithoutBody() {
        BodySettings s;
        s.m_hasBody = false;
        return s;
    }
    static constexpr BodySettings Colored(engine::Color color_) { return {true, color_, DefaultAntialiasing()}; }
    static constexpr BodySettings Custom(engine::Color color_, LineWidth antialiasing_) {
        return {true, color_, antialiasing_};
    }

    constexpr bool hasBody() const { return m_hasBody; }
    constexpr void hasBody(bool value) { m_hasBody = value; }
    constexpr const engine::Color& color() const { return m_color; }
    constexpr void color(engine::Color value) { m_color = value; }
    constexpr const LineWidth& antialiasing() const { return m_antialiasing; }
    constexpr void antialiasing(LineWidth value) { m_antialiasing = value; }
    constexpr float antialiasingWidth() const { return m_antialiasing.width(); }
    constexpr void antialiasingWidth(float value) { m_antialiasing.width(value); }
    constexpr OutlinePosition antialiasingPosition() const { return m_antialiasing.position(); }
    constexpr void antialiasingPosition(OutlinePosition value) { m_antialiasing.position(value); }

    // The band is the one part checked here; the flag and the colour are left as they are.
    void OnValidate() { m_antialiasing.OnValidate(); }

    bool operator==(const BodySettings& o) const {
        // Colour and band count even when both bodies are off, so two bodiless settings can still
        // differ.
        return m_hasBody == o.m_hasBody && ApproximatelyEqual(m_color, o.m_color) && m_antialiasing == o.m_antialiasing;
    }
    std::size_t GetHashCode() const {
        return HashOf(m_hasBody) ^ (HashOf(m_color) << 2) ^ (m_antialiasing.GetHashCode() >> 2);
    }

private:
    // One unit wide, lying outside the outline; Colored uses it too.
    static constexpr LineWidth DefaultAntialiasing() { return {1.0f, OutlinePosition::Outside}; }

    bool m_hasBody = true;
    engine::Color m_color = engine::Color::White();
    LineWidth m_antialiasing = DefaultAntialiasing();
};

}  // namespace qmodules::polygons
