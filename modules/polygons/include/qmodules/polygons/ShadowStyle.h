#pragma once
// A style that sets a polygon's shadow.

#include "qmodules/polygons/AProceduralPolygonStyle.h"
#include "qmodules/polygons/ShadowSettings.h"

namespace qmodules::polygons {

/// Sets the shadow settings (spread, offset and angle, colour, soft edge, or no shadow).
class ShadowStyle : public AProceduralPolygonStyle {
public:
    ShadowSettings shadow = ShadowSettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
