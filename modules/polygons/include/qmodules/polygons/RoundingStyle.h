#pragma once
// A style that rounds a polygon's corners.

#include <vector>

#include "qmodules/polygons/AProceduralPolygonStyle.h"

namespace qmodules::polygons {

/// How far one corner is rounded: in units, or as a fraction of half its shorter edge.
struct CornerRounding {
    bool isPercentage = false;
    float value = 0.0f;

    bool operator==(const CornerRounding&) const = default;
};

/// Gives corner i the rounding i. A corner without an entry keeps its rounding; entries beyond
/// the polygon's corners are unused.
class RoundingStyle : public AProceduralPolygonStyle {
public:
    std::vector<CornerRounding> cornersRoundings;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
