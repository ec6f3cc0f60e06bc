#pragma once
// A style that colours a polygon's corners.

#include <vector>

#include "engine/math/Vec.h"
#include "qmodules/polygons/AProceduralPolygonStyle.h"

namespace qmodules::polygons {

/// Gives corner i the colour i, which multiplies the body colour near it (a top lighter than
/// the bottom makes a soft gradient). A corner without an entry keeps its colour; entries
/// beyond the polygon's corners are unused.
class CornersStyle : public AProceduralPolygonStyle {
public:
    std::vector<engine::Color> cornersColors;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
