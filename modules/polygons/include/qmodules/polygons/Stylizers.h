/*
 * Gives each style type its own stylizer class by binding AProceduralPolygonStylizer to it. The
 * bodies are empty, so whatever a stylizer does comes from that template, and a change there
 * reaches all six; being final, none of them can serve as a base for further variants.
 */
#pragma once
// One stylizer component per polygon style.

#include "qmodules/polygons/AProceduralPolygonStylizer.h"
#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/CornersStyle.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"
#include "qmodules/polygons/ShadowStyle.h"
#include "qmodules/polygons/StrokeStyle.h"

namespace qmodules::polygons {

class BodyStylizer final : public AProceduralPolygonStylizer<BodyStyle> {};
class StrokeStylizer final : public AProceduralPolygonStylizer<StrokeStyle> {};
class ShadowStylizer final : public AProceduralPolygonStylizer<ShadowStyle> {};
class CornersStylizer final : public AProceduralPolygonStylizer<CornersStyle> {};
class RoundingStylizer final : public AProceduralPolygonStylizer<RoundingStyle> {};
class ProceduralPolygonStylizer final : public AProceduralPolygonStylizer<ProceduralPolygonStyle> {};

}  // namespace qmodules::polygons
