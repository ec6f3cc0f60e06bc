#pragma once
// The base of the styles that write part of a procedural polygon's settings.

#include "qmodules/stylizer/AStyle.h"

namespace qmodules::polygons {

class ProceduralPolygon;

/// A style asset for procedural polygons. `ApplyTo` writes its part through the polygon's
/// setters, so the values are clamped and the polygon rebuilds its geometry.
class AProceduralPolygonStyle : public stylizer::AStyle {
public:
    virtual void ApplyTo(ProceduralPolygon& polygon) const = 0;
};

}  // namespace qmodules::polygons
