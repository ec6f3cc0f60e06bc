/*
 * Carries the two numbers that decide how many segments a rounded corner gets;
 * ShapeGenerator::GetArcSegmentCount does the sum. With the defaults, a quarter circle of radius
 * 100 is about 157 units long, and 157 / 10 rounds to 16 segments, below the maximum of 32.
 */
#pragma once
// How finely the rounded corners of a polygon are divided.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "qmodules/polygons/ValueEquality.h"

namespace qmodules::polygons {

/// Arc length per segment of a rounded corner, and the most segments one corner may take.
class VerticesSettings {
public:
    constexpr VerticesSettings() = default;
    constexpr VerticesSettings(float unitsPerVertexInRounds_, std::int32_t maxVerticesInRound_)
        : m_unitsPerVertexInRounds(unitsPerVertexInRounds_), m_maxVerticesInRound(maxVerticesInRound_) {}

    static constexpr VerticesSettings DefaultValues() { return {}; }
    static constexpr VerticesSettings Custom(float unitsPerVertexInRounds_, std::int32_t maxVerticesInRound_) {
        return {unitsPerVertexInRounds_, maxVerticesInRound_};
    }

    constexpr float unitsPerVertexInRounds() const { return m_unitsPerVertexInRounds; }
    constexpr void unitsPerVertexInRounds(float value) { m_unitsPerVertexInRounds = value; }
    constexpr std::int32_t maxVerticesInRound() const { return m_maxVerticesInRound; }
    constexpr void maxVerticesInRound(std::int32_t value) { m_maxVerticesInRound = value; }

    // A length of 0 is allowed: GetArcSegmentCount then falls back to 4 segments instead of
    // dividing. A maximum of 0 or -5 becomes 1.
    void OnValidate() {
        m_unitsPerVertexInRounds = std::max(m_unitsPerVertexInRounds, 0.0f);
        if (m_maxVerticesInRound < 2) m_maxVerticesInRound = 1;
    }

    // Compared exactly, unlike the colours and vectors in StrokeSettings.
    bool operator==(const VerticesSettings&) const = default;
    std::size_t GetHashCode() const { return HashOf(m_unitsPerVertexInRounds) ^ (HashOf(m_maxVerticesInRound) << 2); }

private:
    float m_unitsPerVertexInRounds = 10.0f;
    std::int32_t m_maxVerticesInRound = 32;
};

}  // namespace qmodules::polygons
