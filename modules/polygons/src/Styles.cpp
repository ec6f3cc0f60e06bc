/*
 * Copies what a style holds onto a polygon through the polygon's setters. Body, stroke and shadow
 * replace the whole settings block, while the two corner styles change only their own fields of
 * the corners present at that moment. The composite forwards to whichever parts it has.
 */
#include <algorithm>
#include <vector>

#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/CornersStyle.h"
#include "qmodules/polygons/ProceduralPolygon.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"
#include "qmodules/polygons/ShadowStyle.h"
#include "qmodules/polygons/StrokeStyle.h"

namespace qmodules::polygons {

void BodyStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetBodySettings(body); }

void StrokeStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetStrokeSettings(stroke); }

void ShadowStyle::ApplyTo(ProceduralPolygon& polygon) const { polygon.SetShadowSettings(shadow); }

void CornersStyle::ApplyTo(ProceduralPolygon& polygon) const {
    // A new list, so that whoever handed the polygon its corners keeps theirs as they were.
    std::vector<ProceduralPolygon::Corner> corners = polygon.corners();
    const std::size_t count = std::min(corners.size(), cornersColors.size());
    // Pairs colours with corners by index up to the shorter list: three colours on five corners
    // leave the last two unchanged, and surplus colours are ignored.
    for (std::size_t i = 0; i < count; ++i) corners[i].color = cornersColors[i];
    polygon.SetCorners(std::move(corners));
}

void RoundingStyle::ApplyTo(ProceduralPolygon& polygon) const {
    std::vector<ProceduralPolygon::Corner> corners = polygon.corners();
    const std::size_t count = std::min(corners.size(), cornersRoundings.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Both fields are set together, since the flag decides how the value is read; the corner's
        // colour and the rest stay.
        corners[i].isPercentValue = cornersRoundings[i].isPercentage;
        corners[i].value = cornersRoundings[i].value;
    }
    polygon.SetCorners(std::move(corners));
}

void ProceduralPolygonStyle::ApplyTo(ProceduralPolygon& polygon) const {
    // An empty part leaves that aspect of the polygon as it was, with no reset to defaults.
    if (bodyStyle) bodyStyle->ApplyTo(polygon);
    if (strokeStyle) strokeStyle->ApplyTo(polygon);
    if (shadowStyle) shadowStyle->ApplyTo(polygon);
    if (cornersStyle) cornersStyle->ApplyTo(polygon);
}

}  // namespace qmodules::polygons
