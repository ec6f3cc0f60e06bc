#pragma once
// The stylizer of procedural polygons: applies its style to one polygon.

#include "engine/scene/Ref.h"
#include "qmodules/polygons/AProceduralPolygonStyle.h"
#include "qmodules/polygons/ProceduralPolygon.h"
#include "qmodules/stylizer/AStylizer.h"

namespace qmodules::polygons {

/// A stylizer whose target is a `ProceduralPolygon`: the one given with
/// `SetProceduralPolygon`, or else the polygon on the stylizer's own object. Without either,
/// applying a style does nothing.
template <typename T>
requires std::derived_from<T, AProceduralPolygonStyle>
class AProceduralPolygonStylizer : public stylizer::AStylizer<T> {
public:
    ProceduralPolygon* GetProceduralPolygon() const {
        if (ProceduralPolygon* target = m_proceduralPolygon.Get()) return target;
        return this->template GetComponent<ProceduralPolygon>();
    }
    void SetProceduralPolygon(ProceduralPolygon* polygon) { m_proceduralPolygon = polygon; }

protected:
    void ApplyStyle() override {
        if (ProceduralPolygon* target = GetProceduralPolygon()) this->m_style->ApplyTo(*target);
    }

private:
    engine::Ref<ProceduralPolygon> m_proceduralPolygon;
};

}  // namespace qmodules::polygons
