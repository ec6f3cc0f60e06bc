#pragma once
// A style that sets a polygon's body.

#include "qmodules/polygons/AProceduralPolygonStyle.h"
#include "qmodules/polygons/BodySettings.h"

namespace qmodules::polygons {

/// Sets the body settings (colour, soft edge, or no body).
class BodyStyle : public AProceduralPolygonStyle {
public:
    BodySettings body = BodySettings::DefaultValues();

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
