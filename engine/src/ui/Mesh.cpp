#include "engine/ui/Mesh.h"

namespace engine::ui {

void Mesh::AddQuad(const Rect& rect, Color color, const RectF& uv) {
    // Texture rows run downwards while the own space runs up: the top edge takes uv.y.
    const int first = AddVertex(rect.Min(), color, {uv.x, uv.y + uv.h});
    AddVertex({rect.x, rect.y + rect.height}, color, {uv.x, uv.y});
    AddVertex(rect.Max(), color, {uv.x + uv.w, uv.y});
    AddVertex({rect.x + rect.width, rect.y}, color, {uv.x + uv.w, uv.y + uv.h});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

}  // namespace engine::ui
