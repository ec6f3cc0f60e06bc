#pragma once
// The base of everything the interface draws: a colour, a rectangle to fill, hit testing.

#include <cstddef>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class DrawContext;
class RectTransform;
namespace detail {
class UiTree;
}

/// How a control's state changes a graphic's colour when drawn, on top of the colour itself.
enum class TintMode {
    None,      ///< the colour as set
    Multiply,  ///< colour times the tint (a pressed button darkens)
    Replace,   ///< the tint's colour with the colour's alpha times the tint's (a disabled button greys)
};

/// A component that draws into its object's `RectTransform` while it is enabled on an active
/// object under a canvas. Used as it is, it draws its mesh: by default one quad over the
/// rectangle in its colour.
///
/// Custom geometry: override `OnPopulateMesh` to fill the mesh in the rectangle's own space, and
/// call `SetVerticesDirty` whenever what it depends on changes. The mesh is rebuilt before it is
/// next drawn or read, and also whenever the rectangle's size or pivot differs from the one it
/// was built for.
///
/// Hit testing: a graphic with `RaycastTarget` (the default) takes presses inside its rectangle,
/// whatever its colour or opacity, so an invisible image can block what is under it.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    /// The rectangle on the same object, or nullptr (then it draws nothing).
    RectTransform* GetRectTransform() const;

    /// The colour after the control's look: what the draw list shows.
    Color DrawnColor() const;
    /// Set by controls (a button's pressed and disabled looks); the graphic's own colour stays.
    void SetStateTint(TintMode mode, Color tint);
    TintMode StateTintMode() const { return m_tintMode; }

    /// Asks for the mesh to be rebuilt before it is next used.
    void SetVerticesDirty() { m_verticesDirty = true; }
    bool VerticesDirty() const { return m_verticesDirty; }
    /// The mesh, rebuilt first when it is dirty or the rectangle changed since it was built.
    const Mesh& GetMesh();
    /// How often the mesh was built.
    std::size_t MeshBuildCount() const { return m_meshBuilds; }

protected:
    Graphic() { MarkKind(ComponentKind::Graphic); }

    /// Fills `mesh` (already emptied) in the rectangle `rect` (own space, relative to the pivot).
    virtual void OnPopulateMesh(Mesh& mesh, const Rect& rect);
    /// Appends this graphic's draw items; by default its mesh, textured by `MainSprite()`.
    virtual void AddDrawItems(DrawContext& context);
    /// The picture a mesh is textured with; nullptr for plain white.
    virtual const Sprite* MainSprite() const { return nullptr; }
    /// The mesh for the rectangle `rect` (own space), rebuilt first when needed.
    const Mesh& MeshFor(const Rect& rect);

    void OnEnable() override { SetVerticesDirty(); }

private:
    friend class detail::UiTree;

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    TintMode m_tintMode = TintMode::None;
    Color m_tint = Color::White();
    Mesh m_mesh;
    bool m_verticesDirty = true;
    Rect m_meshRect;
    std::size_t m_meshBuilds = 0;
    bool m_drawFailureLogged = false;
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKindOf<ui::Graphic> {
    static constexpr ComponentKind VALUE = ComponentKind::Graphic;
};
}  // namespace engine
