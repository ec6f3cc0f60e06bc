/*
 * Caches one mesh per graphic and rebuilds it when it is marked dirty or when the rectangle
 * differs from the last build's. GetMesh and AddDrawItems both end in MeshFor, the first with the
 * transform's own rectangle, the second with the draw context's. Subclasses shape the geometry in
 * OnPopulateMesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawnColor() const {
    switch (m_tintMode) {
        case TintMode::None:
            return m_color;
        case TintMode::Multiply:
            return {m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
        case TintMode::Replace:
            // Alpha still multiplies, so a faded graphic stays faded: 0.5 under a 0.5 tint gives
            // 0.25.
            return m_tint.WithAlpha(m_color.a * m_tint.a);
    }
    return m_color;
}

void Graphic::SetStateTint(TintMode mode, Color tint) {
    // No rebuild is requested: the default mesh is white, so colour is not part of it.
    m_tintMode = mode;
    m_tint = tint;
}

const Mesh& Graphic::GetMesh() {
    const RectTransform* rect = GetRectTransform();
    return MeshFor(rect != nullptr ? rect->GetRect() : Rect{});
}

const Mesh& Graphic::MeshFor(const Rect& current) {
    if (m_verticesDirty || current != m_meshRect) {
        m_mesh.Clear();
        OnPopulateMesh(m_mesh, current);
        m_meshRect = current;
        m_verticesDirty = false;
        ++m_meshBuilds;
    }
    return m_mesh;
}

void Graphic::OnPopulateMesh(Mesh& mesh, const Rect& rect) { mesh.AddQuad(rect, Color::White()); }

void Graphic::AddDrawItems(DrawContext& context) {
    if (!context.Visible(context.ScreenRect())) return;
    context.AddMesh(MeshFor(context.LocalRect()), MainSprite());
}

}  // namespace engine::ui
