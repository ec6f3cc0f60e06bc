#pragma once
// A band's width and where it lies relative to its line.

#include <algorithm>
#include <cstddef>

#include "qmodules/polygons/OutlinePosition.h"
#include "qmodules/polygons/ValueEquality.h"

namespace qmodules::polygons {

/// Width and placement of a stroke or an anti-aliasing band.
class LineWidth {
public:
    constexpr LineWidth() = default;
    constexpr LineWidth(float width_, OutlinePosition position_) : m_width(width_), m_position(position_) {}

    static constexpr LineWidth DefaultValues() { return {0.0f, OutlinePosition::Center}; }
    static constexpr LineWidth Custom(float width_, OutlinePosition position_) { return {width_, position_}; }
    static constexpr LineWidth WithoutLine() { return {0.0f, OutlinePosition::Center}; }

    constexpr float width() const { return m_width; }
    constexpr void width(float value) { m_width = value; }
    constexpr OutlinePosition position() const { return m_position; }
    constexpr void position(OutlinePosition value) { m_position = value; }

    /// Clamps what an editor or a settings file may have put out of range.
    void OnValidate() { m_width = std::max(m_width, 0.0f); }

    bool operator==(const LineWidth&) const = default;
    std::size_t GetHashCode() const { return HashOf(m_width) ^ (HashOf(static_cast<int>(m_position)) << 2); }

private:
    float m_width = 0.0f;
    OutlinePosition m_position = OutlinePosition::Center;
};

}  // namespace qmodules::polygons
