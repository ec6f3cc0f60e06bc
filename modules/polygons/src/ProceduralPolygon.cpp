#include "qmodules/polygons/ProceduralPolygon.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace qmodules::polygons {
namespace {

engine::Color ToColor(const Color32& c) {
    constexpr float SCALE = 1.0f / 255.0f;
    return {c.r * SCALE, c.g * SCALE, c.b * SCALE, c.a * SCALE};
}

}  // namespace

ProceduralPolygon::ProceduralPolygon() : m_corners(defaultCorners()) {}

ProceduralPolygon::~ProceduralPolygon() {
    // Normally released on disable; a polygon destroyed without ever being disabled must not
    // stay an owner, or a later object at the same address would inherit its entry.
    ReleaseMesh();
}

std::vector<ProceduralPolygon::Corner> ProceduralPolygon::defaultCorners() {
    return {Corner::Create({}, {0, 0}, 0, false), Corner::Create({}, {0, 1}, 0, false),
            Corner::Create({}, {1, 1}, 0, false), Corner::Create({}, {1, 0}, 0, false)};
}

void ProceduralPolygon::SetBodySettings(const BodySettings& settings) {
    m_body = settings;
    m_body.OnValidate();
    MarkDirty();
}

void ProceduralPolygon::SetStrokeSettings(const StrokeSettings& settings) {
    m_stroke = settings;
    m_stroke.OnValidate();
    MarkDirty();
}

void ProceduralPolygon::SetShadowSettings(const ShadowSettings& settings) {
    m_shadow = settings;
    m_shadow.OnValidate();
    MarkDirty();
}

void ProceduralPolygon::SetVerticesSettings(const VerticesSettings& settings) {
    m_vertices = settings;
    m_vertices.OnValidate();
    MarkDirty();
}

void ProceduralPolygon::SetSourceImage(engine::Sprite sprite) {
    m_sourceImage = std::move(sprite);
    MarkDirty();
}

void ProceduralPolygon::SetCorners(std::vector<Corner> corners) {
    m_corners = std::move(corners);
    SetVerticesDirty();
}

void ProceduralPolygon::ValidateParameters() {
    m_body.OnValidate();
    m_stroke.OnValidate();
    m_shadow.OnValidate();
    m_vertices.OnValidate();
}

void ProceduralPolygon::OnEnable() {
    Graphic::OnEnable();
    MarkDirty();
}

void ProceduralPolygon::OnDisable() { ReleaseMesh(); }

void ProceduralPolygon::ReleaseMesh() {
    if (!m_key) return;
    MeshGenerator::RemoveMesh(this, *m_key);
    m_key.reset();
}

void ProceduralPolygon::OnPopulateMesh(engine::ui::Mesh& mesh, const engine::ui::Rect& rect) {
    mesh.Clear();
    if (!IsActiveAndEnabled()) return;

    MeshGenerator::Key key(m_body, m_stroke, m_shadow, m_vertices, m_corners, rect.Size());
    std::shared_ptr<const CustomVertexHelper> helper;
    try {
        helper = MeshGenerator::AddMesh(this, m_key, key);
    } catch (const std::exception& e) {
        engine::log::Error("polygon '{}': {}", Object().Name(), e.what());
        return;
    }
    m_key = std::move(key);

    // The shared mesh is centred on the rectangle; the interface wants it relative to the pivot.
    // The shift goes into the copy, so the cached vertices are never touched.
    const engine::Vec2 shift = rect.Center();
    mesh.vertices.reserve(helper->vertices.size());
    for (const UIVertex& v : helper->vertices) {
        // Generated texture coordinates have their origin at the bottom left; the interface's
        // at the top left.
        mesh.AddVertex({v.position.x + shift.x, v.position.y + shift.y}, ToColor(v.color), {v.uv0.x, 1.0f - v.uv0.y});
    }
    mesh.indices.assign(helper->indices.begin(), helper->indices.end());
}

}  // namespace qmodules::polygons
