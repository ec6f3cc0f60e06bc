#pragma once
// What a graphic is given while the draw list is built: where it is on screen, and the list.

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Graphic;
struct Mesh;

/// Maps one graphic's rectangle to the screen and appends its items to the frame's draw list.
/// Items start filled in: the screen rectangle, the drawn colour, the clip, the graphic and its
/// canvas's sorting order.
class DrawContext {
public:
    /// Maps a rectangle's own space to canvas units (scale then offset per axis), and canvas
    /// units to screen pixels (`pixelsPerUnit`, y flipped at `screenHeight`).
    struct Mapping {
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float pixelsPerUnit = 1.0f;
        float screenHeight = 0.0f;

        Vec2 ToCanvas(Vec2 local) const { return {scaleX * local.x + offsetX, scaleY * local.y + offsetY}; }
        Vec2 ToScreen(Vec2 local) const {
            const Vec2 canvas = ToCanvas(local);
            return {canvas.x * pixelsPerUnit, screenHeight - canvas.y * pixelsPerUnit};
        }
        /// A rectangle of the own space in screen pixels (negative scales flip it back).
        RectF ToScreen(const Rect& local) const;
    };

    DrawContext(DrawList& list, const Graphic& graphic, const Mapping& mapping, const Rect& localRect,
                const RectF* clip, int sortingOrder);

    const Rect& LocalRect() const { return m_localRect; }
    const RectF& ScreenRect() const { return m_screenRect; }
    Vec2 ToScreen(Vec2 local) const { return m_mapping.ToScreen(local); }
    RectF ToScreen(const Rect& local) const { return m_mapping.ToScreen(local); }
    /// Screen pixels per unit of the own space along y (for font sizes).
    float PixelScale() const;
    /// The graphic's colour after the look a control gives it.
    Color DrawnColor() const { return m_color; }
    /// Whether anything of `screenRect` can show inside the clip.
    bool Visible(const RectF& screenRect) const;

    /// A new item, filled in as the class comment says.
    DrawItem& AddItem(DrawKind kind);
    /// A mesh item from a mesh in the own space: positions mapped to the screen, vertex colours
    /// multiplied by the drawn colour. Nothing when the mesh has no triangles.
    void AddMesh(const Mesh& mesh, const Sprite* sprite = nullptr);

private:
    DrawList& m_list;
    const Graphic& m_graphic;
    Mapping m_mapping;
    Rect m_localRect;
    RectF m_screenRect;
    const RectF* m_clip;
    Color m_color;
    int m_sortingOrder;
};

}  // namespace engine::ui
