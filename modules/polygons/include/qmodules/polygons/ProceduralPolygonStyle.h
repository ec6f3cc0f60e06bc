#pragma once
// A style made of a body, a stroke, a shadow and a corners style.

#include <memory>

#include "qmodules/polygons/AProceduralPolygonStyle.h"
#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/CornersStyle.h"
#include "qmodules/polygons/ShadowStyle.h"
#include "qmodules/polygons/StrokeStyle.h"

namespace qmodules::polygons {

/// Applies its body, stroke, shadow and corners styles, in that order; a part that is not set
/// leaves the polygon's own value. The parts are shared assets, so many composites can use one
/// body or one shadow.
class ProceduralPolygonStyle : public AProceduralPolygonStyle {
public:
    std::shared_ptr<const BodyStyle> bodyStyle;
    std::shared_ptr<const StrokeStyle> strokeStyle;
    std::shared_ptr<const ShadowStyle> shadowStyle;
    std::shared_ptr<const CornersStyle> cornersStyle;

    void ApplyTo(ProceduralPolygon& polygon) const override;
};

}  // namespace qmodules::polygons
