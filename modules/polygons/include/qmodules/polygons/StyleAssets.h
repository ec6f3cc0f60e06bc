#pragma once
// Polygon styles as settings assets: JSON resources such as "Styles/Panel", read once and shared.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/LoadResult.h"
#include "qmodules/polygons/AProceduralPolygonStyle.h"

namespace qmodules::polygons {

/// Reads polygon styles from JSON and keeps each resource's style for the next request.
///
/// A style file is an object with an optional "type" (the style's class name, checked when
/// given) and the style's field: "body", "stroke", "shadow" (settings records), "cornersColors"
/// (colours), "cornersRoundings" (objects with "isPercentage" and "value"), or for a
/// `ProceduralPolygonStyle` the parts "bodyStyle", "strokeStyle", "shadowStyle", "cornersStyle",
/// each the resource path of another style file, an inline style object, or null.
///
/// Records list their fields by their property names ("hasBody", "color", "antialiasing",
/// "stroke", "tiling", "width", "offset", "angle", …); a missing field keeps its default, and the
/// values are clamped as the record's `OnValidate` does. Colours are "#RRGGBB", "#RRGGBBAA" or
/// [r, g, b] / [r, g, b, a] in 0..1; positions are "Outside", "Inside" or "Center".
///
/// Any problem (missing file, malformed JSON, an unknown or mistyped field, a wrong "type", a
/// style that refers to itself) gives an error that names the resource and the field, and no
/// style; nothing is thrown.
class StyleAssets {
public:
    /// The style of T at `resourcePath`, read on first use. T is one of the six styles.
    template <typename T>
    static engine::LoadResult<std::shared_ptr<const T>> Load(std::string_view resourcePath);

    /// A style of T from a JSON value; `where` names it in errors. Paths inside it are loaded
    /// (and cached) as by `Load`.
    template <typename T>
    static engine::LoadResult<std::shared_ptr<const T>> FromJson(const nlohmann::json& json, std::string_view where);

    /// Forgets the styles read so far, so that the next request reads the files again.
    static void ClearCache();
};

}  // namespace qmodules::polygons
