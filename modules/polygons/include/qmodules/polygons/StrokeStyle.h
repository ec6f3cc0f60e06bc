#pragma once
// A style that sets a polygon's stroke.

#include "qmodules/polygons/AProceduralPolygonStyle.h"
#include "qmodules/polygons/StrokeSettings.h"

namespace qmodules::polygons {

/// Sets the stroke settings (width and side, colour, soft edges, tiling, or no stroke).
class StrokeStyle : public AProceduralPolygonStyle {
public:
    StrokeSettings stroke = StrokeSettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
